/*
 * Gets the data folder ready for the service: a lock against a second process, a checked or
 * freshly seeded database, and text files with the sign-ins. prepareData moves an old database
 * aside on a reset, then checks the existing file or seeds a new one, and only then opens it to
 * upgrade the schema and drop expired tokens. A seed grows under another name, so a file it puts
 * in the database's place is never half seeded. prepareData does not take the lock itself;
 * DataFolderLock holds it for as long as the object lives.
 */
#include "core/data_folder.h"

#include "core/auth_tokens.h"
#include "core/database.h"
#include "core/dates.h"
#include "core/files.h"
#include "core/schema.h"
#include "seed/seed.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

namespace devsvc {

namespace fs = std::filesystem;

namespace {

// The files SQLite keeps beside a database.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Appends to the full name, because SQLite names its companions that way: "campusline.sqlite"
// becomes "campusline.sqlite-wal", with the extension kept.
fs::path withSuffix(const fs::path& file, const char* suffix) {
    return fs::path(file.string() + suffix);
}

// Looks at the entry itself, so a link that leads nowhere still counts and is not taken for a free
// name.
bool entryExists(const fs::path& file) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(file, ignored));
}

// A damaged file, or one the service could not read or write as it is (a full disk, a folder
// it may not write to): each with the advice that fits.
enum class Fault { Damaged, Access };

DataFolderError unusable(const fs::path& file, const std::string& cause, Fault fault) {
    const std::string advice =
        fault == Fault::Damaged
            ? "Move it away to seed a fresh school, or start with --reset, which keeps it under"
              " a new name and seeds a fresh school."
            : "Start again once the cause is mended (room on the disk, the file's permissions).";
    return DataFolderError("the database " + file.string() + " cannot be used: " + cause +
                           ".\nIt is left as it is. " + advice);
}

DataFolderError unusable(const fs::path& file, const DatabaseError& error) {
    // Codes outside these four, such as a full disk or a refused open, get the advice to mend the
    // cause and start again, not to move the file away.
    const bool damaged = error.code == SQLITE_CORRUPT || error.code == SQLITE_NOTADB ||
                         error.code == SQLITE_FORMAT || error.code == SQLITE_SCHEMA;
    return unusable(file, error.cause.empty() ? error.what() : error.cause,
                    damaged ? Fault::Damaged : Fault::Access);
}

// Reads the database without writing to it: SQLite opens it, its quick check finds nothing
// wrong and it holds a seeded demo school. Companion files the check itself had to create are
// removed again when it fails, so a refused database is found as it was.
void checkDatabaseFile(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(file, error);
    if (!fs::is_regular_file(status))
        throw unusable(file, "it is not a regular file", Fault::Damaged);
    const auto size = fs::file_size(file, error);
    if (error)
        throw unusable(file, error.message(), Fault::Access);
    // SQLite opens an empty file as a valid database without tables, so it is refused here with a
    // cause of its own.
    if (size == 0)
        throw unusable(file, "the file is empty", Fault::Damaged);
    // Listed before SQLite opens the file, so that only companions which were absent are removed
    // after a refusal; a log that was already there may hold committed data.
    std::vector<fs::path> created;
    for (const char* suffix : kCompanions) {
        if (!entryExists(withSuffix(file, suffix)))
            created.push_back(withSuffix(file, suffix));
    }
    // Kept instead of thrown at once: db has to be closed at the end of the try block before its
    // companions are deleted.
    std::optional<DataFolderError> refusal;
    try {
        Database db(file, OpenMode::ReadOnly);
        const Json rows = db.rows("PRAGMA quick_check");
        const std::string first =
            rows.empty() ? std::string("no answer") : rows.front().begin()->dump();
        // A healthy database answers one row, whose text has quotes because dump() writes JSON.
        // The table is looked up before its rows are counted, since a query on a missing
        // service_meta would raise an SQL error and hide the real cause.
        if (rows.size() != 1 || first != "\"ok\"")
            refusal =
                unusable(file, "SQLite's check finds it damaged (" + first + ")", Fault::Damaged);
        else if (db.integer("SELECT COUNT(*) FROM sqlite_master WHERE name = 'service_meta'") ==
                     0 ||
                 db.integer("SELECT COUNT(*) FROM service_meta WHERE key = 'seeded_at'") == 0)
            refusal = unusable(file, "it holds no demo school", Fault::Damaged);
    } catch (const DatabaseError& failure) {
        refusal = unusable(file, failure);
    }
    if (!refusal)
        return;
    for (const fs::path& companion : created)
        fs::remove(companion, error);
    throw *refusal;
}

