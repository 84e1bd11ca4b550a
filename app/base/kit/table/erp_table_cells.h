#pragma once

// Declarative table cells. A column turns one row into one cell when the cell is painted, so a
// table of 10,000 rows holds the rows, not 10,000 × columns texts or widgets.
//
//   const QList<ErpColumn> columns = {
//       ErpColumn::bold(QStringLiteral("Admission #"), "admission_number"),
//       ErpColumn::money(QStringLiteral("Amount"), "amount_paid"),
//       {QStringLiteral("Status"), [](const JsonValue& row) { return statusCell(row); }},
//   };
//   ErpCell active = ErpCell::badge(ErpTone::Success, QStringLiteral("Active"));
//   ErpCell student = ErpCell::twoLine(name, admissionNumber);
//   ErpCell net = ErpCell::plain(moneyText(amount));
//   net.color = amount < 0 ? ErpTheme::danger() : ErpTheme::toneText(ErpTone::Success);
//   ErpCell actions = ErpCell::actionList({ErpCellAction::icon(
//       QStringLiteral("edit"), QStringLiteral("Edit Student"), [this, row] { edit(row); })});
//
// Texts are always drawn as plain text.

#include "look/erp_theme.h"
#include "models/json_value.h"

#include "look/erp_theme.h"
#include <QList>
#include <QString>

#include <functional>
#include <string_view>

namespace erp {

struct ErpCellAction {
    // Material icon name for an icon button; empty for a text button.
    QString iconName;
    // The tooltip of an icon button or the text of a text button; also its accessible name.
    QString label;
    ErpColor color;
    std::function<void()> run;

    static ErpCellAction icon(const QString& iconName, const QString& toolTip,
                              std::function<void()> run, ErpColor color = ErpTheme::mutedText());
    static ErpCellAction text(const QString& label, std::function<void()> run,
                              ErpColor color = ErpTheme::primary());
    bool isIcon() const { return !iconName.isEmpty(); }
};

struct ErpCellBadge {
    ErpTone tone;
    QString text;
};

struct ErpCell {
    enum class Kind { Text, Bold, Badges, Actions };

    Kind kind = Kind::Text;
    QString text;
    // A muted line under the text of a text cell; empty for one line.
    QString secondLine;
    // The text's colour (a signed amount); invalid for the kind's own colour.
    ErpColor color;
    QList<ErpCellBadge> badges;
    QList<ErpCellAction> actions;

    static ErpCell plain(const QString& text);
    static ErpCell bold(const QString& text);
    // The text over a muted second line ("Asha Rao" over "ADM-2026-00001").
    static ErpCell twoLine(const QString& text, const QString& secondLine);
    static ErpCell badge(ErpTone tone, const QString& text);
    static ErpCell badgeList(QList<ErpCellBadge> badges);
    static ErpCell actionList(QList<ErpCellAction> actions);

    // What the cell says to a screen reader and to tests; a two-line cell gives both lines.
    QString displayText() const;
};

struct ErpColumn {
    QString heading;
    std::function<ErpCell(const JsonValue& row)> cell;

    // Columns of one key of the row, by the shared cell conventions.
    // The value as text, "-" when missing or null.
    static ErpColumn text(const QString& heading, std::string_view key);
    // The same in bold (a row's first cell).
    static ErpColumn bold(const QString& heading, std::string_view key);
    // The date part of the value (before "T"), "-" when missing.
    static ErpColumn date(const QString& heading, std::string_view key);
    // "₹ " + the amount, grouped the Indian way.
    static ErpColumn money(const QString& heading, std::string_view key);
    // The value as text in a badge of `tone`.
    static ErpColumn badge(const QString& heading, std::string_view key, ErpTone tone);
};

} // namespace erp
