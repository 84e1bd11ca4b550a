/*
 * Paints the roster and turns mouse and keyboard input into changes of the model, with no widget
 * in a cell except an editor while a field is being edited. The delegate computes the boxes of
 * toggles and fields in toggleRect() and fieldRect(), and the same rectangles serve painting,
 * clicks and the placing of the editor, so they cannot drift apart. A toggle click or key goes to
 * setStatus(), and an edited text returns through setData(). The model's statusesChanged() then
 * starts a timer that repaints until the fade has ended. Column widths come from the model and,
 * for toggles, from the delegate, and are worked out again on every resize.
 */
#include "pages/attendance/attendance_roster_view.h"

#include "kit/table/erp_table_view.h"
#include "kit/widgets/erp_badge.h"
#include "look/erp_theme.h"
#include "pages/attendance/attendance_roster_model.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace erp {

namespace {

using Kind = AttendanceRosterModel::CellKind;

constexpr QSize kOutlinedToggle{44, 30};
constexpr int kChipHeight = 28;
// Half of this gap lies on each side of a toggle, so neighbouring boxes stand the full 8 apart.
constexpr int kToggleGap = 8;
constexpr int kAvatar = 34;
constexpr int kFieldHeight = 32;
// Least width of the column that takes the remaining space; below it the table scrolls sideways
// instead of squeezing the column further.
constexpr int kMinFreeColumn = 220;

// A straight blend in which share 0 gives `from` and 1 gives `to`. Alpha is blended too, so a
// translucent border can turn solid as a toggle fades in.
QColor mix(const QColor& from, const QColor& to, qreal share) {
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * share,
                            from.greenF() + (to.greenF() - from.greenF()) * share,
                            from.blueF() + (to.blueF() - from.blueF()) * share,
                            from.alphaF() + (to.alphaF() - from.alphaF()) * share);
}

QColor withAlpha(QColor color, qreal alpha) {
    color.setAlphaF(alpha);
    return color;
}

// Asks through the index, so the painting follows the model's own rule for what a column holds.
Kind kindAt(const QModelIndex& index) {
    return static_cast<Kind>(index.data(AttendanceRosterModel::KindRole).toInt());
}

} // namespace

// Sections are fixed and cannot be clicked: the view alone sets widths, and a heading does not
// sort or select.
AttendanceRosterHeader::AttendanceRosterHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent) {
    setFixedHeight(ErpTableHeader::kHeight);
    setHighlightSections(false);
    setSectionsClickable(false);
    setSectionResizeMode(QHeaderView::Fixed);
    // paintEvent() fills the whole viewport itself, so a background fill before it would be
    // wasted.
    viewport()->setAutoFillBackground(false);
}

// Draws the whole header in one pass instead of section by section, because a heading may stand
// over several columns and a section painted alone would cut it at its own edge.
void AttendanceRosterHeader::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), ErpTheme::pageBackground());
    painter.setPen(ErpTheme::border());
    painter.drawLine(0, height() - 1, viewport()->width(), height() - 1);
    painter.setFont(ErpTableHeader::headingFont());
    painter.setPen(ErpTheme::mutedText());
    for (int section = 0; section < count(); ++section) {
        const int span =
            model()->headerData(section, Qt::Horizontal, AttendanceRosterModel::SpanRole).toInt();
        // This column lies under the heading of an earlier one, which has been drawn across it.
        if (span <= 0)
            continue;
        int width = 0;
        // Adds up the columns under the heading: three of 60, 52 and 60 give 172, less the padding
        // at both ends.
        for (int i = section; i < section + span; ++i)
            width += sectionSize(i);
        // The viewport position takes sideways scrolling into account, so headings stay above
        // their columns.
        const QRect area(sectionViewportPosition(section) + AttendanceRosterDelegate::kPadding, 0,
                         width - 2 * AttendanceRosterDelegate::kPadding, height());
        const QString text =
            ErpTableHeader::headingText(model()->headerData(section, Qt::Horizontal).toString());
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(text, Qt::ElideRight, area.width()));
    }
}

// The fonts are made once, as painting runs for every visible cell on each frame of a fade.
// toggleFont_ also measures the chips, so the width reserved and the text drawn agree.
AttendanceRosterDelegate::AttendanceRosterDelegate(AttendanceRosterModel* model, QObject* parent)
    : QStyledItemDelegate(parent)
    , model_(model)
    , textFont_(ErpTheme::font(13.5))
    , boldFont_(ErpTheme::font(13.5, QFont::Bold))
    , detailFont_(ErpTheme::font(12))
    , toggleFont_(ErpTheme::font(12.5, QFont::ExtraBold)) {}

