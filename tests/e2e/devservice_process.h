#pragma once

#include <QList>
#include <QProcess>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace erp::test {

// The real demo service, started on a free loopback port over a fresh data folder and
// stopped with the object. Its user's demo folder (where the development CA lives) is a fresh
// folder too, or the given one, so that several services can share one CA.
class DevServiceProcess {
public:
    explicit DevServiceProcess(const QStringList& extraArguments = {},
                               const QString& userDataHome = {});
    ~DevServiceProcess();
    DevServiceProcess(const DevServiceProcess&) = delete;
    DevServiceProcess& operator=(const DevServiceProcess&) = delete;

    // Empty once the service listens; otherwise why it does not.
    const QString& startError() const { return error_; }
    // Stops the service and starts it again over the same folders (on a new port).
    bool restart();
    void stop();
    // Sends SIGTERM and waits that long for the service to end; false when it still runs.
    bool stopsWithin(int ms);
    bool isRunning() const;
    qint64 processId() const;
    // What the service wrote on stderr, over every start.
    QString logFile() const;
    int port() const { return port_; }
    // "https://127.0.0.1:PORT/api/v1"
    QString baseAddress() const;
    QString dataDir() const { return folder_.path(); }
    // $XDG_DATA_HOME of the service: its demo folder is the "campusline-devservice" inside.
    QString userDataHome() const { return userDataHome_; }
    QString caFile() const;
    QList<QSslCertificate> caCertificates() const;
    // From the login file that the first start writes.
    QString adminEmail() const { return adminEmail_; }
    QString adminLoginId() const { return adminLoginId_; }
    QString adminPassword() const { return adminPassword_; }

private:
    void start(QIODevice::OpenMode logMode);
    void readLoginFile();

    QStringList extraArguments_;
    QTemporaryDir folder_;
    QTemporaryDir ownUserFolder_;
    QString userDataHome_;
    std::unique_ptr<QProcess> process_;
    QString error_;
    int port_ = 0;
    QString adminEmail_;
    QString adminLoginId_;
    QString adminPassword_;
};

} // namespace erp::test
