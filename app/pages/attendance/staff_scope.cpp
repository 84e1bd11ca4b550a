/*
 * Names a staff scope for the screen and keeps a combo box in step with the known departments.
 * fillScopeChooser() builds the wanted items, compares them with those present, refills on a
 * difference and then selects the current scope, so it can be called again on each render.
 */
#include "pages/attendance/staff_scope.h"

#include "kit/table/erp_cell_text.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

namespace erp {

QString staffScopeTitle(const QString& scope) {
    if (scope == u"all")
        return QStringLiteral("All Staff & Teachers");
    if (scope == u"faculty")
        return QStringLiteral("Teaching Faculty");
    // Isolated, so that a right-to-left name stays after "Dept: ".
    return QStringLiteral("Dept: ") + isolate(scope);
}

void fillScopeChooser(QComboBox* chooser, const QStringList& departments, const QString& current) {
    QList<std::pair<QString, QString>> items{
        {QStringLiteral("All Staff & Teachers"), QStringLiteral("all")},
        {QStringLiteral("Teaching Faculty Only"), QStringLiteral("faculty")},
    };
    for (const QString& department : departments)
        items.append({staffScopeTitle(department), department});
    const auto listed = [&items](const QString& scope) {
        return std::any_of(items.begin(), items.end(),
                           [&scope](const auto& item) { return item.second == scope; });
    };
    if (!listed(current))
        items.append({staffScopeTitle(current), current});

    // Refilling and selecting move the current index; blocked signals keep a connected slot from
    // taking that for a choice by the user.
    const QSignalBlocker quiet(chooser);
    bool same = chooser->count() == items.size();
    for (int i = 0; same && i < chooser->count(); ++i)
        same = chooser->itemText(i) == items[i].first && chooser->itemData(i) == items[i].second;
    // Refilled only when the items change, so that an open list is not closed under the user.
    if (!same) {
        chooser->clear();
        for (const auto& [text, scope] : items)
            chooser->addItem(text, scope);
    }
    // The scope is found here, as it was either listed or appended above.
    chooser->setCurrentIndex(chooser->findData(current));
}

} // namespace erp
