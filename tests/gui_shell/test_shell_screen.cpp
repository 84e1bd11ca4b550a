/*
 * Drives the complete shell window against a fake school service, using simulated clicks, keys and
 * accessibility actions. Each test builds its own harness, which signs in and scripts the
 * dashboard answer; start() then creates the window and normally waits for the first load. From
 * there the tests act on widgets found by object name and read the result from the shell's state,
 * the widgets and the count of requests sent. Answers that matter to the first load have to be
 * scripted before start(). Addresses meant for the browser are caught by the test object itself,
 * whose list is emptied before each test.
 */
#include "days_around.h"
#include "kit/async/erp_reachability.h"
#include "kit/async/erp_reload_on_return.h"
#include "kit/dialog/erp_overlay_dialog.h"
#include "kit/page/module_page.h"
#include "kit/table/erp_data_table.h"
#include "kit/widgets/erp_elided_label.h"
#include "kit/widgets/erp_flash_banner.h"
#include "kit/widgets/erp_toast.h"
#include "layout_checks.h"
#include "look/erp_theme.h"
#include "main.h"
#include "pages/attendance/attendance_centre_page.h"
#include "pages/dashboard/dashboard_kpi_card.h"
#include "pages/dashboard/dashboard_page.h"
#include "pages/money/fees_counter_page.h"
#include "pages/people/students_page.h"
#include "shell/erp_shell_screen.h"
#include "shell/shell_command_palette.h"
#include "shell/shell_footer.h"
#include "shell/shell_header.h"
#include "shell/shell_page_catalogue.h"
#include "shell/shell_sidebar.h"
#include "shell/shell_sidebar_row.h"
#include "shell_fixture.h"
#include "test_env.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTableView>
#include <QTest>

#include <atomic>
#include <cstdlib>

using namespace erp;
using erp::test::FakeResponse;
using nlohmann::ordered_json;

// The error column of overlappingLoads holds this type, and Qt Test stores and fetches column
// values by their meta-type.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Owns one fake service and one shell for a single test. The shell works on a reference to the
// service, so net is declared first and outlives it. Helpers that look up widgets may be called
// only after start(), as shell is null until then.
struct ShellHarness {
    ShellService net;
    // Counts how often the shell reported a sign-out. A count instead of a flag lets a test notice
    // a callback that runs twice.
    int signedOut = 0;
    std::unique_ptr<ErpShellScreen> shell;

    // Signs in before any shell exists. Passing std::nullopt leaves the dashboard request without
    // a scripted answer, so such a test must script its own failure, delay or sequence before
    // start(). Without an argument the realistic data is served.
    explicit ShellHarness(std::optional<ordered_json> dashboard = realisticDashboardData()) {
        net.signIn();
        if (dashboard)
            net.answerDashboard(*dashboard);
    }

    ~ShellHarness() {
        shell.reset();
        // A palette closed with the shell resumes its waiting task from the event loop.
        QCoreApplication::sendPostedEvents();
        // The plain call before this leaves objects queued that were given to deleteLater at this
        // same event loop level. Naming the event type is what frees them now, while the fake
        // service still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Builds the window in its usual test size and waits until it is really on screen, which
    // visibility and focus checks need. Pass false to look at the shell while its first load is
    // still running.
    void start(bool waitForDashboard = true) {
        shell = std::make_unique<ErpShellScreen>(*net.service, [this] { ++signedOut; });
        shell->resize(1366, 820);
        shell->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell.get()));
        if (waitForDashboard)
            QTRY_VERIFY(!shell->dashboardLoading());
    }

    // Searches the whole tree below the shell and returns null when no child of that type has the
    // name. Hidden widgets are found as well, so callers check isVisible() where it matters.
    template <typename T = QWidget> T* find(const QString& name) const {
        return shell->findChild<T*>(name);
    }
    // Groups, children and the public website entry all follow the same "nav_" naming, so
    // "recycle_bin" is found as "nav_recycle_bin" even while its group is closed.
    ShellSidebarRow* row(const QString& key) const {
        return find<ShellSidebarRow>(QStringLiteral("nav_") + key);
    }
    // Goes through a real mouse click, so the row's own handling is tested too. The tests open a
    // group first before they click one of its children.
    void click(const QString& key) const {
        ShellSidebarRow* target = row(key);
        QVERIFY2(target, qPrintable(key));
        QTest::mouseClick(target, Qt::LeftButton);
    }
    // Returns the first palette in the tree, open or not. A closed palette remains a child until
    // it is deleted, so tests that open a second one first wait for the earlier pointer to become
    // null.
    ShellCommandPalette* palette() const {
        return find<ShellCommandPalette>(QStringLiteral("commandPalette"));
    }
    // Counts only palettes that are open, so that one already closed but not yet deleted is not
    // mistaken for a second.
    QList<ShellCommandPalette*> openPalettes() const {
        QList<ShellCommandPalette*> open;
        for (auto* palette : shell->findChildren<ShellCommandPalette*>()) {
            if (palette->isOpen())
                open.append(palette);
        }
        return open;
    }
    // Sends the shortcut to the shell unless a target is given. A target matters where the key is
    // first offered to a focused field, as with the palette's search field or a field on a page.
    void pressControlK(QWidget* target = nullptr) const {
        QTest::keyClick(target ? target : shell.get(), Qt::Key_K, Qt::ControlModifier);
    }
    QString notificationsCount() const {
        return find<QLabel>(QStringLiteral("notificationsCount"))->text();
    }
};

// Takes the realistic data and replaces only the sessions, so the rest of the dashboard still
// loads as usual.
ordered_json withSessions(ordered_json sessions) {
    ordered_json data = realisticDashboardData();
    data["academic_sessions"] = std::move(sessions);
    return data;
}

// Lets pending layouts settle before a picture is taken.
void saveSettled(QWidget* widget, const QString& name) {
    QTest::qWait(100);
    test::saveScreenshot(widget, name);
}

// The window with an open pop-up menu drawn where it opens, for people to look at.
void saveWithMenu(QWidget* window, QMenu* menu, QWidget* anchor, const QString& name) {
    QTest::qWait(100);
    // A pop-up menu is a window of its own and is missing from a grab of the shell. Both are
    // therefore grabbed separately and put together.
    QPixmap picture = window->grab();
    const QPixmap popup = menu->grab();
    // Lines up the right edges and leaves 6 pixels below the anchor. For an anchor 40 wide and a
    // menu 300 wide, x is -260 in the anchor's coordinates, which mapTo turns into a point in the
    // window.
    const QPoint at =
        anchor->mapTo(window, QPoint(anchor->width() - popup.width(), anchor->height() + 6));
    {
        // The inner block ends the painter before the pixmap is read again. A pixmap should not be
        // copied while a painter is still active on it.
        QPainter painter(&picture);
        painter.drawPixmap(at, popup);
    }
    // saveScreenshot takes a widget, so the finished picture is placed in a label of exactly its
    // size.
    QLabel composed;
    composed.setPixmap(picture);
    composed.resize(picture.size());
    test::saveScreenshot(&composed, name);
}

} // namespace

// One object runs all the tests and also acts as the browser. openUrl has to remain a slot,
// because the URL handler calls it by name and not through a pointer.
class ShellScreenTest : public QObject {
    Q_OBJECT

public slots:
    // Receives what the shell hands to the browser.
    void openUrl(const QUrl& url) { opened.append(url); }

private slots:
    // Qt Test calls initTestCase once before the first test, cleanupTestCase once after the last,
    // and init before each test function and each data row.
    void initTestCase();
    void cleanupTestCase();
    void init() {
        opened.clear();
        // A style sheet or text built with the wrong number of arguments says so on the
        // console; no screen of the shell may.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QString::arg|Could not parse")));
    }

