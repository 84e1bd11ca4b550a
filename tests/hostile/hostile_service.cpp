#include "hostile_service.h"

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

Json jsonOf(const std::optional<Answer>& answer) {
    if (!answer)
        return Json(Json::value_t::discarded);
    return Json::parse(answer->body, nullptr, false);
}

std::string loginBody(const std::string& login, const std::string& password) {
    return Json{{"login", login}, {"password", password}, {"device_name", "HOSTILE"}}.dump();
}

} // namespace hostile
