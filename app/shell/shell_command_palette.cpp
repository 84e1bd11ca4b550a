/*
 * Builds the jump list shown over the shell: module rows first, then matching people, in one
 * QListWidget that filter() refills from scratch whenever the text changes. The constructor lists
 * the modules at once and starts loadPeople(); when both answers are in, people_ is replaced and
 * filter() runs again with the text typed so far. Item roles carry each row's kind and data, which
 * choose() reads back to close the dialog with a page key and, for a person, the record. Person
 * rows hold an index into people_, so replacing people_ must go together with a refill.
 */
#include "shell/shell_command_palette.h"

#include "kit/async/detached_task.h"
#include "kit/widgets/erp_elided_label.h"
#include "look/erp_theme.h"
#include "models/answer_rows.h"
#include "models/api_errors.h"
#include "pages/page_keys.h"
#include "services/api_service.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace erp {

namespace {

// Taken off both sides of the panel: 520 - 2 * 24 leaves a content width of 472.
constexpr int kPanelPadding = 24;
// Keeps the panel, with the field above the list, within the palette's height.
constexpr int kListHeight = 320;

// Numbered from Qt::UserRole, clear of the roles Qt itself uses. PersonRole and DetailRole are set
// on person rows only, and the note has no KeyRole.
enum ItemRole {
    KeyRole = Qt::UserRole,
    KindRole,
    PersonRole,
    DetailRole,
};

// Kept as an int in KindRole. A row without that role would read back as 0, which is Module, so
// any new sort of row must set it.
enum class ItemKind { Module, Person, MoreNote };

ErpOverlayDialog::Options paletteOptions() {
    ErpOverlayDialog::Options options;
    options.contentWidth = ShellCommandPalette::kMaxWidth - 2 * kPanelPadding;
    // The result comes from a chosen row, so Enter is not tied to a primary action.
    options.enterTriggersPrimary = false;
    options.dismissOnBarrierClick = true;
    return options;
}

// The staff page's rows of the staff answer (a plain function: GCC 12 rejects a braced list of
// string literals inside a coroutine).
JsonList staffRowsOf(const JsonValue& data) {
    return rowsByFirstNonNullKey(data, {"staff", "users"});
}

// Shared by paint() and sizeHint(), so the height reserved for the second line is the height
// drawn.
QFont detailFont() {
    return ErpTheme::font(12);
}

// A person's row: the name over a small muted line (class and section, or role), both cut
// with an ellipsis when the palette is narrower; the whole text is the row's tooltip.
class PaletteItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Modules and the note carry no detail and are drawn the standard way, on one line.
        const QString detail = index.data(DetailRole).toString();
        if (detail.isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        const QString name = item.text;
        const QWidget* widget = item.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        // The text's rectangle is asked for while the item still has its text. The text is cleared
        // after that, so the style draws only the background, selection and icon, and the two
        // lines are painted by hand below.
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
        item.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

        const QFontMetrics nameMetrics(item.font);
        const QFontMetrics detailMetrics(detailFont());
        // Centres the two lines as one block; the 1 makes up for QRect::center() rounding down. In
        // a rectangle from y 0 to 39 the centre is 19, so lines of 18 and 14 start at 19 - 16 + 1
        // = 4, leaving 4 pixels above and below.
        const int top =
            textRect.center().y() - (nameMetrics.height() + detailMetrics.height()) / 2 + 1;
        const bool selected = item.state.testFlag(QStyle::State_Selected);
        painter->save();
        painter->setFont(item.font);
        // The style no longer colours the name, so the selected colour is chosen here; it matches
        // the one in the list's style sheet.
        painter->setPen(selected ? ErpTheme::headingText() : ErpTheme::bodyText());
        painter->drawText(QRect(textRect.left(), top, textRect.width(), nameMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          nameMetrics.elidedText(name, Qt::ElideRight, textRect.width()));
        painter->setFont(detailFont());
        painter->setPen(ErpTheme::mutedText());
        painter->drawText(QRect(textRect.left(), top + nameMetrics.height(), textRect.width(),
                                detailMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          detailMetrics.elidedText(detail, Qt::ElideRight, textRect.width()));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Rows take the list's width; a longer text is cut there, never scrolled sideways.
        size.setWidth(1);
        // The base height counts the name's line alone, so a person's row grows by one detail
        // line.
        if (!index.data(DetailRole).toString().isEmpty())
            size.rheight() += QFontMetrics(detailFont()).height();
        return size;
    }
};

} // namespace

ShellCommandPalette::ShellCommandPalette(QWidget* context, ErpApiService* service)
    : ErpResultDialog(context, QString(), paletteOptions(), std::nullopt)
    , entries_(paletteEntries())
    , search_(new QLineEdit)
    , list_(new QListWidget)
    , status_(new ErpElidedLabel(QString(), ErpTheme::text(12, ErpTheme::mutedText()))) {
    setObjectName(QStringLiteral("commandPalette"));
    setAccessibleName(QStringLiteral("Command palette"));

    const QString hint = QStringLiteral("Jump to module (Students, Fees, Attendance, Finance...)");
    search_->setObjectName(QStringLiteral("paletteSearch"));
    search_->setPlaceholderText(hint);
    search_->setAccessibleName(hint);
    search_->addAction(ErpTheme::icon(QStringLiteral("search"), ErpTheme::mutedText()),
                       QLineEdit::LeadingPosition);
    search_->setClearButtonEnabled(false);
    // Needed for the Down key: eventFilter() sees the field's key presses before the field does.
    search_->installEventFilter(this);

    auto* divider = new QWidget;
    divider->setFixedHeight(1);
    ErpTheme::fillBackground(divider, ErpTheme::divider());

    list_->setObjectName(QStringLiteral("paletteList"));
    list_->setAccessibleName(QStringLiteral("Modules and people"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setIconSize(QSize(20, 20));
    list_->setMinimumHeight(kListHeight);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setTextElideMode(Qt::ElideRight);
    list_->setFont(ErpTheme::font(14, QFont::DemiBold));
    // A view does not own its delegate, so the list is also made its parent and deletes it.
    list_->setItemDelegate(new PaletteItemDelegate(list_));
    // The colours are read inside the callback, so each run builds the sheet from what ErpTheme
    // gives at that moment.
    ErpTheme::follow(list_, [list = list_] {
        list->setStyleSheet(
            QStringLiteral("QListWidget { background: transparent; outline: none; }"
                           "QListWidget::item { padding: 9px 8px; border-radius: 8px; color: %1; }"
                           "QListWidget::item:hover { background: %2; }"
                           "QListWidget::item:selected { background: %3; color: %4; }")
                .arg(ErpTheme::bodyText().name(), ErpTheme::divider().name(),
                     ErpTheme::primarySoft().name(), ErpTheme::headingText().name()));
    });

    status_->setObjectName(QStringLiteral("palettePeopleStatus"));
    // Stays hidden unless loadPeople() has a failure to tell.
    status_->hide();

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("paletteContent"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(search_);
    layout->addWidget(divider);
    layout->addWidget(list_, 1);
    layout->addWidget(status_);
    setContent(content);

    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(list_->row(item)); });
    // Covers the keyboard: a row activated with Enter takes the same path as a clicked one.
    connect(list_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { choose(list_->row(item)); });
    connect(search_, &QLineEdit::textChanged, this, &ShellCommandPalette::filter);
    // Fills the list before anything is typed; people_ is still empty here, so only modules can
    // appear.
    filter(QString());
    if (service)
        startDetached(loadPeople(*service));
    else
        peopleLoaded_ = true;
}

// Runs detached from the constructor and asks for students, then staff. A failed request leaves
// its list empty and adds a sentence to the status line. The service is held by reference, so it
// must outlive both requests.
QCoro::Task<> ShellCommandPalette::loadPeople(ErpApiService& service) {
    // Each list stands alone: staff still appear when the students cannot be read.
    QPointer<ShellCommandPalette> self(this);
    QStringList failures;
    JsonList students;
    try {
        students = co_await service.fetchStudents();
    } catch (const std::exception& error) {
        failures.append(QStringLiteral("Students could not be loaded: ") + errorText(error));
    }
    // The palette may have been closed and deleted during the wait, so no member may be touched
    // before this check. The same holds after the second wait.
    if (!self)
        co_return;
    JsonList staff;
    try {
        staff = staffRowsOf(co_await service.fetchStaff());
    } catch (const std::exception& error) {
        failures.append(QStringLiteral("Staff could not be loaded: ") + errorText(error));
    }
    if (!self)
        co_return;
    // From here to the refill there is no further wait, so the user cannot choose a row whose
    // index belongs to the old people_.
    people_ = ShellPalettePeople(students, staff);
    peopleLoaded_ = true;
    const QString failure = failures.join(QStringLiteral(" "));
    status_->setText(failure);
    status_->setToolTip(failure);
    status_->setVisible(!failure.isEmpty());
    // Uses the field's present text, as the user may have typed while the requests ran.
    filter(search_->text());
}

// Rebuilds all rows, which also drops the current row and selection. Order matters to the reader
// of shownKeys() and shownPeople(): both report rows from top to bottom.
void ShellCommandPalette::filter(const QString& query) {
    list_->clear();
    for (const ShellNavItem& entry : filterPaletteEntries(entries_, query)) {
        auto* item =
            new QListWidgetItem(ErpTheme::icon(entry.icon, ErpTheme::primary()), entry.label);
        item->setData(KeyRole, entry.key);
        item->setData(KindRole, int(ItemKind::Module));
        item->setData(Qt::AccessibleTextRole, entry.label);
        list_->addItem(item);
    }
    // Fills found_ with indices into people_, limited by kMaxPeople, and tells whether further
    // people match.
    const bool more = people_.match(query, kMaxPeople, found_);
    for (const int index : found_) {
        const ShellPalettePerson& person = people_.at(index);
        const bool student = person.pageKey == QLatin1String(page_key::kStudents);
        auto* item = new QListWidgetItem(
            ErpTheme::icon(student ? QStringLiteral("school") : QStringLiteral("badge"),
                           ErpTheme::primary()),
            person.name);
        item->setData(KeyRole, person.pageKey);
        item->setData(KindRole, int(ItemKind::Person));
        // An index, not a copy of the person: choose() looks the record up in people_ only when it
        // is needed.
        item->setData(PersonRole, index);
        // The dash keeps the role non-empty. An empty detail would make the delegate draw the row
        // on one line, shorter than the other people.
        item->setData(DetailRole, person.detail.isEmpty() ? QStringLiteral("-") : person.detail);
        const QString whole = person.name + QLatin1Char('\n') + person.detail;
        item->setData(Qt::ToolTipRole, whole);
        item->setData(Qt::AccessibleTextRole, whole);
        list_->addItem(item);
    }
    if (more) {
        auto* note = new QListWidgetItem(
            QStringLiteral("More people match: type more of the name or number."));
        note->setData(KindRole, int(ItemKind::MoreNote));
        // Without flags the note can be neither selected nor activated.
        note->setFlags(Qt::NoItemFlags);
        note->setFont(detailFont());
        list_->addItem(note);
    }
}

// Turns a row into the dialog's result. A row number outside the list gives no item and leaves the
// palette open.
void ShellCommandPalette::choose(int row) {
    const QListWidgetItem* item = list_->item(row);
    if (!item)
        return;
    switch (ItemKind(item->data(KindRole).toInt())) {
    case ItemKind::Module:
        closeWith(ShellPaletteChoice{item->data(KeyRole).toString(), std::nullopt});
        return;
    case ItemKind::Person: {
        const ShellPalettePerson& person = people_.at(item->data(PersonRole).toInt());
        // The choice is built with its own key and record, so it does not depend on people_ once
        // the palette has gone.
        closeWith(ShellPaletteChoice{person.pageKey, person.record});
        return;
    }
    case ItemKind::MoreNote:
        return;
    }
}

QStringList ShellCommandPalette::shownKeys() const {
    QStringList keys;
    for (int row = 0; row < list_->count(); ++row) {
        // The kind is tested because person rows have a KeyRole too, naming the page they open.
        if (ItemKind(list_->item(row)->data(KindRole).toInt()) == ItemKind::Module)
            keys.append(list_->item(row)->data(KeyRole).toString());
    }
    return keys;
}

QStringList ShellCommandPalette::shownPeople() const {
    QStringList names;
    for (int row = 0; row < list_->count(); ++row) {
        // The item's text is the plain name; the detail sits in its own role and does not show up
        // here.
        if (ItemKind(list_->item(row)->data(KindRole).toInt()) == ItemKind::Person)
            names.append(list_->item(row)->text());
    }
    return names;
}

bool ShellCommandPalette::eventFilter(QObject* watched, QEvent* event) {
    // Down from the field moves into the list, so the keyboard can choose too.
    if (watched == search_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && list_->count() > 0) {
        list_->setFocus(Qt::TabFocusReason);
        // Starts at the top row, so Enter or further arrow keys have a row to work from.
        list_->setCurrentRow(0);
        return true;
    }
    return ErpResultDialog::eventFilter(watched, event);
}

} // namespace erp