    void startsOnTheDashboardAndLoadsItOnce();
    void notificationsCountBeforeTheFirstLoad();
    void sessionSelectorPreselection_data();
    void sessionSelectorPreselection();
    void sessionChoiceIsTheUsers();
    void sessionEntryKeepsItsStar_data();
    void sessionEntryKeepsItsStar();
    void headerGivesWayWithoutOverlap_data();
    void headerGivesWayWithoutOverlap();
    void sendNoticeOpensTheNoticesGroup();
    void groupsOpenAndCloseByClicks();
    void narrowSidebarAndGroups();
    void publicWebsite_data();
    void publicWebsite();
    void paletteQueries_data();
    void paletteQueries();
    void paletteChoosesAndCloses();
    void paletteIsNeverOpenedTwice();
    void controlKFromAPageField();
    void pageIdentities();
    void unreachableKeysStayOnTheDashboard();
    void refreshFailureKeepsTheLastDashboard();
    void dashboardLoadsAgainWhenTheNetworkReturns();
    void overlappingLoads_data();
    void overlappingLoads();
    void firstLoadError();
    void notificationsMenu();
    void userMenuAndSignOut();
    void footer();
    void serviceTextsArePlainText();
    void everyControlHasAnAccessibleName();
    void tabReachesOnlyVisibleControls_data();
    void tabReachesOnlyVisibleControls();
    void activeEntryIsSelectedForAssistiveTechnology();
    void choosingAModuleMovesTheKeyboardIntoIt_data();
    void choosingAModuleMovesTheKeyboardIntoIt();

private:
    // Addresses caught by openUrl since the last init(). publicWebsite relies on it starting empty
    // when it expects exactly one, or none.
    QList<QUrl> opened;
};

void ShellScreenTest::initTestCase() {
    initializeApplication();
    // Diverts https addresses to this object, so no real browser starts and the test can read what
    // would have been opened. Other schemes are not caught.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
}

void ShellScreenTest::cleanupTestCase() {
    // The handler refers to this object, so it is removed before the object goes away.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

// Covers the state right after sign-in: dashboard active, sidebar wide, no group open, figures
// filled in and the keyboard focus inside the window. It then checks that leaving the dashboard
// and coming back does not ask the service again.
void ShellScreenTest::startsOnTheDashboardAndLoadsItOnce() {
    ShellHarness harness;
    harness.start();
    ErpShellScreen& shell = *harness.shell;
    QCOMPARE(shell.activeKey(), QStringLiteral("dashboard"));
    QVERIFY(shell.sidebarExpanded());
    QVERIFY(shell.openGroups().isEmpty());
    QCOMPARE(harness.find(QStringLiteral("shellSidebar"))->width(), ShellSidebar::kExpandedWidth);
    QVERIFY(qobject_cast<DashboardPage*>(shell.activePage()));
    QVERIFY(harness.row(QStringLiteral("dashboard"))->looks().active);
    QCOMPARE(harness.find<ErpElidedLabel>(QStringLiteral("sidebarSchoolName"))->text(),
             QStringLiteral("Green Valley Public School"));
    QCOMPARE(harness.find<DashboardKpiCard>(QStringLiteral("kpiStudents"))->value(),
             QStringLiteral("1,248"));
    QCOMPARE(harness.notificationsCount(), QStringLiteral("5"));
    QVERIFY(shell.hasFocus() || shell.isAncestorOf(QApplication::focusWidget()));

    // Navigation never reloads the dashboard.
    harness.click(QStringLiteral("library"));
    harness.click(QStringLiteral("dashboard"));
    // A reload started by the navigation would need a moment to reach the fake service. Without
    // this pause the count could be read too early and pass for the wrong reason.
    QTest::qWait(100);
    QCOMPARE(harness.net.count("GET", QStringLiteral("/school/dashboard")), 1);
    saveSettled(harness.shell.get(), QStringLiteral("shell_dashboard_1366x820"));
}

// The answer is held back for 400 ms so that the state before any data can be seen: count "0", no
// session selector and a visible loading mark. The count must then change by itself when the
// answer arrives.
void ShellScreenTest::notificationsCountBeforeTheFirstLoad() {
    ShellHarness harness(std::nullopt);
    harness.net.fake.on("GET", QStringLiteral("/school/dashboard"),
                        FakeResponse::json(200, dashboardAnswer(realisticDashboardData()))
                            .withDelay(std::chrono::milliseconds(400)));
    harness.start(false);
    QVERIFY(harness.shell->dashboardLoading());
    QCOMPARE(harness.notificationsCount(), QStringLiteral("0"));
    QVERIFY(!harness.find(QStringLiteral("sessionSelector"))->isVisible());
    QVERIFY(harness.find(QStringLiteral("dashboardLoading"))->isVisible());
    QTRY_COMPARE(harness.notificationsCount(), QStringLiteral("5"));
}

// The selection prefers the session marked as current and falls back to the first. In the second
// row one entry has no mark and the other has 0; both count as not current, so id 8 is chosen. The
// -1 in the last row is a filler that is not compared.
void ShellScreenTest::sessionSelectorPreselection_data() {
    QTest::addColumn<QByteArray>("sessions");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<qint64>("selected");
    QTest::addColumn<QString>("text");

    QTest::newRow("current one") << QByteArray(R"([{"id":3,"name":"2024-25","is_current":false},
        {"id":4,"name":"2025-26","is_current":true}])")
                                 << true << qint64(4) << "2025-26 ★";
    QTest::newRow("none current: the first") << QByteArray(R"([{"id":8,"name":"2023-24"},
        {"id":9,"name":"2024-25","is_current":0}])")
                                             << true << qint64(8) << "2023-24";
    QTest::newRow("no sessions") << QByteArray("[]") << false << qint64(-1) << "";
}

void ShellScreenTest::sessionSelectorPreselection() {
    QFETCH(QByteArray, sessions);
    QFETCH(bool, shown);
    QFETCH(qint64, selected);
    QFETCH(QString, text);
    ShellHarness harness(withSessions(ordered_json::parse(sessions.toStdString())));
    harness.start();
    QCOMPARE(harness.find(QStringLiteral("sessionSelector"))->isVisible(), shown);
    // Without sessions the selector is hidden and there must be no selected id at all. The combo
    // box checks below would have nothing to look at.
    if (!shown) {
        QVERIFY(!harness.shell->selectedSessionId());
        return;
    }
    // Three views of the choice have to agree: the id the shell reports, the text shown with its
    // star, and the id stored as the entry's data.
    QCOMPARE(harness.shell->selectedSessionId(), std::optional<std::int64_t>(selected));
    auto* combo = harness.find<QComboBox>(QStringLiteral("sessionCombo"));
    QCOMPARE(combo->currentText(), text);
    QCOMPARE(combo->currentData().toLongLong(), selected);
}

// Room is a width in pixels. When an entry does not fit, its name is shortened but the star that
// marks the current session stays, giving "… ★". An entry without a star ends in "…" alone, and a
// right-to-left name must still have both marks at the end of the string.
void ShellScreenTest::sessionEntryKeepsItsStar_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("ending");
    QTest::newRow("fits") << QStringLiteral("2025-26 ★") << 300 << QStringLiteral("2025-26 ★");
    QTest::newRow("current, cut") << QStringLiteral("2025-2026 Academic Year, April to March ★")
                                  << 120 << QStringLiteral("… ★");
    QTest::newRow("other, cut") << QStringLiteral("2025-2026 Academic Year, April to March") << 120
                                << QStringLiteral("…");
    QTest::newRow("right-to-left name, cut")
        << QStringLiteral("محمد שלום محمد שלום محمد שלום ★") << 90 << QStringLiteral("… ★");
}

void ShellScreenTest::sessionEntryKeepsItsStar() {
    QFETCH(QString, entry);
    QFETCH(int, room);
    QFETCH(QString, ending);
    // The width is measured with the same metrics that are passed to the function, so the last
    // check holds for the whole result including the ellipsis and the star.
    const QFontMetrics metrics(ErpTheme::font(13, QFont::DemiBold));
    const QString shown = sessionEntryIn(entry, metrics, room);
    QVERIFY2(shown.endsWith(ending), qPrintable(shown));
    QVERIFY(metrics.horizontalAdvance(shown) <= room);
}

void ShellScreenTest::headerGivesWayWithoutOverlap_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("narrowSidebar");
    // A width of 0 stands for the smallest width the shell itself allows, which the test reads
    // from the window.
    QTest::newRow("the window's minimum") << 0 << false;
    QTest::newRow("900") << 900 << false;
    QTest::newRow("1024") << 1024 << false;
    QTest::newRow("1200") << 1200 << false;
    QTest::newRow("1366") << 1366 << false;
    QTest::newRow("900, narrow sidebar") << 900 << true;
}

