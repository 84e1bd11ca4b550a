/*
 * Builds table cells and their actions, and gives each cell's content as one string. The factories
 * fill only the fields their kind uses and leave the rest at their defaults. ErpDataTable uses
 * displayText to skip repeated values when measuring columns, so cells of a column with equal text
 * count as equally wide.
 */
#include "kit/table/erp_table_cells.h"

#include <QStringList>

namespace erp {

ErpCellAction ErpCellAction::icon(const QString& iconName, const QString& toolTip,
                                  std::function<void()> run, ErpColor color) {
    return {iconName, toolTip, color, std::move(run)};
}

ErpCellAction ErpCellAction::text(const QString& label, std::function<void()> run, ErpColor color) {
    // The empty icon name is what makes isIcon() false and marks a text button.
    return {QString(), label, color, std::move(run)};
}

ErpCell ErpCell::plain(const QString& text) {
    ErpCell cell;
    cell.text = text;
    return cell;
}

ErpCell ErpCell::bold(const QString& text) {
    ErpCell cell;
    cell.kind = Kind::Bold;
    cell.text = text;
    return cell;
}

ErpCell ErpCell::twoLine(const QString& text, const QString& secondLine) {
    // The kind stays Text; a filled second line alone makes the cell two-line.
    ErpCell cell;
    cell.text = text;
    cell.secondLine = secondLine;
    return cell;
}

ErpCell ErpCell::badge(ErpTone tone, const QString& text) {
    // A single badge is a list of one, so both forms share the Badges kind.
    return badgeList({{tone, text}});
}

ErpCell ErpCell::badgeList(QList<ErpCellBadge> badges) {
    ErpCell cell;
    cell.kind = Kind::Badges;
    cell.badges = std::move(badges);
    return cell;
}

ErpCell ErpCell::actionList(QList<ErpCellAction> actions) {
    ErpCell cell;
    cell.kind = Kind::Actions;
    cell.actions = std::move(actions);
    return cell;
}

QString ErpCell::displayText() const {
    QStringList parts;
    switch (kind) {
    case Kind::Text:
    case Kind::Bold:
        return secondLine.isEmpty() ? text : text + u'\n' + secondLine;
    case Kind::Badges:
        for (const ErpCellBadge& badge : badges)
            parts.append(badge.text);
        break;
    case Kind::Actions:
        for (const ErpCellAction& action : actions)
            parts.append(action.label);
        break;
    }
    // Only badges and actions get here; an empty list gives an empty string.
    return parts.join(QStringLiteral(", "));
}

} // namespace erp