// An outlined toggle takes 44 + 8 = 52. The first and last columns are wider, because their outer
// side has the full cell padding in place of half a gap; a single status gets both additions.
int AttendanceRosterDelegate::toggleColumnWidth(int status) const {
    const int count = model_->statuses().size();
    int toggle = kOutlinedToggle.width();
    if (model_->toggleLook() == AttendanceRosterModel::ToggleLook::Chip)
        toggle = qMax(
            36, QFontMetrics(toggleFont_).horizontalAdvance(model_->statuses()[status].label) + 20);
    int width = toggle + kToggleGap;
    if (status == 0)
        width += kPadding - kToggleGap / 2;
    if (status == count - 1)
        width += kPadding - kToggleGap / 2;
    return width;
}

// The box inside the cell, for painting and for testing a click alike.
QRect AttendanceRosterDelegate::toggleRect(const QRect& cell, const QModelIndex& index) const {
    const int status = model_->statusIndexOf(index.column());
    QSize size = kOutlinedToggle;
    if (model_->toggleLook() == AttendanceRosterModel::ToggleLook::Chip)
        size = QSize(toggleColumnWidth(status) - kToggleGap -
                         (status == 0 ? kPadding - kToggleGap / 2 : 0) -
                         (status == model_->statuses().size() - 1 ? kPadding - kToggleGap / 2 : 0),
                     kChipHeight);
    const int left = cell.left() + (status == 0 ? kPadding : kToggleGap / 2);
    // center() rounds down for an even height, and the + 1 makes up for it. In a cell from y 0 to
    // 59 the centre is 29, so a box 30 high starts at 15 and leaves 15 above and below.
    return QRect(QPoint(left, cell.center().y() - size.height() / 2 + 1), size);
}

// The editor is laid on the same rectangle as the painted box, so a field does not jump when
// editing begins.
QRect AttendanceRosterDelegate::fieldRect(const QRect& cell) const {
    return QRect(cell.left() + kToggleGap / 2, cell.center().y() - kFieldHeight / 2 + 1,
                 cell.width() - kToggleGap, kFieldHeight);
}

// The width is left at 0 because applyColumnWidths() sets the columns; only the height carries
// meaning.
QSize AttendanceRosterDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {0, kRowHeight};
}

// save() and restore() enclose everything, so the helpers can change pen, brush and font, or
// return early, without affecting the next cell.
void AttendanceRosterDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    const QRect cell = option.rect;
    painter->save();
    // Stripes go by shown row, so they keep alternating when a search hides rows in between.
    painter->fillRect(cell, index.row() % 2 ? ErpTheme::tableStripe() : ErpTheme::surface());
    painter->setPen(ErpTheme::divider());
    // Drawn before antialiasing is switched on, which keeps the one-pixel line sharp.
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    painter->setRenderHint(QPainter::Antialiasing);
    const bool focused = option.state.testFlag(QStyle::State_HasFocus);
    const QRect content = cell.adjusted(kPadding, 0, -kPadding, 0);
    const Kind kind = kindAt(index);
    switch (kind) {
    case Kind::MutedBold:
    case Kind::Position: {
        const bool bold = kind == Kind::MutedBold;
        painter->setFont(bold ? boldFont_ : textFont_);
        painter->setPen(bold ? ErpTheme::mutedText() : ErpTheme::bodyText());
        const QString text = index.data().toString();
        painter->drawText(content, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          painter->fontMetrics().elidedText(text, Qt::ElideRight, content.width()));
        break;
    }
    case Kind::Badge: {
        const QString text = index.data().toString();
        const QSize size = ErpBadge::sizeFor(text);
        // A badge is drawn at the size of its text and not shortened, so the clip keeps a long one
        // out of the next column.
        painter->setClipRect(content);
        ErpBadge::paint(*painter, QPoint(content.left(), content.center().y() - size.height() / 2),
                        ErpTone::Neutral, text);
        // The focus ring below runs around the whole cell, outside this clip.
        painter->setClipping(false);
        break;
    }
    case Kind::Person:
        paintPerson(painter, content, index);
        break;
    case Kind::Toggle:
        paintToggle(painter, cell, index, focused);
        break;
    case Kind::Field:
        paintField(painter, cell, index, focused);
        break;
    }
    // Toggles and fields draw their focus around their own box; the other kinds get a ring just
    // inside the cell.
    if (focused && kind != Kind::Toggle && kind != Kind::Field) {
        painter->setPen(QPen(ErpTheme::focusBorder(), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(cell).adjusted(2, 2, -2, -2), 6, 6);
    }
    painter->restore();
}

