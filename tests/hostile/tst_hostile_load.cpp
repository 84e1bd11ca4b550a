// Clients that try to stop the service for everyone: connections that send their request a
// line at a time, and floods of sign-ins. A signed-in user from another address must keep
// getting answers within a bound meanwhile.
#include "hostile_service.h"

#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace hostile;

namespace {

using Clock = std::chrono::steady_clock;

// The other client machine: loopback has a whole network of addresses.
const std::string kAttacker = "127.0.0.2";
// What a signed-in user may wait for an ordinary answer while the attack goes on.
constexpr Millis kAnswerBound = 3s;

// A TCP connection that never starts its TLS handshake.
int plainConnection(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    ::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote);
    return fd;
}

struct SlowClient {
    std::unique_ptr<RawClient> client;
    Clock::time_point firstByte;
    std::optional<Clock::time_point> cutAt;
};

} // namespace

class HostileLoadTest : public QObject {
    Q_OBJECT

    std::unique_ptr<HostileService> service_;

    // One ordinary request of the signed-in user; how long it took, or nothing past the bound.
    std::optional<Millis> userAnswerTime() {
        const auto started = Clock::now();
        const auto answer =
            service_->call({"GET", "/api/v1/auth/user", {}, service_->adminToken()}, kAnswerBound);
        if (!answer || answer->status != 200)
            return std::nullopt;
        return std::chrono::duration_cast<Millis>(Clock::now() - started);
    }

private slots:
    void initTestCase() {
        service_ = std::make_unique<HostileService>();
        QVERIFY2(service_->startError().isEmpty(), qPrintable(service_->startError()));
    }

    void slowConnectionsAreCutAndOthersKeepBeingAnswered() {
        // More than one address may hold, each sending one header line a second, for longer
        // than a request may take to arrive.
        constexpr int attackers = 40;
        constexpr int seconds = 14;
        std::vector<SlowClient> slow;
        for (int i = 0; i < attackers; ++i) {
            auto client =
                std::make_unique<RawClient>(service_->port(), service_->caFile(), kAttacker, 300ms);
            if (client->isOpen() && client->send("GET /api/v1/auth/user HTTP/1.1\r\n", 300ms))
                slow.push_back({std::move(client), Clock::now(), std::nullopt});
        }
        QVERIFY2(!slow.empty(), "no slow connection was accepted at all");
        for (int second = 0; second < seconds; ++second) {
            const auto tick = Clock::now();
            for (SlowClient& s : slow) {
                if (s.cutAt)
                    continue;
                if (!s.client->send("X-Slow: " + std::to_string(second) + "\r\n", 200ms) ||
                    s.client->closesWithin(0ms))
                    s.cutAt = Clock::now();
            }
            const auto waited = userAnswerTime();
            QVERIFY2(waited, qPrintable(QStringLiteral("second %1: the signed-in user got no "
                                                       "answer within the bound")
                                            .arg(second)));
            std::this_thread::sleep_until(tick + 1s);
        }
        for (const SlowClient& s : slow) {
            QVERIFY2(s.cutAt, "a connection that never finished its request is still open");
            QVERIFY(*s.cutAt - s.firstByte < 12500ms);
        }
    }

