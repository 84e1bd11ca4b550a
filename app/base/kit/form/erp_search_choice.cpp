/*
 * Lets the user pick one entry out of many by typing: the line edit shows the chosen label, and
 * typing in it filters a list that opens as a panel in the same window. openList() filters, builds
 * and places the panel; a click or Enter goes through pickRow() to choose(), which announces a
 * changed value. chosen_ is an index into all entries while the list's rows are the matches, so
 * the model translates between the two. Typed text is a query and never a value: Escape, Tab or
 * losing the focus brings the chosen label back.
 */
#include "kit/form/erp_search_choice.h"

#include "look/erp_theme.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace erp {

namespace {

// With more matches than this the list scrolls; placeList() turns the count into a height.
constexpr int kVisibleRows = 7;
constexpr int kRowPaddingX = 12;
constexpr int kRowPaddingY = 7;
constexpr int kPanelPadding = 4;
constexpr int kPanelGap = 4;
constexpr int kMinimumPanelWidth = 280;
constexpr int kWindowMargin = 8;

ErpTextStyle labelStyle() {
    return ErpTheme::text(13.5, ErpTheme::bodyText(), QFont::DemiBold);
}

ErpTextStyle detailStyle() {
    return ErpTheme::text(12, ErpTheme::mutedText());
}

// "Teacher *" becomes "Teacher" for the accessible name.
QString withoutRequiredMark(QString label) {
    if (label.endsWith(QStringLiteral(" *")))
        label.chop(2);
    return label;
}

// Selects the whole text with the cursor at its start, so a long label shows its beginning.
void selectFromStart(QLineEdit* edit) {
    const int length = int(edit->text().size());
    // For 30 characters this is setSelection(30, -30): the selection starts at the end and runs
    // backwards, which leaves the cursor at 0.
    edit->setSelection(length, -length);
}

// One entry per row: the label on the first line, the detail muted below it, each cut with an
// ellipsis (the row's tooltip holds both in full).
class EntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The arguments are ignored because all rows are equally tall, and placeList() relies on that
    // when it passes empty ones. With line heights of 18 and 16 pixels a row is 7 * 2 + 18 + 2 +
    // 16 = 50 pixels high.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        const QFontMetrics label(labelStyle().font);
        const QFontMetrics detail(detailStyle().font);
        return {kMinimumPanelWidth, kRowPaddingY * 2 + label.height() + 2 + detail.height()};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The view paints its rows with one shared painter, so the font, pen and brush set here
        // must not leak into the next row.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const bool current = option.state.testFlag(QStyle::State_Selected);
        const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
        if (current || hovered) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(current ? ErpTheme::primarySoft() : ErpTheme::rowHover());
            // One pixel is left free above and below, so the highlights of neighbouring rows do
            // not touch.
            painter->drawRoundedRect(QRectF(option.rect).adjusted(0, 1, 0, -1), 6, 6);
        }
        const QRect inner =
            option.rect.adjusted(kRowPaddingX, kRowPaddingY, -kRowPaddingX, -kRowPaddingY);
        const ErpTextStyle label = labelStyle();
        const ErpTextStyle detail = detailStyle();
        const QFontMetrics labelMetrics(label.font);
        const QFontMetrics detailMetrics(detail.font);
        // TextSingleLine draws a line break inside a label as a space, so the text keeps to the
        // one line that sizeHint() allows for.
        const int flags = int(Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine);
        painter->setFont(label.font);
        painter->setPen(current ? ErpTheme::headingText() : label.color);
        painter->drawText(QRect(inner.x(), inner.y(), inner.width(), labelMetrics.height()), flags,
                          labelMetrics.elidedText(index.data(Qt::DisplayRole).toString(),
                                                  Qt::ElideRight, inner.width()));
        painter->setFont(detail.font);
        painter->setPen(detail.color);
        // The 2 pixels between label and detail are the same 2 that sizeHint() adds; change both
        // together.
        painter->drawText(
            QRect(inner.x(), inner.y() + labelMetrics.height() + 2, inner.width(),
                  detailMetrics.height()),
            flags,
            detailMetrics.elidedText(index.data(ErpSearchChoiceModel::DetailRole).toString(),
                                     Qt::ElideRight, inner.width()));
        painter->restore();
    }
};

// The white panel around the list.
class ListPanel : public QFrame {
public:
    explicit ListPanel(QWidget* parent)
        : QFrame(parent) {
        setObjectName(QStringLiteral("erpSearchChoiceList"));
        // Clicks on the list never reach what lies under it (a dialog's barrier).
        setAttribute(Qt::WA_NoMousePropagation);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ErpTheme::border(), 1));
        painter.setBrush(ErpTheme::surface());
        // The one-pixel pen is centred on the outline, so moving it in by half a pixel keeps the
        // border sharp and inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

} // namespace

