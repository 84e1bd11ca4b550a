/*
 * Delivers one unsigned number from the desktop portal to a callback by two routes: read() asks
 * for it over the session bus, and the signal connected in the constructor reports later changes.
 * Both pass what arrives through numberIn(), which strips the variant layers, and onValue_ runs
 * only when a quint32 is left. Without a session bus neither route does anything.
 */
#include "desktop/portal_setting_watch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace erp {

namespace {

constexpr const char* kSettingsInterface = "org.freedesktop.portal.Settings";

} // namespace

PortalSettingWatch::PortalSettingWatch(QString service, QString path, QString group, QString key,
                                       std::function<void(quint32)> onValue, QObject* parent)
    : QObject(parent)
    , service_(std::move(service))
    , path_(std::move(path))
    , group_(std::move(group))
    , key_(std::move(key))
    , onValue_(std::move(onValue)) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // QtDBus looks the slot up by this string at run time, so a change to the name or parameter
    // types of onSettingChanged() must be repeated here.
    if (bus.isConnected())
        bus.connect(service_, path_, QString::fromLatin1(kSettingsInterface),
                    QStringLiteral("SettingChanged"), this,
                    SLOT(onSettingChanged(QString, QString, QDBusVariant)));
}

std::optional<quint32> PortalSettingWatch::numberIn(const QVariant& answer) {
    QVariant value = answer;
    // A Read answer with 1 inside two variants takes two turns to reach 1; a signal's value,
    // opened once by the caller, may take none. Nesting deeper than four fails the type check
    // below.
    for (int depth = 0; depth < 4 && value.metaType() == QMetaType::fromType<QDBusVariant>();
         ++depth)
        value = value.value<QDBusVariant>().variant();
    // toUInt() would also convert text or a signed number, so the exact type is checked first.
    if (value.metaType() != QMetaType::fromType<quint32>())
        return std::nullopt;
    return value.toUInt();
}

void PortalSettingWatch::read() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        service_, path_, QString::fromLatin1(kSettingsInterface), QStringLiteral("Read"));
    call << group_ << key_;
    // A desktop without a portal answers with an error at once; one that starts its portal on
    // demand may take a moment, which the program does not wait for.
    auto* pending = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* finished) {
                // The watcher is still emitting finished here, so it may only be deleted later.
                finished->deleteLater();
                const QDBusPendingReply<QDBusVariant> reply = *finished;
                if (reply.isError())
                    return;
                if (const std::optional<quint32> number = numberIn(reply.argumentAt(0)))
                    onValue_(*number);
            });
}

void PortalSettingWatch::onSettingChanged(const QString& group, const QString& key,
                                          const QDBusVariant& value) {
    // The connection filters by neither group nor key, so other settings of the portal arrive here
    // too.
    if (group != group_ || key != key_)
        return;
    if (const std::optional<quint32> number = numberIn(value.variant()))
        onValue_(*number);
}

} // namespace erp
