#include "service_fixture.h"
#include "slow_token_store.h"

#include <QFile>
#include <QTest>

using namespace erp;
using erp::test::FakeResponse;
using erp::test::FakeService;
using erp::test::SlowTokenStore;
using namespace std::chrono_literals;

namespace {

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Runs a task on its own, as the root's bootstrap does, dropping its outcome.
template <typename T> QCoro::Task<> detached(QCoro::Task<T> task) {
    try {
        co_await std::move(task);
    } catch (...) {
    }
}

} // namespace

// The service can go while one of its tasks waits for the protected storage; the task's
// continuation must then not use the gone service. The second case corrupts the heap, so it
// comes last (and the crash handler's stack dump is off, see CMakeLists.txt).
class TstApiLifetime : public QObject {
    Q_OBJECT

private slots:
    void serviceGoneWhileSignInStoresTheToken() {
        ServiceFixture f;
        auto store = std::make_shared<SlowTokenStore>();
        f.fake.on("POST", "/auth/login", FakeResponse::json(200, R"({"data":{"token":"t"}})"));
        auto service = serviceFor(f.fake, store, f.folder.path());
        auto running = detached(service->login("a", "b", true));
        QVERIFY(f.fake.waitForRequests(1));
        QTest::qWait(60);
        service.reset();
        QTest::qWait(400);
        QVERIFY2(!QFile::exists(f.sessionFile()), "the gone service wrote the session file");
    }

    void serviceGoneWhileRestoreReadsTheStore() {
        ServiceFixture f;
        auto store = std::make_shared<SlowTokenStore>();
        store->stored = QStringLiteral("tok");
        writeAll(f.sessionFile(), R"({"user":{"id":5,"name":"Stored Admin"}})");
        f.fake.on("GET", "/auth/user", FakeResponse::json(200, "{}"));
        auto service = serviceFor(f.fake, store, f.folder.path());
        auto running = detached(service->restoreSession());
        service.reset();
        QTest::qWait(400);
        QCOMPARE(f.fake.requestCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TstApiLifetime)
#include "tst_api_lifetime.moc"
