/*
 * Lists, creates and deletes database backups kept in one folder under the data directory. Each
 * handler works out that folder from call.state().dataDir, and the folder's contents are the only
 * record of which backups exist. Creating one also prunes the oldest down to keepBackups, while
 * deleting accepts just a name that the folder listing knows.
 */
#include "core/backup_files.h"
#include "http/api_error.h"
#include "http/router.h"
#include "routes/routes.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace devsvc {

namespace {

// Shared by the list and the reply to a new backup, so both show a file in the same shape.
Json describe(const BackupFile& file) {
    return Json{{"filename", file.name},
                {"size_human", humanSize(file.size)},
                {"size", file.size},
                {"created_at", file.createdAt}};
}

Reply listAll(Call& call) {
    Json files = Json::array();
    for (const BackupFile& file : listBackups(backupFolder(call.state().dataDir)))
        files.push_back(describe(file));
    return dataReply(std::move(files));
}

Reply generate(Call& call) {
    const auto folder = backupFolder(call.state().dataDir);
    BackupFile file;
    try {
        file = writeBackup(call.db().handle(), folder);
    } catch (const NoRoomError& noRoom) {
        // Zero available marks a disk that filled up during the writing, when there are no useful
        // figures to quote; otherwise the message gives the needed and free sizes.
        if (noRoom.available == 0)
            throw ApiError(507, "The disk of the service's computer filled up while the backup was "
                                "written; nothing of it was kept. Free some room and try again.");
        throw ApiError(507, "There is not enough room on the disk of the service's computer for a "
                            "backup: it needs about " +
                                humanSize(noRoom.needed) + ", and " + humanSize(noRoom.available) +
                                " are free. Delete old backups or free some room.");
    }
    std::string message = "Backup " + file.name + " created (" + humanSize(file.size) + ").";
    // Pruning follows the successful write, so a backup that fails never costs an older one.
    const std::vector<std::string> removed = pruneBackups(folder, call.state().keepBackups);
    if (!removed.empty())
        message += " " + std::to_string(removed.size()) +
                   (removed.size() == 1 ? " older backup was" : " older backups were") +
                   " removed to keep the newest " + std::to_string(call.state().keepBackups) + ".";
    return messageReply(message, describe(file));
}

Reply remove(Call& call) {
    // The route captures (.*), which also matches an empty name or one with slashes, so the name
    // has to be checked here before it is joined to the folder.
    const std::string name = call.pathPart(1);
    // Only a plain name from the folder: no path, no hidden file, nothing outside it.
    if (!isPlainFileName(name))
        throw invalid("filename", "The backup name must be a plain file name from the backups "
                                  "folder.");
    const auto folder = backupFolder(call.state().dataDir);
    // A plain name is not enough: it must also be a listed backup, which keeps other files in the
    // folder from being deleted.
    if (!isListedBackup(folder, name))
        throw notFound("Backup");
    const auto file = folder / name;
    // A file that vanishes between the listing check and this call ends here as an error, with the
    // system's reason taken from errno.
    if (::unlink(file.c_str()) != 0)
        throw std::runtime_error(std::string("cannot delete the backup: ") + std::strerror(errno));
    return messageReply("Backup " + name + " deleted.");
}

} // namespace

void registerBackupRoutes(Router& router) {
    router.get("/school/backup", listAll);
    router.postWritingFiles("/school/backup/generate", generate);
    router.del(R"(/school/backup/(.*))", remove);
}

} // namespace devsvc
