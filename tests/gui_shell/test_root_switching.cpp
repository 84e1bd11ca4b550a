/*
 * Drives the root window from start-up through sign-in to the shell and back, and checks what
 * survives each change. Every test sets up a fake service first, builds a root on its
 * configuration and waits for bootstrapping() to end, since only then is home() the sign-in screen
 * or the shell. Two stores outlive a root: the session kept with the fake service and the last
 * page with its user in the workstation settings. Tests about the last page therefore clear the
 * settings before they start. A resumed session may reopen that page, while a sign-in starts on
 * the dashboard.
 */
#include "desktop/workstation_settings.h"
#include "kit/widgets/erp_toast.h"
#include "loading_screen.h"
#include "main.h"
#include "shell/erp_shell_screen.h"
#include "shell/shell_command_palette.h"
#include "shell/shell_header.h"
#include "shell/shell_sidebar_row.h"
#include "shell_fixture.h"
#include "sign_in/login_screen.h"
#include "test_env.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>

using namespace erp;
using erp::test::FakeResponse;

namespace {

// Counts the loading screens the root ever shows.
class LoadingScreenWatcher : public QObject {
public:
    int shown = 0;

protected:
    // ChildAdded would come too early: the child is then still under construction and cannot be
    // recognised as a LoadingScreen. Returning false lets the root handle the event as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ChildPolished &&
            qobject_cast<LoadingScreen*>(static_cast<QChildEvent*>(event)->child()))
            ++shown;
        return false;
    }
};

// Needs the sign-in screen as the current home and returns when the shell has replaced it. The
// fields must be empty at first, so that a second sign-in shows nothing typed in the first.
void signInThroughTheScreen(CampuslineApp& app) {
    auto* login = qobject_cast<LoginScreen*>(app.home());
    QVERIFY(login);
    auto* field = login->findChild<QLineEdit*>(QStringLiteral("loginField"));
    auto* password = login->findChild<QLineEdit*>(QStringLiteral("passwordField"));
    QVERIFY(field->text().isEmpty());
    QVERIFY(password->text().isEmpty());
    QTest::keyClicks(field, QStringLiteral("priya@greenvalley.edu.in"));
    QTest::keyClicks(password, QStringLiteral("secret"));
    QTest::mouseClick(login->findChild<QAbstractButton*>(QStringLiteral("signInButton")),
                      Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<ErpShellScreen*>(app.home()));
}

// Returns right after the click. Callers wait for the sign-in screen themselves, because the
// sign-out ends later.
void signOutThroughTheMenu(ErpShellScreen* shell) {
    auto* header = shell->findChild<ShellHeader*>();
    header->openUserMenu();
    QTRY_VERIFY(header->userMenu()->isVisible());
    QTest::mouseClick(
        header->userMenu()->findChild<QAbstractButton*>(QStringLiteral("menuSignOut")),
        Qt::LeftButton);
}

// The answer of the start-up check for the user of signInAnswer().
QByteArray checkAnswer() {
    // The user id 3 is the one the stored page's user is compared with in the tests below.
    return R"({"data":{"user":{"id":3,"name":"Priya Sharma","user_type":"school_admin",
        "school_id":7},"school":{"id":7,"name":"Green Valley Public School"}}})";
}

// A root on the stored session of `net`, shown until its home is chosen.
std::unique_ptr<CampuslineApp> startRoot(const ShellService& net) {
    // Each call makes a new service on the same configuration, so a second root on one `net` acts
    // as the program started again. It returns straight after show(), and callers must wait for
    // bootstrapping() to end before they use home().
    auto app = std::make_unique<CampuslineApp>(std::make_unique<ErpApiService>(net.config()));
    app->resize(1366, 820);
    app->show();
    return app;
}

// Null while the sign-in screen is the home.
ErpShellScreen* shellOf(const CampuslineApp& app) {
    return qobject_cast<ErpShellScreen*>(app.home());
}

// The shell's sidebar entry of `key` is the highlighted one.
bool highlights(ErpShellScreen* shell, const QString& key) {
    // A row inside a closed group is not visible and does not count, so this also proves that the
    // group of the page was opened.
    auto* row = shell->findChild<ShellSidebarRow*>(QStringLiteral("nav_") + key);
    return row && row->isVisible() && row->looks().active;
}

} // namespace

class RootSwitchingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initializeApplication(); }
    void signInShellSignOutSignIn();
    void unkeptSessionIsTold_data();
    void unkeptSessionIsTold();
    void resumedSessionReopensTheLastPage();
    void storedPageIsCheckedBeforeItOpens_data();
    void storedPageIsCheckedBeforeItOpens();
    void signInStartsOnTheDashboard();
};

void RootSwitchingTest::signInShellSignOutSignIn() {
    ShellService net;
    net.answerDashboard();
    // Signing out works even when the server cannot be reached.
    net.fake.on("POST", QStringLiteral("/auth/logout"),
                FakeResponse::empty(200).dropBeforeHeaders());

    // Declared before the root so that it outlives it, and installed before show().
    LoadingScreenWatcher watcher;
    CampuslineApp app(std::make_unique<ErpApiService>(net.config()));
    app.installEventFilter(&watcher);
    app.resize(1366, 820);
    app.show();
    QVERIFY(QTest::qWaitForWindowExposed(&app));
    QTRY_VERIFY(!app.bootstrapping());
    // The count after start-up is the reference. Neither the sign-ins nor the sign-out may add to
    // it.
    const int loadingScreens = watcher.shown;
    QVERIFY(loadingScreens <= 1);
    // Guarded pointers tell later whether a replaced screen was really deleted and not just
    // hidden.
    QPointer<QWidget> firstLogin = app.home();

    signInThroughTheScreen(app);
    QPointer<ErpShellScreen> firstShell = qobject_cast<ErpShellScreen*>(app.home());
    QTRY_VERIFY(!firstShell->dashboardLoading());
    QTRY_VERIFY(!firstLogin);
    // The new shell has the keyboard at once: Control+K works without a click first.
    QTRY_VERIFY(firstShell->hasFocus() || firstShell->isAncestorOf(QApplication::focusWidget()));
    // The key goes to whatever widget has the focus. Sending it to the shell directly would pass
    // even if the shell had never received the keyboard.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::ControlModifier);
    QPointer<ShellCommandPalette> palette = app.findChild<ShellCommandPalette*>();
    QVERIFY(palette && palette->isOpen());
    QTest::keyClick(palette->searchField(), Qt::Key_Escape);
    QTRY_VERIFY(!palette);
    // Leaves the dashboard, so that the second shell starting there shows that the page was not
    // carried over.
    firstShell->findChild<QAbstractButton*>(QStringLiteral("nav_library"))->click();

    signOutThroughTheMenu(firstShell);
    QTRY_VERIFY(qobject_cast<LoginScreen*>(app.home()));
    // The connection is dropped before an answer, and the request may be sent more than once, so
    // the exact number is left open.
    QVERIFY(net.count("POST", QStringLiteral("/auth/logout")) >= 1);
    // Token and user must be gone although the server never confirmed the sign-out.
    QVERIFY(!app.service().token());
    QVERIFY(!app.service().user());
    QTRY_VERIFY(!firstShell);

    // A fresh sign-in screen, then a fresh shell that starts over and loads again.
    signInThroughTheScreen(app);
    auto* secondShell = qobject_cast<ErpShellScreen*>(app.home());
    QCOMPARE(secondShell->activeKey(), QStringLiteral("dashboard"));
    QVERIFY(secondShell->openGroups().isEmpty());
    QTRY_VERIFY(!secondShell->dashboardLoading());
    // One load for each of the two shells: the second may not reuse the first one's figures.
    QCOMPARE(net.count("GET", QStringLiteral("/school/dashboard")), 2);

    QVERIFY(!app.bootstrapping());
    QCOMPARE(watcher.shown, loadingScreens);
    QVERIFY(app.findChildren<LoadingScreen*>().isEmpty());
}

void RootSwitchingTest::unkeptSessionIsTold_data() {
    QTest::addColumn<bool>("storageRefuses");
    QTest::addColumn<QString>("shown"); // the message bar over the new shell; empty: none
    QTest::newRow("protected storage refuses")
        << true
        << "This workstation could not keep the session: the system's protected storage is "
           "not available.";
    QTest::newRow("protected storage keeps it") << false << QString();
}