ErpSearchChoiceField::ErpSearchChoiceField(const QString& label, QList<ErpSearchEntry> entries,
                                           const QString& heldValue, QWidget* parent)
    : ErpFormField(label, new QLineEdit, parent)
    , model_(new ErpSearchChoiceModel(this)) {
    QLineEdit* edit = lineEdit();
    edit->setAccessibleName(withoutRequiredMark(label));
    edit->addAction(ErpTheme::icon(QStringLiteral("search"), ErpTheme::placeholderText()),
                    QLineEdit::LeadingPosition);
    QAction* toggle =
        edit->addAction(ErpTheme::icon(QStringLiteral("expand_more"), ErpTheme::mutedText()),
                        QLineEdit::TrailingPosition);
    toggle->setToolTip(QStringLiteral("Show all"));
    connect(toggle, &QAction::triggered, this, [this] {
        if (isListOpen()) {
            closeList();
            showChosen();
            return;
        }
        // The edit needs the focus because it handles the keys for the list, and the list closes
        // when the edit loses it.
        lineEdit()->setFocus(Qt::MouseFocusReason);
        // An empty query lists all entries, although the edit still shows the chosen label.
        openList({});
    });
    // textEdited reports the user's typing only, so the setText() in showChosen() does not open
    // the list.
    connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) { openList(text); });
    edit->installEventFilter(this);

    model_->setEntries(std::move(entries));
    // Nothing held is no match for an entry that stands for nobody (an empty value).
    const int held = heldValue.isEmpty() ? -1 : model_->indexOf(heldValue);
    // A held value that is not listed gives way to the first entry, and without entries the choice
    // is -1. No signal tells of this; the caller reads value().
    chosen_ = held >= 0 ? held : (model_->entries().isEmpty() ? -1 : 0);
    showChosen();
}

ErpSearchChoiceField::~ErpSearchChoiceField() {
    // The list lives in the window, not in the field.
    watchAncestors(false);
    // The view inside the panel uses model_, which is a child of the field and is deleted only
    // after this body, so the view goes first.
    delete panel_;
}

QLineEdit* ErpSearchChoiceField::lineEdit() const {
    return static_cast<QLineEdit*>(editor());
}

// chosen_ is either -1, for nobody, or a valid index into the model's entries. Whatever replaces
// the entries has to set it anew, as setEntries() does.
QString ErpSearchChoiceField::value() const {
    return chosen_ >= 0 ? model_->entries().at(chosen_).value : QString();
}

std::optional<ErpSearchEntry> ErpSearchChoiceField::current() const {
    if (chosen_ < 0)
        return std::nullopt;
    return model_->entries().at(chosen_);
}

void ErpSearchChoiceField::setEntries(QList<ErpSearchEntry> entries) {
    // Read before the entries are replaced, because chosen_ is an index into the old list.
    const QString before = value();
    closeList();
    model_->setEntries(std::move(entries));
    // The choice follows the value, not the position. With B chosen from A, B, the new list B, C
    // moves chosen_ from 1 to 0 and emits nothing; the new list C, D selects C and emits
    // valueChanged.
    const int kept = chosen_ >= 0 ? model_->indexOf(before) : -1;
    chosen_ = kept >= 0 ? kept : (model_->entries().isEmpty() ? -1 : 0);
    showChosen();
    if (value() != before)
        emit valueChanged(value());
}

bool ErpSearchChoiceField::isListOpen() const {
    return panel_ && panel_->isVisible();
}

QListView* ErpSearchChoiceField::listView() const {
    return list_;
}

void ErpSearchChoiceField::choose(int entryIndex) {
    const QString before = value();
    chosen_ = entryIndex;
    showChosen();
    // The signal comes last, when the text already shows the new choice; picking the same value
    // again stays silent.
    if (value() != before)
        emit valueChanged(value());
}

void ErpSearchChoiceField::pickRow(int row) {
    // Without matches there is no valid row, so Enter leaves both the list and the choice as they
    // are.
    if (row < 0 || row >= model_->rowCount())
        return;
    const int entry = model_->entryIndexAt(row);
    closeList();
    choose(entry);
}

