// Requests that are well formed but aim at the service's records: amounts that break every
// total, records restored where nothing holds them, files of the data folder that no list
// shows.
#include "hostile_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

using namespace hostile;

class HostileRecordsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<HostileService> service_;

    std::optional<Answer> send(const std::string& method, const std::string& path,
                               const Json& body = nullptr) {
        return service_->call({method, "/api/v1" + path,
                               body.is_null() ? std::string() : body.dump(),
                               service_->adminToken()});
    }
    Json data(const std::string& path) {
        const Json answer = jsonOf(send("GET", path));
        return answer.is_object() ? answer.value("data", Json::object()) : Json::object();
    }
    std::int64_t firstId(const std::string& path) {
        const Json rows = data(path);
        return rows.is_array() && !rows.empty() ? rows.at(0).value("id", std::int64_t{0}) : 0;
    }

private slots:
    void initTestCase() {
        service_ = std::make_unique<HostileService>();
        QVERIFY2(service_->startError().isEmpty(), qPrintable(service_->startError()));
    }

    // Every money member has the bounds of a fee collection: more than 0 (a fee head and a
    // salary may be 0), at most ₹ 1,00,00,000, at most two decimals.
    void moneyIsBounded_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<QByteArray>("amount");
        QTest::addColumn<int>("status");
        const QList<QByteArray> paths{
            "/school/finance/expenses",  "/school/finance/incomes", "/school/fees/heads",
            "/school/salaries/payments", "/school/staff",           "/school/fees/collect"};
        const auto member = [](const QByteArray& path) -> QByteArray {
            if (path == "/school/staff")
                return "basic_salary";
            return path == "/school/fees/collect" ? "amount_paid" : "amount";
        };
        for (const QByteArray& path : paths) {
            for (const QByteArray& amount : {QByteArray("1.7e308"), QByteArray("\"1e308\""),
                                             QByteArray("10000000.01"), QByteArray("12.345")})
                QTest::addRow("%s %s", path.constData(), amount.constData())
                    << path << member(path) << amount << 422;
            QTest::addRow("%s at the maximum", path.constData())
                << path << member(path) << QByteArray("10000000") << 200;
            QTest::addRow("%s with paise", path.constData())
                << path << member(path) << QByteArray("0.29") << 200;
        }
        QTest::newRow("an expense of nothing") << QByteArray("/school/finance/expenses")
                                               << QByteArray("amount") << QByteArray("0") << 422;
        QTest::newRow("a fee head of nothing")
            << QByteArray("/school/fees/heads") << QByteArray("amount") << QByteArray("0") << 200;
    }
    void moneyIsBounded() {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, member);
        QFETCH(QByteArray, amount);
        QFETCH(int, status);
        static int serial = 0;
        const std::string unique = "Bound " + std::to_string(++serial);
        Json body;
        if (path == "/school/finance/expenses" || path == "/school/finance/incomes")
            body = {{"title", unique},
                    {"category", "Test"},
                    {"entry_date", "2031-01-05"},
                    {"payment_method", "Cash"}};
        else if (path == "/school/fees/heads")
            body = {{"name", unique}, {"fee_type", "Monthly"}};
        else if (path == "/school/salaries/payments")
            body = {{"user_id", firstId("/school/staff")},
                    {"month", "2031-01"},
                    {"payment_type", "full"},
                    {"payment_mode", "Cash"},
                    {"payment_date", "2031-01-31"}};
        else if (path == "/school/staff")
            body = {{"name", unique},
                    {"email", "bound" + std::to_string(serial) + "@x.school"},
                    {"user_type", "teacher"}};
        else
            body = {{"student_id", firstId("/school/students")},
                    {"fee_head_name", unique},
                    {"payment_mode", "Cash"}};
        body[member.toStdString()] = Json::parse(amount.toStdString());
        const auto answer = send("POST", path.toStdString(), body);
        QVERIFY(answer);
        QVERIFY2(answer->status == status, answer->body.c_str());
        if (status == 422)
            QVERIFY2(jsonOf(answer)["errors"].contains(member.toStdString()), answer->body.c_str());
    }

    // Whatever was tried above, every total is still a number.
    void totalsStayNumbers() {
        const Json metrics = data("/school/finance").value("metrics", Json());
        for (const char* key : {"total_inflow", "total_outflow", "net_profit"})
            QVERIFY2(metrics.value(key, Json()).is_number(), metrics.dump().c_str());
        const Json stats = data("/school/dashboard").value("stats", Json());
        for (const char* key : {"fees_pending", "month_collections"})
            QVERIFY2(stats.value(key, Json()).is_number(), stats.dump().c_str());
        QVERIFY(data("/school/fees/counter").value("today_total", Json()).is_number());
    }

    // A student binned, then the class deleted (it has no enrolled students left): restoring
    // the student would leave it in a class that does not exist.
    void restoreIntoADeletedClassIsRefused() {
        const auto created = send("POST", "/school/academics/classes",
                                  {{"name", "Class Vanishing"}, {"capacity", 30}});
        QVERIFY(created && created->status == 200);
        const std::int64_t classId = jsonOf(created)["data"]["id"].get<std::int64_t>();
        const auto student = send("POST", "/school/students",
                                  {{"admission_number", "VAN-001"},
                                   {"first_name", "Mira"},
                                   {"class_name", "Class Vanishing"}});
        QVERIFY(student && student->status == 200);
        const std::int64_t studentId = jsonOf(student)["data"]["id"].get<std::int64_t>();
        QCOMPARE(send("DELETE", "/school/students/" + std::to_string(studentId))->status, 200);
        QCOMPARE(send("DELETE", "/school/academics/classes/" + std::to_string(classId))->status,
                 200);

        const std::string restore =
            "/school/recycle-bin/students/" + std::to_string(studentId) + "/restore";
        const auto refused = send("POST", restore);
        QVERIFY(refused);
        QCOMPARE(refused->status, 422);
        QVERIFY2(jsonOf(refused)["message"].get<std::string>().find("Class Vanishing") !=
                     std::string::npos,
                 refused->body.c_str());
        bool stillBinned = false;
        const Json bin = data("/school/recycle-bin");
        for (const Json& row : bin["students"])
            stillBinned = stillBinned || row["id"] == studentId;
        QVERIFY(stillBinned);

        // With the class made again, the student comes back into it.
        QCOMPARE(send("POST", "/school/academics/classes", {{"name", "Class Vanishing"}})->status,
                 200);
        QCOMPARE(send("POST", restore)->status, 200);
    }

    // Only what the backup list shows can be deleted through it.
    void onlyListedBackupsCanBeDeleted_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("a note") << QStringLiteral("notes.txt");
        QTest::newRow("an unfinished backup")
            << QStringLiteral("campusline-backup-20310101-000000.sqlite.partial");
        QTest::newRow("a folder") << QStringLiteral("old.sqlite");
    }
    void onlyListedBackupsCanBeDeleted() {
        QFETCH(QString, name);
        const QDir backups(QString::fromStdString(service_->dataDir()) + "/backups");
        QVERIFY(QDir().mkpath(backups.path()));
        if (name.endsWith(".sqlite")) {
            QVERIFY(backups.mkpath(name));
        } else {
            QFile file(backups.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("kept");
        }
        const auto answer = send("DELETE", "/school/backup/" + name.toStdString());
        QVERIFY(answer);
        QCOMPARE(answer->status, 404);
        QVERIFY(QFileInfo::exists(backups.filePath(name)));
        for (const Json& listed : data("/school/backup"))
            QVERIFY(listed["filename"] != name.toStdString());
    }

    // Every write leaves who, when, the route and the record, in its own transaction: a
    // refused write leaves nothing.
    void writesLeaveAnAuditTrail() {
        const Json notice{{"title", "Audited"},
                          {"content", "A notice to trace."},
                          {"target_audience", "All"},
                          {"publish_date", "2031-01-05"}};
        const auto created = send("POST", "/school/notices", notice);
        QVERIFY(created && created->status == 200);
        const std::int64_t id = jsonOf(created)["data"]["id"].get<std::int64_t>();
        const std::string path = "/school/notices/" + std::to_string(id);
        QCOMPARE(send("PUT", path, notice)->status, 200);
        QCOMPARE(send("POST", "/school/notices", Json{{"title", "No content"}})->status, 422);
        QCOMPARE(send("DELETE", path)->status, 200);

        const Json entries = data("/school/audit?limit=3").value("entries", Json());
        QVERIFY2(entries.is_array() && entries.size() == 3, entries.dump().c_str());
        const std::int64_t admin = data("/auth/user")["user"]["id"].get<std::int64_t>();
        const std::vector<std::string> routes{"DELETE " + path, "PUT " + path,
                                              "POST /school/notices"};
        for (std::size_t i = 0; i < routes.size(); ++i) {
            const Json& entry = entries.at(i);
            QCOMPARE(entry["route"].get<std::string>(), routes[i]);
            QCOMPARE(entry["record_id"].get<std::int64_t>(), id);
            QCOMPARE(entry["user_id"].get<std::int64_t>(), admin);
            QVERIFY(!entry["user_name"].get<std::string>().empty());
            QVERIFY(entry["created_at"].get<std::string>().size() >= 19);
        }
        QVERIFY(entries.at(0)["id"].get<std::int64_t>() > entries.at(1)["id"].get<std::int64_t>());

        for (const char* limit : {"0", "501", "ten"})
            QCOMPARE(send("GET", std::string("/school/audit?limit=") + limit)->status, 422);
        QCOMPARE(service_->call({"GET", "/api/v1/school/audit"})->status, 401);
    }

    // Guardians hear of an absence once: alerts asked for again for the same day queue none
    // for the students already alerted, and the answer says so.
    void absenceAlertsAreSentOncePerStudentAndDay() {
        QCOMPARE(send("POST", "/school/academics/classes", {{"name", "Class Alerts"}})->status,
                 200);
        std::vector<std::int64_t> students;
        for (const char* name : {"Asha", "Bela", "Chitra"}) {
            const auto created = send("POST", "/school/students",
                                      {{"admission_number", std::string("ALR-") + name},
                                       {"first_name", name},
                                       {"class_name", "Class Alerts"}});
            QVERIFY(created && created->status == 200);
            students.push_back(jsonOf(created)["data"]["id"].get<std::int64_t>());
        }
        const auto saveAbsent = [&](std::size_t absent) {
            Json records = Json::array();
            for (std::size_t i = 0; i < students.size(); ++i)
                records.push_back(
                    {{"student_id", students[i]}, {"status", i < absent ? "absent" : "present"}});
            return send("POST", "/school/attendance",
                        {{"date", "2031-01-06"},
                         {"class_name", "Class Alerts"},
                         {"section", ""},
                         {"records", records}})
                ->status;
        };
        const auto notify = [&](const char* channel) {
            return jsonOf(send("POST", "/school/attendance/notify-absentees",
                               {{"attendance_date", "2031-01-06"},
                                {"class_name", "Class Alerts"},
                                {"section", ""},
                                {"channel", channel}}))
                .value("message", "");
        };
        QCOMPARE(saveAbsent(2), 200);
        QCOMPARE(notify("sms"), std::string("2 absence alerts queued for the guardians of 2 absent "
                                            "students of Class Alerts."));
        const std::string again = notify("whatsapp");
        QVERIFY2(again.find("none queued again") != std::string::npos, again.c_str());
        QCOMPARE(saveAbsent(3), 200);
        const std::string third = notify("sms");
        QVERIFY2(
            third.starts_with("1 absence alerts queued for the guardians of 1 absent student") &&
                third.find("2 absent students were alerted for this day already") !=
                    std::string::npos,
            third.c_str());
    }

    // Last: the service is started again. A backup cut off by kill -9 leaves its partial file,
    // and a data folder may have been opened to everyone meanwhile.
    void startCleansPartialBackupsAndClosesTheDataFolder() {
        const QString folder = QString::fromStdString(service_->dataDir());
        const QString partial =
            folder + "/backups/campusline-backup-20310102-000000.sqlite.partial";
        QVERIFY(QDir().mkpath(folder + "/backups"));
        QFile file(partial);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("SQLite format 3");
        file.close();
        QCOMPARE(::chmod(folder.toLocal8Bit().constData(), 0777), 0);
        QVERIFY(service_->process().restart());
        QVERIFY(service_->answers());
        QVERIFY(!QFileInfo::exists(partial));
        struct stat info {};
        QCOMPARE(::stat(folder.toLocal8Bit().constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0700u);
        QVERIFY(QFileInfo::exists(folder + "/backups/notes.txt"));
    }
};

QTEST_GUILESS_MAIN(HostileRecordsTest)
#include "tst_hostile_records.moc"
