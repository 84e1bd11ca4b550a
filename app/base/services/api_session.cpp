#include "services/api_service.h"

#include "services/session_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace erp {

namespace {

QString environmentFolder(const char* name) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QString() : value;
}

// The per-user application-data folder: LOCALAPPDATA, then APPDATA (Windows names, also
// honoured elsewhere), then the platform's own per-user data folder, then the temp folder.
QString applicationDataFolder() {
    for (const char* name : {"LOCALAPPDATA", "APPDATA"}) {
        const QString folder = environmentFolder(name);
        if (!folder.isEmpty())
            return folder;
    }
#ifndef Q_OS_WIN
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty())
        return data;
#endif
    return QDir::tempPath();
}

std::optional<StoredSession> readStoredSession(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return readSessionFile(file.readAll());
}

} // namespace

QString ErpApiService::_sessionFile() const {
    QString folder = config_.sessionFolder;
    if (folder.isEmpty())
        folder = QDir(applicationDataFolder()).filePath(QStringLiteral("Campusline"));
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("session.json"));
}

bool ErpApiService::writeSessionFile(const std::optional<UserInfo>& user,
                                     const std::optional<SchoolInfo>& school) const {
    const std::string text = sessionFileText(user, school);

    // Written beside the old file and renamed over it, so that no crash leaves half a file.
    QSaveFile out(_sessionFile());
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(text.data(), static_cast<qint64>(text.size()));
    return out.commit();
}

QCoro::Task<bool> ErpApiService::_persistSession() {
    try {
        // The session as it is now: another sign-in may end while the token is being stored.
        const std::optional<QString> token = token_;
        const std::optional<UserInfo> user = user_;
        const std::optional<SchoolInfo> school = school_;
        const auto alive = alive_;
        const auto store = config_.tokenStore;
        const bool stored = co_await store->write(token.value_or(QString()));
        // Without the token in protected storage the file would pair this user with another
        // session's token, or drop the only copy of an older file's token.
        if (!*alive)
            co_return true;
        // A session that took over meanwhile decides the file itself (remembered or not).
        if (token_ != token)
            co_return true;
        if (!stored)
            co_return false;
        writeSessionFile(user, school);
    } catch (...) {
        // A session that cannot be saved simply is not remembered.
    }
    co_return true;
}

QCoro::Task<AuthSession> ErpApiService::login(QString login, QString password, bool remember) {
    QString device = config_.deviceHostName;
    if (device.isEmpty())
        device = QHostInfo::localHostName();

    JsonBody body = JsonBody::object();
    body["login"] = login.trimmed().toStdString();
    body["password"] = password.toStdString();
    body["device_name"] = (QStringLiteral("Windows Desktop App (") + device + u')').toStdString();
    const JsonValue answer = co_await post(QStringLiteral("/auth/login"), std::move(body));

    const JsonValue data = dataObjectOf(answer);
    const JsonValue token = data["token"];
    if (token.isAbsentOrNull() || token.textForm().isEmpty())
        throw ApiException(QStringLiteral("No authentication token returned by server."));
    const JsonValue user = data["user"];
    if (!user.isAbsentOrNull() && !user.isObject())
        throw ResponseTypeError(
            QStringLiteral("Unexpected response from server: \"user\" is not an object."));

    AuthSession session{token.textForm(),
                        UserInfo::fromJson(user.isObject() ? user : JsonValue::emptyObject()),
                        std::nullopt};
    if (data["school"].isObject())
        session.school = SchoolInfo::fromJson(data["school"]);
    token_ = session.token;
    user_ = session.user;
    school_ = session.school;

    if (remember && !co_await _persistSession())
        unkeptSignIn_ = true;
    co_return session;
}

QCoro::Task<bool> ErpApiService::restoreSession() {
    try {
        const QString path = _sessionFile();
        if (!QFileInfo::exists(path))
            co_return false;
        const std::optional<StoredSession> file = readStoredSession(path);
        if (!file)
            co_return false;

        const auto alive = alive_;
        const auto store = config_.tokenStore;
        const std::optional<QString> stored = co_await store->read();
        if (!*alive)
            co_return false;
        QString token = stored.value_or(QString());
        if (token.isEmpty())
            token = file->legacyToken;
        if (token.isEmpty())
            co_return false;

        token_ = token;
        const bool fileHasUser = file->user.has_value();
        if (fileHasUser)
            user_ = file->user;
        if (file->school)
            school_ = file->school;

        JsonValue answer;
        std::optional<ApiException> rejected;
        try {
            answer = co_await get(QStringLiteral("/auth/user"));
        } catch (const ApiException& error) {
            rejected = error;
        }
        if (!*alive)
            co_return false;
        if (rejected) {
            if (rejected->statusCode() != 401)
                co_return fileHasUser;
            co_await clearSession();
            co_return false;
        }

        const JsonValue data = answer["data"];
        if (data.isAbsentOrNull() || (data.isObject() && !data["user"].isObject()))
            co_return fileHasUser;
        if (!data.isObject())
            co_return false;

        user_ = UserInfo::fromJson(data["user"]);
        if (data["school"].isObject())
            school_ = SchoolInfo::fromJson(data["school"]);
        co_await _persistSession();
        co_return true;
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<> ErpApiService::logout() {
    const auto alive = alive_;
    if (token_) {
        try {
            co_await post(QStringLiteral("/auth/logout"), JsonBody::object());
        } catch (...) {
            // Signing out never depends on the server being reachable.
        }
    }
    if (*alive)
        co_await clearSession();
}

QCoro::Task<> ErpApiService::clearSession() {
    unkeptSignIn_ = false;
    token_.reset();
    user_.reset();
    school_.reset();
    try {
        QFile::remove(_sessionFile());
        const auto store = config_.tokenStore;
        co_await store->remove();
    } catch (...) {
        // A file left behind is checked against the server at the next start.
    }
}

} // namespace erp
