/*
 * Copies a live SQLite database into a folder of backups, lists them and deletes old ones. A copy
 * is built under a partial name and renamed once it is whole, so writeBackup leaves no
 * half-written file under a final name and cleanup can tell cut-off copies by their names.
 * Listing, the check of a single name and pruning share one test of what counts as a backup. No
 * state is kept between calls: the folder's contents decide.
 */
#include "core/backup_files.h"

#include "core/database.h"
#include "core/dates.h"
#include "core/files.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace devsvc {

namespace {

constexpr const char* kPrefix = "campusline-backup-";
constexpr const char* kSuffix = ".sqlite";
// A backup being written; one left behind was cut off, with its rollback journal
// ("….sqlite.partial-journal") or other companions beside it.
constexpr const char* kPartialSuffix = ".partial";

// Only nothing or a SQLite companion ending may follow the last ".sqlite.partial":
// "x.sqlite.partial-journal" leaves "-journal" and matches, "x.sqlite.partial.txt" does not.
bool isPartialName(const std::string& name) {
    const std::string mark = std::string(kSuffix) + kPartialSuffix;
    const auto at = name.rfind(mark);
    if (at == std::string::npos)
        return false;
    const std::string rest = name.substr(at + mark.size());
    return rest.empty() || rest == "-journal" || rest == "-wal" || rest == "-shm";
}

std::string localStamp(std::time_t when) {
    std::tm parts{};
    localtime_r(&when, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The backup of that name with its modification time, when the list shows it: a regular file
// (not a link) of the folder with a plain name ending in ".sqlite".
std::optional<std::pair<std::int64_t, BackupFile>> listedEntry(const std::filesystem::path& folder,
                                                               const std::string& name) {
    // lstat looks at the entry itself, so a link is refused even when it leads to a regular file.
    // The name test runs first, so a name with a slash never reaches the file system.
    struct stat info {};
    if (!isPlainFileName(name) || !endsWith(name, kSuffix) ||
        ::lstat((folder / name).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    // Nanoseconds since the epoch, so that backups of the same second still sort by age; the text
    // in createdAt stops at seconds.
    const std::int64_t modified =
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    return std::pair(modified, BackupFile{name, static_cast<std::uintmax_t>(info.st_size),
                                          localStamp(info.st_mtime)});
}

} // namespace

std::filesystem::path backupFolder(const std::filesystem::path& dataDir) {
    return dataDir / "backups";
}

std::vector<BackupFile> listBackups(const std::filesystem::path& folder) {
    std::vector<std::pair<std::int64_t, BackupFile>> found;
    std::error_code error;
    // With the error code given, a folder that is missing or cannot be opened yields an empty list
    // instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (auto listed = listedEntry(folder, entry.path().filename().string()))
            found.push_back(std::move(*listed));
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second.name > b.second.name;
    });
    std::vector<BackupFile> out;
    for (auto& [when, file] : found)
        out.push_back(std::move(file));
    return out;
}

bool isListedBackup(const std::filesystem::path& folder, const std::string& name) {
    return listedEntry(folder, name).has_value();
}

int removePartialBackups(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code error;
    // Goes by the name and cannot tell an abandoned partial file from one being written, so it
    // must not run beside writeBackup on the same folder.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        struct stat info {};
        if (isPartialName(entry.path().filename().string()) &&
            ::lstat(entry.path().c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            std::filesystem::remove(entry.path(), error))
            ++removed;
    }
    return removed;
}

NoRoomError::NoRoomError(std::uintmax_t neededBytes, std::uintmax_t availableBytes)
    : std::runtime_error("no room on the disk for a backup")
    , needed(neededBytes)
    , available(availableBytes) {}

BackupFile writeBackup(sqlite3* source, const std::filesystem::path& folder) {
    makePrivateFolder(folder);
    // The copy is about as large as the database; a little more is kept free besides.
    std::uintmax_t needed = 1024 * 1024;
    {
        // The database's size as SQLite counts it: 1000 pages of 4096 bytes add 4,096,000 to the
        // 1,048,576 held in reserve.
        Statement pages(source, "SELECT page_count * page_size FROM pragma_page_count(),"
                                " pragma_page_size()");
        if (pages.step())
            needed += static_cast<std::uintmax_t>(pages.integer(0));
    }
    struct statvfs disk {};
    // When the file system cannot be asked, the copy is tried anyway and a full disk shows up as a
    // write error below.
    if (::statvfs(folder.c_str(), &disk) == 0) {
        const std::uintmax_t available =
            static_cast<std::uintmax_t>(disk.f_bavail) * static_cast<std::uintmax_t>(disk.f_frsize);
        if (available < needed)
            throw NoRoomError(needed, available);
    }
    const std::string stem = kPrefix + nowFileStamp();
    // A second backup within the same second is numbered after the highest number of that
    // second there is, so that a number is never given again once older ones were removed.
    long highest = 0;
    std::error_code listing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, listing)) {
        const std::string other = entry.path().filename().string();
        if (other.rfind(stem, 0) != 0)
            continue;
        // A bare stamp counts as 1 and "-N" as N; partial files count too, as only the start of
        // the rest is compared. With "stem.sqlite" and "stem-2.sqlite" present, highest is 2 and
        // the new name ends in "-3.sqlite".
        const std::string rest = other.substr(stem.size());
        if (rest.rfind(kSuffix, 0) == 0)
            highest = std::max(highest, 1L);
        else if (rest.size() > 1 && rest[0] == '-')
            highest = std::max(highest, std::atol(rest.c_str() + 1));
    }
    const std::string name =
        highest == 0 ? stem + kSuffix : stem + "-" + std::to_string(highest + 1) + kSuffix;
    const std::filesystem::path target = folder / name;
    std::filesystem::path partial = target;
    partial += kPartialSuffix;

