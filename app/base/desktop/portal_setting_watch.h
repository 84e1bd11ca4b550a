#pragma once

// Linux only: one setting of the desktop portal, read and watched over D-Bus.

#include <QDBusVariant>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace erp {

class PortalSettingWatch : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PortalSettingWatch)

public:
    // `onValue` gets the setting's number each time it is read or changes; settings of other
    // kinds, errors and a missing portal give nothing.
    PortalSettingWatch(QString service, QString path, QString group, QString key,
                       std::function<void(quint32)> onValue, QObject* parent);

    // Asks for the value without waiting for the answer.
    void read();

    // Read answers the value inside one more variant than the change signal carries; some
    // portals leave that one out.
    static std::optional<quint32> numberIn(const QVariant& answer);

private slots:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    QString service_;
    QString path_;
    QString group_;
    QString key_;
    std::function<void(quint32)> onValue_;
};

} // namespace erp
