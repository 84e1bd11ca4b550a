#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace devsvc {

using Json = nlohmann::ordered_json;

struct DatabaseError : std::runtime_error {
    // SQLite's primary result code of the failure (SQLITE_CORRUPT, SQLITE_FULL, …), 0 if none.
    explicit DatabaseError(const std::string& message, int resultCode = 0)
        : std::runtime_error(message)
        , code(resultCode & 0xff)
        , extendedCode(resultCode) {}
    // SQLite's own text of the failure, without the step it came from.
    std::string cause;
    int code = 0;
    // The extended result code (SQLITE_IOERR_WRITE, …).
    int extendedCode = 0;
    // The system's error number behind it (ENOSPC for a full disk), 0 if none.
    int systemError = 0;
    // The disk had no room for the write, or took no write at all (a file size the system
    // does not allow, a failing disk): nothing of the write was kept.
    bool diskFull() const;
};

// One prepared statement; bind by position (1-based), step through rows.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, std::nullptr_t);
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    Statement& bind(int index, bool value) { return bind(index, static_cast<std::int64_t>(value)); }
    Statement& bind(int index, double value);
    Statement& bind(int index, std::string_view value);
    Statement& bind(int index, const std::string& value) {
        return bind(index, std::string_view(value));
    }
    Statement& bind(int index, const char* value) { return bind(index, std::string_view(value)); }
    template <class T> Statement& bind(int index, const std::optional<T>& value) {
        return value ? bind(index, *value) : bind(index, nullptr);
    }
    // A JSON scalar, stored with its own kind (a numeric text stays text).
    Statement& bind(int index, const Json& value);

    template <class... Args> Statement& bindAll(const Args&... args) {
        int index = 0;
        (bind(++index, args), ...);
        return *this;
    }

    // True while a row is available.
    bool step();
    // Runs a statement that yields no rows.
    void run();
    void reset();

    int columnCount() const;
    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    // The column as JSON by its stored kind.
    Json value(int column) const;
    // The current row as an object keyed by column names.
    Json rowObject() const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// How a database file is opened: created when missing (a new file, a test's scratch file), only
// when it exists (the service's data), or only for reading, which writes nothing to the file
// and leaves its journal mode as it is (the check of a database before it is used).
enum class OpenMode { CreateIfMissing, Existing, ReadOnly };

class Database {
public:
    explicit Database(const std::filesystem::path& file, OpenMode mode = OpenMode::CreateIfMissing);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void exec(std::string_view sql);
    Statement prepare(std::string_view sql);
    std::int64_t lastInsertId() const;
    int changes() const;
    sqlite3* handle() const { return db_; }

    template <class... Args> Json rows(std::string_view sql, const Args&... args) {
        Statement stmt = prepare(sql);
        stmt.bindAll(args...);
        Json out = Json::array();
        while (stmt.step())
            out.push_back(stmt.rowObject());
        return out;
    }

    template <class... Args> std::optional<Json> row(std::string_view sql, const Args&... args) {
        Statement stmt = prepare(sql);
        stmt.bindAll(args...);
        if (!stmt.step())
            return std::nullopt;
        return stmt.rowObject();
    }

    // The first column of the first row; 0 when there is no row or it is null.
    template <class... Args> std::int64_t integer(std::string_view sql, const Args&... args) {
        Statement stmt = prepare(sql);
        stmt.bindAll(args...);
        return stmt.step() ? stmt.integer(0) : 0;
    }

    template <class... Args> double real(std::string_view sql, const Args&... args) {
        Statement stmt = prepare(sql);
        stmt.bindAll(args...);
        return stmt.step() ? stmt.real(0) : 0.0;
    }

    template <class... Args> void run(std::string_view sql, const Args&... args) {
        Statement stmt = prepare(sql);
        stmt.bindAll(args...);
        stmt.run();
    }

private:
    sqlite3* db_ = nullptr;
};

// BEGIN IMMEDIATE on construction; rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool open_ = true;
};

} // namespace devsvc