    sqlite3* copy = nullptr;
    if (sqlite3_open_v2(partial.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it has to be closed; closing
        // null does nothing.
        sqlite3_close(copy);
        throw std::runtime_error("cannot create the backup file");
    }
    sqlite3_extended_result_codes(copy, 1);
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    // -1 copies all pages in a single step, so success is SQLITE_DONE; a busy or locked database
    // is not retried here and counts as a failure.
    int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(copy);
    if (backup)
        sqlite3_backup_finish(backup);
    // The finish call may still fail and leaves its error on the destination connection, so a
    // completed step takes its final result from there.
    if (rc == SQLITE_DONE)
        rc = sqlite3_extended_errcode(copy);
    // Read before the close, because the handle is gone afterwards.
    const int copyErrno = sqlite3_system_errno(copy);
    sqlite3_close(copy);
    std::error_code ignored;
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        std::filesystem::remove(partial, ignored);
        std::filesystem::remove(partial.string() + "-journal", ignored);
        // The low byte of an extended code is its primary code. A full disk may show as an SQLite
        // code or only as the system's errno, so both are tested; 0 stands for the space left.
        if ((rc & 0xff) == SQLITE_FULL || rc == SQLITE_IOERR_WRITE || copyErrno == ENOSPC ||
            copyErrno == EFBIG || copyErrno == EDQUOT)
            throw NoRoomError(needed, 0);
        throw std::runtime_error(std::string("the backup failed: ") + sqlite3_errstr(rc));
    }
    // Done after the copy is closed; within one folder the rename is a single step, so readers see
    // either no file or the whole one.
    std::filesystem::rename(partial, target);
    return BackupFile{name, std::filesystem::file_size(target), nowTimestamp()};
}

std::vector<std::string> pruneBackups(const std::filesystem::path& folder, std::size_t keep) {
    // The service's own, newest first by the time in their names and the number of a second
    // backup within the same second ("…-101500-2.sqlite").
    std::vector<std::pair<std::pair<std::string, long>, std::string>> own;
    for (const BackupFile& file : listBackups(folder)) {
        const std::string& name = file.name;
        if (name.rfind(kPrefix, 0) != 0)
            continue;
        // 7 is the length of ".sqlite". The subtraction cannot wrap: listed names end in that
        // suffix, and the prefix holds no dot, so the two cannot overlap.
        const std::string rest =
            name.substr(std::strlen(kPrefix), name.size() - std::strlen(kPrefix) - 7);
        // Searching from index 9 skips the dash between date and time at index 8. "…-101500-2"
        // yields 2; without a later dash the counter is 1, as in writeBackup's numbering.
        const auto dash = rest.find('-', 9);
        const long counter = dash == std::string::npos ? 1 : std::atol(rest.c_str() + dash + 1);
        own.push_back({{rest.substr(0, dash), counter}, name});
    }
    // Stamps of equal width compare as text in time order, while the counter compares as a number,
    // so 10 ranks above 9.
    std::sort(own.begin(), own.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> removed;
    // A keep of 0 removes them all. A file that cannot be deleted is passed over and missing from
    // the answer.
    for (std::size_t i = keep; i < own.size(); ++i) {
        std::error_code error;
        if (std::filesystem::remove(folder / own[i].second, error))
            removed.push_back(own[i].second);
    }
    return removed;
}

bool isPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.front() == '.')
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_' || c == '-';
    });
}

std::string humanSize(std::uintmax_t bytes) {
    char text[32];
    if (bytes < 1024)
        std::snprintf(text, sizeof text, "%ju B", bytes);
    else if (bytes < 1024 * 1024)
        std::snprintf(text, sizeof text, "%.1f KB", static_cast<double>(bytes) / 1024);
    else
        std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024 * 1024));
    return text;
}

} // namespace devsvc
