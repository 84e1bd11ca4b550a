#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

namespace devsvc {

struct BackupFile {
    std::string name;
    std::uintmax_t size = 0;
    std::string createdAt; // local "yyyy-MM-dd HH:MM:SS"
};

// The backups folder of a data folder.
std::filesystem::path backupFolder(const std::filesystem::path& dataDir);
// Backups newest first: the regular files of the folder ending in ".sqlite".
std::vector<BackupFile> listBackups(const std::filesystem::path& folder);
// The list shows a backup of that name (the only ones that may be deleted).
bool isListedBackup(const std::filesystem::path& folder, const std::string& name);
// Removes the partial files of backups that were cut off (the service was killed while
// writing one), with their journals; answers how many files.
int removePartialBackups(const std::filesystem::path& folder);
// The disk has no room for a backup: about `needed` bytes, of which `available` are free.
struct NoRoomError : std::runtime_error {
    NoRoomError(std::uintmax_t neededBytes, std::uintmax_t availableBytes);
    std::uintmax_t needed;
    std::uintmax_t available;
};
// A consistent copy of the open database through SQLite's backup API; answers the new file.
// Refused with NoRoomError, before anything is written, when the disk lacks room for it (and
// when the disk fills while it is written, nothing of it is left).
BackupFile writeBackup(sqlite3* source, const std::filesystem::path& folder);
// Removes the service's own backups (campusline-backup-…) past the newest `keep`; answers the
// names removed, oldest last. Other files of the folder are left alone.
std::vector<std::string> pruneBackups(const std::filesystem::path& folder, std::size_t keep);
// A name that can only mean a file directly inside the folder: letters, digits, ".", "_"
// and "-", not starting with a dot.
bool isPlainFileName(const std::string& name);
// "1.4 MB"
std::string humanSize(std::uintmax_t bytes);

} // namespace devsvc