// Fills the header with the longest name and session and narrows the window step by step. Nothing
// may overlap or leave the header, and a session name that had to be cut must remain readable in
// the tooltip.
void ShellScreenTest::headerGivesWayWithoutOverlap() {
    QFETCH(int, width);
    QFETCH(bool, narrowSidebar);
    // The longest values the service takes: a 100-character name, a 50-character session.
    const std::string name = "محمد שלום " + std::string(90, 'W');
    // This text is exactly 50 characters long. The name above is 10 characters of mixed
    // right-to-left text plus 90 wide letters, so it tests both the length and the text direction.
    const std::string session = "2025-2026 Academic Year (April 2025 to March 2026)";
    ShellHarness harness(
        withSessions(ordered_json::array({{{"id", 3}, {"name", "2024-25"}, {"is_current", false}},
                                          {{"id", 4}, {"name", session}, {"is_current", true}}})));
    // The harness has already signed in under the usual name. The login answer is therefore
    // replaced and signIn() repeated before start(), so that the shell is built with the long
    // name.
    ordered_json answer = ordered_json::parse(signInAnswer().toStdString());
    answer["data"]["user"]["name"] = name;
    harness.net.fake.on("POST", QStringLiteral("/auth/login"),
                        FakeResponse::json(200, QByteArray::fromStdString(answer.dump())));
    harness.net.signIn();
    harness.start();
    if (narrowSidebar)
        QTest::mouseClick(harness.find<QAbstractButton>(QStringLiteral("toggleSidebar")),
                          Qt::LeftButton);
    // The window may be as narrow as 900 px: the shell never asks for more.
    const int minimum = harness.shell->minimumSize().width();
    QVERIFY2(minimum <= 900, qPrintable(QString::number(minimum)));
    // For the row with 0 this takes the minimum just read; for 1024 it takes 1024. The check above
    // has made sure that the minimum does not exceed the 900 used by other rows.
    const int wanted = width > 0 ? width : minimum;
    harness.shell->resize(wanted, 700);
    QTRY_COMPARE(harness.shell->width(), wanted);
    // Leaves time for the sidebar's change of width and the layouts that follow it, so that faults
    // are looked for in the final arrangement.
    QTest::qWait(250);
    QVERIFY2(layoutFaults(harness.shell.get()).isEmpty(),
             qPrintable(layoutFaults(harness.shell.get()).join(u'\n')));
    auto* header = harness.find(QStringLiteral("shellHeader"));
    QVERIFY(header->rect().contains(harness.find(QStringLiteral("userMenuButton"))->geometry()));
    // The session's " ★" is painted even where its name is cut; the tooltip then holds it whole.
    auto* combo = harness.find<QComboBox>(QStringLiteral("sessionCombo"));
    const QString entry = QString::fromStdString(session) + QStringLiteral(" ★");
    QCOMPARE(combo->currentText(), entry);
    // Whether the text is cut is derived from the widget itself: it is narrower than its size
    // hint. The two checks below then demand the full entry in the tooltip exactly when it is cut,
    // and an empty tooltip otherwise.
    const bool cut = combo->width() < combo->sizeHint().width();
    QCOMPARE(combo->toolTip().contains(entry), cut);
    QCOMPARE(combo->toolTip().isEmpty(), !cut);
    if (width == 900 && !narrowSidebar)
        test::saveScreenshot(harness.shell.get(), QStringLiteral("shell_long_values"));
}

void ShellScreenTest::sessionChoiceIsTheUsers() {
    ShellHarness harness;
    harness.start();
    auto* combo = harness.find<QComboBox>(QStringLiteral("sessionCombo"));
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QStringLiteral("2024-25"));
    QCOMPARE(combo->itemText(1), QStringLiteral("2025-26 ★"));
    combo->setFocus();
    // The current session, id 4, is at index 1. One step up selects index 0, which is id 3, the
    // older session.
    QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(harness.shell->selectedSessionId(), std::optional<std::int64_t>(3));
    // A later load keeps the user's choice and sends nothing about it.
    const qsizetype before = harness.net.fake.requestCount();
    QTest::mouseClick(harness.find<QAbstractButton>(QStringLiteral("dashboardRefresh")),
                      Qt::LeftButton);
    QTRY_COMPARE(harness.net.fake.requestCount(), before + 1);
    QTRY_VERIFY(!harness.shell->dashboardLoading());
    QCOMPARE(harness.shell->selectedSessionId(), std::optional<std::int64_t>(3));
    QCOMPARE(combo->currentText(), QStringLiteral("2024-25"));
}

// Starts from a dashboard tile and not from the sidebar, so the group has to open by itself to
// make the active child visible. The page has an identity of its own, "notices_create".
void ShellScreenTest::sendNoticeOpensTheNoticesGroup() {
    ShellHarness harness;
    harness.start();
    QTest::mouseClick(harness.find<QAbstractButton>(QStringLiteral("quickAction_notices_create")),
                      Qt::LeftButton);
    QCOMPARE(harness.shell->activeKey(), QStringLiteral("notices_create"));
    QCOMPARE(harness.shell->openGroups(), QSet<QString>({QStringLiteral("notices_group")}));
    // Looks separates the states: a group with the active page inside is highlighted and uses
    // strong text, while active belongs to the child row alone.
    const ShellSidebarRow::Looks group = harness.row(QStringLiteral("notices_group"))->looks();
    QVERIFY(group.open);
    QVERIFY(group.highlighted);
    QVERIFY(group.strongText);
    QVERIFY(harness.row(QStringLiteral("notices_create"))->looks().active);
    QVERIFY(harness.row(QStringLiteral("notices_create"))->isVisible());
    QVERIFY(!harness.row(QStringLiteral("notices"))->looks().active);
    QVERIFY(!harness.row(QStringLiteral("dashboard"))->looks().active);
    QCOMPARE(harness.shell->activeRoute().identity,
             std::optional<QString>(QStringLiteral("notices_create")));
}

void ShellScreenTest::groupsOpenAndCloseByClicks() {
    ShellHarness harness;
    harness.start();
    // A click on a group changes only which rows are visible. The active key stays "dashboard"
    // until a child is chosen.
    harness.click(QStringLiteral("backup_group"));
    QVERIFY(harness.row(QStringLiteral("recycle_bin"))->isVisible());
    QCOMPARE(harness.shell->activeKey(), QStringLiteral("dashboard"));
    harness.click(QStringLiteral("recycle_bin"));
    QCOMPARE(harness.shell->activeKey(), QStringLiteral("recycle_bin"));
    // Closing the group of the active child keeps it highlighted.
    harness.click(QStringLiteral("backup_group"));
    QVERIFY(!harness.row(QStringLiteral("recycle_bin"))->isVisible());
    const ShellSidebarRow::Looks group = harness.row(QStringLiteral("backup_group"))->looks();
    QVERIFY(!group.open);
    QVERIFY(group.highlighted);
    // Navigation never closes a group.
    harness.click(QStringLiteral("reports_group"));
    harness.click(QStringLiteral("reports_fees"));
    harness.click(QStringLiteral("finance"));
    QVERIFY(harness.shell->openGroups().contains(QStringLiteral("reports_group")));
}

// The narrow sidebar hides all child rows but does not forget which groups are open. A group
// opened while it is narrow shows its children once the sidebar is widened again.
void ShellScreenTest::narrowSidebarAndGroups() {
    ShellHarness harness;
    harness.start();
    QWidget* sidebar = harness.find(QStringLiteral("shellSidebar"));
    QTest::mouseClick(harness.find<QAbstractButton>(QStringLiteral("toggleSidebar")),
                      Qt::LeftButton);
    QVERIFY(!harness.shell->sidebarExpanded());
    // The width is awaited, while sidebarExpanded() is checked at once: the state changes with the
    // click, but the width may follow later.
    QTRY_COMPARE(sidebar->width(), ShellSidebar::kNarrowWidth);
    QVERIFY(!harness.find(QStringLiteral("sidebarSchoolName"))->isVisible());
    // A narrow row has no room for its label, so the tooltip carries it. After widening, the
    // tooltip must be empty again, since the label is then visible.
    QCOMPARE(harness.row(QStringLiteral("library"))->toolTip(), QStringLiteral("Library"));
    QVERIFY(!harness.row(QStringLiteral("library"))->looks().expanded);
    saveSettled(harness.shell.get(), QStringLiteral("shell_sidebar_narrow"));

    harness.click(QStringLiteral("reports_group"));
    QVERIFY(harness.shell->openGroups().contains(QStringLiteral("reports_group")));
    QVERIFY(!harness.row(QStringLiteral("reports_students"))->isVisible());

    QTest::mouseClick(harness.find<QAbstractButton>(QStringLiteral("toggleSidebar")),
                      Qt::LeftButton);
    QTRY_COMPARE(sidebar->width(), ShellSidebar::kExpandedWidth);
    QVERIFY(harness.row(QStringLiteral("reports_group"))->looks().open);
    QVERIFY(harness.row(QStringLiteral("reports_students"))->isVisible());
    QVERIFY(harness.row(QStringLiteral("library"))->toolTip().isEmpty());
}

