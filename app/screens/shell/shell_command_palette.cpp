/*
 * Offers the modules in an overlay, narrows them as the user types and closes with the key of the
 * chosen one. The full set of entries is taken once at construction, and each change of the search
 * text rebuilds the visible list from it. Every list item carries its entry's key, which is what a
 * choice hands back. The field and the list share the keyboard: Down leads from the first into the
 * second, where an item can be activated.
 */
#include "screens/shell/shell_command_palette.h"

#include "theme/erp_theme.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace erp {

namespace {

constexpr int kPanelPadding = 24;
// Keeps the panel, with the field above the list, within the palette's height.
constexpr int kListHeight = 340;

ErpOverlayDialog::Options paletteOptions() {
    ErpOverlayDialog::Options options;
    // The padding on both sides comes off the panel's width: 520 - 2 * 24 = 472.
    options.contentWidth = ShellCommandPalette::kMaxWidth - 2 * kPanelPadding;
    // Enter belongs to the list here, where it activates the current item.
    options.enterTriggersPrimary = false;
    options.dismissOnBarrierClick = true;
    return options;
}

} // namespace

ShellCommandPalette::ShellCommandPalette(QWidget* context)
    : ErpResultDialog(context, QString(), paletteOptions(), std::nullopt)
    , entries_(paletteEntries())
    , search_(new QLineEdit)
    , list_(new QListWidget) {
    setObjectName(QStringLiteral("commandPalette"));
    setAccessibleName(QStringLiteral("Command palette"));

    const QString hint = QStringLiteral("Jump to module (Students, Fees, Attendance, Finance...)");
    search_->setObjectName(QStringLiteral("paletteSearch"));
    search_->setPlaceholderText(hint);
    search_->setAccessibleName(hint);
    search_->addAction(ErpTheme::icon(QStringLiteral("search"), ErpTheme::mutedText()),
                       QLineEdit::LeadingPosition);
    search_->setClearButtonEnabled(false);
    // Key presses go to the field while it has the focus, so the dialog must watch it to catch
    // Down.
    search_->installEventFilter(this);

    auto* divider = new QWidget;
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(ErpTheme::divider().name()));

    list_->setObjectName(QStringLiteral("paletteList"));
    list_->setAccessibleName(QStringLiteral("Modules"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setIconSize(QSize(20, 20));
    // Each item is one line with an icon of the same size, so the view need not measure them one
    // by one.
    list_->setUniformItemSizes(true);
    list_->setMinimumHeight(kListHeight);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setFont(ErpTheme::font(14, QFont::DemiBold));
    list_->setStyleSheet(
        QStringLiteral("QListWidget { background: transparent; outline: none; }"
                       "QListWidget::item { padding: 9px 8px; border-radius: 8px; color: %1; }"
                       "QListWidget::item:hover { background: %2; }"
                       "QListWidget::item:selected { background: %3; color: %4; }")
            .arg(ErpTheme::bodyText().name(), ErpTheme::divider().name(),
                 ErpTheme::primarySoft().name(), ErpTheme::headingText().name(),
                 ErpTheme::surface().name()));

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("paletteContent"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(search_);
    layout->addWidget(divider);
    layout->addWidget(list_, 1);
    setContent(content);

    const auto choose = [this](QListWidgetItem* item) {
        if (item)
            closeWith(item->data(Qt::UserRole).toString());
    };
    // Some platforms activate an item only on a double click. The click signal lets a single click
    // choose there as well, and activation adds the keyboard.
    connect(list_, &QListWidget::itemClicked, this, choose);
    connect(list_, &QListWidget::itemActivated, this, choose);
    connect(search_, &QLineEdit::textChanged, this, &ShellCommandPalette::filter);
    // The field starts empty and has not sent a change yet, so the full list is filled in by hand.
    filter(QString());
}

// clear() deletes the old items, so no pointer to an item may be kept across a change of the
// search text.
void ShellCommandPalette::filter(const QString& query) {
    list_->clear();
    for (const ShellNavItem& entry : filterPaletteEntries(entries_, query)) {
        auto* item =
            new QListWidgetItem(ErpTheme::icon(entry.icon, ErpTheme::primary()), entry.label);
        // Both the choice and shownKeys() read the key from this role, so they don't depend on the
        // label or the row number.
        item->setData(Qt::UserRole, entry.key);
        item->setData(Qt::AccessibleTextRole, entry.label);
        list_->addItem(item);
    }
}

QStringList ShellCommandPalette::shownKeys() const {
    QStringList keys;
    for (int row = 0; row < list_->count(); ++row)
        keys.append(list_->item(row)->data(Qt::UserRole).toString());
    return keys;
}

bool ShellCommandPalette::eventFilter(QObject* watched, QEvent* event) {
    // Down from the field moves into the list, so the keyboard can choose too.
    if (watched == search_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && list_->count() > 0) {
        // Selects the first row along with the focus, so Enter has an item to act on. The key is
        // consumed here; with an empty list it takes the normal path and the focus stays in the
        // field.
        list_->setFocus(Qt::TabFocusReason);
        list_->setCurrentRow(0);
        return true;
    }
    return ErpResultDialog::eventFilter(watched, event);
}

} // namespace erp
