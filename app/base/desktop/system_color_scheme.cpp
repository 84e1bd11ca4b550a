/*
 * Turns a registry value on Windows, or a portal number elsewhere, into one Preference. Both
 * sources end in take(), which stores it and emits changed() only on a difference. Construction
 * sets up the portal watch but reads nothing, so the preference stays None until refresh() or a
 * change signal brings a value.
 */
#include "desktop/system_color_scheme.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <QSettings>
#else
#include "desktop/portal_setting_watch.h"
#endif

namespace erp {

SystemColorScheme::SystemColorScheme(QObject* parent)
    : SystemColorScheme(Portal(), parent) {}

SystemColorScheme::SystemColorScheme(Portal portal, QObject* parent)
    : QObject(parent)
    , portal_(std::move(portal)) {
    watchPortal();
}
SystemColorScheme::Preference SystemColorScheme::fromPortalValue(quint32 value) {
    switch (value) {
    case 1:
        return Preference::Dark;
    case 2:
        return Preference::Light;
    default:
        return Preference::None;
    }
}

SystemColorScheme::Preference SystemColorScheme::fromAppsUseLightTheme(quint32 value) {
    return value == 0 ? Preference::Dark : Preference::Light;
}

void SystemColorScheme::take(Preference preference) {
    if (preference == preference_)
        return;
    // Stored before the signal, so that a listener calling preference() gets the new value.
    preference_ = preference;
    emit changed(preference);
}

#ifdef Q_OS_WIN

void SystemColorScheme::watchPortal() {}

void SystemColorScheme::refresh() {
    const QSettings personalize(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\"
                       "Personalize"),
        QSettings::NativeFormat);
    bool ok = false;
    const QVariant value = personalize.value(QStringLiteral("AppsUseLightTheme"));
    // A failed conversion gives 0, which would read as dark; `ok` tells it from a stored 0.
    const quint32 number = value.toUInt(&ok);
    // A missing or unreadable value keeps the look the program has.
    if (value.isValid() && ok)
        take(fromAppsUseLightTheme(number));
}

#else

void SystemColorScheme::watchPortal() {
    // The watch is a child of this object, so the captured `this` is not used after it. Values
    // arrive here later, after refresh() has returned.
    watch_ = new PortalSettingWatch(
        portal_.service, portal_.path, QStringLiteral("org.freedesktop.appearance"),
        QStringLiteral("color-scheme"), [this](quint32 value) { take(fromPortalValue(value)); },
        this);
}

void SystemColorScheme::refresh() {
    watch_->read();
}

#endif

} // namespace erp
