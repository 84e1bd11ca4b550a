#include "hostile_service.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <csignal>
#include <fstream>
#include <sstream>

namespace hostile {

HostileService::HostileService(const QStringList& arguments)
    : process_(arguments) {
    if (process_.startError().isEmpty())
        adminToken_ = signIn(adminLogin(), adminPassword());
}

QString HostileService::startError() const {
    if (!process_.startError().isEmpty())
        return process_.startError();
    return adminToken_.empty() ? QStringLiteral("the administrator cannot sign in") : QString();
}

std::optional<Answer> HostileService::call(const Request& request, Millis limit) const {
    return hostile::call(port(), caFile(), request, limit);
}

std::string HostileService::signIn(const std::string& login, const std::string& password,
                                   const std::string& source) const {
    Request request{"POST", "/api/v1/auth/login", loginBody(login, password)};
    request.source = source;
    const Json answer = jsonOf(call(request));
    if (!answer.is_object() || !answer.contains("data") || !answer["data"].contains("token"))
        return {};
    return answer["data"]["token"].get<std::string>();
}

bool HostileService::answers(Millis limit) const {
    const auto answer = call({"GET", "/api/v1/auth/user", {}, adminToken_}, limit);
    return process_.isRunning() && answer && answer->status == 200;
}

long HostileService::peakMemoryMiB() const {
    std::ifstream status("/proc/" + std::to_string(process_.processId()) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            long kib = 0;
            fields >> kib;
            return kib / 1024;
        }
    }
    return -1;
}

std::unique_ptr<QProcess> startService(const ServiceRun& run) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), run.userDataHome);
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::MergedChannels);
    if (run.fileSizeLimit) {
        const rlim_t limit = *run.fileSizeLimit;
        process->setChildProcessModifier([limit] {
            const rlimit size{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &size);
            // A write past the limit fails with EFBIG, as a full disk's fails with ENOSPC.
            std::signal(SIGXFSZ, SIG_IGN);
        });
    }
    process->start(QStringLiteral(CAMPUSLINE_DEVSERVICE),
                   QStringList{QStringLiteral("--port"), QStringLiteral("0"),
                               QStringLiteral("--data-dir"), run.dataDir} +
                       run.arguments);
    return process;
}

int waitForListening(QProcess& process, QString& output, int limitMs) {
    static const QRegularExpression listening(
        QStringLiteral("^listening on https://(?:\\[[^\\]]+\\]|[^:]+):(\\d+)$"));
    QDeadlineTimer deadline(limitMs);
    while (!deadline.hasExpired()) {
        if (!process.canReadLine() && !process.waitForReadyRead(int(deadline.remainingTime())))
            return 0;
        while (process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine());
            output += line;
            if (const auto match = listening.match(line.trimmed()); match.hasMatch())
                return match.captured(1).toInt();
        }
    }
    return 0;
}

Json jsonOf(const std::optional<Answer>& answer) {
    if (!answer)
        return Json(Json::value_t::discarded);
    return Json::parse(answer->body, nullptr, false);
}

std::string loginBody(const std::string& login, const std::string& password) {
    return Json{{"login", login}, {"password", password}, {"device_name", "HOSTILE"}}.dump();
}

} // namespace hostile
