#pragma once

// The scope of a staff register: "all" (all staff and teachers), "faculty" (the teaching
// faculty) or a department's name.
//
//   staffScopeTitle(QStringLiteral("faculty"));        // "Teaching Faculty"
//   fillScopeChooser(chooser, departments, scope);     // the chooser shows `scope`

#include <QString>
#include <QStringList>

class QComboBox;

namespace erp {

// "All Staff & Teachers", "Teaching Faculty", or "Dept: " and the name (isolated).
QString staffScopeTitle(const QString& scope);

// Fills the chooser with "All Staff & Teachers", "Teaching Faculty Only" and "Dept: " + name
// for each department (values: "all", "faculty", the name), and shows `current`. A current
// scope that is none of these (a department no longer listed) gets an item of its own at the
// end, so that the chooser never shows a scope other than the one loaded.
void fillScopeChooser(QComboBox* chooser, const QStringList& departments, const QString& current);

} // namespace erp