// Renames the database and its companions together, so that SQLite finds the write-ahead log
// of the kept file beside it.
void renameDatabase(const fs::path& from, const fs::path& to) {
    // Companions go first, so the database never appears under the new name without its log.
    for (const char* suffix : kCompanions) {
        const fs::path companion = withSuffix(from, suffix);
        if (entryExists(companion) &&
            ::rename(companion.c_str(), withSuffix(to, suffix).c_str()) != 0)
            throw DataFolderError("cannot move " + companion.string() + ": " +
                                  std::strerror(errno));
    }
    if (::rename(from.c_str(), to.c_str()) != 0)
        throw DataFolderError("cannot move " + from.string() + " to " + to.string() + ": " +
                              std::strerror(errno));
}

fs::path moveAside(const fs::path& file) {
    const std::string stamp = nowFileStamp();
    fs::path kept = file.parent_path() / keptDatabaseName(stamp);
    // rename replaces an existing file without asking, so taken names are skipped: a second reset
    // with the same stamp gets "-2", a third "-3". A leftover log alone also blocks a name, as
    // SQLite could take it for the kept database's own.
    for (int n = 2; entryExists(kept) || entryExists(withSuffix(kept, "-wal")); ++n)
        kept = file.parent_path() / keptDatabaseName(stamp + "-" + std::to_string(n));
    renameDatabase(file, kept);
    return kept;
}

void removeLeftovers(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
    for (const char* suffix : kCompanions)
        fs::remove(withSuffix(file, suffix), ignored);
}

// markPasswordChanged finds the password by a line starting with "Password:", so the label must
// stay the same in both.
std::string loginFileText(const AdminLogin& login) {
    return "Campusline demo service: administrator sign-in\n"
           "Login:    " +
           login.email + "   (or the login ID " + login.loginId +
           ")\n"
           "Password: " +
           login.password + "\n";
}

// One line a role, its fields between tabs.
std::string roleLoginsText(const std::vector<SeedLogin>& logins) {
    std::string text = "# Campusline demo service: a sign-in for each role besides the"
                       " administrator.\n"
                       "# role\tlogin ID\te-mail\tpassword\tname\n";
    // The order of the fields has to match the column line written above.
    for (const SeedLogin& login : logins)
        text += login.role + '\t' + login.loginId + '\t' + login.email + '\t' + login.password +
                '\t' + login.name + '\n';
    return text;
}

// Seeds beside the database and gives the seed the database's name once it is whole.
std::string seedNewDatabase(const Options& options, const fs::path& file, const fs::path& loginFile,
                            const fs::path& roleLoginFile) {
    const fs::path seeding = withSuffix(file, ".seeding");
    // What an interrupted seeding left is thrown away, not continued.
    removeLeftovers(seeding);
    SeededLogins logins;
    {
        // The block closes the database before its files are renamed.
        Database db(seeding);
        SeedOptions seed;
        seed.students = options.students;
        seed.legacyRegisters = options.legacyRegisters;
        logins = seedDatabase(db, seed);
    }
    // The login files first: a database whose passwords are written nowhere would be locked.
    writeFileAtomically(roleLoginFile, roleLoginsText(logins.roles), 0600);
    writeFileAtomically(loginFile, loginFileText(logins.admin), 0600);
    // A stop before this point may leave login files without a database; the next start then seeds
    // again and overwrites both.
    renameDatabase(seeding, file);
    return logins.admin.password;
}

} // namespace

void checkDatabase(const fs::path& file) {
    checkDatabaseFile(file);
}

void markPasswordChanged(const fs::path& loginFile, const std::string& when) {
    const auto text = readWholeFile(loginFile);
    // Without the file's text there is nothing to mark, and no file is created.
    if (!text)
        return;
    std::string out;
    std::size_t from = 0;
    // Copies line by line and swaps only the password line. A last line without a newline gets
    // one: end becomes the text's size, and from then moves past it and ends the loop.
    while (from < text->size()) {
        auto end = text->find('\n', from);
        if (end == std::string::npos)
            end = text->size();
        const std::string line = text->substr(from, end - from);
        out += line.rfind("Password:", 0) == 0
                   ? "Password: (changed " + when + "; no longer kept in this file)"
                   : line;
        out += '\n';
        from = end + 1;
    }
    writeFileAtomically(loginFile, out, 0600);
}