// A row with an empty failure text expects a page to open at the site address plus path. With a
// failure text the path is unused and nothing may open. A school of "null" falls back to the
// service's own school, whose slug is "green-valley".
void ShellScreenTest::publicWebsite_data() {
    QTest::addColumn<QByteArray>("school");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("failure"); // the message bar's text when nothing is opened

    QTest::newRow("slug") << QByteArray(R"({"name":"Green Valley","slug":"green-valley"})")
                          << "/school/green-valley" << QString();
    QTest::newRow("no slug: site root")
        << QByteArray(R"({"name":"Green Valley","slug":""})") << "" << QString();
    QTest::newRow("dashboard without school: the service's")
        << QByteArray("null") << "/school/green-valley" << QString();
    // A slug that would name no page of its own opens nothing; the program goes on.
    QTest::newRow("dot slug") << QByteArray(R"({"name":"Green Valley","slug":"."})") << QString()
                              << "Error: \".\" cannot be used as a name in a request.";
    QTest::newRow("dot-dot slug") << QByteArray(R"({"name":"Green Valley","slug":".."})")
                                  << QString()
                                  << "Error: \"..\" cannot be used as a name in a request.";
}

void ShellScreenTest::publicWebsite() {
    QFETCH(QByteArray, school);
    QFETCH(QString, path);
    QFETCH(QString, failure);
    ordered_json data = realisticDashboardData();
    data["school"] = ordered_json::parse(school.toStdString());
    ShellHarness harness(data);
    harness.start();
    harness.click(QStringLiteral("sessions"));
    // Keeps the page in view before the click. Opening the website is not a navigation, so both
    // the key and this very instance must still be active afterwards, whether the opening
    // succeeded or failed.
    QPointer<QWidget> page = harness.shell->activePage();
    harness.click(QStringLiteral("public_website"));
    if (failure.isEmpty()) {
        QTRY_COMPARE(opened.size(), 1);
        QCOMPARE(opened.first().toString(), harness.net.service->websiteAddress() + path);
    } else {
        // The refused slug is reported in a message bar over the shell. Waiting for that bar first
        // means that the check for no opened address comes after the attempt has ended.
        QTRY_VERIFY(ErpToast::current(harness.shell.get()));
        QCOMPARE(ErpToast::current(harness.shell.get())->text(), failure);
        QVERIFY(opened.isEmpty());
    }
    QCOMPARE(harness.shell->activeKey(), QStringLiteral("sessions"));
    QCOMPARE(harness.shell->activePage(), page.data());
}

void ShellScreenTest::paletteQueries_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("keys");

    // Built from the palette's own list, so the two rows that expect everything follow the sidebar
    // when entries are added.
    QStringList all;
    for (const ShellNavItem& entry : paletteEntries())
        all.append(entry.key);
    QTest::newRow("empty") << "" << all;
    QTest::newRow("fee") << "fee" << QStringList({"fee_types", "reports_fees"});
    // A query of blanks alone counts as empty and shows all entries. This differs from " att",
    // where the leading blank is part of the search and leaves out "Attendance Reports".
    QTest::newRow("blanks only") << "   " << all;
    QTest::newRow("leading space") << " att" << QStringList({"attendance", "staff_attendance"});
    QTest::newRow("case") << "NOTICE" << QStringList({"notices_create", "notices"});
    QTest::newRow("nothing") << "xyz" << QStringList();
}

void ShellScreenTest::paletteQueries() {
    QFETCH(QString, query);
    QFETCH(QStringList, keys);
    ShellHarness harness;
    harness.start();
    harness.pressControlK();
    ShellCommandPalette* palette = harness.palette();
    QVERIFY(palette && palette->isOpen());
    QVERIFY(palette->searchField()->hasFocus());
    // The full list of 31 is checked before typing, so the keys compared below are known to come
    // from filtering.
    QCOMPARE(palette->shownKeys().size(), 31);
    QTest::keyClicks(palette->searchField(), query);
    QCOMPARE(palette->shownKeys(), keys);
}

void ShellScreenTest::paletteChoosesAndCloses() {
    ShellHarness harness;
    harness.start();
    QTest::mouseClick(harness.find<QAbstractButton>(QStringLiteral("headerSearch")),
                      Qt::LeftButton);
    // The palette is deleted after it closes, and a QPointer then turns null by itself. Waiting
    // for !palette therefore checks both the closing and the deletion, and keeps the next lookup
    // from finding the old one.
    QPointer<ShellCommandPalette> palette = harness.palette();
    QVERIFY(palette && palette->isOpen());
    QTest::keyClicks(palette->searchField(), QStringLiteral("att"));
    QVERIFY(palette->width() <= harness.shell->width());
    QWidget* panel = palette->findChild<QWidget*>(QStringLiteral("erpDialogPanel"));
    QVERIFY(panel->width() <= ShellCommandPalette::kMaxWidth);
    QVERIFY(panel->height() <= ShellCommandPalette::kMaxHeight);
    saveSettled(harness.shell.get(), QStringLiteral("shell_palette_query"));

    // Enter in the field chooses nothing.
    QTest::keyClick(palette->searchField(), Qt::Key_Return);
    QVERIFY(palette->isOpen());
    QCOMPARE(harness.shell->activeKey(), QStringLiteral("dashboard"));

    // Clicking an entry closes the palette and navigates.
    QListWidget* list = palette->list();
    // "att" matches "Students attendance", "Staff attendance" and "Attendance Reports" in palette
    // order, so the report is at index 2. Its choice also has to open the reports group.
    QCOMPARE(list->item(2)->text(), QStringLiteral("Attendance Reports"));
    // The click goes to the viewport, because that is the widget that receives an item view's
    // mouse events, and visualItemRect uses its coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(2)).center());
    QTRY_VERIFY(!palette);
    QCOMPARE(harness.shell->activeKey(), QStringLiteral("reports_attendance"));
    QVERIFY(harness.shell->openGroups().contains(QStringLiteral("reports_group")));

    // Escape closes without navigating.
    harness.pressControlK();
    palette = harness.palette();
    QVERIFY(palette);
    QTest::keyClick(palette->searchField(), Qt::Key_Escape);
    QTRY_VERIFY(!palette);
    QCOMPARE(harness.shell->activeKey(), QStringLiteral("reports_attendance"));

    // So does a click beside the panel.
    harness.pressControlK();
    palette = harness.palette();
    QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(!palette);
    QCOMPARE(harness.shell->activeKey(), QStringLiteral("reports_attendance"));

    // The keyboard can choose too: Down into the list, then Enter.
    harness.pressControlK();
    palette = harness.palette();
    QTest::keyClicks(palette->searchField(), QStringLiteral("library"));
    QTest::keyClick(palette->searchField(), Qt::Key_Down);
    QTest::keyClick(palette->list(), Qt::Key_Return);
    QTRY_VERIFY(!palette);
    QCOMPARE(harness.shell->activeKey(), QStringLiteral("library"));
}

