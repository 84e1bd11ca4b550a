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
    const BackupFile file = writeBackup(call.db().handle(), backupFolder(call.state().dataDir));
    return messageReply("Backup " + file.name + " created (" + humanSize(file.size) + ").",
                        describe(file));
}

Reply remove(Call& call) {
    const std::string name = call.pathPart(1);
    // Only a plain name from the folder: no path, no hidden file, nothing outside it.
    if (!isPlainFileName(name))
        throw invalid("filename", "The backup name must be a plain file name from the backups "
                                  "folder.");
    const auto folder = backupFolder(call.state().dataDir);
    if (!isListedBackup(folder, name))
        throw notFound("Backup");
    const auto file = folder / name;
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