std::string keptDatabaseName(const std::string& stamp) {
    return "campusline-before-reset-" + stamp + ".sqlite";
}

fs::path DataFolderLock::fileOf(const fs::path& dataDir) {
    return dataDir / "service.lock";
}

DataFolderLock::DataFolderLock(const fs::path& dataDir) {
    const fs::path file = fileOf(dataDir);
    // No O_TRUNC, since the file may hold the PID of a running service. O_CLOEXEC keeps the
    // descriptor, and with it the lock, from programs this one starts; O_NOFOLLOW refuses a link
    // in place of the file.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0)
        throw DataFolderError("cannot open the lock file " + file.string() + ": " +
                              std::strerror(errno));
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because pread and close may overwrite errno.
        const int failure = errno;
        char text[32] = {};
        // Reads one byte less than the buffer holds, so the zeroed text stays terminated for
        // sscanf.
        const ssize_t n = ::pread(fd_, text, sizeof text - 1, 0);
        ::close(fd_);
        fd_ = -1;
        if (failure != EWOULDBLOCK)
            throw DataFolderError("cannot lock " + file.string() + ": " + std::strerror(failure));
        long pid = 0;
        const bool named = n > 0 && std::sscanf(text, "%ld", &pid) == 1 && pid > 0;
        throw DataFolderError(
            "another campusline-devservice (" +
            (named ? "PID " + std::to_string(pid) : std::string("its PID is not written yet")) +
            ") serves the data folder " + dataDir.string() +
            "; stop it first, or give this one another folder with --data-dir");
    }
    // Written over the same bytes each time, so the file is never truncated; a full disk only
    // costs the number in the message of a second start.
    char text[32];
    // Padded to 20 columns and a newline, so 21 bytes for any PID: 812 written over 123456 leaves
    // none of the old digits.
    const int length = std::snprintf(text, sizeof text, "%-20ld\n", static_cast<long>(::getpid()));
    if (::pwrite(fd_, text, static_cast<std::size_t>(length), 0) != length) {
        // The lock holds without it.
    }
}

DataFolderLock::~DataFolderLock() {
    // Closing the descriptor releases the lock, as the end of the process would. The file stays:
    // were it deleted, one process could hold the old file while another locks a new one of the
    // same name.
    if (fd_ >= 0)
        ::close(fd_);
}

PreparedData prepareData(const Options& options) {
    PreparedData out;
    out.databaseFile = options.dataDir / "campusline.sqlite";
    out.loginFile = options.dataDir / "admin-login.txt";
    out.roleLoginFile = options.dataDir / "role-logins.txt";
    // After a reset the test below finds no database and seeds one; when there was none to move,
    // keptAs stays unset.
    if (options.reset && entryExists(out.databaseFile))
        out.keptAs = moveAside(out.databaseFile);
    if (entryExists(out.databaseFile))
        checkDatabaseFile(out.databaseFile);
    else
        out.newPassword =
            seedNewDatabase(options, out.databaseFile, out.loginFile, out.roleLoginFile);

    try {
        Database db(out.databaseFile, OpenMode::Existing);
        upgradeSchema(db);
        removeExpiredTokens(db);
        // The school admin with the lowest id that is not deleted; when there is none, the admin
        // fields keep their initial values.
        const auto admin = db.row("SELECT name, email, login_id FROM users"
                                  " WHERE user_type = 'school_admin' AND deleted_at IS NULL"
                                  " ORDER BY id LIMIT 1");
        if (admin) {
            out.adminName = (*admin)["name"].get<std::string>();
            out.adminEmail = (*admin)["email"].get<std::string>();
            // A null login_id becomes an empty text.
            out.adminLoginId = (*admin)["login_id"].is_string()
                                   ? (*admin)["login_id"].get<std::string>()
                                   : std::string();
        }
    } catch (const DatabaseError& failure) {
        // Its writes are transactions: one that failed (a full disk) left the data as it was.
        throw unusable(out.databaseFile, failure);
    }
    return out;
}

} // namespace devsvc
