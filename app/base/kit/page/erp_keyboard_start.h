#pragma once

// Where the keyboard starts in a page just chosen: its first field or table, so that a keyboard
// user does not Tab through the sidebar and the header again.
//
//   if (QWidget* start = keyboardStart(page))
//       focusInPlace(start);

class QWidget;

namespace erp {

// A text, choice or number field, or a table.
bool isFieldOrTable(const QWidget* widget);

// The first field or table in `root`'s Tab order that is shown and enabled; else its first
// control that Tab reaches; none when Tab reaches nothing in it.
QWidget* keyboardStart(const QWidget* root);

// Gives `widget` the focus without moving the scroll areas around it, so that a page just opened
// stays at its top with its header in view.
void focusInPlace(QWidget* widget);

} // namespace erp
