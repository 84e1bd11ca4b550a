/*
 * Draws each table cell from an ErpCell that is asked of the model anew for every paint, size or
 * tooltip request, so no cell content is kept here. Measuring and painting share their helpers:
 * shownLines() and shownBadges() decide what fits for both paint() and shownText(), and
 * actionRects() places the buttons for painting and tooltips alike. The state that changes is the
 * hovered action and the focused action, set from outside. The setters only store it, so whoever
 * calls them must also repaint the cells concerned.
 */
#include "kit/table/erp_table_delegate.h"

#include "kit/table/erp_table_model.h"
#include "kit/table/erp_table_view.h"
#include "kit/widgets/erp_badge.h"
#include "look/erp_theme.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QScrollBar>
#include <QToolTip>

namespace erp {

namespace {
// These sizes feed both the width sum in naturalWidth() and the rectangles in actionRects(). A
// change has to reach both, or buttons no longer fit the column measured for them.
constexpr int kIconButton = 34;
constexpr int kIconGlyph = 19;
constexpr int kActionGap = 4;
constexpr int kTextActionPadding = 10;
constexpr int kTextActionHeight = 30;
constexpr int kBadgeGap = 6;
} // namespace

// The width caches are built from the fonts, so the font members must stay declared before them:
// members are initialised in declaration order, whatever the order of this list.
ErpTableDelegate::ErpTableDelegate(ErpTableModel* model, QObject* parent)
    : QStyledItemDelegate(parent)
    , model_(model)
    , textFont_(ErpTheme::font(13.5))
    , boldFont_(ErpTheme::font(13.5, QFont::DemiBold))
    , secondFont_(ErpTheme::font(12))
    , actionFont_(ErpTheme::font(13, QFont::DemiBold))
    , iconFont_(ErpTheme::iconFont(kIconGlyph))
    , textWidths_(textFont_)
    , boldWidths_(boldFont_)
    , secondWidths_(secondFont_) {}

// An icon takes a fixed square; a text action takes its label plus padding on both sides, so a
// label 50 px wide gives a button of 70.
int ErpTableDelegate::actionWidth(const ErpCellAction& action) const {
    if (action.isIcon())
        return kIconButton;
    return QFontMetrics(actionFont_).horizontalAdvance(action.label) + 2 * kTextActionPadding;
}

// Lays the actions out from left to right in the coordinates of cellRect, one rectangle per action
// in the same order, so that an index into the result is also an index into cell.actions. The
// width of the cell is not checked: buttons can run past a column that is too narrow.
QList<QRect> ErpTableDelegate::actionRects(const QRect& cellRect, const ErpCell& cell) const {
    QList<QRect> rects;
    // Buttons start 6 px inside the usual padding, at 10 instead of 16; naturalWidth() takes the
    // same 6 off.
    int x = cellRect.left() + kCellPadding - (cell.actions.isEmpty() ? 0 : 6);
    for (const ErpCellAction& action : cell.actions) {
        const int width = actionWidth(action);
        const int height = action.isIcon() ? kIconButton : kTextActionHeight;
        // QRect::center() rounds down, hence the + 1. In a row 52 high starting at 0 the centre is
        // 25, so an icon covers 9 to 42 and leaves 9 px above and below.
        rects.append(QRect(x, cellRect.center().y() - height / 2 + 1, width, height));
        x += width + kActionGap;
    }
    return rects;
}

// Cuts from the cell's rectangle the sliver between a corner square and the circle inscribed
// there. Call it only after reachesCorner() has returned true: the static_cast relies on the
// widget check made there.
QPainterPath ErpTableDelegate::cellShape(const QRect& rect, const QWidget* widget) const {
    // A cell that reachesCorner() leaves the rounded corners of the card around the view free.
    QPainterPath shape;
    shape.addRect(rect);
    const auto* view = static_cast<const QAbstractItemView*>(widget);
    const qreal radius = ErpTableHeader::kCornerRadius;
    const int bottom = view->viewport()->height();
    // x is the left side of the corner square, arcX that of the full circle. They agree at the
    // left corner; at the right one the circle starts a radius further left, at right - 26 against
    // right - 13.
    auto cutCorner = [&](qreal x, qreal arcX) {
        QPainterPath corner;
        corner.addRect(QRectF(x, bottom - radius, radius, radius));
        QPainterPath arc;
        arc.addEllipse(QRectF(arcX, bottom - 2 * radius, 2 * radius, 2 * radius));
        shape = shape.subtracted(corner.subtracted(arc));
    };
    if (rect.left() <= 0)
        cutCorner(0, 0);
    const int right = view->viewport()->width();
    if (rect.right() + 1 >= right && !view->verticalScrollBar()->isVisible())
        cutCorner(right - radius, right - 2 * radius);
    return shape;
}

// A visible scroll bar lies between the cells and the card's corner: the horizontal one rules out
// both corners, the vertical one just the right. QRect::right() and bottom() name the last pixel
// inside, hence the + 1. With a viewport 400 high, a cell counts once its lower edge reaches 387.
bool ErpTableDelegate::reachesCorner(const QRect& rect, const QWidget* widget) {
    // Only a cell at the left or right edge: the others are filled as plain rectangles.
    const auto* view = qobject_cast<const QAbstractItemView*>(widget);
    if (!view || view->horizontalScrollBar()->isVisible())
        return false;
    const QSize room = view->viewport()->size();
    const bool atEdge = rect.left() <= 0 || (rect.right() + 1 >= room.width() &&
                                             !view->verticalScrollBar()->isVisible());
    return atEdge && rect.bottom() + 1 >= room.height() - ErpTableHeader::kCornerRadius;
}

// Two lines need the wider of the two, while badges and actions add up with a gap between
// neighbours.
int ErpTableDelegate::naturalWidth(const ErpCell& cell) const {
    int width = 0;
    switch (cell.kind) {
    case ErpCell::Kind::Text:
    case ErpCell::Kind::Bold:
        width = (cell.kind == ErpCell::Kind::Bold ? boldWidths_ : textWidths_).width(cell.text);
        if (!cell.secondLine.isEmpty())
            width = qMax(width, secondWidths_.width(cell.secondLine));
        break;
    case ErpCell::Kind::Badges:
        for (const ErpCellBadge& badge : cell.badges)
            width += (width > 0 ? kBadgeGap : 0) + ErpBadge::sizeFor(badge.text).width();
        break;
    case ErpCell::Kind::Actions:
        for (const ErpCellAction& action : cell.actions)
            width += (width > 0 ? kActionGap : 0) + actionWidth(action);
        // Matches the earlier start in actionRects(). Two icons take 34 + 4 + 34 = 72, less 6 and
        // plus 32 of padding: 98. They are drawn from 10 to 82, which leaves the full 16 at the
        // right.
        width -= 6;
        break;
    }
    return width + 2 * kCellPadding;
}

// Paints in layers: background, divider, content, focus ring. The base class paint is not called,
// so nothing of the style's own selection or focus drawing appears. The view shares one painter
// between cells, so its state is saved and restored around the work.
void ErpTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const ErpCell cell = model_->cell(index);
    const QRect rect = option.rect;
    painter->save();
    const QColor background = index.row() % 2 ? ErpTheme::tableStripe() : ErpTheme::surface();
    if (reachesCorner(rect, option.widget)) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(cellShape(rect, option.widget), background);
        // Smoothing is needed for the round corner alone; it is off again for the divider, a plain
        // one-pixel line.
        painter->setRenderHint(QPainter::Antialiasing, false);
    } else {
        painter->fillRect(rect, background);
    }
    // The last row has no divider under it.
    if (index.row() + 1 < model_->rowCount()) {
        painter->setPen(ErpTheme::divider());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    }
    const QRect content = rect.adjusted(kCellPadding, 0, -kCellPadding, 0);
    const bool focused = option.state.testFlag(QStyle::State_HasFocus);
    painter->setRenderHint(QPainter::Antialiasing);

    switch (cell.kind) {
    case ErpCell::Kind::Text:
    case ErpCell::Kind::Bold:
        paintText(painter, content, cell);
        break;
    case ErpCell::Kind::Badges:
        paintBadges(painter, content, cell);
        break;
    // Takes the whole cell rectangle, not content, because actionRects() adds the padding itself.
    case ErpCell::Kind::Actions: {
        const QList<QRect> rects = actionRects(rect, cell);
        for (int i = 0; i < rects.size(); ++i) {
            const ErpCellAction& action = cell.actions[i];
            const QRectF box = QRectF(rects[i]).adjusted(0.5, 0.5, -0.5, -0.5);
            if (hoveredIndex_ == index && hoveredAction_ == i) {
                QColor hover = action.color;
                // 26 of 255 is about a tenth, a light tint of the action's own colour under its
                // label.
                hover.setAlpha(26);
                painter->setPen(Qt::NoPen);
                painter->setBrush(hover);
                painter->drawRoundedRect(box, 8, 8);
            }
            // focusedAction_ is a single number for the whole table, so it means something only
            // together with the focus state of the current cell.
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
    // In an action cell the ring goes around the focused button instead of the cell.
    if (focused && cell.kind != ErpCell::Kind::Actions) {
        painter->setPen(QPen(ErpTheme::focusBorder(), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(rect).adjusted(3, 5, -3, -5), 6, 6);
    }
    painter->restore();
}

// Gives one line, or two when the cell has a second; paintText() relies on this to choose its
// layout. Each line is fitted on its own, so one may be cut while the other is whole.
QStringList ErpTableDelegate::shownLines(const ErpCell& cell, int room) const {
    // The same metrics measure the column: a value it was sized for is never elided.
    const ErpTextWidths& widths = cell.kind == ErpCell::Kind::Bold ? boldWidths_ : textWidths_;
    QStringList lines{widths.fitted(cell.text, room)};
    if (!cell.secondLine.isEmpty())
        lines.append(secondWidths_.fitted(cell.secondLine, room));
    return lines;
}

// The result follows cell.badges from its first entry without skipping any, and paintBadges()
// depends on that to find each tone by position.
QStringList ErpTableDelegate::shownBadges(const ErpCell& cell, int room) const {
    // A badge that does not fit in full shows as much of its text as fits, ending in "…"; the
    // badges after it are left out.
    static const int padding = ErpBadge::sizeFor(QString()).width();
    static const QFontMetricsF badgeMetrics(ErpBadge::badgeFont());
    QStringList shown;
    int used = 0;
    for (const ErpCellBadge& badge : cell.badges) {
        // With room for 100 and a first badge 60 wide, used becomes 66 with the gap, and 34 is
        // left for the second badge, its padding included.
        const int left = room - used;
        if (left <= padding)
            break;
        QString text = badge.text;
        if (ErpBadge::sizeFor(text).width() > left)
            text = badgeMetrics.elidedText(text, Qt::ElideRight, left - padding);
        // Stops whether cutting left nothing of the text or the badge had none.
        if (text.isEmpty())
            break;
        shown.append(text);
        used += ErpBadge::sizeFor(text).width() + kBadgeGap;
        if (text != badge.text)
            break;
    }
    return shown;
}

// Takes the width of the whole column and removes the padding on both sides, as paint() does, so
// the text matches what is painted. Action cells are not cut and give their display text.
QString ErpTableDelegate::shownText(const ErpCell& cell, int columnWidth) const {
    const int room = columnWidth - 2 * kCellPadding;
    switch (cell.kind) {
    case ErpCell::Kind::Text:
    case ErpCell::Kind::Bold:
        return shownLines(cell, room).join(u'\n');
    case ErpCell::Kind::Badges:
        return shownBadges(cell, room).join(QStringLiteral(", "));
    case ErpCell::Kind::Actions:
        break;
    }
    return cell.displayText();
}

// The cell's own colour, when valid, applies to the first line; the second is always muted.
void ErpTableDelegate::paintText(QPainter* painter, const QRect& content,
                                 const ErpCell& cell) const {
    const bool bold = cell.kind == ErpCell::Kind::Bold;
    const QColor ink =
        cell.color.isValid() ? cell.color : (bold ? ErpTheme::headingText() : ErpTheme::bodyText());
    const QStringList lines = shownLines(cell, content.width());
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    painter->setFont(bold ? boldFont_ : textFont_);
    painter->setPen(ink);
    if (lines.size() == 1) {
        painter->drawText(content, flags, lines[0]);
        return;
    }
    const qreal first = (bold ? boldWidths_ : textWidths_).metrics().height();
    const qreal second = secondWidths_.metrics().height();
    // Centres both lines as one block: with line heights of 18 and 16 in a row of 52, the first
    // starts 9 px down and the second at 27.
    const qreal top = content.top() + (content.height() - first - second) / 2;
    painter->drawText(QRectF(content.left(), top, content.width(), first), flags, lines[0]);
    painter->setFont(secondFont_);
    painter->setPen(ErpTheme::mutedText());
    painter->drawText(QRectF(content.left(), top + first, content.width(), second), flags,
                      lines[1]);
}

void ErpTableDelegate::paintBadges(QPainter* painter, const QRect& content,
                                   const ErpCell& cell) const {
    int x = content.left();
    int index = 0;
    // The pixmap is drawn at the density of the target device, so that badges stay sharp on scaled
    // screens.
    const qreal ratio = painter->device()->devicePixelRatioF();
    for (const QString& text : shownBadges(cell, content.width())) {
        const QSize size = ErpBadge::sizeFor(text);
        // The tone comes from the badge at the same position, the text from the possibly shortened
        // list.
        painter->drawPixmap(QPoint(x, content.center().y() - size.height() / 2 + 1),
                            badgePixmap(cell.badges[index++].tone, text, ratio));
        x += size.width() + kBadgeGap;
    }
}

// The text stands last in the key, after a fixed number of fields, so a slash in it cannot make
// two keys equal. It is appended after the arg() calls, so a "%1" in it is never replaced. A
// shortened text gets an entry of its own.
QPixmap ErpTableDelegate::badgePixmap(ErpTone tone, const QString& text, qreal ratio) {
    // A badge repeats down its column (a status, a class): drawn once, its rounded border
    // costs a row's paint no more than a copy. Its colours are part of the key, so that a
    // change of theme draws it anew.
    const QString key = QStringLiteral("erpTableBadge/%1/%2/%3/%4/")
                            .arg(ErpTheme::toneBorder(tone).rgba())
                            .arg(ErpTheme::toneBackground(tone).rgba())
                            .arg(ErpTheme::toneText(tone).rgba())
                            .arg(ratio) +
                        text;
    QPixmap badge;
    if (QPixmapCache::find(key, &badge))
        return badge;
    // The size is in device pixels: at a ratio of 2, a badge 60 wide needs 120. Setting the ratio
    // before the painter opens lets ErpBadge::paint() work in logical units. The fill is needed
    // because a new pixmap starts with undefined content.
    badge = QPixmap(ErpBadge::sizeFor(text) * ratio);
    badge.setDevicePixelRatio(ratio);
    badge.fill(Qt::transparent);
    QPainter painter(&badge);
    ErpBadge::paint(painter, QPoint(0, 0), tone, text);
    // Painting must end before the pixmap is copied into the cache and returned, so that both
    // share one finished image.
    painter.end();
    QPixmapCache::insert(key, badge);
    return badge;
}

// The width depends on the cell, the height never does: a second line has to fit in kRowHeight.
QSize ErpTableDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    return {naturalWidth(model_->cell(index)), kRowHeight};
}

// The index is kept as a persistent one, so it follows its row when rows move and turns invalid on
// a model reset.
void ErpTableDelegate::setHover(const QModelIndex& index, int action) {
    hoveredIndex_ = index;
    hoveredAction_ = action;
}

void ErpTableDelegate::run(const ErpCellAction& action, QObject* context) {
    if (!action.run)
        return;
    // The callable is copied into the lambda, because the action usually belongs to a temporary
    // cell that is gone when the event loop gets here.
    QMetaObject::invokeMethod(
        context, [run = action.run] { run(); }, Qt::QueuedConnection);
}

// An icon shows its label as the tip, since the label is not painted; a text action already shows
// it and gets none. Other kinds get a tip only when the column is narrower than the cell's natural
// width.
bool ErpTableDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip)
        return false;
    const ErpCell cell = model_->cell(index);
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
    if (tip.isEmpty()) {
        // Removes a tip left from a neighbouring cell, and reports the event as handled.
        QToolTip::hideText();
        return true;
    }
    // The tip disappears when the mouse leaves the rectangle passed here, which is in viewport
    // coordinates.
    QToolTip::showText(event->globalPos(), ErpTheme::plainToolTip(tip), view->viewport(),
                       option.rect);
    return true;
}

} // namespace erp
