#pragma once

// Where the keyboard starts in a page just chosen: its first field or table, so that a keyboard
// user does not Tab through the sidebar and the header again.
//
//   if (QWidget* start = keyboardStart(page))
//       start->setFocus(Qt::OtherFocusReason);

class QWidget;

namespace erp {

// A text, choice or number field, or a table.
bool isFieldOrTable(const QWidget* widget);

// The first field or table in `root`'s Tab order that is shown and enabled; else its first
// control that Tab reaches; none when Tab reaches nothing in it.
QWidget* keyboardStart(const QWidget* root);

} // namespace erp
