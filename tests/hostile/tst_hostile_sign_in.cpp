// Clients that go for the sign-in: guessing passwords, keeping a token for ever, a password
// change that must take effect. The service runs with a short first lock-out so that a
// locked login can be seen to recover within the test.
#include "core/crypto.h"
#include "core/database.h"
#include "hostile_service.h"

#include <QFile>
#include <QTest>

#include <thread>

using namespace hostile;

namespace {

const std::string kStaffLogin = "brake.tester@brookfield.school";
const std::string kStaffPassword = "Right#Pass1";
const std::string kRefused = "These credentials do not match our records.";

} // namespace

class HostileSignInTest : public QObject {
    Q_OBJECT

    std::unique_ptr<HostileService> service_;
    std::int64_t staffId_ = 0;

    std::optional<Answer> signIn(const std::string& login, const std::string& password,
                                 const std::string& source) {
        Request request{"POST", "/api/v1/auth/login", loginBody(login, password)};
        request.source = source;
        return service_->call(request);
    }
    // The status of a sign-in, and its message.
    std::pair<int, std::string> tryPassword(const std::string& login, const std::string& password,
                                            const std::string& source) {
        const auto answer = signIn(login, password, source);
        if (!answer)
            return {0, "no answer"};
        return {answer->status, jsonOf(answer).value("message", "")};
    }
    int statusWithToken(const std::string& token) {
        const auto answer = service_->call({"GET", "/api/v1/auth/user", {}, token});
        return answer ? answer->status : 0;
    }
    devsvc::Database database() {
        return devsvc::Database(service_->dataDir() + "/campusline.sqlite");
    }

private slots:
    void initTestCase() {
        service_ = std::make_unique<HostileService>(QStringList{"--sign-in-lockout", "2"});
        QVERIFY2(service_->startError().isEmpty(), qPrintable(service_->startError()));
        const auto created = service_->call({"POST", "/api/v1/school/staff",
                                             Json{{"name", "Brake Tester"},
                                                  {"email", kStaffLogin},
                                                  {"user_type", "teacher"},
                                                  {"password", kStaffPassword}}
                                                 .dump(),
                                             service_->adminToken()});
        QVERIFY(created && created->status == 200);
        staffId_ = jsonOf(created)["data"]["id"].get<std::int64_t>();
    }

    // Five wrong passwords lock the login, also against its right password, for 2 s; five more
    // after that lock it for twice as long; the right password after the period works.
    void wrongPasswordsLockTheLoginForAGrowingPeriod() {
        const std::string source = "127.0.2.1";
        for (int i = 0; i < 5; ++i)
            QCOMPARE(tryPassword(kStaffLogin, "wrong-" + std::to_string(i), source),
                     std::pair(422, kRefused));
        const auto locked = signIn(kStaffLogin, kStaffPassword, source);
        QVERIFY(locked);
        QCOMPARE(locked->status, 429);
        QCOMPARE(jsonOf(locked)["message"].get<std::string>(),
                 std::string("Too many failed sign-in attempts for this login. Try again in 2 "
                             "seconds."));
        QCOMPARE(locked->header("retry-after"), std::string("2"));
        // From another address too: the lock is the login's.
        QCOMPARE(tryPassword(kStaffLogin, kStaffPassword, "127.0.2.2").first, 429);

        std::this_thread::sleep_for(2200ms);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(tryPassword(kStaffLogin, "wrong-again", source).first, 422);
        QCOMPARE(tryPassword(kStaffLogin, kStaffPassword, source),
                 std::pair(429, std::string("Too many failed sign-in attempts for this login. "
                                            "Try again in 4 seconds.")));
        std::this_thread::sleep_for(2200ms);
        QCOMPARE(tryPassword(kStaffLogin, kStaffPassword, source).first, 429);
        std::this_thread::sleep_for(2000ms);
        QCOMPARE(tryPassword(kStaffLogin, kStaffPassword, source).first, 200);
        // A right password starts the count again.
        QCOMPARE(tryPassword(kStaffLogin, "wrong-once", source).first, 422);
        QCOMPARE(tryPassword(kStaffLogin, kStaffPassword, source).first, 200);
    }

