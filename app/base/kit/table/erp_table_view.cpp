/*
 * Draws the heading row and turns keys and mouse events into runs of the actions in a cell. Both
 * ways end in ErpTableDelegate::run(), which delays the action until the event loop. The view
 * decides which action is focused or hovered, stores that in the delegate, and repaints the cells
 * touched. Cells are fetched from the model at each event, so an action index is checked against
 * the cell's present content. Moving the current cell resets the focused action, which fixes the
 * order of steps in a mouse press.
 */
#include "kit/table/erp_table_view.h"

#include "kit/table/erp_table_delegate.h"
#include "kit/table/erp_table_model.h"
#include "look/erp_theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

namespace erp {

ErpTableHeader::ErpTableHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent) {
    setFixedHeight(kHeight);
    setHighlightSections(false);
    setSectionsClickable(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Without this the background would fill the corners that paintEvent() leaves free.
    viewport()->setAutoFillBackground(false);
}

QFont ErpTableHeader::headingFont() {
    QFont font = ErpTheme::font(11.5, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return font;
}

// Three passes in a fixed order: the background, then the base class, which calls paintSection()
// for the headings, then the bottom line over both.
void ErpTableHeader::paintEvent(QPaintEvent* event) {
    // Rounded at the top, so that the heading row follows the corners of the card around it.
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = viewport()->rect();
    QPainterPath shape;
    // The rounded and the plain rectangle overlap. The default odd-even rule would leave that
    // overlap unfilled; the winding rule fills it. The plain one starts 13 px down and squares off
    // the lower corners.
    shape.setFillRule(Qt::WindingFill);
    shape.addRoundedRect(area, kCornerRadius, kCornerRadius);
    shape.addRect(area.adjusted(0, kCornerRadius, 0, 0));
    painter.fillPath(shape, ErpTheme::pageBackground());
    // Must close before the base class opens its own painter: a widget takes one active painter at
    // a time.
    painter.end();
    QHeaderView::paintEvent(event);
    QPainter line(viewport());
    line.setPen(ErpTheme::border());
    line.drawLine(0, height() - 1, viewport()->width(), height() - 1);
}

// Uses the delegate's cell padding, so that a heading starts in line with the text below it.
void ErpTableHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    painter->save();
    painter->setFont(headingFont());
    painter->setPen(ErpTheme::mutedText());
    const QString text = headingText(model()->headerData(logicalIndex, Qt::Horizontal).toString());
    painter->drawText(
        rect.adjusted(ErpTableDelegate::kCellPadding, 0, -ErpTableDelegate::kCellPadding, 0),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

ErpTableView::ErpTableView(ErpTableModel* model, ErpTableDelegate* delegate, QWidget* parent)
    : QTableView(parent)
    , model_(model)
    , delegate_(delegate) {
    setObjectName(QStringLiteral("erpTableView"));
    setHorizontalHeader(new ErpTableHeader(this));
    setModel(model);
    setItemDelegate(delegate);
    verticalHeader()->hide();
    // Though hidden, this header still sets the row heights: all rows are fixed at kRowHeight.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(ErpTableDelegate::kRowHeight);
    verticalHeader()->setMinimumSectionSize(ErpTableDelegate::kRowHeight);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWordWrap(false);
    // Tab leaves the table instead of walking through its cells.
    setTabKeyNavigation(false);
    // Hover needs move events while no button is held.
    setMouseTracking(true);
    setCornerButtonEnabled(false);
    setAutoScroll(false);
    // The delegate leaves the lower corners of the card unpainted; a filled viewport would cover
    // them.
    viewport()->setAutoFillBackground(false);
}

int ErpTableView::actionCount(const QModelIndex& index) const {
    const ErpCell cell = model_->cell(index);
    return cell.kind == ErpCell::Kind::Actions ? static_cast<int>(cell.actions.size()) : 0;
}

// Checks the stored number against the cell as it is now, since new rows may have given it fewer
// actions.
bool ErpTableView::runFocusedAction() {
    const QModelIndex index = currentIndex();
    const ErpCell cell = model_->cell(index);
    const int action = delegate_->focusedAction();
    if (cell.kind != ErpCell::Kind::Actions || action < 0 || action >= cell.actions.size())
        return false;
    ErpTableDelegate::run(cell.actions[action], this);
    return true;
}

// Keys with a modifier, and keys in cells without actions, go straight to the base class.
void ErpTableView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex index = currentIndex();
    const int actions = index.isValid() ? actionCount(index) : 0;
    if (actions > 0 && event->modifiers() == Qt::NoModifier) {
        const int focused = delegate_->focusedAction();
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // Holding the key down runs the action once. The repeats are still accepted, so they
            // go no further.
            if (!event->isAutoRepeat())
                runFocusedAction();
            event->accept();
            return;
        case Qt::Key_Right:
            if (focused + 1 < actions) {
                delegate_->setFocusedAction(focused + 1);
                viewport()->update(visualRect(index));
                event->accept();
                return;
            }
            // At the last action, Right falls through to the base class, which moves to the next
            // cell; Left does the same at the first.
            break;
        case Qt::Key_Left:
            if (focused > 0) {
                delegate_->setFocusedAction(focused - 1);
                viewport()->update(visualRect(index));
                event->accept();
                return;
            }
            break;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}

void ErpTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Entering an action cell from its right starts at its last action.
    const bool fromRight = previous.isValid() && current.isValid() &&
                           previous.row() == current.row() && previous.column() > current.column();
    // Coming by Left into a cell with three actions focuses number 2, its last, so that Left goes
    // on through them in order. Any other way in starts at 0, and so does a cell without actions.
    delegate_->setFocusedAction(fromRight ? qMax(0, actionCount(current) - 1) : 0);
    QTableView::currentChanged(current, previous);
    // During a press the cell stays where it is: scrolling it would move the button from under the
    // mouse before the release.
    if (current.isValid() && !pressing_) {
        scrollTo(current);
        emit currentCellChanged(visualRect(current));
    }
}

ErpTableView::ActionAt ErpTableView::actionAt(const QPoint& position) const {
    const QModelIndex index = indexAt(position);
    const ErpCell cell = model_->cell(index);
    if (!index.isValid() || cell.kind != ErpCell::Kind::Actions)
        return {};
    const QList<QRect> rects = delegate_->actionRects(visualRect(index), cell);
    for (int i = 0; i < rects.size(); ++i) {
        if (rects[i].contains(position))
            return {index, i};
    }
    return {};
}

// Stores an invalid index when the point is on no action. The old index is read before setHover()
// replaces it, because both cells need repainting: one to lose its tint, the other to gain it.
void ErpTableView::updateHover(const QPoint& position) {
    const QModelIndex index = indexAt(position);
    const int action = actionAt(position).action;
    const QModelIndex before = delegate_->hoveredIndex();
    if (before == index && delegate_->hoveredAction() == action)
        return;
    delegate_->setHover(action >= 0 ? index : QModelIndex(), action);
    if (before.isValid())
        viewport()->update(visualRect(before));
    if (index.isValid())
        viewport()->update(visualRect(index));
    if (action >= 0)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
}

void ErpTableView::mousePressEvent(QMouseEvent* event) {
    const bool left = event->button() == Qt::LeftButton;
    // Any other button clears a press still pending.
    pressed_ = left ? actionAt(event->position().toPoint()) : ActionAt{};
    // The base class makes the cell current, which calls currentChanged() while the flag is set.
    pressing_ = true;
    QTableView::mousePressEvent(event);
    pressing_ = false;
    // Keys go on from the action pressed.
    if (pressed_.action >= 0 && currentIndex() == pressed_.index) {
        // Comes after the base class, because currentChanged() has just reset the focused action.
        delegate_->setFocusedAction(pressed_.action);
        viewport()->update(visualRect(pressed_.index));
    }
}

void ErpTableView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const ActionAt released = actionAt(event->position().toPoint());
        // Clears the press while reading it, so one press runs at most one action. Its index is
        // persistent: a model reset in between makes it invalid, and the release no longer
        // matches.
        const ActionAt press = std::exchange(pressed_, ActionAt{});
        // The test for an action comes first because two empty ActionAt values are equal.
        if (released.action >= 0 && released == press) {
            const ErpCell cell = model_->cell(released.index);
            ErpTableDelegate::run(cell.actions[released.action], this);
        }
    }
    QTableView::mouseReleaseEvent(event);
}

void ErpTableView::mouseMoveEvent(QMouseEvent* event) {
    updateHover(event->position().toPoint());
    QTableView::mouseMoveEvent(event);
}

void ErpTableView::leaveEvent(QEvent* event) {
    // This point lies outside every cell, so the hover and the pointing hand are cleared.
    updateHover(QPoint(-1, -1));
    QTableView::leaveEvent(event);
}

void ErpTableView::wheelEvent(QWheelEvent* event) {
    // Shift turns the wheel sideways.
    const QPoint delta = event->angleDelta();
    if (event->modifiers().testFlag(Qt::ShiftModifier) && qAbs(delta.y()) > qAbs(delta.x())) {
        // One wheel step up gives an angle delta of 120 and moves the view 120 px to the left, as
        // scrolling is per pixel. A delta that is already mostly sideways goes to the base class.
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.y());
        event->accept();
        return;
    }
    QTableView::wheelEvent(event);
}

} // namespace erp