// Tries the shortcut from both places it can come from and the header's search button as well.
// None of them may put a second palette over the first one.
void ShellScreenTest::paletteIsNeverOpenedTwice() {
    ShellHarness harness;
    harness.start();
    harness.pressControlK();
    QCOMPARE(harness.openPalettes().size(), 1);
    ShellCommandPalette* palette = harness.palette();
    // From the palette's own field, and from the shell behind it.
    harness.pressControlK(palette->searchField());
    harness.pressControlK();
    QTest::mouseClick(harness.find<QAbstractButton>(QStringLiteral("headerSearch")),
                      Qt::LeftButton);
    QCOMPARE(harness.openPalettes().size(), 1);
    // Shift or Alt with Control+K is another key.
    QTest::keyClick(palette->searchField(), Qt::Key_Escape);
    // The old palette must be gone from the count first. Otherwise the two modified shortcuts that
    // follow could not be judged by a count of 0.
    QTRY_COMPARE(harness.openPalettes().size(), 0);
    QTest::keyClick(harness.shell.get(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(harness.shell.get(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(harness.openPalettes().size(), 0);
}

void ShellScreenTest::controlKFromAPageField() {
    ShellHarness harness;
    harness.start();
    harness.click(QStringLiteral("library"));
    // Any text field inside the page: Control+K is the shell's, not the field's.
    auto* field = new QLineEdit(harness.shell->activePage());
    field->setText(QStringLiteral("keep this"));
    field->show();
    field->setFocus();
    // QLineEdit has its own use for Control+K on some platforms, deleting to the end of the line.
    // With the cursor at 0 that would empty the field, so the unchanged text shows that the shell
    // took the key first.
    field->setCursorPosition(0);
    harness.pressControlK(field);
    QCOMPARE(harness.openPalettes().size(), 1);
    QCOMPARE(field->text(), QStringLiteral("keep this"));
}

// Follows page instances through navigation. Keys with the same identity keep the widget and what
// it holds, while a change of identity creates a new page and deletes the old one shortly
// afterwards.
void ShellScreenTest::pageIdentities() {
    ShellHarness harness;
    harness.start();
    harness.click(QStringLiteral("fee_types"));
    QPointer<QWidget> fees = harness.shell->activePage();
    QVERIFY2(qobject_cast<FeesCounterPage*>(fees.data()), fees->metaObject()->className());
    QCOMPARE(harness.shell->activeRoute().identity,
             std::optional<QString>(QStringLiteral("fee_types")));
    harness.click(QStringLiteral("reports_group"));
    harness.click(QStringLiteral("reports_fees"));
    // A page that was wrongly replaced would be deleted from the event loop. Running it briefly
    // lets that happen, so that the pointer check after it means something.
    QTest::qWait(20);
    QVERIFY(fees);
    QCOMPARE(harness.shell->activePage(), fees.data());

    harness.click(QStringLiteral("attendance"));
    QPointer<QWidget> attendance = harness.shell->activePage();
    harness.click(QStringLiteral("reports_attendance"));
    QTest::qWait(20);
    QCOMPARE(harness.shell->activePage(), attendance.data());
    // The fee page was replaced when attendance opened. Its deletion comes later than the
    // navigation, hence the wait.
    QTRY_VERIFY(!fees);

    harness.click(QStringLiteral("students"));
    QPointer<QWidget> students = harness.shell->activePage();
    QVERIFY2(qobject_cast<StudentsPage*>(students.data()), students->metaObject()->className());
    harness.click(QStringLiteral("bulk_id_cards"));
    // Compared before the event loop runs again, while the old page can still exist. Once the
    // pointer is null, the comparison would hold for any new page.
    QVERIFY(harness.shell->activePage() != students.data());
    QTRY_VERIFY(!students);
    QCOMPARE(harness.shell->activeRoute().identity,
             std::optional<QString>(QStringLiteral("bulk_id_cards")));

    // Every sidebar entry shows its page, under the title its catalogue row names.
    for (const ShellNavItem& entry : paletteEntries()) {
        // Rows in closed groups are skipped. The reports group was opened above, so its three
        // children are included, while those of notices and backup are left out.
        if (!harness.row(entry.key)->isVisible())
            continue;
        harness.click(entry.key);
        QWidget* page = harness.shell->activePage();
        QVERIFY2(page && page->isVisible(), qPrintable(entry.key));
        const ShellCatalogueRow* row = catalogueRow(entry.key);
        QVERIFY2(row, qPrintable(entry.key));
        // A row may have no title, and then only the page's visibility is checked.
        if (!row->title.isEmpty())
            QCOMPARE(page->findChild<QLabel*>(QStringLiteral("pageTitle"))->text(), row->title);
    }
}

// A group has no page of its own. Clicking it must leave the active key and the page instance as
// they were.
void ShellScreenTest::unreachableKeysStayOnTheDashboard() {
    ShellHarness harness;
    harness.start();
    harness.click(QStringLiteral("dashboard"));
    QPointer<QWidget> dashboard = harness.shell->activePage();
    // Group keys only open and close.
    harness.click(QStringLiteral("notices_group"));
    QCOMPARE(harness.shell->activeKey(), QStringLiteral("dashboard"));
    QCOMPARE(harness.shell->activePage(), dashboard.data());
}

void ShellScreenTest::refreshFailureKeepsTheLastDashboard() {
    ShellHarness harness;
    harness.start();
    // Replaces the good answer that the harness scripted, so only loads from here on fail. The
    // figures already shown come from the first load.
    harness.net.fake.on("GET", QStringLiteral("/school/dashboard"),
                        FakeResponse::json(500, R"({"message":"Database is busy"})"));
    QTest::mouseClick(harness.find<QAbstractButton>(QStringLiteral("dashboardRefresh")),
                      Qt::LeftButton);
    // The loading state is set within the click itself. That is what makes the wait below
    // reliable: it cannot end before the load has started.
    QVERIFY(harness.shell->dashboardLoading());
    QTRY_VERIFY(!harness.shell->dashboardLoading());
    QCOMPARE(harness.shell->dashboardError(),
             std::optional<QString>(QStringLiteral("Database is busy")));
    // The failure is shown beside the old data and not in place of it. The student figure, the
    // notification count and the session selector must all survive.
    auto* banner = harness.find<ErpFlashBanner>(QStringLiteral("dashboardErrorBanner"));
    QVERIFY(banner->errorBox()->isVisible());
    QCOMPARE(banner->errorLabel()->text(), QStringLiteral("Database is busy"));
    QCOMPARE(harness.find<DashboardKpiCard>(QStringLiteral("kpiStudents"))->value(),
             QStringLiteral("1,248"));
    QCOMPARE(harness.notificationsCount(), QStringLiteral("5"));
    QVERIFY(harness.find(QStringLiteral("sessionSelector"))->isVisible());

    // Retry loads again; success clears the error.
    harness.net.answerDashboard();
    QTest::mouseClick(banner->retryButton(), Qt::LeftButton);
    QTRY_VERIFY(!harness.shell->dashboardLoading());
    QVERIFY(!harness.shell->dashboardError());
    QVERIFY(!banner->errorBox()->isVisible());
}

// The first load meets a dropped connection; once the network is back the dashboard loads by
// itself and the green strip says so, and a later return loads nothing more.
void ShellScreenTest::dashboardLoadsAgainWhenTheNetworkReturns() {
    // Declared before the harness so that it is destroyed after it. In reverse order the shell
    // goes first, then the guard uninstalls the object, and only then does it end, so the shell
    // does not outlive the reachability it uses.
    ErpReachability network;
    ErpReachability::install(&network);
    const auto uninstall = qScopeGuard([] { ErpReachability::install(nullptr); });
    ShellHarness harness(std::nullopt);
    // The request handler holds its own share of the flag, which stays valid as long as the
    // handler does. Being atomic, it can be changed here whichever thread the handler runs on.
    auto back = std::make_shared<std::atomic_bool>(false);
    const QByteArray answer = dashboardAnswer(realisticDashboardData());
    harness.net.fake.onRequest("GET", QStringLiteral("/school/dashboard"),
                               [back, answer](const erp::test::FakeRequest&) {
                                   const FakeResponse good = FakeResponse::json(200, answer);
                                   // Until the flag is set, the good answer is broken off in its
                                   // body. To the shell this is a lost connection, not an error
                                   // reported by the service.
                                   return *back ? good : good.dropMidBody();
                               });
    harness.start();
    QVERIFY(harness.shell->dashboardError().has_value());
    auto* banner = harness.find<ErpFlashBanner>(QStringLiteral("dashboardErrorBanner"));
    QVERIFY(banner->errorLabel()->text().startsWith(
        QStringLiteral("The connection to the school service at 127.0.0.1:")));
    QVERIFY(!banner->errorLabel()->toolTip().isEmpty());
    // One failed load may have taken more than one request, so later counts are compared with this
    // number and not with a fixed one.
    const qsizetype failed = harness.net.count("GET", QStringLiteral("/school/dashboard"));

    *back = true;
    network.reportReturned();
    QTRY_VERIFY(!harness.shell->dashboardError() && !harness.shell->dashboardLoading());
    QCOMPARE(harness.find<DashboardKpiCard>(QStringLiteral("kpiStudents"))->value(),
             QStringLiteral("1,248"));
    QVERIFY(banner->successBox()->isVisible());
    QCOMPARE(banner->successLabel()->text(), ErpReloadOnReturn::reloadedText());
    QCOMPARE(harness.net.count("GET", QStringLiteral("/school/dashboard")), failed + 1);
    // The dashboard is no longer in error, so a second return has nothing to repair. The pause
    // gives an unwanted request time to arrive before the count is read again.
    network.reportReturned();
    QTest::qWait(300);
    QCOMPARE(harness.net.count("GET", QStringLiteral("/school/dashboard")), failed + 1);
    // Refresh starts afresh: the note goes.
    QTest::mouseClick(harness.find<QAbstractButton>(QStringLiteral("dashboardRefresh")),
                      Qt::LeftButton);
    QTRY_VERIFY(!harness.shell->dashboardLoading());
    QVERIFY(!banner->successBox()->isVisible());
}

// Changes only the number of students, which gives each scripted answer a figure that can be
// recognised on the card.
ordered_json withStudents(int students) {
    ordered_json data = realisticDashboardData();
    data["stats"]["total_students"] = students;
    return data;
}

// One scripted dashboard answer: the school's students, or a failure when 0.
FakeResponse dashboardWith(int students, int delayMs) {
    const FakeResponse answer =
        students > 0 ? FakeResponse::json(200, dashboardAnswer(withStudents(students)))
                     : FakeResponse::json(500, R"({"message":"Database is busy"})");
    return answer.withDelay(std::chrono::milliseconds(delayMs));
}

// Each row describes the two refreshes that follow a first load of 1000 students; 0 students means
// a failure and delays are in milliseconds. In the last row the newer load fails at once and the
// older one brings 1100 after 600 ms: the card keeps "1,000" from the first load and the newer
// error stays.
void ShellScreenTest::overlappingLoads_data() {
    QTest::addColumn<int>("firstStudents");
    QTest::addColumn<int>("firstDelay");
    QTest::addColumn<int>("secondStudents");
    QTest::addColumn<int>("secondDelay");
    QTest::addColumn<QString>("shownStudents");
    QTest::addColumn<std::optional<QString>>("error");

    const std::optional<QString> none;
    const std::optional<QString> busy(QStringLiteral("Database is busy"));
    QTest::newRow("an older failure after the newer figures")
        << 0 << 600 << 1300 << 0 << "1,300" << none;
    QTest::newRow("an older failure while the newer runs")
        << 0 << 150 << 1300 << 700 << "1,300" << none;
    QTest::newRow("older figures after the newer ones")
        << 1100 << 600 << 1300 << 0 << "1,300" << none;
    QTest::newRow("older figures while the newer runs")
        << 1100 << 150 << 1300 << 700 << "1,300" << none;
    // The newest load wins: figures of an older one are dropped even after its failure.
    QTest::newRow("older figures after the newer failure")
        << 1100 << 600 << 0 << 0 << "1,000" << busy;
}

void ShellScreenTest::overlappingLoads() {
    QFETCH(int, firstStudents);
    QFETCH(int, firstDelay);
    QFETCH(int, secondStudents);
    QFETCH(int, secondDelay);
    QFETCH(QString, shownStudents);
    QFETCH(std::optional<QString>, error);
    ShellHarness harness(std::nullopt);
    // The answers are used in the order in which requests arrive: first the load at start, then
    // the two refreshes. The waits between the clicks below keep that order fixed.
    harness.net.fake.onSequence("GET", QStringLiteral("/school/dashboard"),
                                {dashboardWith(1000, 0), dashboardWith(firstStudents, firstDelay),
                                 dashboardWith(secondStudents, secondDelay)});
    harness.start();
    // The refresh control stays usable while a refresh runs: two loads overlap.
    auto* refresh = harness.find<QAbstractButton>(QStringLiteral("dashboardRefresh"));
    QTest::mouseClick(refresh, Qt::LeftButton);
    QVERIFY(harness.net.fake.waitForRequests(2));
    QTest::mouseClick(refresh, Qt::LeftButton);
    QVERIFY(harness.net.fake.waitForRequests(3));
    // Only the rows where the older answer comes first have a moment to look at in between. With
    // delays of 150 and 700 the test looks after 425 ms: the older answer has arrived, yet the
    // shell must still be loading and must show no error from it.
    if (firstDelay < secondDelay) {
        // The older answer is in; the newer one is still on its way.
        QTest::qWait((firstDelay + secondDelay) / 2);
        QVERIFY(harness.shell->dashboardLoading());
        QVERIFY(!harness.shell->dashboardError());
    }
    QTRY_VERIFY(!harness.shell->dashboardLoading());
    // Whatever is late has arrived by now.
    QTest::qWait(std::abs(firstDelay - secondDelay) + 200);
    QVERIFY(!harness.shell->dashboardLoading());
    QCOMPARE(harness.shell->dashboardError(), error);
    QCOMPARE(harness.find<DashboardKpiCard>(QStringLiteral("kpiStudents"))->value(), shownStudents);
    // Three requests in total: the failed load was not repeated by itself, nor did a dropped
    // answer start another one.
    QCOMPARE(harness.net.count("GET", QStringLiteral("/school/dashboard")), 3);
}

// Without any earlier data the shell still shows its normal dashboard, with zeros in the cards and
// the message taken from the answer's body. dashboard() stays empty, which sets this apart from
// real figures that happen to be zero.
void ShellScreenTest::firstLoadError() {
    ShellHarness harness(std::nullopt);
    harness.net.fake.on(
        "GET", QStringLiteral("/school/dashboard"),
        FakeResponse::json(503, R"({"message":"Service temporarily unavailable"})"));
    harness.start();
    QCOMPARE(harness.shell->dashboardError(),
             std::optional<QString>(QStringLiteral("Service temporarily unavailable")));
    QVERIFY(!harness.shell->dashboard());
    QVERIFY(harness.find(QStringLiteral("dashboardGreeting"))->isVisible());
    QCOMPARE(harness.find<DashboardKpiCard>(QStringLiteral("kpiStaff"))->value(),
             QStringLiteral("0"));
    QCOMPARE(harness.notificationsCount(), QStringLiteral("0"));
    QVERIFY(!harness.find(QStringLiteral("sessionSelector"))->isVisible());
    // The sidebar names the service's school.
    QCOMPARE(harness.find<ErpElidedLabel>(QStringLiteral("sidebarSchoolName"))->text(),
             QStringLiteral("Green Valley Public School"));
    saveSettled(harness.shell.get(), QStringLiteral("shell_first_load_error"));
}

void ShellScreenTest::notificationsMenu() {
    ShellHarness harness;
    harness.start();
    auto* header = harness.find<ShellHeader>(QStringLiteral("shellHeader"));
    QTest::mouseClick(harness.find<QAbstractButton>(QStringLiteral("notificationsButton")),
                      Qt::LeftButton);
    QMenu* menu = header->notificationsMenu();
    QTRY_VERIFY(menu->isVisible());
    const QList<QAbstractButton*> items =
        menu->findChildren<QAbstractButton*>(QStringLiteral("notificationItem"));
    // The same data gives a count of 5 on the header in other tests, so the length of this list is
    // not the number shown there.
    QCOMPARE(items.size(), 4);
    QCOMPARE(items.first()->accessibleName(), QStringLiteral("Annual Sports Day on 14 February"));
    QVERIFY(menu->findChild<QWidget*>(QStringLiteral("notificationsHeader")));
    saveWithMenu(harness.shell.get(), menu, harness.find(QStringLiteral("notificationsButton")),
                 QStringLiteral("shell_notifications_menu"));
    // Uses the third item to show that an entry further down also leads to the notices page and
    // closes the menu.
    QTest::mouseClick(items.at(2), Qt::LeftButton);
    QTRY_COMPARE(harness.shell->activeKey(), QStringLiteral("notices"));
    QVERIFY(!menu->isVisible());

    // With no notices the menu says so.
    ordered_json data = realisticDashboardData();
    data["recent_notices"] = ordered_json::array();
    // The new answer takes effect only with the refresh below, as going back to the dashboard does
    // not load it again.
    harness.net.answerDashboard(data);
    harness.click(QStringLiteral("dashboard"));
    QTest::mouseClick(harness.find<QAbstractButton>(QStringLiteral("dashboardRefresh")),
                      Qt::LeftButton);
    QTRY_VERIFY(!harness.shell->dashboardLoading());
    QCOMPARE(harness.notificationsCount(), QStringLiteral("0"));
    // Opens the same menu object a second time, so this also checks that the earlier items were
    // removed and replaced by the note.
    header->openNotifications();
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(menu->findChildren<QAbstractButton*>(QStringLiteral("notificationItem")).isEmpty());
    QCOMPARE(menu->findChild<QLabel*>(QStringLiteral("notificationsEmpty"))->text(),
             QStringLiteral("No recent notices"));
    // Closes the pop-up before the harness takes the shell down.
    menu->close();
}

// Walks through the user menu twice: once to the settings page, and once to sign out. Names, role
// and mail address on the card must be those of the signed-in user.
void ShellScreenTest::userMenuAndSignOut() {
    ShellHarness harness;
    harness.start();
    auto* header = harness.find<ShellHeader>(QStringLiteral("shellHeader"));
    QCOMPARE(harness.find<ErpElidedLabel>(QStringLiteral("headerUserName"))->text(),
             QStringLiteral("Priya Sharma"));
    QWidget* button = harness.find(QStringLiteral("userMenuButton"));
    QTest::mouseClick(button, Qt::LeftButton);
    QMenu* menu = header->userMenu();
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->findChild<QWidget*>(QStringLiteral("userInitial"))->accessibleName(),
             QStringLiteral("P"));
    QCOMPARE(menu->findChild<ErpElidedLabel*>(QStringLiteral("userCardName"))->text(),
             QStringLiteral("Priya Sharma"));
    // The role is compared with what the service's user reports, so the test does not depend on
    // the wording of a particular role.
    QCOMPARE(menu->findChild<ErpElidedLabel*>(QStringLiteral("userCardRole"))->text(),
             harness.net.service->user()->displayRole());
    QCOMPARE(menu->findChild<ErpElidedLabel*>(QStringLiteral("userCardEmail"))->text(),
             QStringLiteral("priya@greenvalley.edu.in"));
    saveWithMenu(harness.shell.get(), menu, button, QStringLiteral("shell_user_menu"));

    QTest::mouseClick(menu->findChild<QAbstractButton*>(QStringLiteral("menuSchoolSettings")),
                      Qt::LeftButton);
    QTRY_COMPARE(harness.shell->activeKey(), QStringLiteral("settings"));

    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu->findChild<QAbstractButton*>(QStringLiteral("menuSignOut")),
                      Qt::LeftButton);
    // Signing out has three effects that must occur together: one callback to the owner of the
    // shell, one logout request and no token left in the service.
    QTRY_COMPARE(harness.signedOut, 1);
    QCOMPARE(harness.net.count("POST", QStringLiteral("/auth/logout")), 1);
    QVERIFY(!harness.net.service->token());
}

void ShellScreenTest::footer() {
    QCOMPARE(footerRightsNotice(2026), QStringLiteral("© 2026 Aulora. All rights reserved."));
    ShellHarness harness;
    // Notes the date before and after the shell is built. If midnight on New Year's Eve falls in
    // between, the footer may show either year and both are accepted.
    const test::DaysAround days = test::daysAround([&] { harness.start(); });
    const QString rights = harness.find<ErpElidedLabel>(QStringLiteral("footerRights"))->text();
    QVERIFY2(rights == footerRightsNotice(days.before.year()) ||
                 rights == footerRightsNotice(days.after.year()),
             qPrintable(rights));
    QCOMPARE(harness.find<QLabel>(QStringLiteral("footerEnvironment"))->text(),
             QStringLiteral("Environment: Live Mode | Version: 2.4.0"));
}

// Puts markup into texts that come from the service. A QLabel left at its automatic format would
// render such text, so each label with text must be set to plain text and show the tags as
// characters.
void ShellScreenTest::serviceTextsArePlainText() {
    ordered_json data = realisticDashboardData();
    data["school"]["name"] = "<h1>Big</h1> School";
    data["recent_notices"][0]["title"] = "<b>Exam</b>";
    data["academic_sessions"][0]["name"] = "<i>2024</i>";
    ShellHarness harness(data);
    harness.start();
    // Opens the menu so that its labels, one of them with a notice title, are built before they
    // are collected.
    harness.shell->findChild<ShellHeader*>()->openNotifications();
    for (auto* label : harness.shell->findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->text()));
    }
    QCOMPARE(harness.find<ErpElidedLabel>(QStringLiteral("sidebarSchoolName"))->text(),
             QStringLiteral("<h1>Big</h1> School"));
    harness.shell->findChild<ShellHeader*>()->notificationsMenu()->close();
}