// Expects the content rectangle, already without the side padding. Both lines are cut with an
// ellipsis to the width right of the avatar.
void AttendanceRosterDelegate::paintPerson(QPainter* painter, const QRect& content,
                                           const QModelIndex& index) const {
    const QRect avatar(content.left(), content.center().y() - kAvatar / 2 + 1, kAvatar, kAvatar);
    painter->setPen(Qt::NoPen);
    painter->setBrush(ErpTheme::secondary());
    painter->drawEllipse(avatar);
    painter->setFont(ErpTheme::font(13, QFont::Bold));
    painter->setPen(ErpTheme::onFill());
    painter->drawText(avatar, Qt::AlignCenter,
                      index.data(AttendanceRosterModel::AvatarRole).toString());

    const int left = avatar.right() + 12;
    const QRect text(left, content.top(), content.right() - left, content.height());
    const QString name = index.data().toString();
    const QString detail = index.data(AttendanceRosterModel::DetailRole).toString();
    const QFontMetrics nameMetrics(boldFont_);
    const QFontMetrics detailMetrics(detailFont_);
    // Name and detail are centred as one block: heights of 18 and 16 with 2 between make 36, so
    // the name starts about 18 above the middle. Without a detail the name is centred alone.
    const int lines = nameMetrics.height() + (detail.isEmpty() ? 0 : 2 + detailMetrics.height());
    int y = text.center().y() - lines / 2 + 1;
    painter->setFont(boldFont_);
    painter->setPen(ErpTheme::headingText());
    painter->drawText(QRect(text.left(), y, text.width(), nameMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      nameMetrics.elidedText(name, Qt::ElideRight, text.width()));
    if (detail.isEmpty())
        return;
    y += nameMetrics.height() + 2;
    painter->setFont(detailFont_);
    painter->setPen(ErpTheme::mutedText());
    painter->drawText(QRect(text.left(), y, text.width(), detailMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      detailMetrics.elidedText(detail, Qt::ElideRight, text.width()));
}

// One number between 0 and 1 drives fill, border, label and shadow together, so they change in
// step.
void AttendanceRosterDelegate::paintToggle(QPainter* painter, const QRect& cell,
                                           const QModelIndex& index, bool focused) const {
    const int row = model_->rosterRowAt(index.row());
    const AttendanceStatus& status = model_->statuses()[model_->statusIndexOf(index.column())];
    const qreal progress = model_->changeProgress(row);
    // How selected the toggle looks: fading in for the new status, out for the old one.
    qreal selected = 0.0;
    if (model_->status(row) == status.code)
        selected = progress;
    else if (model_->previousStatus(row) == status.code)
        selected = 1.0 - progress;

    const bool chip = model_->toggleLook() == AttendanceRosterModel::ToggleLook::Chip;
    const QColor statusColor = status.color.current();
    // Moving in by half a pixel puts the one-pixel border on pixel centres, where antialiasing
    // does not blur it.
    const QRectF box = QRectF(toggleRect(cell, index)).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = chip ? box.height() / 2 : 8;
    // A soft shadow in the status colour, 2 lower than the box. It is painted first so that the
    // box covers all but its lower edge.
    if (selected > 0.0) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(withAlpha(statusColor, 0.28 * selected));
        painter->drawRoundedRect(box.translated(0, 2).adjusted(1, 1, -1, 1), radius, radius);
    }
    const QColor restingBorder = chip ? ErpTheme::fieldBorder() : withAlpha(statusColor, 0.65);
    const QColor restingLabel = chip ? ErpTheme::linkGrey() : statusColor;
    painter->setPen(QPen(mix(restingBorder, statusColor, selected), 1));
    painter->setBrush(mix(ErpTheme::surface(), statusColor, selected));
    painter->drawRoundedRect(box, radius, radius);
    if (focused) {
        painter->setPen(QPen(ErpTheme::focusBorder(), 2));
        painter->setBrush(Qt::NoBrush);
        // With its pen the ring reaches 3.5 beyond the toggle, which fits in the 4 left at each
        // side, so it does not run into the neighbouring column.
        painter->drawRoundedRect(box.adjusted(-3, -3, 3, 3), radius + 3, radius + 3);
    }
    painter->setFont(toggleFont_);
    painter->setPen(mix(restingLabel, ErpTheme::onFill(), selected));
    painter->drawText(box, Qt::AlignCenter, status.label);
}

// Imitates a line edit. A register of hundreds of rows thus needs a real one only while a field is
// being edited.
void AttendanceRosterDelegate::paintField(QPainter* painter, const QRect& cell,
                                          const QModelIndex& index, bool focused) const {
    const QRectF box = QRectF(fieldRect(cell)).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setPen(
        QPen(focused ? ErpTheme::focusBorder() : ErpTheme::fieldBorder(), focused ? 2 : 1));
    painter->setBrush(ErpTheme::surface());
    painter->drawRoundedRect(box, 7, 7);
    const QString text = index.data().toString();
    const bool empty = text.isEmpty();
    painter->setFont(detailFont_);
    painter->setPen(empty ? ErpTheme::placeholderText() : ErpTheme::bodyText());
    const QRectF inner = box.adjusted(9, 0, -9, 0);
    painter->drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      painter->fontMetrics().elidedText(
                          empty ? index.data(AttendanceRosterModel::HintRole).toString() : text,
                          Qt::ElideRight, qRound(inner.width())));
}

