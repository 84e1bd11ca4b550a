#include "core/backup_files.h"

#include "core/dates.h"
#include "core/files.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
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
std::optional<std::pair<std::time_t, BackupFile>> listedEntry(const std::filesystem::path& folder,
                                                              const std::string& name) {
    struct stat info {};
    if (!isPlainFileName(name) || !endsWith(name, kSuffix) ||
        ::lstat((folder / name).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return std::pair(info.st_mtime, BackupFile{name, static_cast<std::uintmax_t>(info.st_size),
                                               localStamp(info.st_mtime)});
}

} // namespace

std::filesystem::path backupFolder(const std::filesystem::path& dataDir) {
    return dataDir / "backups";
}

std::vector<BackupFile> listBackups(const std::filesystem::path& folder) {
    std::vector<std::pair<std::time_t, BackupFile>> found;
    std::error_code error;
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
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        struct stat info {};
        if (isPartialName(entry.path().filename().string()) &&
            ::lstat(entry.path().c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            std::filesystem::remove(entry.path(), error))
            ++removed;
    }
    return removed;
}

BackupFile writeBackup(sqlite3* source, const std::filesystem::path& folder) {
    makePrivateFolder(folder);
    const std::string stem = kPrefix + nowFileStamp();
    std::string name = stem + kSuffix;
    for (int n = 2; std::filesystem::exists(folder / name); ++n)
        name = stem + "-" + std::to_string(n) + kSuffix;
    const std::filesystem::path target = folder / name;
    std::filesystem::path partial = target;
    partial += kPartialSuffix;

    sqlite3* copy = nullptr;
    if (sqlite3_open_v2(partial.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(copy);
        throw std::runtime_error("cannot create the backup file");
    }
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(copy);
    if (backup)
        sqlite3_backup_finish(backup);
    if (rc == SQLITE_DONE)
        rc = sqlite3_errcode(copy);
    sqlite3_close(copy);
    std::error_code ignored;
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        std::filesystem::remove(partial, ignored);
        throw std::runtime_error(std::string("the backup failed: ") + sqlite3_errstr(rc));
    }
    std::filesystem::rename(partial, target);
    return BackupFile{name, std::filesystem::file_size(target), nowTimestamp()};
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