void ShellScreenTest::everyControlHasAnAccessibleName() {
    ShellHarness harness;
    harness.start();
    // Opens a group and the palette first, as the check looks only at visible widgets and would
    // otherwise skip the child rows and the search field.
    harness.click(QStringLiteral("notices_group"));
    harness.pressControlK();
    // Looks at visible controls that can take the focus. A button may rely on its text, which Qt
    // offers as its accessible name; the other kinds need a name set explicitly.
    const auto check = [](QWidget* root) {
        for (QWidget* widget : root->findChildren<QWidget*>()) {
            const bool control =
                qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractItemView*>(widget);
            if (!control || !widget->isVisible() || widget->focusPolicy() == Qt::NoFocus)
                continue;
            const auto* button = qobject_cast<QAbstractButton*>(widget);
            const bool named =
                !widget->accessibleName().isEmpty() || (button && !button->text().isEmpty());
            QVERIFY2(named, qPrintable(widget->objectName() + QStringLiteral(" of ") +
                                       QString::fromLatin1(widget->metaObject()->className())));
        }
    };
    check(harness.shell.get());
    QTest::keyClick(harness.palette()->searchField(), Qt::Key_Escape);
    auto* header = harness.shell->findChild<ShellHeader*>();
    header->openUserMenu();
    QTRY_VERIFY(header->userMenu()->isVisible());
    check(header->userMenu());
    header->userMenu()->close();
    header->openNotifications();
    QTRY_VERIFY(header->notificationsMenu()->isVisible());
    check(header->notificationsMenu());
    header->notificationsMenu()->close();

    // The module pages, and the forms that the create and issue modes open by themselves.
    harness.net.fake.on("GET", QStringLiteral("/school/students"),
                        FakeResponse::json(200, R"({"data":[{"id":1,"full_name":"Asha Iyer"}]})"));
    for (const char* key : {"sessions", "classes", "sections", "subjects", "admit_cards",
                            "examinations", "notices", "notices_create", "staff", "staff_roles",
                            "leave_types", "leave_balance", "leave_application", "certificate_logs",
                            "issue_certificate", "fee_types", "wallets", "finance", "salaries"}) {
        harness.click(QString::fromLatin1(key));
        auto* page = qobject_cast<ErpModulePage*>(harness.shell->activePage());
        QVERIFY2(page, key);
        // Controls may appear or change once the data has arrived, so each page is checked only
        // after its load has ended.
        QTRY_VERIFY(!page->busy());
        check(harness.shell.get());
        // QByteArrayView compares the characters. Comparing the two char pointers directly would
        // compare addresses.
        if (QByteArrayView(key) == "notices_create" || QByteArrayView(key) == "issue_certificate") {
            QTRY_VERIFY(ErpOverlayDialog::openDialog(page) != nullptr);
            check(ErpOverlayDialog::openDialog(page));
            // The form is closed again so that it does not stay open while the loop goes on to the
            // next module.
            ErpOverlayDialog::openDialog(page)->dismiss();
        }
    }

    // The attendance centres.
    for (const char* key : {"attendance", "staff_attendance"}) {
        harness.click(QString::fromLatin1(key));
        // These two pages are of another class than the module pages above and have their own
        // busy(), so they need a loop of their own.
        auto* page = qobject_cast<AttendanceCentrePage*>(harness.shell->activePage());
        QVERIFY2(page, key);
        QTRY_VERIFY(!page->busy());
        check(harness.shell.get());
    }
}