// The view hands in the parent and closes the editor when editing ends. Its font is the one
// paintField() uses, so the text keeps its size.
QWidget* AttendanceRosterDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("rosterFieldEditor"));
    editor->setPlaceholderText(index.data(AttendanceRosterModel::HintRole).toString());
    editor->setAccessibleName(index.data(Qt::AccessibleTextRole).toString());
    editor->setFont(detailFont_);
    return editor;
}

void AttendanceRosterDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
}

// The only way from an editor into the model. setData() expects the edit role and turns away any
// column that is not a field.
void AttendanceRosterDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                            const QModelIndex& index) const {
    model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

// Overrides the default, which would stretch the editor over the whole cell.
void AttendanceRosterDelegate::updateEditorGeometry(QWidget* editor,
                                                    const QStyleOptionViewItem& option,
                                                    const QModelIndex&) const {
    editor->setGeometry(fieldRect(option.rect));
}

// The delegate is a child of the view, because setItemDelegate() does not take ownership.
AttendanceRosterView::AttendanceRosterView(AttendanceRosterModel* model, QWidget* parent)
    : QTableView(parent)
    , model_(model)
    , delegate_(new AttendanceRosterDelegate(model, this)) {
    setObjectName(QStringLiteral("attendanceRosterView"));
    setAccessibleName(QStringLiteral("Register roster"));
    setHorizontalHeader(new AttendanceRosterHeader(this));
    setModel(model);
    setItemDelegate(delegate_);
    verticalHeader()->hide();
    // Every row has the same fixed height, so rows are not measured one by one, however long the
    // roster is.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(AttendanceRosterDelegate::kRowHeight);
    verticalHeader()->setDefaultSectionSize(AttendanceRosterDelegate::kRowHeight);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    // There is no selection; the current cell alone shows where keys act.
    setSelectionMode(QAbstractItemView::NoSelection);
    // Typing over a field opens its editor. The triggers have no effect on other columns, whose
    // cells are not editable.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    // Tab leaves the table for the next control instead of stepping through every cell; the arrow
    // keys move inside it.
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::StrongFocus);
    // About 60 frames a second, so a fade of 120 ms gets seven or eight of them.
    animation_.setInterval(16);
    connect(&animation_, &QTimer::timeout, this, [this] {
        // Asked for on the stopping tick as well, so the last frame shows the finished state and
        // not one just short of it.
        viewport()->update();
        if (!model_->animating())
            animation_.stop();
    });
    connect(model_, &AttendanceRosterModel::statusesChanged, this, [this] {
        // The signal also comes when a roster is loaded or when "mark all" changed nothing; with
        // no fade under way the timer stays off.
        if (model_->animating() && !animation_.isActive())
            animation_.start();
    });
    applyColumnWidths();
}

