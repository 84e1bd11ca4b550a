#pragma once

#include <cstdint>
#include <filesystem>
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
// A consistent copy of the open database through SQLite's backup API; answers the new file.
BackupFile writeBackup(sqlite3* source, const std::filesystem::path& folder);
// A name that can only mean a file directly inside the folder: letters, digits, ".", "_"
// and "-", not starting with a dot.
bool isPlainFileName(const std::string& name);
// "1.4 MB"
std::string humanSize(std::uintmax_t bytes);

} // namespace devsvc
