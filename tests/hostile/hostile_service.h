#pragma once

#include "devservice_process.h"
#include "raw_client.h"

#include <nlohmann/json.hpp>

#include <QProcess>
#include <QStringList>

#include <sys/resource.h>

#include <memory>
#include <optional>
#include <string>

namespace hostile {

using Json = nlohmann::ordered_json;

// The real demo service on loopback, called the way the hostile tests need: raw requests on
// connections of their own, and the signed-in administrator for the ordinary requests
// beside them.
class HostileService {
public:
    explicit HostileService(const QStringList& arguments = {});

    erp::test::DevServiceProcess& process() { return process_; }
    QString startError() const;
    int port() const { return process_.port(); }
    std::string caFile() const { return process_.caFile().toStdString(); }
    std::string dataDir() const { return process_.dataDir().toStdString(); }

    std::optional<Answer> call(const Request& request, Millis limit = 20s) const;
    // The token of a sign-in, empty when it is refused.
    std::string signIn(const std::string& login, const std::string& password,
                       const std::string& source = "127.0.0.1") const;
    std::string adminLogin() const { return process_.adminEmail().toStdString(); }
    std::string adminPassword() const { return process_.adminPassword().toStdString(); }
    // The administrator's token of the first sign-in.
    const std::string& adminToken() const { return adminToken_; }
    // The service still runs and answers an ordinary request in time.
    bool answers(Millis limit = 5s) const;
    // Resident memory of the service's process at its peak so far, in MiB.
    long peakMemoryMiB() const;

private:
    erp::test::DevServiceProcess process_;
    std::string adminToken_;
};

// One start of the service binary over folders a test chose, for tests of how it starts.
struct ServiceRun {
    QString dataDir;
    // Its $XDG_DATA_HOME (where the development CA lives).
    QString userDataHome;
    QStringList arguments;
    // Set: every file the service writes may not grow past this many bytes (a full disk).
    std::optional<rlim_t> fileSizeLimit;
};
// Started on a free port, its output and errors on one channel.
std::unique_ptr<QProcess> startService(const ServiceRun& run);
// Reads the output until the service reports listening: the port, appended to output on the
// way; 0 when it ended first or the time ran out.
int waitForListening(QProcess& process, QString& output, int limitMs = 60000);

// The JSON of an answer's body; discarded when it is none.
Json jsonOf(const std::optional<Answer>& answer);
// {"login": …, "password": …}
std::string loginBody(const std::string& login, const std::string& password);

} // namespace hostile