// The second row adds the controls of a page with a loaded table, where scroll areas and item
// views could slip into the Tab order.
void ShellScreenTest::tabReachesOnlyVisibleControls_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("dashboard") << "dashboard";
    QTest::newRow("module page") << "students";
}

// Every Tab stop shows where it is: no scroll area (with no name and no focus frame) sits in the
// Tab order, so the first Tab after sign-in lands on the first sidebar entry.
void ShellScreenTest::tabReachesOnlyVisibleControls() {
    QFETCH(QString, key);
    ShellHarness harness;
    harness.net.fake.on("GET", QStringLiteral("/school/students"),
                        FakeResponse::json(200, R"({"data":[{"id":1,"full_name":"Asha"}]})"));
    harness.start();
    // Without an active window the application has no focus widget, and the walk below could not
    // start.
    harness.shell->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(harness.shell.get()));
    if (key != u"dashboard")
        harness.click(key);
    // Puts the focus on the shell itself, so that the first Tab starts from the same place in both
    // rows, even after a click on a module.
    harness.shell->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(harness.shell.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), harness.row(QStringLiteral("dashboard")));
    QWidget* first = QApplication::focusWidget();
    QStringList stops;
    // Follows Tab until it comes back to the first sidebar row. The limit of 200 steps ends the
    // walk if the focus is caught in a smaller circle, and the check after the loop then prints
    // the stops passed.
    for (int step = 0; step < 200; ++step) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        QVERIFY2(!qobject_cast<QScrollArea*>(focused), qPrintable(focused->objectName()));
        stops << focused->objectName();
        QTest::keyClick(focused, Qt::Key_Tab);
        if (QApplication::focusWidget() == first)
            break;
    }
    QVERIFY2(QApplication::focusWidget() == first, qPrintable(stops.join(u' ')));
}

