// The client's session and a student's life cycle, end to end against the real demo service.
#include "devservice_client.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace erp;
using namespace erp::test;

namespace {

// The school the demo service seeds: twelve classes of about sixty, one of 229.
constexpr std::int64_t kSeededStudents = 889;
// The dashboard's staff total is compared with this number, so it has to change together with the
// seed data.
constexpr std::int64_t kSeededActiveStaff = 44;

// Scans in list order and returns the first row whose admission number is exactly the given text,
// or nullopt when none matches. A row that merely resembles the number does not count.
std::optional<JsonValue> studentWith(const JsonList& students, const QString& admission) {
    for (const JsonValue& s : students) {
        if (s["admission_number"].textForm() == admission)
            return s;
    }
    return std::nullopt;
}

} // namespace

// One service process serves the tests, while each test makes its own client, token store and
// folder. What a test changes in the school therefore stays for the next one. Qt Test runs slots
// in the order they are declared, and the first test compares exact seeded totals, so it must stay
// ahead of the student test, which leaves one more active student behind.
class DevserviceSessionTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DevServiceProcess> devservice_;

private slots:
    // Qt Test calls this once before the tests and runs none of them if a check here fails, so
    // they may use devservice_ without asking whether it started.
    void initTestCase() {
        devservice_ = std::make_unique<DevServiceProcess>();
        QVERIFY2(devservice_->startError().isEmpty(), qPrintable(devservice_->startError()));
    }

    void rememberedSessionResumesAndSignOutRevokesTheToken() {
        QTemporaryDir folder;
        auto tokens = std::make_shared<MemoryTokenStore>();
        auto first = clientFor(*devservice_, tokens, folder.path());
        // The two leading spaces are deliberate: an address typed with stray blanks must still
        // sign in. The last argument asks for the session to be remembered.
        await(first->login(QStringLiteral("  ") + devservice_->adminEmail(),
                           devservice_->adminPassword(), true));
        // A remembered session has two halves, the token in the store and session.json in the
        // folder. Both are checked, since the next client gets nothing else to resume from.
        QVERIFY(tokens->stored.has_value());
        const QString sessionFile = QDir(folder.path()).filePath(QStringLiteral("session.json"));
        QVERIFY(QFile::exists(sessionFile));

        // A new run of the program: a fresh service object over the same store and folder.
        auto second = clientFor(*devservice_, tokens, folder.path());
        // No password is given to this client, so the right user and school below can only come
        // from the remembered session.
        QVERIFY(await(second->restoreSession()));
        QCOMPARE(second->user()->email, devservice_->adminEmail());
        QCOMPARE(second->school()->name, QStringLiteral("Brookfield International School"));

        const DashboardPayload dashboard = await(second->fetchDashboard());
        QCOMPARE(dashboard.stats.totalStudents, kSeededStudents);
        QCOMPARE(dashboard.stats.totalStaff, kSeededActiveStaff);
        QCOMPARE(dashboard.stats.totalClasses, std::int64_t(12));
        QCOMPARE(dashboard.stats.totalSections, std::int64_t(21));
        // Only rows with the status "active" are counted, because the dashboard's total leaves the
        // other students out.
        std::int64_t enrolled = 0;
        for (const JsonValue& s : await(second->fetchStudents()))
            enrolled += s["status"].textForm() == u"active" ? 1 : 0;
        QCOMPARE(enrolled, dashboard.stats.totalStudents);
        // The chart's points must add up to the same total: 889 over the twelve classes.
        std::int64_t strength = 0;
        for (const ClassStrengthPoint& point : dashboard.classStrength)
            strength += point.count;
        QCOMPARE(strength, dashboard.stats.totalStudents);

        // Signing out deletes the file and clears the store, so both halves are copied first to be
        // put back afterwards.
        QFile file(sessionFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray remembered = file.readAll();
        file.close();
        const QString token = *tokens->stored;

        await(second->logout());
        QVERIFY(!tokens->stored.has_value());
        QVERIFY(!QFile::exists(sessionFile));

        // The signed-out token is refused: resuming with it answers false and clears it.
        QVERIFY(file.open(QIODevice::WriteOnly));
        // With the file and the token back in place, nothing is missing on the client's side, and
        // a refusal has to come from the service's answer.
        file.write(remembered);
        file.close();
        tokens->stored = token;
        auto third = clientFor(*devservice_, tokens, folder.path());
        QVERIFY(!await(third->restoreSession()));
        QVERIFY(!tokens->stored.has_value());
        QVERIFY(!QFile::exists(sessionFile));
    }

    // Follows one student through create, update, delete and restore, and checks the dashboard's
    // total after each step that should move it: before + 1, before, before + 1.
    void studentGoesThroughTheRecycleBinAndBack() {
        QTemporaryDir folder;
        auto service = clientFor(*devservice_, std::make_shared<MemoryTokenStore>(), folder.path());
        await(service->login(devservice_->adminLoginId(), devservice_->adminPassword(), false));
        // Measured here rather than taken from the seeded constant, so the test holds whatever
        // earlier tests left in the school.
        const std::int64_t before = await(service->fetchDashboard()).stats.totalStudents;

        JsonBody body = JsonBody::object();
        body["admission_number"] = "ADM-42";
        body["first_name"] = "Asha";
        body["last_name"] = "Menon";
        body["class_name"] = "Class 5";
        body["section"] = "A";
        body["roll_number"] = "31";
        body["gender"] = "Female";
        body["guardian_name"] = "Ravi Menon";
        body["guardian_phone"] = "9845012345";
        // The student has to be active to be counted in the dashboard's total below.
        body["status"] = "active";
        QVERIFY(await(service->createStudent(body))["message"].isText());
        // The search may answer with more than the one student, so the exact admission number is
        // still picked out of its rows.
        auto created = studentWith(await(service->fetchStudents(QStringLiteral("ADM-42"))),
                                   QStringLiteral("ADM-42"));
        QVERIFY(created);
        QCOMPARE((*created)["full_name"].textForm(), QStringLiteral("Asha Menon"));
        QCOMPARE(await(service->fetchDashboard()).stats.totalStudents, before + 1);
        // The later calls address the student by this id, which is read from the listed row.
        const std::int64_t id = (*created)["id"].integer();

        // The whole body is sent again with just the section changed from A to B.
        body["section"] = "B";
        QVERIFY(await(service->updateStudent(id, body))["message"].isText());
        // Section B's register for today must now list the student, which shows that the new
        // section reaches attendance as well as the student's own record.
        const JsonValue roster = await(service->fetchAttendanceRegister(
            QStringLiteral("Class 5"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")),
            QStringLiteral("B")));
        bool listed = false;
        for (const JsonValue& s : roster["students"].elements())
            listed = listed || s["id"].integer() == id;
        QVERIFY(listed);

        QVERIFY(await(service->deleteStudent(id))["message"].isText());
        // Deleting takes the student out of the full list and the total, yet the same id must turn
        // up in the recycle bin.
        QVERIFY(!studentWith(await(service->fetchStudents()), QStringLiteral("ADM-42")));
        QCOMPARE(await(service->fetchDashboard()).stats.totalStudents, before);
        bool binned = false;
        for (const JsonValue& s : (await(service->fetchRecycleBin()))["students"].elements())
            binned = binned || s["id"].integer() == id;
        QVERIFY(binned);

        await(service->restoreRecycleBinItem(QStringLiteral("students"), id));
        const auto restored =
            studentWith(await(service->fetchStudents()), QStringLiteral("ADM-42"));
        QVERIFY(restored);
        // Section B, not the A it was created with: restoring brings back the student as last
        // updated.
        QCOMPARE((*restored)["section"].textForm(), QStringLiteral("B"));
        QCOMPARE(await(service->fetchDashboard()).stats.totalStudents, before + 1);
        await(service->logout());
    }

    void everyDemoDataFolderIsReachedThroughTheUsersCa() {
        // Two data folders of one user, as scripts/run --data-dir makes them: the client that
        // trusts the user's development CA signs in to both.
        QTemporaryDir userHome;
        // Both processes get the same home folder, which is what makes them share one CA. Each is
        // still a service of its own, with its own sign-in details.
        DevServiceProcess first({}, userHome.path());
        DevServiceProcess second({}, userHome.path());
        for (const DevServiceProcess* devservice : {&first, &second}) {
            QVERIFY2(devservice->startError().isEmpty(), qPrintable(devservice->startError()));
            QCOMPARE(devservice->caFile(), first.caFile());
            QTemporaryDir folder;
            auto service =
                clientFor(*devservice, std::make_shared<MemoryTokenStore>(), folder.path());
            await(service->login(devservice->adminEmail(), devservice->adminPassword(), false));
            QVERIFY(service->token().has_value());
        }
        // Still a single certificate after two starts: the second process took up the first one's
        // CA instead of adding another.
        QCOMPARE(first.caCertificates().size(), 1);
        QCOMPARE(second.caCertificates(), first.caCertificates());
    }

    void backupIsGeneratedAndDeleted() {
        QTemporaryDir folder;
        auto service = clientFor(*devservice_, std::make_shared<MemoryTokenStore>(), folder.path());
        await(service->login(devservice_->adminEmail(), devservice_->adminPassword(), false));
        await(service->generateBackup());
        const JsonValue list = await(service->fetchBackup());
        // Exactly one backup is expected, so no other test may leave one behind in the shared
        // service.
        QCOMPARE(list.size(), std::size_t(1));
        const QString name = list.at(0)["filename"].textForm();
        QVERIFY(list.at(0)["size"].integer() > 0);
        // The backup is deleted by the file name the service listed, and the list must then be
        // empty again.
        await(service->deleteBackup(name));
        QCOMPARE(await(service->fetchBackup()).size(), std::size_t(0));
        await(service->logout());
    }
};

QTEST_GUILESS_MAIN(DevserviceSessionTest)
#include "tst_devservice_session.moc"
