// The system's light or dark preference, from a desktop portal of the test's own on the
// session bus: read at the start, followed when it changes, and what is not a preference
// (another setting, a wrong type, no portal at all) changes nothing.

#include "desktop/system_color_scheme.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>

using namespace erp;
using Preference = SystemColorScheme::Preference;

namespace {

// What the portal answers to Read, and the signal it sends when a setting changes.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // The tests put other types in here too, which is why it is a QVariant and not a quint32.
    QVariant colorScheme = QVariant::fromValue(quint32(0));
    // When false, Read sends an error for every setting while the service itself stays on the bus.
    bool answers = true;

    // Sends the signal without touching colorScheme, so a later Read still answers the old value.
    void change(const QString& group, const QString& key, const QVariant& value) {
        QDBusMessage signal =
            QDBusMessage::createSignal(kPath, QStringLiteral("org.freedesktop.portal.Settings"),
                                       QStringLiteral("SettingChanged"));
        // The QDBusVariant makes the third argument travel as a D-Bus variant. A bare quint32
        // would give the signal another signature than string, string, variant.
        signal << group << key << QVariant::fromValue(QDBusVariant(value));
        // Sending does not wait for a receiver, so a test must run the event loop before it looks
        // for an effect.
        QDBusConnection::sessionBus().send(signal);
    }

    static inline const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");

public slots:
    // Read wraps the value in one variant more than the signal does.
    QDBusVariant Read(const QString& group, const QString& key, const QDBusMessage& message) {
        // An unknown group or key gets the same error as a portal that does not answer.
        if (!answers || group != QStringLiteral("org.freedesktop.appearance") ||
            key != QStringLiteral("color-scheme")) {
            // Tells Qt not to send the return value as the reply. Without it the caller would be
            // sent an empty value besides the error.
            message.setDelayedReply(true);
            QDBusConnection::sessionBus().send(message.createErrorReply(
                QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("none")));
            return {};
        }
        // For a colorScheme of 1 the reply is a variant holding a variant holding the unsigned
        // number 1.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(colorScheme)));
    }
};

} // namespace

// One portal object serves all the tests, and init() puts its two settings back before each test
// function or data row.
class SystemColorSchemeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // A skip in initTestCase skips the test functions as well, including the one that only
        // converts numbers.
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no D-Bus session bus (the test command runs the tests inside one)");
        // The process id keeps two runs on the same bus from asking for the same name.
        service_ = QStringLiteral("com.brelmont.campusline.TestPortal%1")
                       .arg(QCoreApplication::applicationPid());
        QVERIFY(QDBusConnection::sessionBus().registerService(service_));
        // Read is exported because it is a public slot; change() is a plain method and cannot be
        // called over the bus.
        QVERIFY(QDBusConnection::sessionBus().registerObject(FakePortal::kPath, &portal_,
                                                             QDBusConnection::ExportAllSlots));
    }
    void init() {
        portal_.answers = true;
        portal_.colorScheme = QVariant::fromValue(quint32(0));
    }

    void valuesMeanWhatThePlatformsSay_data();
    void valuesMeanWhatThePlatformsSay();
    void theStartingPreferenceIsRead_data();
    void theStartingPreferenceIsRead();
    void aChangeIsFollowed();
    void otherSettingsAndWrongTypesChangeNothing();
    void noPortalChangesNothing();

private:
    SystemColorScheme::Portal portal() const { return {service_, FakePortal::kPath}; }

    FakePortal portal_;
    QString service_;
};

// The same number goes through both conversions, which disagree: 1 is Dark to the portal but Light
// as appsUseLightTheme. An unknown 7 gives None in the first, while the second takes it as Light
// like any other nonzero row.
void SystemColorSchemeTest::valuesMeanWhatThePlatformsSay_data() {
    QTest::addColumn<quint32>("value");
    QTest::addColumn<Preference>("portal");
    QTest::addColumn<Preference>("appsUseLightTheme");
    QTest::newRow("0") << quint32(0) << Preference::None << Preference::Dark;
    QTest::newRow("1") << quint32(1) << Preference::Dark << Preference::Light;
    QTest::newRow("2") << quint32(2) << Preference::Light << Preference::Light;
    QTest::newRow("7") << quint32(7) << Preference::None << Preference::Light;
}

