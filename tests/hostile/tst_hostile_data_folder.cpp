// The data folder against what happens to files: a damaged database, a full disk, a second
// service on the same folder, a backup cut off, --reset. The service never replaces or empties
// the data itself: a database it cannot use is left byte for byte as it was, and the service
// exits naming the file and the cause.
#include "core/database.h"
#include "hostile_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>

#include <memory>

using namespace hostile;

namespace {

// The first six values change the bytes of the database file. FullDisk keeps the good bytes and
// instead gives the started service a limit, so the same checks cover a fault that is not in the
// file. A new value needs a case in the switch of damagedDatabaseIsLeftAsItIs and a row with the
// cause the service must name.
enum class Damage {
    TruncatedToHalf,
    CutTo100Bytes,
    HeaderOverwritten,
    RandomBytes,
    Emptied,
    NoSchool,
    FullDisk
};

// A file that is missing or cannot be opened reads as empty, just like an empty one. Two failed
// reads therefore compare equal, which is why damagedDatabaseIsLeftAsItIs checks the size of the
// good copy before it relies on comparisons.
QByteArray readAll(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Truncate makes the given bytes the whole content, also when the old file was longer. The file is
// closed when the function returns, so a service started next reads all of it. Missing folders are
// not created here.
bool writeAll(const QString& file, const QByteArray& bytes) {
    QFile out(file);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

// A plain SQLite database with a table of its own and no demo school.
QByteArray otherDatabase(const QString& folder) {
    const QString file = QDir(folder).filePath(QStringLiteral("other.sqlite"));
    {
        // The inner block ends the connection before the file is read, so the bytes returned are
        // those of a database nobody has open.
        devsvc::Database db(file.toStdString());
        db.exec("CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('mine')");
    }
    return readAll(file);
}

// One start of the service that is expected to end by itself: its exit code and what it wrote.
struct Ending {
    // Stays false when the time limit passed and the process had to be stopped, even if it then
    // ended in good order.
    bool exited = false;
    // -1 stands for an end by a crash or a signal. A test for a code above 0 thus accepts a
    // deliberate refusal and rejects both a crash and a successful exit.
    int code = -1;
    QString output;
};

// Waits up to limitMs for the service to end on its own. A service that keeps running is asked to
// terminate and gets 10 more seconds, so that its output can still be shown in the failure
// message; exited keeps the result of the first wait.
Ending runToEnd(const ServiceRun& run, int limitMs = 20000) {
    auto process = startService(run);
    Ending ending;
    ending.exited = process->waitForFinished(limitMs);
    if (!ending.exited) {
        process->terminate();
        process->waitForFinished(10000);
    }
    // The exit code has a meaning after a normal exit alone, so a crash is mapped to -1 first.
    ending.code = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    ending.output = QString::fromUtf8(process->readAll());
    return ending;
}

// A start that reads the given bytes on its standard input (no terminal) and ends by itself.
Ending runWithInput(const ServiceRun& run, const QByteArray& input, int limitMs = 20000) {
    auto process = startService(run);
    process->setProcessChannelMode(QProcess::MergedChannels);
    if (process->waitForStarted(limitMs)) {
        // The bytes are queued here and go out while the process is waited for. Closing the
        // channel lets the queued bytes through and then gives the reader an end of input; without
        // it a service that wants another line would wait until the limit. With empty input the
        // service meets the end of input at once.
        process->write(input);
        process->closeWriteChannel();
    }
    Ending ending;
    ending.exited = process->waitForFinished(limitMs);
    if (!ending.exited) {
        // This run is killed outright, where runToEnd asks first: a process stuck reading a
        // password has to go within the 5 seconds that follow.
        process->kill();
        process->waitForFinished(5000);
    }
    ending.code = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    ending.output = QString::fromUtf8(process->readAll());
    return ending;
}

// Hidden and system entries are included so that a stray journal or temporary file shows up in a
// comparison. Sorting by name lets two listings be compared directly. A folder that does not exist
// gives an empty list, the same as an empty folder.
QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Lets QTest carry the enum in a data column and QFETCH read it back. The macro specialises a Qt
// template, so it has to stand at global scope, outside the unnamed namespace, and before the
// first addColumn<Damage>.
Q_DECLARE_METATYPE(Damage)

class HostileDataFolderTest : public QObject {
    Q_OBJECT

private slots:
    void damagedDatabaseIsLeftAsItIs_data() {
        QTest::addColumn<Damage>("damage");
        // What the refusal says of the cause.
        QTest::addColumn<QString>("cause");
        // A SQLite file starts with a 100-byte header. Both cuts keep that header, so the file is
        // still recognised and SQLite finds it malformed; the two rows after them destroy the
        // header, so the file is not taken for a database at all.
        QTest::newRow("truncated to half") << Damage::TruncatedToHalf << "malformed";
        QTest::newRow("cut to 100 bytes") << Damage::CutTo100Bytes << "malformed";
        QTest::newRow("header overwritten") << Damage::HeaderOverwritten << "not a database";
        QTest::newRow("random bytes") << Damage::RandomBytes << "not a database";
        QTest::newRow("emptied") << Damage::Emptied << "the file is empty";
        // This file is a valid SQLite database, so SQLite reports no error and the service has to
        // notice by itself that its own data is missing.
        QTest::newRow("another program's database") << Damage::NoSchool << "no demo school";
        QTest::newRow("full disk at start") << Damage::FullDisk << "disk I/O error";
    }
    void damagedDatabaseIsLeftAsItIs() {
        QFETCH(Damage, damage);
        QFETCH(QString, cause);
        erp::test::DevServiceProcess service;
        QVERIFY2(service.startError().isEmpty(), qPrintable(service.startError()));
        // The service is stopped before its files are read and damaged, so nothing writes to them
        // in between. The object stays alive because it holds the folder, the login and the
        // restart used at the end.
        service.stop();
        const QString file = QDir(service.dataDir()).filePath(QStringLiteral("campusline.sqlite"));
        const QString loginFile =
            QDir(service.dataDir()).filePath(QStringLiteral("admin-login.txt"));
        const QByteArray good = readAll(file);
        const QByteArray login = readAll(loginFile);
        // Shows that the read worked and that the file is large enough for each kind of damage to
        // matter: half of it is more than 50000 bytes, and a cut to 100 bytes loses nearly
        // everything.
        QVERIFY(good.size() > 100000);

        QByteArray damaged = good;
        // Empty means no limit for the started service; FullDisk is the one case that sets it.
        std::optional<rlim_t> limit;
        switch (damage) {
        case Damage::TruncatedToHalf:
            damaged.truncate(good.size() / 2);
            break;
        case Damage::CutTo100Bytes:
            damaged.truncate(100);
            break;
        case Damage::HeaderOverwritten:
            damaged.replace(0, 100, QByteArray(100, 'X'));
            break;
        case Damage::RandomBytes:
            // The size stays the same and each byte is drawn from 0 to 255, so the content is the
            // only thing wrong with the file.
            for (char& byte : damaged)
                byte = char(QRandomGenerator::global()->bounded(256));
            break;
        case Damage::Emptied:
            damaged.clear();
            break;
        case Damage::NoSchool:
            // The helper builds its database inside the data folder. It is removed again before
            // the folder is listed, so the listing shows what the service would find and not a
            // leftover of this test.
            damaged = otherDatabase(service.dataDir());
            QFile::remove(QDir(service.dataDir()).filePath(QStringLiteral("other.sqlite")));
            break;
        case Damage::FullDisk:
            // No room at all for what the service writes. The database itself is written back
            // unchanged below, so the refusal has to come from the failed write and not from the
            // content.
            limit = 0;
            break;
        }
        QVERIFY(writeAll(file, damaged));
        // Taken after the damage and before the start, so a copy, a journal or a new file that the
        // refused start leaves behind makes the final comparison fail.
        const QStringList before = folderEntries(service.dataDir());

        const Ending ending = runToEnd({service.dataDir(), service.userDataHome(), {}, limit});
        QVERIFY2(ending.exited,
                 qPrintable(QStringLiteral("the service kept running:\n") + ending.output));
        // Rules out a crash, which gives -1, and an exit that claims success with 0.
        QVERIFY2(ending.code > 0, qPrintable(ending.output));
        QVERIFY2(ending.output.contains(file), qPrintable(ending.output));
        QVERIFY2(ending.output.contains(cause), qPrintable(ending.output));
        QVERIFY2(ending.output.contains(QStringLiteral("left as it is")),
                 qPrintable(ending.output));
        // A password in the output would mean that a new school was made in place of the unusable
        // one.
        QVERIFY2(!ending.output.contains(QStringLiteral("Password:")), qPrintable(ending.output));
        // The database is compared with the damaged bytes, not the good ones: even a successful
        // repair would count as a change the service must not make.
        QVERIFY(readAll(file) == damaged);
        QVERIFY(readAll(loginFile) == login);
        QCOMPARE(folderEntries(service.dataDir()), before);

        // Put back as it was, the same school is served with the same password.
        QVERIFY(writeAll(file, good));
        QVERIFY2(service.restart(), qPrintable(service.startError()));
        // A sign-in with the password from before the damage shows that the restored school is
        // served, where a freshly seeded one would have its own password.
        Request request{
            "POST", "/api/v1/auth/login",
            loginBody(service.adminEmail().toStdString(), service.adminPassword().toStdString())};
        const auto signedIn =
            hostile::call(service.port(), service.caFile().toStdString(), request);
        QVERIFY(signedIn);
        QCOMPARE(signedIn->status, 200);
    }

    // A seed cut off leaves nothing under the database's name: the next start seeds again.
    void aSeedCutOffIsSeededAgain() {
        QTemporaryDir data;
        QTemporaryDir user;
        QDir(data.path()).mkpath(QStringLiteral("."));
        // The text is no SQLite database, so a start that tried to carry on from this file would
        // fail. The service has to drop it and seed from the beginning.
        QVERIFY(writeAll(QDir(data.path()).filePath(QStringLiteral("campusline.sqlite.seeding")),
                         QByteArray("half a seed")));
        auto process = startService({data.path(), user.path(), {}, {}});
        QString output;
        QVERIFY2(0 < waitForListening(*process, output), qPrintable(output));
        // This note beside the login marks it as newly made, which shows that the start seeded a
        // school.
        QVERIFY(output.contains(QStringLiteral("(new; also in")));
        process->terminate();
        QVERIFY(process->waitForFinished(10000));
        QVERIFY(!QFile::exists(
            QDir(data.path()).filePath(QStringLiteral("campusline.sqlite.seeding"))));
    }

    // SIGTERM while a large school is being seeded ends the service at once, and leaves
    // nothing under the database's name: the next start seeds again.
    void stopsPromptlyWhileSeeding() {
        QTemporaryDir data;
        QTemporaryDir user;
        // 150000 students make the seed last long enough for the signal to arrive in the middle of
        // it. With a small school the seed could be finished before the test sees the file.
        auto process = startService({data.path(),
                                     user.path(),
                                     {QStringLiteral("--students"), QStringLiteral("150000")},
                                     {}});
        QVERIFY(process->waitForStarted(10000));
        // The signal lands while the seed is being written.
        const QString seeding =
            QDir(data.path()).filePath(QStringLiteral("campusline.sqlite.seeding"));
        // The wait also ends when the process does, so an early failure is reported at once and
        // not after 20 seconds. The check that follows tells the two outcomes apart.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(seeding) || process->state() != QProcess::Running,
                                 20000);
        QVERIFY2(process->state() == QProcess::Running, "the seed ended before the signal");
        process->terminate();
        QVERIFY(process->waitForFinished(60000));
        const QString output = QString::fromUtf8(process->readAll());
        // The service must not finish the seed and begin to serve before it obeys the signal.
        QVERIFY2(!output.contains(QStringLiteral("listening on")), qPrintable(output));
        // Neither the database nor the login file may exist under its final name, or the next
        // start would take an unfinished school for a complete one.
        QVERIFY(!QFile::exists(QDir(data.path()).filePath(QStringLiteral("campusline.sqlite"))));
        QVERIFY(!QFile::exists(QDir(data.path()).filePath(QStringLiteral("admin-login.txt"))));

        // The same folder is started without the student count, so this seed is of the default
        // size and quick. It also has to cope with whatever the interrupted one left.
        auto again = startService({data.path(), user.path(), {}, {}});
        QString started;
        QVERIFY2(0 < waitForListening(*again, started), qPrintable(started));
        QVERIFY(started.contains(QStringLiteral("(new; also in")));
        again->terminate();
        QVERIFY(again->waitForFinished(10000));
    }

    // --reset keeps the database it replaces, named with the time, byte for byte.
    void resetKeepsTheOldDatabase() {
        erp::test::DevServiceProcess service;
        QVERIFY2(service.startError().isEmpty(), qPrintable(service.startError()));
        service.stop();
        const QDir folder(service.dataDir());
        // Read after the stop, so these are the final bytes that the kept file must match.
        const QByteArray old = readAll(folder.filePath(QStringLiteral("campusline.sqlite")));

        auto process = startService(
            {service.dataDir(), service.userDataHome(), {QStringLiteral("--reset")}, {}});
        QString output;
        QVERIFY2(0 < waitForListening(*process, output), qPrintable(output));
        process->terminate();
        QVERIFY(process->waitForFinished(10000));
        const QStringList kept = folder.entryList({QStringLiteral("campusline-before-reset-*")});
        // Exactly one file is kept for one reset; the listing is taken after the service has
        // ended.
        QCOMPARE(kept.size(), 1);
        // Eight digits for the date and six for the time, as in
        // campusline-before-reset-20250101-101500.sqlite. The anchors reject any further suffix,
        // so a journal or partial file would not pass.
        QVERIFY2(
            QRegularExpression(QStringLiteral("^campusline-before-reset-\\d{8}-\\d{6}\\.sqlite$"))
                .match(kept.front())
                .hasMatch(),
            qPrintable(kept.front()));
        // The full path is printed, so the user can find the old data again.
        QVERIFY(output.contains(folder.filePath(kept.front())));
        QVERIFY(readAll(folder.filePath(kept.front())) == old);
        // Together with the check above this shows a real replacement: the old bytes live on under
        // the new name, and another database has taken their place.
        QVERIFY(readAll(folder.filePath(QStringLiteral("campusline.sqlite"))) != old);
        // The old password belongs to the replaced school, so the login file must not go on
        // offering it.
        QVERIFY(!readAll(folder.filePath(QStringLiteral("admin-login.txt")))
                     .contains(service.adminPassword().toUtf8()));
    }

    // A backup killed while it was written leaves its partial file and journal; the next start
    // removes both and nothing else.
    void aKilledBackupLeavesNothingBehind() {
        HostileService service;
        QVERIFY2(service.startError().isEmpty(), qPrintable(service.startError()));
        // A real backup is made first. It creates the folder, and it is the file that the clean-up
        // must spare.
        const auto made =
            service.call({"POST", "/api/v1/school/backup/generate", "{}", service.adminToken()});
        QVERIFY(made && made->status == 200);
        const QDir backups(QString::fromStdString(service.dataDir()) + QStringLiteral("/backups"));
        const QStringList real = folderEntries(backups.path());
        QCOMPARE(real.size(), 1);
        service.process().stop();
        // The names follow the pattern of a backup in progress: the partial file, and beside it
        // the journal, which SQLite names by adding -journal to the database's name. They are
        // planted while the service is stopped, because the clean-up happens at a start.
        for (const char* left : {"campusline-backup-20250101-101500.sqlite.partial",
                                 "campusline-backup-20250101-101500.sqlite.partial-journal"})
            QVERIFY(writeAll(backups.filePath(QString::fromLatin1(left)), QByteArray(4096, 'p')));
        QVERIFY2(service.process().restart(), qPrintable(service.process().startError()));
        // Equal listings prove both halves: the planted files are gone and the finished backup is
        // still there.
        QCOMPARE(folderEntries(backups.path()), real);
    }

    // The administrator's password is set from the terminal while the service is stopped:
    // the old one stops working, the new one signs in, the login file no longer shows the old.
    void thePasswordIsSetFromTheTerminal() {
        erp::test::DevServiceProcess service;
        QVERIFY2(service.startError().isEmpty(), qPrintable(service.startError()));
        service.stop();
        // The input holds the password twice because the service asks for it to be repeated; two
        // lines that differ are refused, as settingAPasswordIsRefused shows.
        const Ending set =
            runWithInput({service.dataDir(),
                          service.userDataHome(),
                          {QStringLiteral("--set-password"), QStringLiteral("BIS-ADMIN")},
                          {}},
                         "Terminal#Set7\nTerminal#Set7\n");
        QVERIFY2(set.exited && set.code == 0, qPrintable(set.output));
        // The typed password must not be echoed, since output can end up in a log or in the
        // scrollback.
        QVERIFY2(!set.output.contains(QStringLiteral("Terminal#Set7")), qPrintable(set.output));
        const QByteArray loginFile =
            readAll(QDir(service.dataDir()).filePath(QStringLiteral("admin-login.txt")));
        QVERIFY(!loginFile.contains(service.adminPassword().toUtf8()));
        QVERIFY2(service.restart(), qPrintable(service.startError()));
        // Gives the HTTP status, or 0 when no answer came, so a lost connection fails the
        // comparison with a visible number and is not mistaken for a refused password.
        const auto signIn = [&](const QString& password) {
            const auto answer = hostile::call(
                service.port(), service.caFile().toStdString(),
                {"POST", "/api/v1/auth/login",
                 loginBody(service.adminEmail().toStdString(), password.toStdString())});
            return answer ? answer->status : 0;
        };
        // The service answers 422 to a wrong password. The old one is tried first, so the test
        // shows that it was replaced and not merely joined by a second valid one.
        QCOMPARE(signIn(service.adminPassword()), 422);
        QCOMPARE(signIn(QStringLiteral("Terminal#Set7")), 200);
    }

    // Each row is refused for one reason, with input that is otherwise good: the short password is
    // typed the same twice, so its length of 3 against the minimum of 6 is what fails. The serving
    // column keeps the service running during the attempt.
    void settingAPasswordIsRefused_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("serving");
        QTest::addColumn<QString>("message");
        QTest::newRow("two passwords that differ")
            << "BIS-ADMIN" << QByteArray("First#Pass1\nOther#Pass2\n") << false << "differ";
        QTest::newRow("too short")
            << "BIS-ADMIN" << QByteArray("abc\nabc\n") << false << "at least 6 characters";
        QTest::newRow("nothing typed") << "BIS-ADMIN" << QByteArray() << false << "no password";
        QTest::newRow("nobody's login")
            << "nobody@brookfield.school" << QByteArray("Some#Pass1\nSome#Pass1\n") << false
            << "no account signs in as nobody@brookfield.school";
        QTest::newRow("while the service serves")
            << "BIS-ADMIN" << QByteArray("Some#Pass1\nSome#Pass1\n") << true << "PID ";
    }
    // Each refusal must exit with code 1, name its reason and leave the account as it was. The
    // sign-in with the original password at the end is the proof that holds for every row.
    void settingAPasswordIsRefused() {
        QFETCH(QString, login);
        QFETCH(QByteArray, input);
        QFETCH(bool, serving);
        QFETCH(QString, message);
        erp::test::DevServiceProcess service;
        QVERIFY2(service.startError().isEmpty(), qPrintable(service.startError()));
        if (!serving)
            service.stop();
        const QString file = QDir(service.dataDir()).filePath(QStringLiteral("campusline.sqlite"));
        // A running service may write to its database at any time, so the bytes are compared only
        // when it is stopped.
        const QByteArray before = serving ? QByteArray() : readAll(file);
        const Ending set = runWithInput({service.dataDir(),
                                         service.userDataHome(),
                                         {QStringLiteral("--set-password"), login},
                                         {}},
                                        input);
        QVERIFY2(set.exited && set.code == 1, qPrintable(set.output));
        QVERIFY2(set.output.contains(message), qPrintable(set.output));
        if (!serving)
            QVERIFY(readAll(file) == before);
        // Called in both cases, so the sign-in below is answered by a service that has read the
        // database after the refused attempt.
        QVERIFY2(service.restart(), qPrintable(service.startError()));
        const auto answer = hostile::call(
            service.port(), service.caFile().toStdString(),
            {"POST", "/api/v1/auth/login",
             loginBody(service.adminEmail().toStdString(), service.adminPassword().toStdString())});
        QVERIFY(answer && answer->status == 200);
    }

    // The service keeps its newest backups to the count given; other files stay.
    void backupsAreKeptToACount() {
        HostileService service({QStringLiteral("--keep-backups"), QStringLiteral("3")});
        QVERIFY2(service.startError().isEmpty(), qPrintable(service.startError()));
        const QDir backups(QString::fromStdString(service.dataDir()) + QStringLiteral("/backups"));
        // No backup has been asked for yet and writeAll creates no folders, so the folder is made
        // here.
        QDir().mkpath(backups.path());
        // This name does not follow the pattern of the service's own backups, so it must neither
        // be removed nor count towards the three.
        QVERIFY(writeAll(backups.filePath(QStringLiteral("copied-by-hand.sqlite")), "x"));
        // Holds the file names in the order they were made, oldest first, which the expected list
        // depends on.
        QStringList made;
        QString lastMessage;
        for (int i = 0; i < 5; ++i) {
            const auto answer = service.call(
                {"POST", "/api/v1/school/backup/generate", "{}", service.adminToken()});
            QVERIFY(answer && answer->status == 200);
            const Json body = jsonOf(answer);
            made << QString::fromStdString(body["data"]["filename"].get<std::string>());
            lastMessage = QString::fromStdString(body["message"].get<std::string>());
        }
        QVERIFY2(lastMessage.contains(QStringLiteral("removed to keep the newest 3")),
                 qPrintable(lastMessage));
        // Five backups with three to keep means that the two oldest go: mid(2) leaves the entries
        // at 2, 3 and 4. The names must also differ from each other, however quickly the backups
        // follow, or the expected list would hold a name twice.
        QStringList expected = made.mid(2);
        expected << QStringLiteral("copied-by-hand.sqlite");
        // Puts the names in the order in which folderEntries lists them.
        expected.sort();
        QCOMPARE(folderEntries(backups.path()), expected);
    }

    // A full disk while the service runs: a backup and a write answer 507 and say so; nothing
    // is left half written, and what was saved before stays.
    void aFullDiskIsNamedInTheAnswer() {
        // This object seeds the school without a limit and then lends its folder, certificate and
        // login to a second process that runs with one. A limit from the start would have stopped
        // the seed itself.
        erp::test::DevServiceProcess seeded;
        QVERIFY2(seeded.startError().isEmpty(), qPrintable(seeded.startError()));
        seeded.stop();
        const QString file = QDir(seeded.dataDir()).filePath(QStringLiteral("campusline.sqlite"));
        // Half the size of the database: one of 400000 bytes gives a limit of 200000. A backup of
        // the whole school cannot fit, while the service still has room to start and to save some
        // notices.
        const rlim_t limit = static_cast<rlim_t>(QFileInfo(file).size() / 2);
        auto process = startService({seeded.dataDir(), seeded.userDataHome(), {}, limit});
        QString output;
        const int port = waitForListening(*process, output);
        QVERIFY2(port > 0, qPrintable(output));
        const std::string ca = seeded.caFile().toStdString();
        const Json signedIn = jsonOf(hostile::call(
            port, ca,
            {"POST", "/api/v1/auth/login",
             loginBody(seeded.adminEmail().toStdString(), seeded.adminPassword().toStdString())}));
        const std::string token = signedIn["data"]["token"].get<std::string>();

        const auto backup =
            hostile::call(port, ca, {"POST", "/api/v1/school/backup/generate", "{}", token});
        QVERIFY(backup);
        QCOMPARE(backup->status, 507);
        QVERIFY2(jsonOf(backup)["message"].get<std::string>().find("disk") != std::string::npos,
                 backup->body.c_str());
        // The failed backup must remove its partial file. A backups folder that was never created
        // passes as well, because it lists as empty.
        QCOMPARE(folderEntries(QDir(seeded.dataDir()).filePath(QStringLiteral("backups"))),
                 QStringList());

        int saved = 0;
        std::optional<Answer> refused;
        // Notices of 3000 characters are added until one is refused. The bound of 2000, about 6 MB
        // of text, ends the test with a clear message if the limit never takes effect.
        for (int i = 0; i < 2000 && !refused; ++i) {
            const Json notice{{"title", "Notice " + std::to_string(i)},
                              {"content", std::string(3000, 'n')},
                              {"target_audience", "All"}};
            auto answer =
                hostile::call(port, ca, {"POST", "/api/v1/school/notices", notice.dump(), token});
            QVERIFY(answer);
            if (answer->status == 200)
                ++saved;
            else
                refused = answer;
        }
        QVERIFY2(refused, "the disk never filled");
        QVERIFY2(refused->status == 507, refused->body.c_str());
        QVERIFY2(jsonOf(refused)["message"].get<std::string>().find("disk") != std::string::npos,
                 refused->body.c_str());
        const Json notices =
            jsonOf(hostile::call(port, ca, {"GET", "/api/v1/school/notices", {}, token}));
        // The titles count from 0, so after 12 saved notices the last one is "Notice 11". Finding
        // it shows that the refused write did not take the one before it along. With none saved
        // the search is for "Notice -1", which fails as it should.
        QVERIFY(notices["data"].dump().find("Notice " + std::to_string(saved - 1)) !=
                std::string::npos);
        process->terminate();
        QVERIFY(process->waitForFinished(10000));
    }

    // A second service on a folder that one serves is refused, naming the first one's PID, and
    // touches nothing; with --reset too.
    void oneServicePerDataFolder_data() {
        // The options that would change data are tried too: a reset or another school size must be
        // stopped by the lock before it has any effect.
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("plain start") << QStringList{};
        QTest::newRow("--reset") << QStringList{QStringLiteral("--reset")};
        QTest::newRow("other options")
            << QStringList{QStringLiteral("--students"), QStringLiteral("10")};
    }
    void oneServicePerDataFolder() {
        QFETCH(QStringList, arguments);
        HostileService first;
        QVERIFY2(first.startError().isEmpty(), qPrintable(first.startError()));
        const QString folder = QString::fromStdString(first.dataDir());
        // Listed while the first service runs, so its own working files belong to the picture and
        // only what the second start adds or removes makes a difference.
        const QStringList before = folderEntries(folder);

        const Ending second = runToEnd({folder, first.process().userDataHome(), arguments, {}});
        QVERIFY2(second.exited, qPrintable(second.output));
        QVERIFY2(second.code > 0, qPrintable(second.output));
        QVERIFY2(second.output.contains(QStringLiteral("PID %1").arg(first.process().processId())),
                 qPrintable(second.output));
        QVERIFY2(second.output.contains(folder), qPrintable(second.output));
        QCOMPARE(folderEntries(folder), before);
        // The first service has to survive the attempt with its data intact. The sign-in would
        // fail if the second start had replaced the school, as --reset does on a free folder.
        QVERIFY(first.answers());
        QVERIFY(!first.signIn(first.adminLogin(), first.adminPassword()).empty());
    }

    // The lock ends with its holder, however it ends: after a kill the folder is served again.
    void aKilledServiceLeavesTheFolderFree() {
        // SIGKILL gives the holder no chance to clean up. The restart succeeds only if the lock
        // does not depend on the holder removing something at its end.
        HostileService first;
        QVERIFY2(first.startError().isEmpty(), qPrintable(first.startError()));
        ::kill(static_cast<pid_t>(first.process().processId()), SIGKILL);
        QVERIFY2(first.process().restart(), qPrintable(first.process().startError()));
        QVERIFY(!first.signIn(first.adminLogin(), first.adminPassword()).empty());
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file is included
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(HostileDataFolderTest)
#include "tst_hostile_data_folder.moc"
