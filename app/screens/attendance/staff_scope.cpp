/*
 * Names the staff scopes and fills the combo box that chooses one. A scope is "all", "faculty" or
 * else a department name, and each entry carries it as item data beside the visible text.
 */
#include "screens/attendance/staff_scope.h"

#include "theme/erp_cell_text.h"

#include <QComboBox>
#include <QSignalBlocker>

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
    const QSignalBlocker quiet(chooser);
    chooser->clear();
    chooser->addItem(QStringLiteral("All Staff & Teachers"), QStringLiteral("all"));
    chooser->addItem(QStringLiteral("Teaching Faculty Only"), QStringLiteral("faculty"));
    for (const QString& department : departments)
        chooser->addItem(staffScopeTitle(department), department);
    // A current scope missing from the list is appended as a department, so the chooser still
    // shows the selection in force.
    int shown = chooser->findData(current);
    if (shown < 0) {
        chooser->addItem(staffScopeTitle(current), current);
        shown = chooser->count() - 1;
    }
    chooser->setCurrentIndex(shown);
}

} // namespace erp
