#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace devsvc {

// Writes the file whole through a temporary beside it, created with the given mode
// (0600 for secrets), so a reader never sees half a file.
void writeFileAtomically(const std::filesystem::path& file, std::string_view content, mode_t mode);
std::optional<std::string> readWholeFile(const std::filesystem::path& file);
// Creates the folder with its parents, private to its owner (0700). An existing folder must be
// the user's own; one that others may enter is made private, and the answer is then true.
bool makePrivateFolder(const std::filesystem::path& folder);

// An exclusive lock on a file (created when missing), held for the object's life: services
// started together take their turns at the files they share.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace devsvc
