#pragma once

// Button factories in the theme's kinds. Each button's accessible name is its text, or for an
// icon-only button its tooltip.
//
//   auto* add = ErpButtons::primary(QStringLiteral("Add Student"), QStringLiteral("person_add"));
//   auto* refresh = ErpButtons::outlined(QStringLiteral("Refresh"), QStringLiteral("refresh"));
//   auto* edit = ErpButtons::icon(QStringLiteral("edit"), QStringLiteral("Edit Student"), color);
//   connect(add, &QPushButton::clicked, this, [this] { _openStudentForm(); });

#include "look/erp_theme.h"
#include <QString>

class QPushButton;
class QWidget;

namespace erp {

class ErpButtons {
public:
    ErpButtons() = delete;

    // Filled primary (#2563EB) with white semi-bold text.
    static QPushButton* primary(const QString& text, const QString& iconName = {},
                                QWidget* parent = nullptr);
    // Filled teal (#0D9488), the module pages' own actions ("Add Book", "Save Settings").
    static QPushButton* teal(const QString& text, const QString& iconName = {},
                             QWidget* parent = nullptr);
    // Filled red, for the confirmation of a destructive action.
    static QPushButton* danger(const QString& text, const QString& iconName = {},
                               QWidget* parent = nullptr);
    // Filled green, for money coming in ("Add Income").
    static QPushButton* success(const QString& text, const QString& iconName = {},
                                QWidget* parent = nullptr);
    // White with a grey outline ("Refresh").
    static QPushButton* outlined(const QString& text, const QString& iconName = {},
                                 QWidget* parent = nullptr);
    // Text only, in the primary colour ("Cancel", "Retry").
    static QPushButton* text(const QString& text, QWidget* parent = nullptr);
    // Text only, in red (the error banner's "Retry").
    static QPushButton* dangerText(const QString& text, QWidget* parent = nullptr);
    // A flat link in the given colour, with an optional leading icon ("Forgot Password?").
    static QPushButton* link(const QString& text, ErpColor color, const QString& iconName = {},
                             bool bold = false, QWidget* parent = nullptr);
    // A square icon button; the tooltip is also its accessible name.
    static QPushButton* icon(const QString& iconName, const QString& toolTip, ErpColor color,
                             QWidget* parent = nullptr);
};

} // namespace erp