// "Remember this workstation" (on by default) without a working protected storage: the
// sign-in succeeds and the user learns that the next start will ask again.
void RootSwitchingTest::unkeptSessionIsTold() {
    QFETCH(bool, storageRefuses);
    QFETCH(QString, shown);
    ShellService net;
    net.answerDashboard();
    // Set before the root starts, so the refusal meets the write made by the sign-in.
    net.tokens->refusesWrites = storageRefuses;
    CampuslineApp app(std::make_unique<ErpApiService>(net.config()));
    app.resize(1366, 820);
    app.show();
    QVERIFY(QTest::qWaitForWindowExposed(&app));
    QTRY_VERIFY(!app.bootstrapping());

    signInThroughTheScreen(app);
    // The session is held in memory either way. Only keeping it for the next start fails.
    QVERIFY(app.service().token());
    QTRY_VERIFY(!qobject_cast<ErpShellScreen*>(app.home())->dashboardLoading());
    ErpToast* toast = ErpToast::current(&app);
    // No toast reads as an empty text, which equals the empty value in the second data row.
    QCOMPARE(toast ? toast->text() : QString(), shown);
    // A refused write must not leave a session file behind.
    QCOMPARE(QFile::exists(QDir(net.folder.path()).filePath(QStringLiteral("session.json"))),
             !storageRefuses);
    if (storageRefuses) {
        for (const QSize size : {QSize(900, 700), QSize(1366, 620), QSize(1366, 820)}) {
            app.resize(size);
            test::saveScreenshot(
                &app,
                QStringLiteral("root_unkept_session_%1x%2").arg(size.width()).arg(size.height()));
        }
    }
}

// Closing the program on a page and starting it again with the stored session reopens that
// page; signing out and in again within the run starts on the dashboard.
void RootSwitchingTest::resumedSessionReopensTheLastPage() {
    ShellService net;
    net.answerDashboard();
    net.fake.on("GET", QStringLiteral("/auth/user"), FakeResponse::json(200, checkAnswer()));
    // Drops a page that an earlier test may have stored.
    workstationSettings()->clear();
    {
        // The root lives only in this block, and its destruction at the end stands for closing the
        // program.
        const std::unique_ptr<CampuslineApp> first = startRoot(net);
        QTRY_VERIFY(!first->bootstrapping());
        signInThroughTheScreen(*first);
        // click() works on a button that is not visible, so the group around the entry need not be
        // opened first.
        shellOf(*first)->findChild<QAbstractButton*>(QStringLiteral("nav_recycle_bin"))->click();
        QCOMPARE(shellOf(*first)->activeKey(), QStringLiteral("recycle_bin"));
    }
    // Finishes pending deletions of the first root before the second one starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The page is kept in the workstation's settings, never in the session file.
    QFile sessionFile(QDir(net.folder.path()).filePath(QStringLiteral("session.json")));
    QVERIFY(sessionFile.open(QIODevice::ReadOnly));
    QVERIFY(!sessionFile.readAll().contains("recycle_bin"));

    const std::unique_ptr<CampuslineApp> second = startRoot(net);
    QTRY_VERIFY(!second->bootstrapping());
    ErpShellScreen* resumed = shellOf(*second);
    QVERIFY(resumed);
    QCOMPARE(resumed->activeKey(), QStringLiteral("recycle_bin"));
    QCOMPARE(resumed->activeRoute(), shellPageRoute(QStringLiteral("recycle_bin")));
    // The entry belongs to this group, which must be open for its highlighted row to be seen.
    QVERIFY(resumed->openGroups().contains(QStringLiteral("backup_group")));
    QVERIFY(highlights(resumed, QStringLiteral("recycle_bin")));

    signOutThroughTheMenu(resumed);
    QTRY_VERIFY(qobject_cast<LoginScreen*>(second->home()));
    signInThroughTheScreen(*second);
    QCOMPARE(shellOf(*second)->activeKey(), QStringLiteral("dashboard"));
    QVERIFY(shellOf(*second)->openGroups().isEmpty());
}

