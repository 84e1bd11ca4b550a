/*
 * Shows one ledger answer as three money figures and two voucher tables, and sends new or deleted
 * vouchers to the service. fetchData checks the shape of the answer before returning it; the
 * figures section and both tables then each read their own key from that value, and dataShown
 * writes the row counts into the table titles. One bool, true for income and false for expense,
 * runs through the columns, the dialog and the delete, where it picks the wording, the colour and
 * the service call. The figures widget chooses its own direction from its width and its longest
 * figure.
 */
#include "pages/money/finance_crud_page.h"

#include "kit/form/erp_form.h"
#include "kit/table/erp_cell_text.h"
#include "kit/widgets/erp_buttons.h"
#include "kit/widgets/erp_tinted_box.h"
#include "look/erp_theme.h"
#include "models/api_errors.h"
#include "models/erp_models.h"
#include "services/api_service.h"

#include <QBoxLayout>
#include <QDate>
#include <QLabel>
#include <QPushButton>

namespace erp {

namespace {

// The first string of a choice is its value, the second its label. "Cash" has to stay in the list
// because the voucher dialog preselects it.
const QList<ErpChoice> kMethods = {
    {QStringLiteral("Cash"), QStringLiteral("Cash")},
    {QStringLiteral("UPI"), QStringLiteral("UPI")},
    {QStringLiteral("Bank Transfer"), QStringLiteral("Bank Transfer")},
    {QStringLiteral("Cheque"), QStringLiteral("Cheque")},
};

struct Figure {
    const char* caption;
    // Used twice: show() reads this key from the metrics object, and the constructor makes it the
    // object name of the value label.
    const char* key;
    ErpTone tone;
};

// The order fixes the index for value(): 0 inflow, 1 outflow, 2 net. The number of entries is tied
// to values_[3], to both loops up to 3 and to the width sum in fitsSideBySide(), so a fourth
// figure means changing all of them.
constexpr Figure kFigures[] = {
    {"TOTAL INFLOW", "total_inflow", ErpTone::Success},
    {"TOTAL OUTFLOW", "total_outflow", ErpTone::Danger},
    {"NET CASHFLOW", "net_profit", ErpTone::Primary},
};

// The gap and the padding feed both the layout and the sum in fitsSideBySide(); changed in one
// place only, the switch would happen at the wrong width.
constexpr int kFigureGap = 14;
constexpr int kFigurePadding = 18;

// Only the ledger's own lists count: any other answer is an empty ledger.
JsonList vouchersOf(const JsonValue& data, std::string_view key) {
    // checkLedger() lets an answer that is no object through, and here it becomes an empty list.
    return data.isObject() ? objectElementsOf(data[key]) : JsonList();
}

// A ledger whose figures are no object or whose vouchers are no list cannot be shown: it fails
// the load, and the figures and vouchers on screen stay, rather than reading as zero.
void checkLedger(const JsonValue& ledger) {
    if (!ledger.isObject())
        return;
    const JsonValue metrics = ledger["metrics"];
    // Missing or null metrics pass, since show() reads what it cannot find as 0; a string or a
    // list in their place throws.
    if (!metrics.isAbsentOrNull() && !metrics.isObject())
        throw ResponseTypeError(
            QStringLiteral("Unexpected response format: \"metrics\" is not an object."));
    for (const char* key : {"incomes", "expenses"}) {
        const JsonValue vouchers = ledger[key];
        if (!vouchers.isAbsentOrNull() && !vouchers.isArray())
            throw ResponseTypeError(
                QStringLiteral("Unexpected response format: \"%1\" is not a list.")
                    .arg(QLatin1String(key)));
    }
}

} // namespace

// The layout is installed on this widget, so the boxes added to it below become its children and
// need no parent of their own.
FinanceFigures::FinanceFigures(QWidget* parent)
    : QWidget(parent)
    , layout_(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
    setObjectName(QStringLiteral("financeFigures"));
    layout_->setContentsMargins(kFigurePadding, kFigurePadding, kFigurePadding, kFigurePadding);
    layout_->setSpacing(kFigureGap);
    for (int i = 0; i < 3; ++i) {
        const Figure& figure = kFigures[i];
        auto* box = new ErpTintedBox(ErpTheme::toneBackground(figure.tone),
                                     ErpTheme::toneBorder(figure.tone));
        auto* boxLayout = new QVBoxLayout(box);
        // The left and right margins, 18 each, are the 36 that fitsSideBySide() adds to every
        // figure.
        boxLayout->setContentsMargins(18, 14, 18, 16);
        boxLayout->setSpacing(6);
        QLabel* caption =
            ErpTheme::label(QString::fromLatin1(figure.caption),
                            ErpTheme::text(11.5, ErpTheme::toneText(figure.tone), QFont::Bold));
        values_[i] =
            ErpTheme::label(moneyText(0), ErpTheme::heading(26, ErpTheme::toneText(figure.tone)));
        values_[i]->setObjectName(QString::fromLatin1(figure.key));
        // The label's text is a bare sum, so the caption tells a screen reader which sum it is.
        values_[i]->setAccessibleName(caption->text());
        boxLayout->addWidget(caption);
        boxLayout->addWidget(values_[i]);
        // Equal stretch gives the boxes equal widths, which fitsSideBySide() counts on.
        layout_->addWidget(box, 1);
    }
}

void FinanceFigures::show(const JsonValue& metrics) {
    for (int i = 0; i < 3; ++i)
        values_[i]->setText(moneyText(realOrZero(metrics[kFigures[i].key])));
    // A longer figure may no longer fit beside the others.
    updateGeometry();
    // New text does not have to change the widget's width, so no resize event may follow; the
    // direction is worked out again by hand. The null event tells resizeEvent() to skip the base
    // class.
    resizeEvent(nullptr);
}

// With a widest figure of 150 the row needs 3 * (150 + 36) + 2 * 14 + 2 * 18 = 622: a width of 622
// keeps the boxes side by side, 621 stacks them. The widest figure counts three times because no
// box can take more than its third.
bool FinanceFigures::fitsSideBySide(int width) const {
    int widest = 0;
    for (QLabel* value : values_)
        widest = qMax(widest, value->sizeHint().width());
    // Each box holds its value with its own margins; the boxes share the width equally.
    const int needed = 3 * (widest + 36) + 2 * kFigureGap + 2 * kFigurePadding;
    return width >= needed;
}

void FinanceFigures::resizeEvent(QResizeEvent* event) {
    if (event)
        QWidget::resizeEvent(event);
    const auto direction =
        fitsSideBySide(width()) ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Acting only on a real change keeps ordinary resizes from asking for a new layout each time.
    if (layout_->direction() != direction) {
        layout_->setDirection(direction);
        // Stacked boxes need more height than a row, so the parent layout has to ask for the size
        // hint again.
        updateGeometry();
    }
}

FinanceCrudPage::FinanceCrudPage(ErpApiService& service, QWidget* parent)
    : ErpModulePage(
          service,
          {QStringLiteral("Finance & Cashflow Ledger"),
           QStringLiteral("Record and audit institutional income and operational expense vouchers"),
           QString()},
          parent)
    , figures_(new FinanceFigures) {
    setObjectName(QStringLiteral("financePage"));
    auto* addIncome = ErpButtons::success(QStringLiteral("Add Income"), QStringLiteral("add"));
    addIncome->setObjectName(QStringLiteral("addIncomeButton"));
    connect(addIncome, &QPushButton::clicked, this, [this] { _openVoucherDialog(true); });
    auto* addExpense = ErpButtons::danger(QStringLiteral("Add Expense"), QStringLiteral("remove"));
    addExpense->setObjectName(QStringLiteral("addExpenseButton"));
    connect(addExpense, &QPushButton::clicked, this, [this] { _openVoucherDialog(false); });

    buildPage({addIncome, addExpense});
    addWidgetSection(
        {}, figures_,
        [figures = figures_](const JsonValue& data) { figures->show(data["metrics"]); },
        ErpSectionFlag::KeepWhileBusy);
    incomes_ = addTableSection({QStringLiteral("Income Vouchers (0)")}, voucherColumns(true),
                               QStringLiteral("No income vouchers yet."),
                               [](const JsonValue& data) { return vouchersOf(data, "incomes"); });
    expenses_ = addTableSection({QStringLiteral("Expense Vouchers (0)")}, voucherColumns(false),
                                QStringLiteral("No expense vouchers yet."),
                                [](const JsonValue& data) { return vouchersOf(data, "expenses"); });
    // Comes last because dataShown() uses incomes_ and expenses_ without a null check, and both
    // are set just above.
    initState();
}

// A ResponseTypeError from checkLedger() leaves the coroutine before co_return, so a malformed
// ledger is never handed on as data.
QCoro::Task<JsonValue> FinanceCrudPage::fetchData() {
    JsonValue ledger = co_await service().fetchFinance();
    checkLedger(ledger);
    co_return ledger;
}

void FinanceCrudPage::dataShown(const JsonValue&) {
    // The count is taken from the section's rows and not from the answer, so title and table agree
    // even when the answer held no list.
    incomes_->titleLabel()->setText(
        QStringLiteral("Income Vouchers (%1)").arg(incomes_->rows().size()));
    expenses_->titleLabel()->setText(
        QStringLiteral("Expense Vouchers (%1)").arg(expenses_->rows().size()));
}

// Builds the columns of either table; `income` changes the colour, the badge text for a row
// without a category and the delete action.
QList<ErpColumn> FinanceCrudPage::voucherColumns(bool income) {
    const ErpTone tone = income ? ErpTone::Success : ErpTone::Danger;
    const QString fallback = income ? QStringLiteral("Income") : QStringLiteral("Expense");
    const QString deleteLabel =
        income ? QStringLiteral("Delete Income") : QStringLiteral("Delete Expense");
    return {
        ErpColumn::bold(QStringLiteral("Title"), "title"),
        {QStringLiteral("Category"),
         [tone, fallback](const JsonValue& row) {
             return ErpCell::badge(tone, textOr(row["category"], fallback));
         }},
        {QStringLiteral("Amount"),
         [tone](const JsonValue& row) {
             ErpCell cell = ErpCell::bold(moneyCellText(row["amount"]));
             cell.color = ErpTheme::toneText(tone);
             return cell;
         }},
        ErpColumn::date(QStringLiteral("Date"), "entry_date"),
        {QStringLiteral("Method"),
         [](const JsonValue& row) {
             return ErpCell::plain(textOr(row["payment_method"], QStringLiteral("Cash")));
         }},
        {QStringLiteral("Action"),
         [this, income, deleteLabel](const JsonValue& row) {
             // The row is captured by value because the delete runs on a later click, when the
             // reference passed to this lambda may be gone.
             return rowActions(row, [this, income, deleteLabel, row](std::int64_t id) {
                 return QList<ErpCellAction>{ErpCellAction::icon(
                     QStringLiteral("delete"), deleteLabel,
                     [this, income, row, id] { _deleteVoucher(income, row, id); },
                     ErpTheme::danger())};
             });
         }},
    };
}

void FinanceCrudPage::_openVoucherDialog(bool income) {
    ErpApiService& api = service();
    // The date field is plain text, so today's date is filled in already written as year, month
    // and day, for example 2024-03-09.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    openForm(
        {income ? QStringLiteral("Record Income Voucher")
                : QStringLiteral("Record Expense Voucher"),
         income ? QStringLiteral("Save Income") : QStringLiteral("Save Expense"), 440, true,
         income ? &ErpButtons::success : &ErpButtons::danger},
        JsonValue(),
        [income, today](ErpForm& form) {
            auto* title = form.text("title", QStringLiteral("Title / Description *"));
            auto* category =
                form.text("category", QStringLiteral("Category *"),
                          income ? QStringLiteral("Donations") : QStringLiteral("Utilities"));
            auto* amount = form.real("amount", QStringLiteral("Amount (₹) *"));
            auto* date = form.text("entry_date", QStringLiteral("Entry Date *"), today);
            auto* method = form.choice("payment_method", QStringLiteral("Payment Method"), kMethods,
                                       QStringLiteral("Cash"));
            form.addRow(title);
            form.addRow(category);
            form.addPair(amount, date);
            form.addRow(method);
            form.requireFilled({title});
        },
        [&api, income](JsonBody body) {
            // Just one branch runs, so the body is moved once. The lambda holds the service and
            // the flag, not the page.
            return income ? api.createIncome(std::move(body)) : api.createExpense(std::move(body));
        },
        ErpResultText::messageOr(QStringLiteral("Voucher saved.")));
}

// The voucher only supplies the title for the question; the id is what goes to the service.
// `income` must match the table the row came from, since it decides which delete call receives
// that id.
void FinanceCrudPage::_deleteVoucher(bool income, const JsonValue& voucher, std::int64_t id) {
    ErpApiService& api = service();
    deleteRow(
        income ? QStringLiteral("Delete Income") : QStringLiteral("Delete Expense"),
        QStringLiteral("Delete \"") + isolate(textOr(voucher["title"])) + QStringLiteral("\"?"),
        [&api, income, id] { return income ? api.deleteIncome(id) : api.deleteExpense(id); },
        ErpResultText::fixed(income ? QStringLiteral("Income deleted.")
                                    : QStringLiteral("Expense deleted.")));
}

} // namespace erp
