#pragma once

// The outlined buttons of the attendance pages, in one colour each ("CSV", "Send Absence
// SMS / WhatsApp", "Mark All Present"); the filled teal ones are ErpButtons::teal.
//
//   auto* csv = AttendanceButtons::outlined(QStringLiteral("CSV"), ErpTheme::successIcon(),
//                                           QStringLiteral("download"));

#include "look/erp_theme.h"
#include <QString>

class QPushButton;
class QWidget;

namespace erp {

class AttendanceButtons {
public:
    AttendanceButtons() = delete;

    // White with outline, icon and text in the colour.
    static QPushButton* outlined(const QString& text, ErpColor color, const QString& iconName = {},
                                 QWidget* parent = nullptr);
    // A smaller outlined button for a row of bulk actions.
    static QPushButton* mini(const QString& text, ErpColor color, const QString& iconName,
                             QWidget* parent = nullptr);
};

} // namespace erp
