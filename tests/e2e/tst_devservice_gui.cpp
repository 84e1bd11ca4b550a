// Through the real widgets: sign in on the sign-in screen against the real demo service and
// see the shell with the seeded school's name and counts.
#include "devservice_client.h"
#include "main.h"
#include "pages/dashboard/dashboard_kpi_card.h"
#include "shell/erp_shell_screen.h"
#include "sign_in/login_screen.h"
#include "test_env.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace erp;
using namespace erp::test;

namespace {

// Upper bound in milliseconds for each wait on the server or the window. The QTRY macros poll and
// return as soon as their condition holds, so a large value costs time only when something fails.
constexpr int kWaitMs = 20000;

// Looks the card up by object name below the shell. A missing card gives an empty string, so the
// QCOMPARE in the caller fails with both texts shown instead of crashing on a null pointer.
QString kpiValue(QWidget* shell, const char* name) {
    auto* card = shell->findChild<DashboardKpiCard*>(QString::fromLatin1(name));
    return card ? card->value() : QString();
}

} // namespace

class DevserviceGuiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initializeApplication(); }

    void signInShowsTheSeededSchool() {
        // Declared before the folder and the app, so it is destroyed after them: the client still
        // has its server while it shuts down.
        DevServiceProcess devservice;
        QVERIFY2(devservice.startError().isEmpty(), qPrintable(devservice.startError()));
        QTemporaryDir folder;
        CampuslineApp app(
            clientFor(devservice, std::make_shared<MemoryTokenStore>(), folder.path()));
        app.resize(1366, 820);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        // The first screen is decided during bootstrapping, so home() is read only after that has
        // ended. The token store is new and in memory, which leaves no session to resume.
        QTRY_VERIFY_WITH_TIMEOUT(!app.bootstrapping(), kWaitMs);

        auto* login = qobject_cast<LoginScreen*>(app.home());
        QVERIFY2(login, "no stored session: the sign-in screen comes first");
        QTest::keyClicks(login->findChild<QLineEdit*>(QStringLiteral("loginField")),
                         devservice.adminEmail());
        QTest::keyClicks(login->findChild<QLineEdit*>(QStringLiteral("passwordField")),
                         devservice.adminPassword());
        QTest::mouseClick(login->findChild<QAbstractButton*>(QStringLiteral("signInButton")),
                          Qt::LeftButton);

        // The macro evaluates the cast again on each poll while events are processed; it stays
        // null until the shell has replaced the sign-in screen, and the next line then fetches the
        // pointer once.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ErpShellScreen*>(app.home()), kWaitMs);
        auto* shell = qobject_cast<ErpShellScreen*>(app.home());
        // The shell can be on screen before its figures have arrived, so the labels and cards are
        // read only after loading ends.
        QTRY_VERIFY_WITH_TIMEOUT(!shell->dashboardLoading(), kWaitMs);
        auto* school = shell->findChild<QLabel*>(QStringLiteral("sidebarSchoolName"));
        QVERIFY(school);
        QCOMPARE(school->text(), QStringLiteral("Brookfield International School"));
        QCOMPARE(kpiValue(shell, "kpiStudents"), QStringLiteral("889"));
        QCOMPARE(kpiValue(shell, "kpiStaff"), QStringLiteral("44"));
        QCOMPARE(kpiValue(shell, "kpiClasses"), QStringLiteral("12"));
        QCOMPARE(kpiValue(shell, "kpiSections"), QStringLiteral("21"));
        saveScreenshot(&app, QStringLiteral("devservice_signed_in"));
    }
};

QTEST_MAIN(DevserviceGuiTest)
#include "tst_devservice_gui.moc"
