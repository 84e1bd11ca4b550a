/*
 * Replaces and reads whole files, makes folders private to their owner and locks files between
 * processes, all on POSIX calls. A failed system call becomes an exception that carries the path
 * and the text of errno, while a file that cannot be opened for reading is an empty optional.
 */
#include "core/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace devsvc {

namespace {

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& file) {
    throw std::runtime_error(what + " " + file.string() + ": " + std::strerror(errno));
}

} // namespace

// The temporary's name is fixed by the target's, so two writers of one file would meet at it and
// must take turns, for instance under a FileLock.
void writeFileAtomically(const std::filesystem::path& file, std::string_view content, mode_t mode) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        fail("cannot create", temporary);
    // The umask may have narrowed the mode; secrets must end exactly at the mode asked for.
    if (::fchmod(fd, mode) != 0) {
        ::close(fd);
        fail("cannot set the mode of", temporary);
    }
    // write may take fewer bytes than it was offered: if 4096 of 10000 are taken, the next round
    // starts at offset 4096 with 5904 left.
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            fail("cannot write", temporary);
        }
        written += static_cast<std::size_t>(n);
    }
    // The content must reach the disk before the rename, or a crash could leave the final name on
    // an incomplete file.
    if (::fsync(fd) != 0 || ::close(fd) != 0)
        fail("cannot write", temporary);
    if (::rename(temporary.c_str(), file.c_str()) != 0)
        fail("cannot replace", file);
}

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    // An empty file inserts nothing and sets the failbit of out, yet str() still gives an empty
    // string, which callers can tell from nullopt.
    out << in.rdbuf();
    return out.str();
}

bool makePrivateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        if (folder.has_parent_path())
            std::filesystem::create_directories(folder.parent_path());
        // EEXIST is accepted because another process may have made the folder since the check; the
        // owner and mode checks below then apply to it.
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            fail("cannot create", folder);
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        fail("cannot read", folder);
    if (info.st_uid != ::geteuid())
        throw std::runtime_error("the folder " + folder.string() +
                                 " belongs to another user; choose a folder of your own");
    // A mode of 0755 leaves 055 here and is narrowed; a folder just made with 0700 leaves 0, so
    // the answer is false.
    if ((info.st_mode & 077) == 0)
        return false;
    if (::chmod(folder.c_str(), 0700) != 0)
        fail("cannot make private", folder);
    return true;
}

FileLock::FileLock(const std::filesystem::path& file)
    : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (fd_ < 0)
        fail("cannot create", file);
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(fd_);
            fail("cannot lock", file);
        }
    }
}

// Closing the descriptor gives up the lock; the file itself stays for the next holder.
FileLock::~FileLock() {
    ::close(fd_);
}

} // namespace devsvc
