/*
 * Paints the cells of the record table, measures them, and answers clicks and tooltips on row
 * actions. Each method fetches the ErpCell of an index from the model and branches on its kind.
 * Painting, clicking and tooltips all take the places of actions from actionRects(), so what is
 * drawn is also what reacts. The hovered and focused action are state that paint() only reads.
 */
#include "theme/erp_table_delegate.h"

#include "theme/erp_badge.h"
#include "theme/erp_table_model.h"
#include "theme/erp_table_view.h"
#include "theme/erp_theme.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolTip>

namespace erp {

namespace {
constexpr int kIconButton = 34;
constexpr int kIconGlyph = 19;
// Used by both actionRects() and naturalWidth(); the two must agree or the last action would not
// fit its column.
constexpr int kActionGap = 4;
constexpr int kTextActionPadding = 10;
constexpr int kTextActionHeight = 30;
constexpr int kBadgeGap = 6;
} // namespace

// The fonts are made once and used for measuring as well as painting, so that a measured width
// matches the drawn text.
ErpTableDelegate::ErpTableDelegate(ErpTableModel* model, QObject* parent)
    : QStyledItemDelegate(parent)
    , model_(model)
    , textFont_(ErpTheme::font(13.5))
    , boldFont_(ErpTheme::font(13.5, QFont::DemiBold))
    , actionFont_(ErpTheme::font(13, QFont::DemiBold))
    , iconFont_(ErpTheme::iconFont(kIconGlyph)) {}

int ErpTableDelegate::actionWidth(const ErpCellAction& action) const {
    if (action.isIcon())
        return kIconButton;
    return QFontMetrics(actionFont_).horizontalAdvance(action.label) + 2 * kTextActionPadding;
}

// Places the actions from left to right in the coordinates of cellRect. The first starts 6 pixels
// left of the normal padding, and naturalWidth() takes off the same 6.
QList<QRect> ErpTableDelegate::actionRects(const QRect& cellRect, const ErpCell& cell) const {
    QList<QRect> rects;
    int x = cellRect.left() + kCellPadding - (cell.actions.isEmpty() ? 0 : 6);
    for (const ErpCellAction& action : cell.actions) {
        const int width = actionWidth(action);
        const int height = action.isIcon() ? kIconButton : kTextActionHeight;
        // center() rounds down for an even height, which the added 1 makes up for. In a cell 52
        // high starting at 0 the centre is 25, so a 34 pixel icon starts at 25 - 17 + 1 = 9 and
        // leaves 9 pixels above and below.
        rects.append(QRect(x, cellRect.center().y() - height / 2 + 1, width, height));
        x += width + kActionGap;
    }
    return rects;
}

// Gives the cell's rectangle, less the bottom corners that lie on the table's outer edge. It stays
// a plain rectangle while the horizontal scroll bar is visible, since the bar then forms the
// bottom edge.
QPainterPath ErpTableDelegate::lastRowShape(const QRect& rect, const QWidget* widget) const {
    QPainterPath shape;
    shape.addRect(rect);
    const auto* view = qobject_cast<const QAbstractItemView*>(widget);
    if (!view || view->horizontalScrollBar()->isVisible())
        return shape;
    const qreal radius = ErpTableHeader::kCornerRadius;
    // Cuts away the part of a corner square that lies outside the circle. With a radius of 12 and
    // a bottom() of 99 the square starts at 88 and the circle at 76, so both end at 100; the 1 is
    // added because QRect::bottom() is the last row of pixels inside.
    auto cutCorner = [&](qreal x, qreal arcX) {
        QPainterPath corner;
        corner.addRect(QRectF(x, rect.bottom() + 1 - radius, radius, radius));
        QPainterPath arc;
        arc.addEllipse(QRectF(arcX, rect.bottom() + 1 - 2 * radius, 2 * radius, 2 * radius));
        shape = shape.subtracted(corner.subtracted(arc));
    };
    // Only cells that reach the viewport's left or right edge are rounded; those between keep
    // square corners. A single column wide enough gets both cuts.
    if (rect.left() <= 0)
        cutCorner(rect.left(), rect.left());
    if (rect.right() + 1 >= view->viewport()->width())
        cutCorner(rect.right() + 1 - radius, rect.right() + 1 - 2 * radius);
    return shape;
}

// Gaps count only between items: badges 40 and 50 wide need 40 + 6 + 50 = 96, plus the padding on
// both sides.
int ErpTableDelegate::naturalWidth(const ErpCell& cell) const {
    int width = 0;
    switch (cell.kind) {
    case ErpCell::Kind::Text:
        width = QFontMetrics(textFont_).horizontalAdvance(cell.text);
        break;
    case ErpCell::Kind::Bold:
        width = QFontMetrics(boldFont_).horizontalAdvance(cell.text);
        break;
    case ErpCell::Kind::Badges:
        for (const ErpCellBadge& badge : cell.badges)
            width += (width > 0 ? kBadgeGap : 0) + ErpBadge::sizeFor(badge.text).width();
        break;
    case ErpCell::Kind::Actions:
        for (const ErpCellAction& action : cell.actions)
            width += (width > 0 ? kActionGap : 0) + actionWidth(action);
        // Makes up for the left shift in actionRects(): two icon actions need 34 + 4 + 34 - 6 = 66
        // plus padding, which leaves the full padding to the right of the second.
        width -= 6;
        break;
    }
    return width + 2 * kCellPadding;
}

void ErpTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const ErpCell cell = model_->cell(index);
    const QRect rect = option.rect;
    painter->save();
    const QColor background = index.row() % 2 ? ErpTheme::tableStripe() : ErpTheme::surface();
    if (index.row() + 1 == model_->rowCount()) {
        // The last row follows the rounded bottom corners of the card around the table.
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(lastRowShape(rect, option.widget), background);
        painter->setRenderHint(QPainter::Antialiasing, false);
    } else {
        painter->fillRect(rect, background);
        painter->setPen(ErpTheme::divider());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    }
    const QRect content = rect.adjusted(kCellPadding, 0, -kCellPadding, 0);
    const bool focused = option.state.testFlag(QStyle::State_HasFocus);
    painter->setRenderHint(QPainter::Antialiasing);