// An invalid QVariant means that the setting is not written at all. Every row expects either the
// stored page or the dashboard, never an error or an empty shell.
void RootSwitchingTest::storedPageIsCheckedBeforeItOpens_data() {
    QTest::addColumn<QVariant>("page");
    QTest::addColumn<QVariant>("user");
    QTest::addColumn<QString>("opened");
    QTest::newRow("a page") << QVariant("library") << QVariant("3") << "library";
    QTest::newRow("a group's child")
        << QVariant("notices_create") << QVariant("3") << "notices_create";
    QTest::newRow("the dashboard") << QVariant("dashboard") << QVariant("3") << "dashboard";
    QTest::newRow("nothing stored") << QVariant() << QVariant() << "dashboard";
    // A group has a key in the sidebar but is no page to open.
    QTest::newRow("a group") << QVariant("reports_group") << QVariant("3") << "dashboard";
    QTest::newRow("the public web site")
        << QVariant("public_website") << QVariant("3") << "dashboard";
    QTest::newRow("a page that no longer exists")
        << QVariant("transport") << QVariant("3") << "dashboard";
    // Keys are compared exactly, so "Library" is not "library".
    QTest::newRow("in another case") << QVariant("Library") << QVariant("3") << "dashboard";
    // The session belongs to user 3, so a page left by user 42 stays closed.
    QTest::newRow("left by another user") << QVariant("library") << QVariant("42") << "dashboard";
    QTest::newRow("no user") << QVariant("library") << QVariant() << "dashboard";
    QTest::newRow("user as words") << QVariant("library") << QVariant("three") << "dashboard";
    // Settings can hold any kind of value, and a list must not be read as its first entry.
    QTest::newRow("page as a list")
        << QVariant(QStringList{"library", "finance"}) << QVariant("3") << "dashboard";
}

void RootSwitchingTest::storedPageIsCheckedBeforeItOpens() {
    QFETCH(QVariant, page);
    QFETCH(QVariant, user);
    QFETCH(QString, opened);
    ShellService net;
    net.answerDashboard();
    net.fake.on("GET", QStringLiteral("/auth/user"), FakeResponse::json(200, checkAnswer()));
    // Signs in without a window, so that a session is already stored and the root comes up in the
    // shell with no sign-in screen.
    erp::test::await(net.service->login(QStringLiteral("priya@greenvalley.edu.in"),
                                        QStringLiteral("secret"), true));
    {
        // The settings object is destroyed at the end of the block, which writes its values out
        // before the root reads them.
        const std::unique_ptr<QSettings> settings = workstationSettings();
        settings->clear();
        if (page.isValid())
            settings->setValue(QStringLiteral("workspace/lastPage"), page);
        if (user.isValid())
            settings->setValue(QStringLiteral("workspace/lastPageUser"), user);
    }

    const std::unique_ptr<CampuslineApp> app = startRoot(net);
    QTRY_VERIFY(!app->bootstrapping());
    ErpShellScreen* shell = shellOf(*app);
    QVERIFY(shell);
    // Key, route and highlighted entry must agree. A shell that changed only one of them would
    // show one page and mark another.
    QCOMPARE(shell->activeKey(), opened);
    QCOMPARE(shell->activeRoute(), shellPageRoute(opened));
    QVERIFY(highlights(shell, opened));
}

// A sign-in may be another person at the workstation: the page left there is not reopened.
void RootSwitchingTest::signInStartsOnTheDashboard() {
    ShellService net;
    net.answerDashboard();
    {
        const std::unique_ptr<QSettings> settings = workstationSettings();
        settings->clear();
        // The page is valid and its user is the one who signs in, so only the sign-in itself can
        // be the reason for the dashboard.
        settings->setValue(QStringLiteral("workspace/lastPage"), QStringLiteral("library"));
        settings->setValue(QStringLiteral("workspace/lastPageUser"), QStringLiteral("3"));
    }
    const std::unique_ptr<CampuslineApp> app = startRoot(net);
    QTRY_VERIFY(!app->bootstrapping());
    signInThroughTheScreen(*app);
    QCOMPARE(shellOf(*app)->activeKey(), QStringLiteral("dashboard"));
    QVERIFY(highlights(shellOf(*app), QStringLiteral("dashboard")));
    // The shell's own first page is the last page now.
    QCOMPARE(workstationSettings()->value(QStringLiteral("workspace/lastPage")).toString(),
             QStringLiteral("dashboard"));
}

QTEST_MAIN(RootSwitchingTest)
#include "test_root_switching.moc"
