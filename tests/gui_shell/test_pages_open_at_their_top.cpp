// Every page of the catalogue, chosen in the sidebar by mouse or by keyboard with rows enough to
// overflow its view, opens at its top: its title below the shell's header, wherever the focus
// goes in it.
#include "kit/page/module_page.h"
#include "kit/table/erp_data_table.h"
#include "kit/widgets/erp_flash_banner.h"
#include "main.h"
#include "shell/erp_shell_screen.h"
#include "shell/shell_header.h"
#include "shell/shell_page_catalogue.h"
#include "shell/shell_sidebar_row.h"
#include "shell_fixture.h"
#include "test_env.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace erp;
using erp::test::FakeRequest;
using erp::test::FakeResponse;

namespace {

// Rows with the members the pages show, as many as overflow any page's view.
QByteArray manyRows() {
    QByteArray rows = "[";
    for (int i = 1; i <= 40; ++i) {
        const QByteArray n = QByteArray::number(i);
        rows += QByteArray(i > 1 ? "," : "") + R"({"id":)" + n + R"(,"name":"Record )" + n +
                R"(","full_name":"Student )" + n + R"(","title":"Title )" + n +
                R"(","class_name":"Class 4","status":"active","amount":1500,)" +
                R"("date":"2024-06-01","created_at":"2024-06-01T10:00:00Z"})";
    }
    return rows + "]";
}

// The rows as the whole answer, for the pages that read a list.
FakeResponse rowsAnswer() {
    return FakeResponse::json(200, R"({"data":)" + manyRows() + "}");
}

// The rows under each member the pages read, for the pages that read an object.
FakeResponse rowsByMemberAnswer() {
    QByteArray data = "{";
    for (const char* member : {"sessions",        "classes",      "fee_heads",
                               "recent_payments", "incomes",      "expenses",
                               "books",           "issues",       "payments",
                               "salaries",        "staff",        "users",
                               "backups",         "files",        "exams",
                               "examinations",    "notices",      "leaves",
                               "applications",    "certificates", "transfer_certificates"})
        data += QByteArray(data.size() > 1 ? ",\"" : "\"") + member + "\":" + manyRows();
    return FakeResponse::json(200, R"({"data":)" + data + "}}");
}

void settle(int milliseconds = 50) {
    QTest::qWait(milliseconds);
}

// The GET paths requested so far.
QSet<QString> requestedPaths(const ShellService& net) {
    QSet<QString> paths;
    for (const FakeRequest& request : net.fake.requests()) {
        if (request.method == "GET")
            paths.insert(request.path);
    }
    return paths;
}

// A page's tables show none of the rows given: their answer was of the wrong kind.
bool missesItsRows(QWidget* page) {
    auto* banner = page->findChild<ErpFlashBanner*>();
    if (banner && banner->errorBox()->isVisible())
        return true;
    const QList<ErpDataTable*> tables = page->findChildren<ErpDataTable*>();
    return !tables.isEmpty() && std::none_of(tables.begin(), tables.end(),
                                             [](auto* table) { return table->rowCount() > 0; });
}

// Opens the page alone until every path its load asks for is answered with rows (a later path
// is asked only once an earlier one answered): a list first, the rows under members where the
// page shows none of a list. False when a load does not end.
bool answerEveryLoadWithRows(ShellService& net, const QString& key) {
    QSet<QString> answered;
    QSet<QString> byMember;
    for (int round = 0; round < 8; ++round) {
        std::unique_ptr<QWidget> page(buildShellPage(shellPageRoute(key), {*net.service, {}}));
        page->resize(1366, 820);
        page->show();
        auto* module = qobject_cast<ErpModulePage*>(page.get());
        if (!QTest::qWaitFor([module] { return !module || !module->busy(); }, 10000))
            return false;
        settle(100);
        const QSet<QString> asked = requestedPaths(net) - answered;
        if (asked.isEmpty() && !missesItsRows(page.get()))
            return true;
        for (const QString& path : asked)
            net.fake.on("GET", path, rowsAnswer());
        if (asked.isEmpty()) {
            // Every path answered, yet the page shows no rows: the lists go under members.
            const QSet<QString> lists = answered - byMember;
            if (lists.isEmpty())
                return true;
            for (const QString& path : lists)
                net.fake.on("GET", path, rowsByMemberAnswer());
            byMember += lists;
        }
        answered += asked;
    }
    return true;
}