    // A login that names nobody is answered and locked exactly as one with a wrong password,
    // so that the answers tell nobody which logins exist.
    void unknownLoginsAreBrakedAlike() {
        const std::string source = "127.0.2.3";
        for (int i = 0; i < 5; ++i)
            QCOMPARE(tryPassword("nobody@brookfield.school", "guess", source),
                     std::pair(422, kRefused));
        QCOMPARE(tryPassword("nobody@brookfield.school", "guess", source),
                 std::pair(429, std::string("Too many failed sign-in attempts for this login. "
                                            "Try again in 2 seconds.")));
    }

    // One address that fails for many logins becomes suspect: each further failure from it
    // locks the login it tried at once. A right password of a login that is not itself locked
    // still signs in, from that address too: every client of a loopback service shares one,
    // and anyone may make up logins.
    void failedSignInsFromOneAddressAreLimited() {
        const std::string source = "127.0.2.9";
        for (int i = 0; i < 20; ++i)
            QCOMPARE(
                tryPassword("guess" + std::to_string(i) + "@brookfield.school", "x", source).first,
                422);
        QCOMPARE(tryPassword(service_->adminLogin(), service_->adminPassword(), source).first, 200);
        QCOMPARE(tryPassword(kStaffLogin, kStaffPassword, source).first, 200);
        for (int i = 20; i < 40; ++i)
            QCOMPARE(
                tryPassword("guess" + std::to_string(i) + "@brookfield.school", "x", source).first,
                422);
        QCOMPARE(tryPassword(service_->adminLogin(), service_->adminPassword(), source).first, 200);

        // A wrong password of a real login from the suspect address locks that login, from
        // every address; from another address one wrong password locks nothing.
        QCOMPARE(tryPassword(kStaffLogin, "wrong", "127.0.2.10"), std::pair(422, kRefused));
        QCOMPARE(tryPassword(kStaffLogin, kStaffPassword, "127.0.2.10").first, 200);
        QCOMPARE(tryPassword(kStaffLogin, "wrong", source), std::pair(422, kRefused));
        QCOMPARE(tryPassword(kStaffLogin, kStaffPassword, "127.0.2.10"),
                 std::pair(429, std::string("Too many failed sign-in attempts for this login. "
                                            "Try again in 2 seconds.")));
        QCOMPARE(tryPassword(service_->adminLogin(), service_->adminPassword(), source).first, 200);
        std::this_thread::sleep_for(2200ms);
        QCOMPARE(tryPassword(kStaffLogin, kStaffPassword, source).first, 200);
    }

    // A password sent with a staff member's update is the new password: the old one stops
    // working and so do the member's tokens.
    void aStaffPasswordChangeTakesEffect() {
        const std::string oldToken = service_->signIn(kStaffLogin, kStaffPassword, "127.0.2.4");
        QVERIFY(!oldToken.empty());
        const std::string path = "/api/v1/school/staff/" + std::to_string(staffId_);
        Json body{{"name", "Brake Tester"}, {"user_type", "teacher"}, {"password", "short"}};
        const auto tooShort = service_->call({"PUT", path, body.dump(), service_->adminToken()});
        QVERIFY(tooShort);
        QCOMPARE(tooShort->status, 422);
        QCOMPARE(statusWithToken(oldToken), 200);

        body["password"] = "Changed#Pass2";
        const auto changed = service_->call({"PUT", path, body.dump(), service_->adminToken()});
        QVERIFY(changed);
        QCOMPARE(changed->status, 200);
        QCOMPARE(statusWithToken(oldToken), 401);
        QCOMPARE(tryPassword(kStaffLogin, kStaffPassword, "127.0.2.4"), std::pair(422, kRefused));
        QCOMPARE(tryPassword(kStaffLogin, "Changed#Pass2", "127.0.2.4").first, 200);
        QCOMPARE(statusWithToken(service_->adminToken()), 200);

        // Without a password the update leaves it as it is.
        body.erase("password");
        QCOMPARE(service_->call({"PUT", path, body.dump(), service_->adminToken()})->status, 200);
        QCOMPARE(tryPassword(kStaffLogin, "Changed#Pass2", "127.0.2.4").first, 200);
    }