    switch (cell.kind) {
    case ErpCell::Kind::Text:
    case ErpCell::Kind::Bold: {
        const bool bold = cell.kind == ErpCell::Kind::Bold;
        painter->setFont(bold ? boldFont_ : textFont_);
        painter->setPen(bold ? ErpTheme::headingText() : ErpTheme::bodyText());
        const QString shown =
            painter->fontMetrics().elidedText(cell.text, Qt::ElideRight, content.width());
        painter->drawText(content, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        break;
    }
    case ErpCell::Kind::Badges: {
        int x = content.left();
        // Badges are not shortened, so those that do not fit are clipped at the content's edge,
        // and the loop stops once the next would start beyond it.
        painter->setClipRect(content);
        for (const ErpCellBadge& badge : cell.badges) {
            const QSize size = ErpBadge::sizeFor(badge.text);
            ErpBadge::paint(*painter, QPoint(x, content.center().y() - size.height() / 2 + 1),
                            badge.tone, badge.text);
            x += size.width() + kBadgeGap;
            if (x > content.right())
                break;
        }
        // The focus frame further down is drawn from the whole cell's rectangle, so the clip to
        // the content has to end here.
        painter->setClipping(false);
        break;
    }
    case ErpCell::Kind::Actions: {
        const QList<QRect> rects = actionRects(rect, cell);
        for (int i = 0; i < rects.size(); ++i) {
            const ErpCellAction& action = cell.actions[i];
            const QRectF box = QRectF(rects[i]).adjusted(0.5, 0.5, -0.5, -0.5);
            if (hoveredIndex_ == index && hoveredAction_ == i) {
                QColor hover = action.color;
                // An alpha of 26 out of 255 tints the background with about a tenth of the
                // action's colour.
                hover.setAlpha(26);
                painter->setPen(Qt::NoPen);
                painter->setBrush(hover);
                painter->drawRoundedRect(box, 8, 8);
            }
            // In an action cell the frame marks the one action that has the focus; other kinds of
            // cell get a frame around the whole cell below.
            if (focused && focusedAction_ == i) {
                painter->setPen(QPen(ErpTheme::focusBorder(), 2));
                painter->setBrush(Qt::NoBrush);
                painter->drawRoundedRect(box.adjusted(1, 1, -1, -1), 8, 8);
            }
            painter->setPen(action.color);
            if (action.isIcon()) {
                painter->setFont(iconFont_);
                painter->drawText(rects[i], Qt::AlignCenter, action.iconName);
            } else {
                painter->setFont(actionFont_);
                painter->drawText(rects[i], Qt::AlignCenter | Qt::TextSingleLine, action.label);
            }
        }
        break;
    }
    }
    if (focused && cell.kind != ErpCell::Kind::Actions) {
        painter->setPen(QPen(ErpTheme::focusBorder(), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(rect).adjusted(3, 5, -3, -5), 6, 6);
    }
    // The view uses one painter for many cells, so fonts, pens and render hints must not carry
    // over to the next.
    painter->restore();
}

QSize ErpTableDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    return {naturalWidth(model_->cell(index)), kRowHeight};
}

// Only stores the position; the caller has to request the repaint that makes it visible.
void ErpTableDelegate::setHover(const QModelIndex& index, int action) {
    hoveredIndex_ = index;
    hoveredAction_ = action;
}

// Queues the action to run after the current event has been handled, because it may replace the
// rows or open a dialog while the view is still busy with the click. The function is copied, as
// the cell it came from is a temporary. Qt drops the call if context is destroyed first.
void ErpTableDelegate::run(const ErpCellAction& action, QObject* context) {
    if (!action.run)
        return;
    QMetaObject::invokeMethod(
        context, [run = action.run] { run(); }, Qt::QueuedConnection);
}

// Reacts to the release of the left button over an action. Returning true marks the event as
// handled; a release between actions or in another kind of cell returns false and is left to the
// view.
bool ErpTableDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const ErpCell cell = model_->cell(index);
    if (cell.kind != ErpCell::Kind::Actions)
        return false;
    const QList<QRect> rects = actionRects(option.rect, cell);
    for (int i = 0; i < rects.size(); ++i) {
        if (rects[i].contains(mouse->position().toPoint())) {
            run(cell.actions[i], this);
            return true;
        }
    }
    return false;
}

bool ErpTableDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip)
        return false;
    const ErpCell cell = model_->cell(index);
    // An icon action shows its label here because the cell itself does not spell it out; a text
    // action gets no tip. Other cells get one only when they need more width than their column
    // has.
    QString tip;
    if (cell.kind == ErpCell::Kind::Actions) {
        const QList<QRect> rects = actionRects(option.rect, cell);
        for (int i = 0; i < rects.size(); ++i) {
            if (rects[i].contains(event->pos()) && cell.actions[i].isIcon())
                tip = cell.actions[i].label;
        }
    } else if (naturalWidth(cell) > option.rect.width()) {
        // An elided text shows in full on hover.
        tip = cell.displayText();
    }
    // With nothing to show, a tip left over from another cell is hidden, and the event still
    // counts as handled.
    if (tip.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(event->globalPos(), ErpTheme::plainToolTip(tip), view->viewport(),
                       option.rect);
    return true;
}

} // namespace erp
