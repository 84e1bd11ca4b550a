/*
 * Finds the widget where typing should begin in a page and focuses it without a lasting scroll.
 * keyboardStart walks the Tab order and uses isFieldOrTable to prefer fields and item views over
 * other controls. focusInPlace is a separate step that works for any widget.
 */
#include "kit/page/erp_keyboard_start.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>

namespace erp {

// Subclasses count too, so a date edit passes as a spin box and a list or tree as an item view.
bool isFieldOrTable(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget);
}

QWidget* keyboardStart(const QWidget* root) {
    QWidget* firstControl = nullptr;
    // The focus chain is the Tab order of the whole window; it comes back round to `root`.
    for (QWidget* widget = root->nextInFocusChain(); widget && widget != root;
         widget = widget->nextInFocusChain()) {
        // The chain also passes widgets outside the root, hence the ancestor test. isVisible is
        // false while a parent is hidden, so the page must be shown before this is called.
        if (!root->isAncestorOf(widget) || !widget->isVisible() || !widget->isEnabled() ||
            !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        if (isFieldOrTable(widget))
            return widget;
        // Kept as a fallback while the search goes on, so a field after a button still wins.
        if (!firstControl)
            firstControl = widget;
    }
    return firstControl;
}

void focusInPlace(QWidget* widget) {
    struct Position {
        QScrollArea* area;
        int x;
        int y;
    };
    // Positions are read before the focus moves, for every enclosing scroll area since they can be
    // nested, and put back afterwards.
    QList<Position> positions;
    for (QWidget* ancestor = widget->parentWidget(); ancestor;
         ancestor = ancestor->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(ancestor))
            positions.append(
                {area, area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()});
    }
    widget->setFocus(Qt::OtherFocusReason);
    for (const Position& position : positions) {
        position.area->horizontalScrollBar()->setValue(position.x);
        position.area->verticalScrollBar()->setValue(position.y);
    }
}

} // namespace erp
