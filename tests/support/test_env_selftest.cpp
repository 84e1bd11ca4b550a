/*
 * Checks that a ScopedEnv puts a variable back as it found it, whether absent, empty or filled,
 * and that saveScreenshot writes a file only when the environment asks for one. Data rows choose
 * the starting state and what the scope does; the test then compares the variable inside the scope
 * and after it. The rows share one variable of the process, so cleanup unsets it after each row
 * and no row starts with leftovers.
 */
#include "test_env.h"

#include <QFileInfo>
#include <QLabel>
#include <QTest>

using namespace erp::test;

namespace {

constexpr const char* variable = "CAMPUSLINE_TEST_ENV_SELFTEST";

} // namespace

class TestEnvSelfTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { qunsetenv(variable); }

    void restoresEnvironment_data();
    void restoresEnvironment();
    void savesScreenshotsOnlyWhenAsked();
};

void TestEnvSelfTest::restoresEnvironment_data() {
    QTest::addColumn<bool>("setBefore");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("unsetInScope");
    QTest::newRow("set over unset") << false << QByteArray() << false;
    QTest::newRow("set over set") << true << QByteArray("old") << false;
    // An empty value still counts as set, so the scope must bring back a variable that is present
    // and empty, not remove it.
    QTest::newRow("set over empty") << true << QByteArray() << false;
    QTest::newRow("unset over set") << true << QByteArray("old") << true;
    QTest::newRow("unset over unset") << false << QByteArray() << true;
}

void TestEnvSelfTest::restoresEnvironment() {
    QFETCH(bool, setBefore);
    QFETCH(QByteArray, before);
    QFETCH(bool, unsetInScope);
    if (setBefore) {
        qputenv(variable, before);
    }
    {
        const auto scoped = unsetInScope ? std::make_unique<ScopedEnv>(variable)
                                         : std::make_unique<ScopedEnv>(variable, "C:\\Users\\é");
        QCOMPARE(qEnvironmentVariableIsSet(variable), !unsetInScope);
        if (!unsetInScope) {
            QCOMPARE(qEnvironmentVariable(variable), QStringLiteral("C:\\Users\\é"));
        }
    }
    QCOMPARE(qEnvironmentVariableIsSet(variable), setBefore);
    // qgetenv gives an empty array for an unset variable and for an empty one; the check above is
    // what tells the two apart.
    QCOMPARE(qgetenv(variable), before);
}

void TestEnvSelfTest::savesScreenshotsOnlyWhenAsked() {
    QLabel label(QStringLiteral("Screenshot"));
    label.resize(120, 40);
    {
        // Unset explicitly, so that a value inherited from the developer's shell cannot switch
        // screenshots on here.
        const ScopedEnv off("CAMPUSLINE_SCREENSHOTS");
        QVERIFY(saveScreenshot(&label, QStringLiteral("test_env_selftest")).isEmpty());
    }
    const ScopedEnv on("CAMPUSLINE_SCREENSHOTS", QStringLiteral("1"));
    const QString path = saveScreenshot(&label, QStringLiteral("test_env_selftest"));
    QVERIFY(path.endsWith(QStringLiteral("/screenshots/test_env_selftest.png")));
    QVERIFY(QFileInfo(path).size() > 0);
}

QTEST_MAIN(TestEnvSelfTest)
#include "test_env_selftest.moc"
