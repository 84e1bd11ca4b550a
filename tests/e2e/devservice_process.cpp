/*
 * Runs the demo service as a child process and learns from its output where it listens.
 * Construction starts it and then reads the administrator's login from its data folder; failures
 * are kept in error_ instead of thrown, so the owner checks startError() before using the address
 * or login. restart() reuses the folders, while the port is learned anew on each start.
 */
#include "devservice_process.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace erp::test {

namespace {

// Seeding a school and making the certificates takes a few seconds at most.
constexpr int kStartMs = 60000;

} // namespace

// ownUserFolder_ must be declared before userDataHome_, whose initialiser reads its path. process_
// is created before the folders are checked, so the destructor can call stop() even after the
// early return.
DevServiceProcess::DevServiceProcess(const QStringList& extraArguments, const QString& userDataHome)
    : extraArguments_(extraArguments)
    , userDataHome_(userDataHome.isEmpty() ? ownUserFolder_.path() : userDataHome)
    , process_(std::make_unique<QProcess>()) {
    if (!folder_.isValid() || !ownUserFolder_.isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), userDataHome_);
    process_->setProcessEnvironment(environment);
    // The service logs every request on stderr; the test output stays readable without it.
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    start(QIODevice::Truncate);
    if (error_.isEmpty())
        readLoginFile();
}

DevServiceProcess::~DevServiceProcess() {
    stop();
}

void DevServiceProcess::start(QIODevice::OpenMode logMode) {
    // Reset first: the loop below runs while the port is 0, and an error from an earlier start
    // must not outlive a successful one.
    port_ = 0;
    error_.clear();
    // Port 0 lets the system pick a free port, so services running side by side do not collide.
    QStringList arguments{QStringLiteral("--port"), QStringLiteral("0"),
                          QStringLiteral("--data-dir"), folder_.path()};
    arguments += extraArguments_;
    // Takes effect at the next start, so it has to be set before process_->start().
    process_->setStandardErrorFile(logFile(), logMode);
    process_->start(QStringLiteral(CAMPUSLINE_DEVSERVICE), arguments);
    if (!process_->waitForStarted(kStartMs)) {
        error_ = QStringLiteral("cannot start ") + QStringLiteral(CAMPUSLINE_DEVSERVICE);
        return;
    }
    static const QRegularExpression listening(
        QStringLiteral("^listening on https://127\\.0\\.0\\.1:(\\d+)$"));
    QDeadlineTimer deadline(kStartMs);
    while (port_ == 0 && !deadline.hasExpired()) {
        // A line already buffered brings no further signal, hence canReadLine first. The wait also
        // fails when the process ends, so a service that dies at startup does not use up the full
        // minute.
        if (!process_->canReadLine() && !process_->waitForReadyRead(int(deadline.remainingTime())))
            break;
        while (process_->canReadLine()) {
            const QString line = QString::fromUtf8(process_->readLine()).trimmed();
            const auto match = listening.match(line);
            if (match.hasMatch())
                port_ = match.captured(1).toInt();
        }
    }
    if (port_ == 0)
        error_ = QStringLiteral("the demo service did not report listening; see ") + logFile();
}

void DevServiceProcess::stop() {
    // Does nothing when no process runs. Otherwise the service gets ten seconds to end by itself
    // before it is killed, so a call can block for about fifteen seconds.
    if (process_->state() != QProcess::NotRunning) {
        process_->terminate();
        if (!process_->waitForFinished(10000)) {
            process_->kill();
            process_->waitForFinished(5000);
        }
    }
}

// Unlike stop(), this does not kill a service that is too slow; it is left running for the caller
// or the destructor.
bool DevServiceProcess::stopsWithin(int ms) {
    if (process_->state() == QProcess::NotRunning)
        return true;
    process_->terminate();
    return process_->waitForFinished(ms);
}

bool DevServiceProcess::restart() {
    stop();
    // Append keeps the log of earlier starts. The login file is not read again, so the login from
    // construction stays in use.
    start(QIODevice::Append);
    return error_.isEmpty();
}

bool DevServiceProcess::isRunning() const {
    return process_->state() == QProcess::Running;
}

qint64 DevServiceProcess::processId() const {
    return process_->processId();
}

QString DevServiceProcess::logFile() const {
    return folder_.filePath(QStringLiteral("service.log"));
}

QString DevServiceProcess::baseAddress() const {
    return QStringLiteral("https://127.0.0.1:%1/api/v1").arg(port_);
}

QString DevServiceProcess::caFile() const {
    return QDir(userDataHome_).filePath(QStringLiteral("campusline-devservice/ca.pem"));
}

// Read from disk on each call; a file that cannot be opened gives an empty list, not an error.
QList<QSslCertificate> DevServiceProcess::caCertificates() const {
    QFile file(caFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QSslCertificate::fromData(file.readAll(), QSsl::Pem);
}

void DevServiceProcess::readLoginFile() {
    QFile file(folder_.filePath(QStringLiteral("admin-login.txt")));
    if (!file.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("no admin-login.txt in the data folder");
        return;
    }
    // One match sets both the address and the login ID, so the final check needs to test only the
    // address and the password. Lines that fit neither pattern are skipped.
    static const QRegularExpression login(
        QStringLiteral("^Login:\\s+(\\S+)\\s+\\(or the login ID (\\S+)\\)$"));
    static const QRegularExpression password(QStringLiteral("^Password:\\s+(\\S+)$"));
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (const auto m = login.match(line); m.hasMatch()) {
            adminEmail_ = m.captured(1);
            adminLoginId_ = m.captured(2);
        } else if (const auto p = password.match(line); p.hasMatch()) {
            adminPassword_ = p.captured(1);
        }
    }
    if (adminEmail_.isEmpty() || adminPassword_.isEmpty())
        error_ = QStringLiteral("admin-login.txt has no login and password");
}

} // namespace erp::test