QScrollArea* pageArea(QWidget* page) {
    if (auto* module = qobject_cast<ErpModulePage*>(page))
        return module->scrollArea();
    return page->findChild<QScrollArea*>();
}

QLabel* titleLabel(QWidget* page, const QString& title) {
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (label->isVisible() && label->text() == title)
            return label;
    }
    return nullptr;
}

} // namespace

class TestPagesOpenAtTheirTop : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initializeApplication(); }
    void everyPageOpensAtItsTop_data();
    void everyPageOpensAtItsTop();
};

void TestPagesOpenAtTheirTop::everyPageOpensAtItsTop_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("byKeyboard");
    for (const ShellCatalogueRow& row : shellCatalogue()) {
        if (row.title.isEmpty())
            continue;
        for (const QSize window : {QSize(900, 700), QSize(1366, 820)}) {
            for (const bool byKeyboard : {false, true})
                QTest::addRow("%s, %dx%d, %s", qPrintable(row.key), window.width(), window.height(),
                              byKeyboard ? "keyboard" : "mouse")
                    << row.key << window << byKeyboard;
        }
    }
}

void TestPagesOpenAtTheirTop::everyPageOpensAtItsTop() {
    QFETCH(QString, key);
    QFETCH(QSize, window);
    QFETCH(bool, byKeyboard);
    const ShellCatalogueRow* entry = catalogueRow(key);
    QVERIFY(entry);
    ShellService net;
    net.signIn();
    net.answerDashboard();
    QVERIFY2(answerEveryLoadWithRows(net, key), "a load of the page did not end");

    ErpShellScreen shell(*net.service, [] {});
    shell.resize(window);
    shell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shell));
    QTRY_VERIFY(!shell.dashboardLoading());
    if (!entry->group.isEmpty())
        QTest::mouseClick(shell.findChild<ShellSidebarRow*>(QStringLiteral("nav_") + entry->group),
                          Qt::LeftButton);
    auto* row = shell.findChild<ShellSidebarRow*>(QStringLiteral("nav_") + key);
    QVERIFY(row);
    QTRY_VERIFY(row->isVisible());
    if (byKeyboard) {
        shell.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&shell));
        row->setFocus(Qt::TabFocusReason);
        QTest::keyClick(row, Qt::Key_Space);
    } else {
        QTest::mouseClick(row, Qt::LeftButton);
    }
    QTRY_COMPARE(shell.activeKey(), key);
    QWidget* page = shell.activePage();
    if (auto* module = qobject_cast<ErpModulePage*>(page))
        QTRY_VERIFY_WITH_TIMEOUT(!module->busy(), 10000);
    settle(300);

    QScrollArea* area = pageArea(page);
    QVERIFY(area);
    if (page->findChildren<ErpDataTable*>().isEmpty() && area->verticalScrollBar()->maximum() == 0)
        QSKIP("a page without rows that fits its view at this size");
    QVERIFY2(area->verticalScrollBar()->maximum() > 0, "the page does not overflow its view");
    if (byKeyboard)
        QVERIFY2(QApplication::focusWidget() != row, "the focus stayed in the sidebar");
    QLabel* title = titleLabel(page, entry->title);
    QVERIFY2(title, qPrintable(entry->title));
    const auto* header = shell.findChild<ShellHeader*>();
    const int headerBottom = header->mapTo(&shell, QPoint(0, header->height())).y();
    const int titleTop = title->mapTo(&shell, QPoint(0, 0)).y();
    QVERIFY2(titleTop >= headerBottom,
             qPrintable(
                 QStringLiteral("title at %1, header ends at %2").arg(titleTop).arg(headerBottom)));
}

QTEST_MAIN(TestPagesOpenAtTheirTop)
#include "test_pages_open_at_their_top.moc"
