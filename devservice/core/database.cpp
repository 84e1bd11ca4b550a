/*
 * Wraps SQLite's C handles in objects that free them, and turns failures to open, prepare, bind,
 * step or execute into a DatabaseError. SQL runs either as whole text through exec, or as a
 * Statement that is prepared, bound, stepped and then read column by column. Errors keep SQLite's
 * text and extended code, so a caller can tell a full disk from other failures. A Statement
 * borrows its connection and a Transaction its Database, so both must be gone before the Database
 * is.
 */
#include "core/database.h"

#include <sqlite3.h>

#include <cerrno>

namespace devsvc {

namespace {

DatabaseError failure(const std::string& what, const std::string& cause, int code,
                      int systemError = 0) {
    DatabaseError error(what + ": " + cause, code);
    error.cause = cause;
    error.systemError = systemError;
    return error;
}

[[noreturn]] void fail(sqlite3* db, std::string_view what) {
    throw failure(std::string(what), sqlite3_errmsg(db), sqlite3_extended_errcode(db),
                  sqlite3_system_errno(db));
}

} // namespace

// SQLITE_IOERR_WRITE is an extended code: 778 & 0xff is 10, plain SQLITE_IOERR, so it has to be
// compared with extendedCode and not with code.
bool DatabaseError::diskFull() const {
    return code == SQLITE_FULL || extendedCode == SQLITE_IOERR_WRITE ||
           extendedCode == SQLITE_IOERR_FSYNC || systemError == ENOSPC || systemError == EFBIG ||
           systemError == EDQUOT;
}

namespace {} // namespace

// The length is passed, so sql needs no terminating zero. Text after the first statement is not
// compiled.
Statement::Statement(sqlite3* db, std::string_view sql)
    : db_(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK)
        fail(db, "prepare");
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_)
    , stmt_(other.stmt_) {
    other.stmt_ = nullptr;
}

Statement& Statement::bind(int index, std::nullptr_t) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK)
        fail(db_, "bind");
    return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK)
        fail(db_, "bind");
    return *this;
}

Statement& Statement::bind(int index, double value) {
    if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK)
        fail(db_, "bind");
    return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may be gone before
    // step().
    if (sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8) != SQLITE_OK)
        fail(db_, "bind");
    return *this;
}

Statement& Statement::bind(int index, const Json& value) {
    if (value.is_boolean())
        return bind(index, value.get<bool>());
    // Integers are tested before is_number(), which is true for them too and would store 5 as 5.0.
    // Arrays and objects reach the last line and are stored as their JSON text.
    if (value.is_number_integer())
        return bind(index, value.get<std::int64_t>());
    if (value.is_number())
        return bind(index, value.get<double>());
    if (value.is_string())
        return bind(index, value.get_ref<const std::string&>());
    if (value.is_null())
        return bind(index, nullptr);
    return bind(index, value.dump());
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(db_, "step");
}

void Statement::run() {
    while (step()) {
    }
}

void Statement::reset() {
    // The result is ignored because it repeats the failure of the last step, which step() has
    // thrown already. Clearing the bindings makes a parameter left unbound NULL instead of its
    // previous value.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const {
    return sqlite3_column_count(stmt_);
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double Statement::real(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string Statement::text(int column) const {
    // Text is fetched before the byte count, since the fetch may convert the value and change its
    // length. NULL becomes an empty string; isNull() tells the two apart.
    const auto* data = sqlite3_column_text(stmt_, column);
    if (!data)
        return {};
    return std::string(reinterpret_cast<const char*>(data),
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

Json Statement::value(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        return integer(column);
    case SQLITE_FLOAT:
        return real(column);
    case SQLITE_NULL:
        return nullptr;
    default:
        return text(column);
    }
}

Json Statement::rowObject() const {
    Json row = Json::object();
    const int count = columnCount();
    for (int i = 0; i < count; ++i)
        row[sqlite3_column_name(stmt_, i)] = value(i);
    return row;
}

Database::Database(const std::filesystem::path& file, OpenMode mode) {
    const int access = mode == OpenMode::ReadOnly   ? SQLITE_OPEN_READONLY
                       : mode == OpenMode::Existing ? SQLITE_OPEN_READWRITE
                                                    : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(file.c_str(), &db_, access | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        const int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM;
        sqlite3_close(db_);
        throw failure("cannot open " + file.string(), message, code);
    }
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_extended_result_codes(db_, 1);
    if (mode == OpenMode::ReadOnly)
        return;
    // SQLite reads the file lazily, so one that is no database can fail here and not at the open.
    // The destructor does not run when a constructor throws, hence the close by hand.
    try {
        exec("PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON; PRAGMA synchronous=NORMAL;");
    } catch (const DatabaseError&) {
        sqlite3_close(db_);
        throw;
    }
}

Database::~Database() {
    sqlite3_close(db_);
}

// The copy supplies the terminating zero sqlite3_exec needs. Several statements may be given: the
// first failure stops the rest, and outside a transaction the earlier ones stay done.
void Database::exec(std::string_view sql) {
    char* error = nullptr;
    const std::string text(sql);
    if (const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error); rc != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw failure("exec", message,
                      sqlite3_extended_errcode(db_) ? sqlite3_extended_errcode(db_) : rc,
                      sqlite3_system_errno(db_));
    }
}

Statement Database::prepare(std::string_view sql) {
    return Statement(db_, sql);
}

std::int64_t Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

int Database::changes() const {
    return sqlite3_changes(db_);
}

// Taking the write lock at the start means a competing writer is met here, after a wait of up to 5
// seconds, and not halfway through the work.
Transaction::Transaction(Database& db)
    : db_(db) {
    db_.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (open_) {
        try {
            db_.exec("ROLLBACK");
        } catch (const DatabaseError&) {
            // The transaction is gone already when SQLite rolled it back itself.
        }
    }
}

void Transaction::commit() {
    // The flag falls only once COMMIT has succeeded: if it throws, open_ stays true and the
    // destructor rolls back.
    db_.exec("COMMIT");
    open_ = false;
}

} // namespace devsvc