// The entry of the page shown is the selected one for assistive technology, and stays the
// only one as the page changes.
void ShellScreenTest::activeEntryIsSelectedForAssistiveTechnology() {
    ShellHarness harness;
    harness.start();
    // Gathers each row that reports itself as selected. Comparing the whole list finds a missing
    // selection as well as an old one that was not cleared.
    const auto selectedKeys = [&harness] {
        QStringList keys;
        for (ShellSidebarRow* row : harness.shell->findChildren<ShellSidebarRow*>()) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(row);
            if (face->state().selected)
                keys << row->key();
        }
        return keys;
    };
    QAccessibleInterface* dashboard =
        QAccessible::queryAccessibleInterface(harness.row(QStringLiteral("dashboard")));
    QCOMPARE(dashboard->role(), QAccessible::Button);
    QVERIFY(dashboard->state().selectable);
    QCOMPARE(dashboard->text(QAccessible::Name), QStringLiteral("Dashboard"));
    QCOMPARE(selectedKeys(), QStringList{QStringLiteral("dashboard")});

    harness.click(QStringLiteral("notices_group"));
    // A group leads to no page, so it must not be offered as something that can be selected.
    QVERIFY(!QAccessible::queryAccessibleInterface(harness.row(QStringLiteral("notices_group")))
                 ->state()
                 .selectable);
    // Pressed by assistive technology, an entry navigates like a click.
    QAccessibleInterface* create =
        QAccessible::queryAccessibleInterface(harness.row(QStringLiteral("notices_create")));
    // The press action is looked for before it is used, so a row that does not offer it fails here
    // and not through a missing navigation later.
    QVERIFY(create->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    create->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(harness.shell->activeKey(), QStringLiteral("notices_create"));
    QCOMPARE(selectedKeys(), QStringList{QStringLiteral("notices_create")});
}

// Choosing a module by keyboard moves the focus to its first text field, else to its table once
// loaded, else to its first control. A mouse click on the sidebar leaves the focus where it was.
// "table" and "shellScreen" are names the test resolves itself.
void ShellScreenTest::choosingAModuleMovesTheKeyboardIntoIt_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("focused"); // object name; "table": the page's table
    QTest::newRow("palette, field first") << "palette"
                                          << "students"
                                          << "studentSearch";
    QTest::newRow("palette, table once loaded") << "palette"
                                                << "library"
                                                << "table";
    QTest::newRow("palette, load fails: first control") << "palette"
                                                        << "finance"
                                                        << "addIncomeButton";
    QTest::newRow("palette, no field or table: first control") << "palette"
                                                               << "dashboard"
                                                               << "dashboardRefresh";
    QTest::newRow("sidebar, Enter") << "Enter"
                                    << "students"
                                    << "studentSearch";
    QTest::newRow("sidebar, Space, table once loaded") << "Space"
                                                       << "library"
                                                       << "table";
    QTest::newRow("dashboard tile, Space") << "tile"
                                           << "students"
                                           << "studentSearch";
    QTest::newRow("sidebar, mouse: the focus stays") << "mouse"
                                                     << "students"
                                                     << "shellScreen";
}

void ShellScreenTest::choosingAModuleMovesTheKeyboardIntoIt() {
    QFETCH(QString, how);
    QFETCH(QString, key);
    QFETCH(QString, focused);
    ShellHarness harness;
    harness.net.fake.on("GET", QStringLiteral("/school/students"),
                        FakeResponse::json(200, R"({"data":[{"id":1,"full_name":"Asha"}]})"));
    harness.net.fake.on(
        "GET", QStringLiteral("/school/library"),
        FakeResponse::json(200,
                           R"({"data":{"books":[{"id":4,"title":"Gitanjali"}],"issues":[]}})"));
    // The failed load leaves the finance page without table data, so the focus has to end on its
    // first control.
    harness.net.fake.on("GET", QStringLiteral("/school/finance"),
                        FakeResponse::json(500, R"({"message":"Ledger offline"})"));
    harness.start();
    harness.shell->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(harness.shell.get()));
    harness.shell->setFocus(Qt::OtherFocusReason);
    const QString label = entryLabel(key);
    if (how == u"palette") {
        harness.pressControlK();
        QPointer<ShellCommandPalette> palette = harness.palette();
        QTest::keyClicks(palette->searchField(), label);
        QTest::keyClick(palette->searchField(), Qt::Key_Down);
        // The full label is typed, and Down from the field must land on that entry. Otherwise
        // Enter would open a different module.
        QCOMPARE(palette->list()->currentItem()->text(), label);
        QTest::keyClick(palette->list(), Qt::Key_Return);
        QTRY_VERIFY(!palette);
    } else if (how == u"tile") {
        QWidget* tile = harness.find(QStringLiteral("quickAction_") + key);
        // Focus is given with the Tab reason, as if the user had reached the tile by keyboard, and
        // Space then presses it.
        tile->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tile, Qt::Key_Space);
    } else if (how == u"mouse") {
        harness.click(key);
    } else {
        // Both remaining cases press a key on the focused sidebar row: "Enter" sends Return and
        // "Space" sends the space bar.
        ShellSidebarRow* row = harness.row(key);
        row->setFocus(Qt::TabFocusReason);
        QTest::keyClick(row, how == u"Enter" ? Qt::Key_Return : Qt::Key_Space);
    }
    QTRY_COMPARE(harness.shell->activeKey(), key);
    auto* page = qobject_cast<ErpModulePage*>(harness.shell->activePage());
    // The cast gives null for the dashboard, which is not a module page and has been loaded since
    // start().
    if (page)
        QTRY_VERIFY(!page->busy());
    QWidget* expected = harness.find(focused);
    // The lookup by name above does not serve these two cases: "table" is no object name but means
    // the page's own view, and a search among children does not return the shell itself.
    if (focused == u"table")
        expected = page->table()->view();
    if (focused == u"shellScreen")
        expected = harness.shell.get();
    QVERIFY(expected);
    // The focus may move only after the load has ended and the table is filled, so it is awaited.
    QTRY_COMPARE(QApplication::focusWidget(), expected);
}

// Runs with a full widget application, as the tests need real windows, focus and pop-ups.
QTEST_MAIN(ShellScreenTest)
#include "test_shell_screen.moc"