    // A member changes their own password with the current one: the other sign-ins end, this
    // one goes on; the administrator's login file stops showing the old password.
    void aMemberChangesTheirOwnPassword() {
        const std::string oldPassword = service_->adminPassword();
        const std::string other =
            service_->signIn(service_->adminLogin(), oldPassword, "127.0.2.20");
        const std::string token =
            service_->signIn(service_->adminLogin(), oldPassword, "127.0.2.20");
        QVERIFY(!other.empty() && !token.empty());
        const auto change = [&](const std::string& current, const std::string& next) {
            return service_->call({"POST", "/api/v1/auth/password",
                                   Json{{"current_password", current}, {"password", next}}.dump(),
                                   token});
        };
        const auto wrong = change("not-the-password", "Changed#Admin9");
        QVERIFY(wrong);
        QCOMPARE(wrong->status, 422);
        QVERIFY(jsonOf(wrong)["errors"].contains("current_password"));
        const auto tooShort = change(oldPassword, "short");
        QCOMPARE(tooShort->status, 422);
        QCOMPARE(statusWithToken(other), 200);

        const auto changed = change(oldPassword, "Changed#Admin9");
        QVERIFY(changed);
        QCOMPARE(changed->status, 200);
        QCOMPARE(statusWithToken(other), 401);
        QCOMPARE(statusWithToken(token), 200);
        QCOMPARE(tryPassword(service_->adminLogin(), oldPassword, "127.0.2.20").first, 422);
        QCOMPARE(tryPassword(service_->adminLogin(), "Changed#Admin9", "127.0.2.20").first, 200);
        QFile loginFile(QString::fromStdString(service_->dataDir()) +
                        QStringLiteral("/admin-login.txt"));
        QVERIFY(loginFile.open(QIODevice::ReadOnly));
        const QByteArray text = loginFile.readAll();
        QVERIFY2(!text.contains(QByteArray::fromStdString(oldPassword)), text.constData());
        QVERIFY(text.contains("Password: (changed "));
        // Back as it was for the tests after this one.
        QCOMPARE(change("Changed#Admin9", oldPassword)->status, 200);
    }

    // A token lasts 30 days after its last use and 180 days in all.
    void tokensExpire_data() {
        QTest::addColumn<int>("ageDays");
        QTest::addColumn<int>("idleDays");
        QTest::addColumn<int>("status");
        QTest::newRow("backdated to 2001") << 9000 << 0 << 401;
        QTest::newRow("181 days old, used today") << 181 << 0 << 401;
        QTest::newRow("31 days unused") << 40 << 31 << 401;
        QTest::newRow("179 days old, used 29 days ago") << 179 << 29 << 200;
    }
    void tokensExpire() {
        QFETCH(int, ageDays);
        QFETCH(int, idleDays);
        QFETCH(int, status);
        const std::string token =
            service_->signIn(service_->adminLogin(), service_->adminPassword(), "127.0.2.5");
        QVERIFY(!token.empty());
        const std::string hash = devsvc::sha256Hex(token);
        database().run("UPDATE auth_tokens SET created_at = datetime('now', 'localtime', ?),"
                       " last_used_at = datetime('now', 'localtime', ?) WHERE token_hash = ?",
                       "-" + std::to_string(ageDays) + " days",
                       "-" + std::to_string(idleDays) + " days", hash);
        QCOMPARE(statusWithToken(token), status);
        // Expired rows go with the next sign-in.
        QVERIFY(!service_->signIn(service_->adminLogin(), service_->adminPassword(), "127.0.2.5")
                     .empty());
        QCOMPARE(database().integer("SELECT COUNT(*) FROM auth_tokens WHERE token_hash = ?", hash),
                 status == 200 ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(HostileSignInTest)
#include "tst_hostile_sign_in.moc"
