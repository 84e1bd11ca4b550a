#include "main.h"
#include "screens/erp_shell_screen.h"
#include "screens/loading_screen.h"
#include "screens/login_screen.h"
#include "screens/shell/shell_command_palette.h"
#include "screens/shell/shell_header.h"
#include "shell_fixture.h"
#include "test_env.h"
#include "theme/erp_toast.h"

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
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ChildPolished &&
            qobject_cast<LoadingScreen*>(static_cast<QChildEvent*>(event)->child()))
            ++shown;
        return false;
    }
};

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

void signOutThroughTheMenu(ErpShellScreen* shell) {
    auto* header = shell->findChild<ShellHeader*>();
    header->openUserMenu();
    QTRY_VERIFY(header->userMenu()->isVisible());
    QTest::mouseClick(
        header->userMenu()->findChild<QAbstractButton*>(QStringLiteral("menuSignOut")),
        Qt::LeftButton);
}

} // namespace

class RootSwitchingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initializeApplication(); }
    void signInShellSignOutSignIn();
    void unkeptSessionIsTold_data();
    void unkeptSessionIsTold();
};

void RootSwitchingTest::signInShellSignOutSignIn() {
    ShellService net;
    net.answerDashboard();
    // Signing out works even when the server cannot be reached.
    net.fake.on("POST", QStringLiteral("/auth/logout"),
                FakeResponse::empty(200).dropBeforeHeaders());

    LoadingScreenWatcher watcher;
    CampuslineApp app(std::make_unique<ErpApiService>(net.config()));
    app.installEventFilter(&watcher);
    app.resize(1366, 820);
    app.show();
    QVERIFY(QTest::qWaitForWindowExposed(&app));
    QTRY_VERIFY(!app.bootstrapping());
    const int loadingScreens = watcher.shown;
    QVERIFY(loadingScreens <= 1);
    QPointer<QWidget> firstLogin = app.home();

    signInThroughTheScreen(app);
    QPointer<ErpShellScreen> firstShell = qobject_cast<ErpShellScreen*>(app.home());
    QTRY_VERIFY(!firstShell->dashboardLoading());
    QTRY_VERIFY(!firstLogin);
    // The new shell has the keyboard at once: Control+K works without a click first.
    QTRY_VERIFY(firstShell->hasFocus() || firstShell->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::ControlModifier);
    QPointer<ShellCommandPalette> palette = app.findChild<ShellCommandPalette*>();
    QVERIFY(palette && palette->isOpen());
    QTest::keyClick(palette->searchField(), Qt::Key_Escape);
    QTRY_VERIFY(!palette);
    firstShell->findChild<QAbstractButton*>(QStringLiteral("nav_library"))->click();

    signOutThroughTheMenu(firstShell);
    QTRY_VERIFY(qobject_cast<LoginScreen*>(app.home()));
    QVERIFY(net.count("POST", QStringLiteral("/auth/logout")) >= 1);
    QVERIFY(!app.service().token());
    QVERIFY(!app.service().user());
    QTRY_VERIFY(!firstShell);

    // A fresh sign-in screen, then a fresh shell that starts over and loads again.
    signInThroughTheScreen(app);
    auto* secondShell = qobject_cast<ErpShellScreen*>(app.home());
    QCOMPARE(secondShell->activeKey(), QStringLiteral("dashboard"));
    QVERIFY(secondShell->openGroups().isEmpty());
    QTRY_VERIFY(!secondShell->dashboardLoading());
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
    net.tokens->refusesWrites = storageRefuses;
    CampuslineApp app(std::make_unique<ErpApiService>(net.config()));
    app.resize(1366, 820);
    app.show();
    QVERIFY(QTest::qWaitForWindowExposed(&app));
    QTRY_VERIFY(!app.bootstrapping());

    signInThroughTheScreen(app);
    QVERIFY(app.service().token());
    QTRY_VERIFY(!qobject_cast<ErpShellScreen*>(app.home())->dashboardLoading());
    ErpToast* toast = ErpToast::current(&app);
    QCOMPARE(toast ? toast->text() : QString(), shown);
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

QTEST_MAIN(RootSwitchingTest)
#include "test_root_switching.moc"
