// Clients that try to stop the service for everyone: connections that send their request a
// line at a time, and floods of sign-ins. A signed-in user from another address must keep
// getting answers within a bound meanwhile.
#include "hostile_service.h"

#include <QTest>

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
        QVERIFY2(slow.size() <= 24, "one address holds more connections than it may");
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
};

QTEST_GUILESS_MAIN(HostileLoadTest)
#include "tst_hostile_load.moc"
