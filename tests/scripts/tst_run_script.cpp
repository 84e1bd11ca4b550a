// scripts/run checks what it can before it builds: a copy of the script runs beside a stand-in
// bootstrap, with a stand-in cmake first on the PATH; both only note that they were called.

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

void writeProgram(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                QFileDevice::ExeOwner));
}

// A file that cannot be opened reads as empty, so a log that was never written shows up as a plain
// mismatch.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TstRunScript : public QObject {
    Q_OBJECT

private slots:
    void checksBeforeBuilding_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment"); // NAME=VALUE; RUNTIME is the runtime folder
        QTest::addColumn<QString>("refusal");         // empty: the checks pass, the build starts
        // Rows about arguments set this, so that the missing display is not what stops the script.
        const QStringList offscreen{"QT_QPA_PLATFORM=offscreen"};
        QTest::newRow("no display") << QStringList() << QStringList() << "no display found";
        QTest::newRow("X display without a server")
            << QStringList() << QStringList{"DISPLAY=:4711"}
            << "no display server answers for DISPLAY=:4711";
        QTest::newRow("X server on its abstract socket")
            << QStringList() << QStringList{"DISPLAY=:4712"} << QString();
        QTest::newRow("wayland without its socket")
            << QStringList() << QStringList{"WAYLAND_DISPLAY=wayland-9"}
            << "no display server answers for WAYLAND_DISPLAY=wayland-9";
        QTest::newRow("wayland socket")
            << QStringList() << QStringList{"WAYLAND_DISPLAY=wayland-0"} << QString();
        // One answering display is enough, even when the other is dead.
        QTest::newRow("either display answers")
            << QStringList() << QStringList{"DISPLAY=:4711", "WAYLAND_DISPLAY=wayland-0"}
            << QString();
        QTest::newRow("platform chosen") << QStringList() << offscreen << QString();
        QTest::newRow("service options pass")
            << QStringList{"--reset", "--students", "100", "--port", "8443"} << offscreen
            << QString();
        QTest::newRow("data folder without a name")
            << QStringList{"--data-dir"} << offscreen << "--data-dir needs a folder";
        // FILE becomes the path of a regular file, so no folder can be created below it.
        QTest::newRow("data folder under a file")
            << QStringList{"--data-dir", "FILE/demo"} << offscreen << "cannot be made";
        QTest::newRow("another port")
            << QStringList{"--port", "9000"} << offscreen << "port 8443 only";
    }
    void checksBeforeBuilding() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        QFETCH(QString, refusal);

        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QDir dir(work.path());
        QVERIFY(dir.mkpath("tree/scripts") && dir.mkpath("bin") && dir.mkpath("home"));
        QVERIFY(dir.mkpath("runtime"));
        const QString calls = dir.filePath("calls.log");
        // CAMPUSLINE_SOURCE_DIR must name the source tree; when unset, the copy is sought at
        // /scripts/run.
        QVERIFY(QFile::copy(qEnvironmentVariable("CAMPUSLINE_SOURCE_DIR") + "/scripts/run",
                            dir.filePath("tree/scripts/run")));
        writeProgram(dir.filePath("tree/scripts/bootstrap"),
                     "#!/bin/sh\necho bootstrap >> \"$CALLS\"\n");
        // Exit code 3 sets a failed build apart from a refusal, which ends with 1.
        writeProgram(dir.filePath("bin/cmake"),
                     "#!/bin/sh\necho \"cmake $*\" >> \"$CALLS\"\nexit 3\n");
        writeProgram(dir.filePath("file"), "");

        // Display servers: a Wayland socket in the runtime folder, an X server on the abstract
        // socket alone (as a server in another mount namespace is seen).
        QLocalServer wayland;
        QVERIFY(wayland.listen(dir.filePath("runtime/wayland-0")));
        QLocalServer xServer;
        // The option has to be set before listen(). The abstract name leaves no file under
        // /tmp/.X11-unix.
        xServer.setSocketOptions(QLocalServer::AbstractNamespaceOption);
        QVERIFY(xServer.listen("/tmp/.X11-unix/X4712"));
        // A real server on :4711 would answer and spoil the row that expects silence there.
        if (QFile::exists("/tmp/.X11-unix/X4711"))
            QSKIP("an X server runs as display :4711 here");

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Values from the surrounding session would otherwise decide the outcome instead of the
        // row.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_DATA_HOME"})
            env.remove(QString::fromLatin1(name));
        env.insert("HOME", dir.filePath("home"));
        env.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
        env.insert("PATH", dir.filePath("bin") + ':' + env.value("PATH"));
        env.insert("CALLS", calls);
        // Splits at the first '=' only: "DISPLAY=:4711" gives DISPLAY and ":4711", and a further
        // '=' would stay in the value.
        for (const QString& setting : environment)
            env.insert(setting.section('=', 0, 0), setting.section('=', 1));
        arguments.replaceInStrings("FILE", dir.filePath("file"));

        QProcess run;
        run.setProcessEnvironment(env);
        run.start("bash", QStringList{dir.filePath("tree/scripts/run")} + arguments);
        QVERIFY(run.waitForFinished(60000));
        const QString errors = QString::fromUtf8(run.readAllStandardError());
        if (refusal.isEmpty()) {
            // The stand-in cmake fails the build: the script got that far.
            QCOMPARE(run.exitCode(), 3);
            // The whole log is compared: bootstrap comes first, and a second cmake call after the
            // failed one would add a line.
            QCOMPARE(readAll(calls), QByteArray("bootstrap\ncmake --preset default\n"));
        } else {
            QCOMPARE(run.exitCode(), 1);
            QVERIFY2(errors.contains(refusal), qPrintable(errors));
            // The file must not exist at all: a refusal has to come before the bootstrap.
            QVERIFY2(!QFile::exists(calls), readAll(calls).constData());
        }
    }
};

QTEST_GUILESS_MAIN(TstRunScript)
#include "tst_run_script.moc"