void ErpSearchChoiceField::openList(const QString& query) {
    // The panel is built at the first opening; later calls, one for each edit of the text, only
    // filter and place it again.
    if (!panel_) {
        panel_ = new ListPanel(window());
        list_ = new QListView;
        list_->setObjectName(QStringLiteral("erpSearchChoiceRows"));
        list_->setAccessibleName(lineEdit()->accessibleName());
        list_->setModel(model_);
        list_->setItemDelegate(new EntryDelegate(list_));
        // Every row is as tall as the first: the view never measures ten thousand rows.
        list_->setUniformItemSizes(true);
        // If a click moved the focus to the list, the edit's FocusOut would hide the panel before
        // the click could pick a row.
        list_->setFocusPolicy(Qt::NoFocus);
        list_->setFrameShape(QFrame::NoFrame);
        list_->setMouseTracking(true);
        list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list_->setSelectionMode(QAbstractItemView::SingleSelection);
        list_->viewport()->setAutoFillBackground(false);
        list_->setAutoFillBackground(false);
        connect(list_, &QListView::clicked, this,
                [this](const QModelIndex& index) { pickRow(index.row()); });
        auto* none = ErpTheme::label(QStringLiteral("No matching entries"),
                                     ErpTheme::text(13, ErpTheme::mutedText()));
        none->setContentsMargins(kRowPaddingX, kRowPaddingY, kRowPaddingX, kRowPaddingY);
        noMatch_ = none;
        auto* layout = new QVBoxLayout(panel_);
        layout->setContentsMargins(kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding);
        layout->setSpacing(0);
        layout->addWidget(list_);
        layout->addWidget(noMatch_);
    } else if (panel_->parentWidget() != window()) {
        // The field has moved to another window since the last opening. setParent() also hides the
        // panel, so the code below shows it again and watches the new ancestors.
        panel_->setParent(window());
    }
    model_->setQuery(query);
    int row = 0;
    // Opened without a query, the list starts at the chosen entry; after typing it starts at the
    // first match, so Enter takes that one.
    if (query.isEmpty() && chosen_ >= 0)
        row = qMax(0, model_->rowOf(value()));
    if (model_->rowCount() > 0) {
        list_->setCurrentIndex(model_->index(row));
        list_->scrollTo(model_->index(row), QAbstractItemView::PositionAtCenter);
    }
    list_->setVisible(model_->rowCount() > 0);
    noMatch_->setVisible(model_->rowCount() == 0);
    // Placing comes after filtering, because the height depends on the number of rows.
    placeList();
    if (!panel_->isVisible()) {
        // Done only when the panel opens, so typing in an open list does not install the filters
        // again.
        watchAncestors(true);
        panel_->show();
    }
    // The panel is an ordinary child of the window and would otherwise stay under siblings raised
    // after it.
    panel_->raise();
}

void ErpSearchChoiceField::closeList() {
    if (!isListOpen())
        return;
    watchAncestors(false);
    panel_->hide();
}

void ErpSearchChoiceField::moveCurrent(int steps) {
    const int rows = model_->rowCount();
    if (rows == 0)
        return;
    // The row stops at either end and does not wrap: from row 3 of 5, a page of 7 gives 10, cut to
    // row 4. With no current row, -1 + 1 starts at row 0.
    const int row = qBound(0, list_->currentIndex().row() + steps, rows - 1);
    list_->setCurrentIndex(model_->index(row));
    list_->scrollTo(model_->index(row));
}

void ErpSearchChoiceField::placeList() {
    QWidget* host = panel_->parentWidget();
    QLineEdit* edit = lineEdit();
    const int rowHeight = list_->itemDelegate()->sizeHint({}, {}).height();
    const int rows = qMin(kVisibleRows, qMax(1, model_->rowCount()));
    const int contentHeight =
        model_->rowCount() > 0 ? rows * rowHeight : noMatch_->sizeHint().height();
    const int wanted = contentHeight + 2 * kPanelPadding;
    const QPoint topLeft = edit->mapTo(host, QPoint(0, 0));
    // An example with rows of 50 pixels and 10 matches: 7 rows are shown, so 7 * 50 + 8 = 358 are
    // wanted and 208 are "few". In a window 600 high, a field at y 400 and 36 high has 152 below
    // and 388 above, so the list opens upwards, 358 high, at y 400 - 4 - 358 = 38.
    const int below = host->height() - (topLeft.y() + edit->height() + kPanelGap) - kWindowMargin;
    const int above = topLeft.y() - kPanelGap - kWindowMargin;
    // Below the field unless even a few rows would not fit there and more room is above.
    const int few = qMin(wanted, 4 * rowHeight + 2 * kPanelPadding);
    const bool downwards = below >= few || below >= above;
    // At least one row's height is kept, however little room there is.
    const int height = qMax(rowHeight, qMin(wanted, downwards ? below : above));
    const int width =
        qMin(qMax(edit->width(), kMinimumPanelWidth), host->width() - 2 * kWindowMargin);
    // In right-to-left layouts the panel lines up with the field's right edge.
    int x = isRightToLeft() ? topLeft.x() + edit->width() - width : topLeft.x();
    // In a window 800 wide, a panel of 280 for a field at x 600 moves left to 800 - 8 - 280 = 512.
    // The inner qMax keeps the upper bound from falling below the lower one in a very narrow
    // window.
    x = qBound(kWindowMargin, x, qMax(kWindowMargin, host->width() - kWindowMargin - width));
    const int y =
        downwards ? topLeft.y() + edit->height() + kPanelGap : topLeft.y() - kPanelGap - height;
    panel_->setGeometry(x, y, width, height);
}

