// Every page of the shell's catalogue against the kit's fault table: a failed load shows the
// fault's text in the page's red strip, and "Retry" loads the page again and clears it. A
// page's loads are the requests its Retry makes, so a new catalogue row is covered as it is.
#include "kit/widgets/erp_flash_banner.h"
#include "page_faults.h"
#include "page_harness.h"
#include "shell/shell_page_catalogue.h"

#include <QLabel>
#include <QPushButton>

#include <map>
#include <memory>

using namespace erp;
using erp::test::FakeRequest;
using erp::test::FakeResponse;
using erp::test::PageFault;

namespace {

// The GETs made so far, by path.
std::map<QString, int> getsByPath(const ServiceFixture& backend) {
    std::map<QString, int> counts;
    for (const FakeRequest& request : backend.fake.requests()) {
        if (request.method == "GET")
            ++counts[request.path];
    }
    return counts;
}

// The paths requested again since `before`.
QStringList requestedSince(const std::map<QString, int>& before,
                           const std::map<QString, int>& now) {
    QStringList paths;
    for (const auto& [path, count] : now) {
        const auto earlier = before.find(path);
        if (count > (earlier == before.end() ? 0 : earlier->second))
            paths.append(path);
    }
    return paths;
}

} // namespace

class TestPageContract : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initializeApplication(); }
    void everyPageShowsItsFailedLoadAndRetries_data();
    void everyPageShowsItsFailedLoadAndRetries();
};

void TestPageContract::everyPageShowsItsFailedLoadAndRetries_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<FakeResponse>("fault");
    QTest::addColumn<QString>("text");
    std::vector<PageFault> faults = erp::test::serviceFaults();
    faults.push_back(erp::test::notJsonFault());
    for (const ShellCatalogueRow& row : shellCatalogue()) {
        if (row.route.isDashboard())
            continue;
        for (const PageFault& fault : faults)
            QTest::addRow("%s, %s", qPrintable(row.key), fault.tag)
                << row.key << fault.response << fault.text;
    }
}

void TestPageContract::everyPageShowsItsFailedLoadAndRetries() {
    QFETCH(QString, key);
    QFETCH(FakeResponse, fault);
    QFETCH(QString, text);
    ServiceFixture backend(erp::test::kFaultDeadline);
    const auto open = [&] {
        std::unique_ptr<QWidget> shown(buildShellPage(shellPageRoute(key), {*backend.service, {}}));
        shown->resize(1366, 820);
        shown->show();
        if (!QTest::qWaitForWindowExposed(shown.get()))
            qFatal("page not exposed");
        return shown;
    };
    // Nothing is scripted yet: the first loads are refused, and tell which paths they are.
    std::unique_ptr<QWidget> page = open();
    auto* banner = page->findChild<ErpFlashBanner*>();
    QVERIFY(banner);
    QTRY_VERIFY_WITH_TIMEOUT(banner->errorBox()->isVisible(), 5000);
    QCOMPARE(banner->errorLabel()->text(), QStringLiteral("Not scripted"));
    QVERIFY(banner->retryButton()->isVisible());

    // The paths a load needs, a later one asked only once an earlier one answered: answered
    // in turn until a Retry shows the page whole.
    const FakeResponse answer = FakeResponse::json(200, R"({"data":{}})");
    QStringList loads;
    for (int round = 0; round < 5 && banner->errorBox()->isVisible(); ++round) {
        const std::map<QString, int> seen = getsByPath(backend);
        for (const auto& [path, count] : seen)
            backend.fake.on("GET", path, answer);
        QTest::mouseClick(banner->retryButton(), Qt::LeftButton);
        QTRY_VERIFY(!requestedSince(seen, getsByPath(backend)).isEmpty());
        settle(200);
        loads = requestedSince(seen, getsByPath(backend));
    }
    QVERIFY(!banner->errorBox()->isVisible());

    // The page opened afresh meets the fault: its text in the strip, Retry offered.
    for (const QString& path : loads)
        backend.fake.on("GET", path, fault);
    page = open();
    banner = page->findChild<ErpFlashBanner*>();
    QTRY_COMPARE_WITH_TIMEOUT(banner->errorLabel()->text(), text, 5000);
    QVERIFY(banner->errorBox()->isVisible());
    QVERIFY(banner->retryButton()->isVisible());

    // Retry once the service answers: the strip goes, each load made once more.
    for (const QString& path : loads)
        backend.fake.on("GET", path, answer);
    const auto answered = getsByPath(backend);
    QTest::mouseClick(banner->retryButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(requestedSince(answered, getsByPath(backend)), loads, 5000);
    // The answers are shown: nothing fails after them.
    settle(150);
    QVERIFY(!banner->errorBox()->isVisible());
    QCOMPARE(requestedSince(answered, getsByPath(backend)), loads);
}

QTEST_MAIN(TestPageContract)
#include "test_page_contract.moc"