void SystemColorSchemeTest::valuesMeanWhatThePlatformsSay() {
    QFETCH(quint32, value);
    QFETCH(Preference, portal);
    QFETCH(Preference, appsUseLightTheme);
    QCOMPARE(SystemColorScheme::fromPortalValue(value), portal);
    QCOMPARE(SystemColorScheme::fromAppsUseLightTheme(value), appsUseLightTheme);
}

// 0 has no row: it means None, which a scheme also reports without any answer, so it could not
// show that the value was read.
void SystemColorSchemeTest::theStartingPreferenceIsRead_data() {
    QTest::addColumn<quint32>("value");
    QTest::addColumn<Preference>("expected");
    QTest::newRow("prefers dark") << quint32(1) << Preference::Dark;
    QTest::newRow("prefers light") << quint32(2) << Preference::Light;
}

void SystemColorSchemeTest::theStartingPreferenceIsRead() {
    QFETCH(quint32, value);
    QFETCH(Preference, expected);
    portal_.colorScheme = QVariant::fromValue(value);
    SystemColorScheme scheme(portal(), nullptr);
    QSignalSpy changed(&scheme, &SystemColorScheme::changed);
    scheme.refresh();
    // The reply arrives through the event loop, which QTRY_COMPARE keeps running until the count
    // is 1 or its timeout ends.
    QTRY_COMPARE(changed.size(), 1);
    QCOMPARE(scheme.preference(), expected);
}

// The portal's stored value stays 0 and refresh() is not called, so Dark can only come from the
// signal.
void SystemColorSchemeTest::aChangeIsFollowed() {
    SystemColorScheme scheme(portal(), nullptr);
    QSignalSpy changed(&scheme, &SystemColorScheme::changed);
    portal_.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
                   QVariant::fromValue(quint32(1)));
    // Waiting here keeps the two changes apart: Dark must be seen before the next signal takes it
    // back to None.
    QTRY_COMPARE(scheme.preference(), Preference::Dark);
    portal_.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
                   QVariant::fromValue(quint32(0)));
    QTRY_COMPARE(scheme.preference(), Preference::None);
    QCOMPARE(changed.size(), 2);
}

// Each of the three signals is wrong in one thing: the key, the group or the type. The first two
// carry 1, which would show as Dark if they were accepted.
void SystemColorSchemeTest::otherSettingsAndWrongTypesChangeNothing() {
    SystemColorScheme scheme(portal(), nullptr);
    QSignalSpy changed(&scheme, &SystemColorScheme::changed);
    portal_.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("accent-color"),
                   QVariant::fromValue(quint32(1)));
    portal_.change(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme"),
                   QVariant::fromValue(quint32(1)));
    portal_.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
                   QVariant(QStringLiteral("prefer-dark")));
    // The same check for the Read path. QVariant would convert the text "1" to the number 1, so
    // only a check of the type keeps it from counting as Dark.
    portal_.colorScheme = QVariant(QStringLiteral("1"));
    scheme.refresh();
    // A last change that counts shows that the ones before it have all arrived.
    portal_.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
                   QVariant::fromValue(quint32(2)));
    // Exactly one change is allowed: had an earlier value been taken as Dark, the final Light
    // would be at least the second.
    QTRY_COMPARE(changed.size(), 1);
    QCOMPARE(scheme.preference(), Preference::Light);
}

// Covers two cases: a portal that replies with an error, and a service name that is not on the
// bus.
void SystemColorSchemeTest::noPortalChangesNothing() {
    portal_.answers = false;
    SystemColorScheme answering(portal(), nullptr);
    SystemColorScheme missing(
        {QStringLiteral("com.brelmont.campusline.NoSuchPortal"), FakePortal::kPath}, nullptr);
    QSignalSpy fromAnswering(&answering, &SystemColorScheme::changed);
    QSignalSpy fromMissing(&missing, &SystemColorScheme::changed);
    answering.refresh();
    missing.refresh();
    // There is no event to wait for when nothing should happen, so a fixed time lets the error
    // replies come in first.
    QTest::qWait(300);
    QCOMPARE(fromAnswering.size(), 0);
    QCOMPARE(fromMissing.size(), 0);
    QCOMPARE(missing.preference(), Preference::None);
}

QTEST_MAIN(SystemColorSchemeTest)
#include "test_system_color_scheme.moc"