// Gives the other columns their widths first, then the rest to the column whose width is 0. It
// expects one such column: with two, only the last would get the rest.
void AttendanceRosterView::applyColumnWidths() {
    const int columns = model_->columnCount();
    int fixed = 0;
    int free = -1;
    for (int column = 0; column < columns; ++column) {
        const int status = model_->statusIndexOf(column);
        const int width =
            status >= 0 ? delegate_->toggleColumnWidth(status) : model_->columnWidth(column);
        if (width == 0) {
            free = column;
            continue;
        }
        horizontalHeader()->resizeSection(column, width);
        fixed += width;
    }
    // In a viewport 1000 wide with 700 taken, the free column gets 300. With 850 taken it gets 220
    // and not 150, and the table scrolls sideways.
    if (free >= 0)
        horizontalHeader()->resizeSection(free, qMax(kMinFreeColumn, viewport()->width() - fixed));
}

// The free column depends on the viewport's width, so it has to be worked out again after the base
// class has laid out the view.
void AttendanceRosterView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    applyColumnWidths();
}

// Text in an open editor is not in the model until it is committed, so reading fields or asking
// hasChanges() before this would miss it. It does nothing when no editor is open.
void AttendanceRosterView::commitOpenEditor() {
    if (state() != EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        // NoHint closes the editor without opening the next cell's.
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// Sets the status and does not switch it off: choosing the selected toggle again leaves the row as
// it is.
void AttendanceRosterView::selectToggle(const QModelIndex& index) {
    const int status = model_->statusIndexOf(index.column());
    if (status < 0)
        return;
    model_->setStatus(model_->rosterRowAt(index.row()), model_->statuses()[status].code);
}

// Marks a row and moves one down, so that a class can be entered with one key per student. The
// column stays the same.
void AttendanceRosterView::markFocusedRow(int status) {
    if (model_->shownCount() == 0)
        return;
    const QModelIndex current = currentIndex();
    // Without a current cell, as after a search has reset the model, marking starts at the first
    // shown row.
    const int row = current.isValid() ? current.row() : 0;
    model_->setStatus(model_->rosterRowAt(row), model_->statuses()[status].code);
    const int column = current.isValid() ? current.column() : model_->toggleColumn(status);
    // Stops at the end: with 30 rows shown, a key on row 29 marks it and stays there.
    const QModelIndex next = model_->index(qMin(row + 1, model_->shownCount() - 1), column);
    setCurrentIndex(next);
    scrollTo(next);
}

// Handles status keys first, then Space and Enter, and leaves everything else, such as the arrows,
// to the table.
void AttendanceRosterView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    // Combinations with Ctrl, Alt or Meta are left alone, so a shortcut does not mark a row by
    // accident. Shift is allowed, since a capital letter means the same key.
    const bool plain =
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && state() != EditingState) {
        const bool inField = current.isValid() && model_->fieldIndexOf(current.column()) >= 0;
        const int status = model_->statusForKey(event->key());
        // In a field column the letter has to begin a text, so it goes on to the base class, which
        // opens the editor.
        if (status >= 0 && !inField) {
            markFocusedRow(status);
            event->accept();
            return;
        }
        const int key = event->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (current.isValid() && model_->statusIndexOf(current.column()) >= 0)
                selectToggle(current);
            else if (inField)
                edit(current);
            // Enter never reaches the dialog: a register is saved with its button only.
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

// Handles left clicks on toggles and fields itself; other presses go to the base class.
void AttendanceRosterView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && event->button() == Qt::LeftButton) {
        if (model_->statusIndexOf(index.column()) >= 0) {
            setFocus(Qt::MouseFocusReason);
            setCurrentIndex(index);
            // A click in the cell but beside the box only moves the focus, so a near miss does not
            // change a status.
            if (delegate_->toggleRect(visualRect(index), index)
                    .contains(event->position().toPoint()))
                selectToggle(index);
            event->accept();
            return;
        }
        if (model_->fieldIndexOf(index.column()) >= 0) {
            setFocus(Qt::MouseFocusReason);
            setCurrentIndex(index);
            // One click opens the field, although the edit triggers ask for a double click.
            edit(index);
            event->accept();
            return;
        }
    }
    QTableView::mousePressEvent(event);
}

// Picks the first row's first toggle before the base class can choose a starting cell, so status
// keys and Space act at once. A current cell from before is kept, and an empty roster has none to
// pick.
void AttendanceRosterView::focusInEvent(QFocusEvent* event) {
    if (!currentIndex().isValid() && model_->shownCount() > 0)
        setCurrentIndex(model_->index(0, model_->toggleColumn(0)));
    QTableView::focusInEvent(event);
}

} // namespace erp