void ErpSearchChoiceField::watchAncestors(bool watch) {
    // The old filters go first, so a second call cannot leave any on former ancestors; an ancestor
    // deleted meanwhile is skipped.
    for (const QPointer<QWidget>& widget : std::as_const(watched_)) {
        if (widget)
            widget->removeEventFilter(this);
    }
    watched_.clear();
    if (!watch)
        return;
    // When an ancestor moves, the edit moves on screen without a Move event of its own, so the
    // whole chain is watched. It ends at the window, which the panel's position is relative to.
    for (QWidget* widget = lineEdit()->parentWidget(); widget; widget = widget->parentWidget()) {
        widget->installEventFilter(this);
        watched_.append(widget);
        if (widget->isWindow())
            break;
    }
}

void ErpSearchChoiceField::showChosen() {
    QLineEdit* edit = lineEdit();
    const std::optional<ErpSearchEntry> entry = current();
    // A line edit takes its direction from its text: the mark keeps a label that starts with a
    // right-to-left name in the interface's order.
    edit->setText(entry ? leftToRightLine(entry->label) : QString());
    edit->setCursorPosition(0);
    // Keeps the label selected while the user is in the field, so the next typing replaces it.
    if (edit->hasFocus())
        selectFromStart(edit);
    QString tip;
    if (entry)
        tip = entry->detail.isEmpty() ? entry->label : entry->label + u'\n' + entry->detail;
    edit->setToolTip(tip.isEmpty() ? QString() : ErpTheme::plainToolTip(leftToRightLine(tip)));
}

bool ErpSearchChoiceField::eventFilter(QObject* watched, QEvent* event) {
    if (watched != lineEdit()) {
        if (isListOpen()) {
            // The panel is not a child of the hidden ancestor, unless that is the window, and
            // would stay visible without its field.
            if (event->type() == QEvent::Hide)
                closeList();
            else if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
                placeList();
        }
        return ErpFormField::eventFilter(watched, event);
    }
    // Returning true below keeps the event from the edit; false lets the edit handle it as usual.
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool open = isListOpen();
        // A page is the number of whole rows in view: 350 pixels with rows of 50 give 7. The inner
        // qMax guards the division when the list has no rows.
        const int page =
            list_ ? qMax(1, list_->viewport()->height() / qMax(1, list_->sizeHintForRow(0))) : 1;
        switch (key) {
        case Qt::Key_Down:
            if (open)
                moveCurrent(1);
            else
                openList({});
            return true;
        case Qt::Key_Up:
            if (open)
                moveCurrent(-1);
            // With the list closed the key is passed on, here and in the cases below.
            return open;
        case Qt::Key_PageDown:
        case Qt::Key_PageUp:
            if (open)
                moveCurrent(key == Qt::Key_PageDown ? page : -page);
            return open;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // With the list open, Enter picks and never reaches a dialog's primary action.
            if (open)
                pickRow(list_->currentIndex().row());
            return open;
        case Qt::Key_Escape:
            // The first Escape closes only the list and drops the typed text; with the list
            // closed, Escape is passed on.
            if (open) {
                closeList();
                showChosen();
            }
            return open;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (open) {
                closeList();
                showChosen();
            }
            // Tab is passed on even after closing the list, so the focus still moves to the next
            // field.
            return false;
        default:
            return false;
        }
    }
    case QEvent::FocusIn:
        // Typing replaces the shown label instead of adding to it; a click places the cursor
        // after the focus arrives, so the selection is made again once it has.
        selectFromStart(lineEdit());
        // The edit is also the timer's context, so the call is dropped if the edit is deleted
        // first.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
            QTimer::singleShot(0, lineEdit(), [edit = lineEdit()] { selectFromStart(edit); });
        return false;
    case QEvent::FocusOut:
        closeList();
        // Text typed without picking an entry is dropped, so the field does not show something
        // that value() would not return.
        showChosen();
        return false;
    case QEvent::MouseButtonPress:
        // A click into the text while the list is open keeps the current matches instead of
        // listing everything again.
        if (!isListOpen())
            openList({});
        return false;
    default:
        return false;
    }
}

} // namespace erp
