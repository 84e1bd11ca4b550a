#pragma once

#include <QObject>
#include <QString>

namespace erp {

class PortalSettingWatch;

// The user's light or dark preference as the desktop keeps it, watched while the program runs:
// on Linux the desktop portal's "color-scheme" setting (over D-Bus, asked without waiting), on
// Windows the "AppsUseLightTheme" value of the user's personalisation settings, read again
// when the host says the setting changed.
class SystemColorScheme : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SystemColorScheme)

public:
    enum class Preference { None, Light, Dark };

    // Where the portal is found; tests name a portal of their own.
    struct Portal {
        QString service = QStringLiteral("org.freedesktop.portal.Desktop");
        QString path = QStringLiteral("/org/freedesktop/portal/desktop");
    };

    explicit SystemColorScheme(QObject* parent = nullptr);
    SystemColorScheme(Portal portal, QObject* parent);

    Preference preference() const { return preference_; }
    // Reads the preference (again); changed() follows when it differs from the one known.
    void refresh();

    // The portal's value: 1 prefers dark, 2 prefers light, 0 and anything else no preference.
    static Preference fromPortalValue(quint32 value);
    // "AppsUseLightTheme": 0 is dark, any other value light.
    static Preference fromAppsUseLightTheme(quint32 value);

signals:
    void changed(SystemColorScheme::Preference preference);

private:
    void take(Preference preference);
    void watchPortal();

    Portal portal_;
    Preference preference_ = Preference::None;
    // Linux: the portal's setting.
    PortalSettingWatch* watch_ = nullptr;
};

} // namespace erp
