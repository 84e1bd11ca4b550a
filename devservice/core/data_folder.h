#pragma once

#include "core/options.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace devsvc {

// Why the service does not start over a data folder: its database cannot be used as it is
// (the file is left untouched), or another service holds the folder.
struct DataFolderError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The one service of a data folder: an exclusive lock (flock) on "service.lock" in the folder,
// held for the object's life, the holder's process id written in the file. A second service on
// the same folder is refused with a message naming that process id; the lock ends with its
// holder, however it ends, so a killed service never leaves the folder locked.
class DataFolderLock {
public:
    explicit DataFolderLock(const std::filesystem::path& dataDir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    static std::filesystem::path fileOf(const std::filesystem::path& dataDir);

private:
    int fd_ = -1;
};

struct PreparedData {
    std::filesystem::path databaseFile;
    std::filesystem::path loginFile;
    // The sign-ins of one member of each other role (owner-only), written with the seed.
    std::filesystem::path roleLoginFile;
    std::string adminName;
    std::string adminEmail;
    std::string adminLoginId;
    // Only right after seeding: the password exists nowhere else but the login file.
    std::string newPassword;
    // After --reset: where the database that was there before is kept.
    std::filesystem::path keptAs;
};

// The data folder's database, ready to serve. The service never replaces or empties it:
// - it seeds a school only when there is no database file at all (in a file beside it, which
//   takes the database's name once the seed is whole, so a start cut off while seeding leaves
//   no half school behind), and writes the administrator's login file and the other roles'
//   (owner-only);
// - a database that cannot be opened, read or checked, or that holds no demo school, is left
//   as it is and a DataFolderError names the file and the cause;
// - --reset first moves the database aside (with its write-ahead log), named with the time,
//   then seeds.
// Call it holding the folder's DataFolderLock.
PreparedData prepareData(const Options& options);

// Checks an existing database without writing to it (as a start does); throws a
// DataFolderError naming the file and the cause when it cannot be used.
void checkDatabase(const std::filesystem::path& file);

// The administrator's password was changed: the login file no longer shows the old one.
void markPasswordChanged(const std::filesystem::path& loginFile, const std::string& when);

// The name the database is kept under by --reset at that stamp ("yyyyMMdd-HHmmss").
std::string keptDatabaseName(const std::string& stamp);

} // namespace devsvc