    // Idle connections without a token from the user's own address (every client of a
    // loopback service has it) never keep a signed-in client out: past 24 of them, the one idle
    // longest makes room for a new connection.
    void idleStrangersDoNotLockOutASignedInClient_data() {
        QTest::addColumn<int>("idle");
        QTest::addColumn<bool>("askFirst");
        QTest::addColumn<bool>("plainTcp");
        QTest::newRow("24 idle connections") << 24 << false << false;
        QTest::newRow("100 idle connections") << 100 << false << false;
        QTest::newRow("40 idle after a refused request") << 40 << true << false;
        QTest::newRow("40 handshakes that never start") << 40 << false << true;
    }
    void idleStrangersDoNotLockOutASignedInClient() {
        QFETCH(int, idle);
        QFETCH(bool, askFirst);
        QFETCH(bool, plainTcp);
        std::vector<std::unique_ptr<RawClient>> held;
        std::vector<int> sockets;
        for (int i = 0; i < idle; ++i) {
            if (plainTcp) {
                sockets.push_back(plainConnection(service_->port()));
                continue;
            }
            auto client = std::make_unique<RawClient>(service_->port(), service_->caFile());
            if (askFirst && client->isOpen()) {
                client->send("GET /api/v1/auth/user HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
                const auto refused = client->answer();
                QVERIFY(refused && refused->status == 401);
            }
            held.push_back(std::move(client));
        }
        std::this_thread::sleep_for(1200ms);
        int answered = 0;
        for (int call = 0; call < 10; ++call)
            answered += userAnswerTime().has_value();
        for (int fd : sockets)
            ::close(fd);
        QCOMPARE(answered, 10);
        // A signed-in client's connection is not pushed out by newer idle strangers either.
        RawClient own(service_->port(), service_->caFile());
        const std::string request = "GET /api/v1/auth/user HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                    "Authorization: Bearer " +
                                    service_->adminToken() + "\r\n\r\n";
        QVERIFY(own.send(request));
        QVERIFY(own.answer());
        std::vector<std::unique_ptr<RawClient>> newer;
        for (int i = 0; i < 30; ++i)
            newer.push_back(std::make_unique<RawClient>(service_->port(), service_->caFile()));
        std::this_thread::sleep_for(1200ms);
        for (int i = 0; i < 30; ++i)
            newer.push_back(std::make_unique<RawClient>(service_->port(), service_->caFile()));
        QVERIFY(own.send(request));
        const auto again = own.answer();
        QVERIFY2(again && again->status == 200, "the signed-in connection was closed for room");
    }

    // Many workstations at once, some keeping their connections and some making a new one
    // for each request: every request is answered.
    void manyClientsAreAllAnswered() {
        constexpr int clients = 200;
        constexpr auto duration = 10s;
        std::atomic<int> answered = 0;
        std::atomic<int> failed = 0;
        std::vector<std::thread> threads;
        const std::string request = "GET /api/v1/auth/user HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                    "Authorization: Bearer " +
                                    service_->adminToken() + "\r\n\r\n";
        const auto until = Clock::now() + duration;
        for (int i = 0; i < clients; ++i) {
            threads.emplace_back([&, i] {
                const bool keepsConnection = i % 2 == 0;
                std::unique_ptr<RawClient> client;
                while (Clock::now() < until) {
                    if (!keepsConnection || !client || !client->isOpen())
                        client = std::make_unique<RawClient>(service_->port(), service_->caFile(),
                                                             "127.0.0.1", 20s);
                    const auto answer = client->isOpen() && client->send(request, 20s)
                                            ? client->answer(20s)
                                            : std::nullopt;
                    if (answer && answer->status == 200)
                        ++answered;
                    else
                        ++failed;
                    if (answer && answer->header("connection") == "close")
                        client.reset();
                }
            });
        }
        for (std::thread& t : threads)
            t.join();
        qInfo("%d clients for %lld s: %d answered, %d not", clients,
              static_cast<long long>(
                  std::chrono::duration_cast<std::chrono::seconds>(duration).count()),
              answered.load(), failed.load());
        QVERIFY(answered > 0);
        QCOMPARE(failed.load(), 0);
    }

    // 32 clients from as many addresses, each trying wrong passwords for logins of its own:
    // every try costs its password hash, which must not hold up anybody else's request.
    void wrongPasswordFloodLeavesOthersAnswered() {
        constexpr int flooders = 32;
        constexpr int triesEach = 4;
        std::atomic<bool> stop = false;
        std::atomic<int> refused = 0;
        std::vector<std::thread> flood;
        for (int i = 0; i < flooders; ++i) {
            flood.emplace_back([&, i] {
                const std::string source = "127.0.1." + std::to_string(i + 1);
                for (int t = 0; t < triesEach && !stop; ++t) {
                    Request request{"POST", "/api/v1/auth/login",
                                    loginBody("flood-" + std::to_string(i) + "-" +
                                                  std::to_string(t) + "@nowhere.school",
                                              "wrong-password")};
                    request.source = source;
                    const auto answer = service_->call(request, 30s);
                    if (answer && answer->status == 422)
                        ++refused;
                }
            });
        }
        std::this_thread::sleep_for(300ms);
        bool answered = true;
        for (int call = 0; call < 4 && answered; ++call)
            answered = userAnswerTime().has_value();
        stop = true;
        for (std::thread& t : flood)
            t.join();
        QVERIFY2(answered, "the signed-in user got no answer within the bound during the flood");
        QVERIFY2(refused > 0, "no wrong password was even answered");
    }

    // One connection, one request at a time: each answer comes back as soon as it is made, not
    // after the client's delayed acknowledgement of its head (about 40 ms each before). A
    // benchmark: the median round trip is reported, not bounded.
    void pingPongOnOneConnection() {
        const std::string request = "GET /api/v1/auth/user HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                    "Authorization: Bearer " +
                                    service_->adminToken() + "\r\n\r\n";
        constexpr int rounds = 200;
        std::vector<double> millis;
        std::unique_ptr<RawClient> client;
        for (int round = 0; round < rounds; ++round) {
            if (!client || !client->isOpen())
                client = std::make_unique<RawClient>(service_->port(), service_->caFile());
            QVERIFY(client->isOpen());
            const auto started = Clock::now();
            QVERIFY(client->send(request));
            const auto answer = client->answer();
            const auto took = std::chrono::duration<double, std::milli>(Clock::now() - started);
            QVERIFY(answer);
            QCOMPARE(answer->status, 200);
            millis.push_back(took.count());
            if (answer->header("connection") == "close")
                client.reset();
        }
        std::sort(millis.begin(), millis.end());
        const double median = millis[millis.size() / 2];
        qInfo("ping-pong on one connection: median %.2f ms, p99 %.2f ms over %d rounds", median,
              millis[millis.size() * 99 / 100], rounds);
        QTest::setBenchmarkResult(median, QTest::WalltimeMilliseconds);
    }

    // A register of 60,000 records (2.6 MB) is refused at once, before the database lock, and
    // everybody else is answered meanwhile; one of the largest size allowed is read in linear
    // time.
    void aHugeRegisterIsRefusedAtOnce_data() {
        QTest::addColumn<int>("records");
        QTest::addColumn<bool>("capped");
        QTest::newRow("60,000 records") << 60000 << true;
        QTest::newRow("2,001 records") << 2001 << true;
        QTest::newRow("2,000 records") << 2000 << false;
    }
    void aHugeRegisterIsRefusedAtOnce() {
        QFETCH(int, records);
        QFETCH(bool, capped);
        Json list = Json::array();
        for (int i = 0; i < records; ++i)
            list.push_back({{"student_id", 1000000 + i}, {"status", "present"}});
        const std::string body = Json{
            {"date", "2025-03-07"},
            {"class_name", "Class 1"},
            {"section", "A"},
            {"records", list}}.dump();
        std::optional<Answer> answer;
        Millis took{0};
        std::thread sender([&] {
            const auto started = Clock::now();
            answer = service_->call(
                {"POST", "/api/v1/school/attendance", body, service_->adminToken()}, 60s);
            took = std::chrono::duration_cast<Millis>(Clock::now() - started);
        });
        bool answered = true;
        for (int call = 0; call < 3 && answered; ++call)
            answered = userAnswerTime().has_value();
        sender.join();
        QVERIFY2(answered, "the signed-in user got no answer within the bound beside the register");
        QVERIFY(answer);
        QCOMPARE(answer->status, 422);
        const std::string message = jsonOf(answer)["message"].get<std::string>();
        QCOMPARE(message.starts_with("A register holds at most 2000 student records"), capped);
        qInfo("%d records answered in %lld ms: %s", records, static_cast<long long>(took.count()),
              message.c_str());
    }

    // SIGTERM stops the service promptly while clients hold connections mid-request.
    void stopsPromptlyWhileClientsHold() {
        HostileService service;
        QVERIFY2(service.startError().isEmpty(), qPrintable(service.startError()));
        std::vector<std::unique_ptr<RawClient>> holders;
        for (int i = 0; i < 8; ++i) {
            auto client = std::make_unique<RawClient>(service.port(), service.caFile(), kAttacker);
            QVERIFY(client->isOpen());
            QVERIFY(client->send("POST /api/v1/school/notices HTTP/1.1\r\nContent-Length: "
                                 "100000\r\n\r\n{\"title\": "));
            holders.push_back(std::move(client));
        }
        // Held requests would keep a service that waits for them running far longer than this.
        QVERIFY(service.process().stopsWithin(10000));
    }

    // One client sends a large body, flat and slow to parse (seconds in a debug build);
    // meanwhile everybody else is answered.
    void largeBodyLeavesOthersAnswered() {
        std::string body = "{\"title\": \"Large\", \"content\": [0";
        body.reserve(8 * 1024 * 1024);
        while (body.size() < 8 * 1024 * 1024 - 16)
            body += ",0";
        body += "]}";
        std::optional<Answer> large;
        std::thread sender([&] {
            large = service_->call({"POST", "/api/v1/school/notices", body, service_->adminToken()},
                                   60s);
        });
        std::this_thread::sleep_for(200ms);
        bool answered = true;
        for (int call = 0; call < 3 && answered; ++call)
            answered = userAnswerTime().has_value();
        sender.join();
        QVERIFY2(answered, "the signed-in user got no answer within the bound beside the body");
        QVERIFY(large);
        QCOMPARE(large->status, 422);
    }
};

QTEST_GUILESS_MAIN(HostileLoadTest)
#include "tst_hostile_load.moc"
