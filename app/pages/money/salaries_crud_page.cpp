/*
 * Lists salary payments and records or deletes them. A load makes two calls in turn: the payments
 * go back as the page's data, while the staff list is kept in staff_, where the payment dialog
 * finds its choices. The dialog turns the chosen member's id from text back into a number before
 * the body is sent. Columns accept several key names for the same value and show the first one
 * present.
 */
#include "pages/money/salaries_crud_page.h"

#include "kit/form/erp_form.h"
#include "kit/table/erp_cell_text.h"
#include "kit/widgets/erp_buttons.h"
#include "look/erp_theme.h"
#include "models/erp_models.h"
#include "services/api_service.h"

#include <QDate>
#include <QPointer>
#include <QPushButton>

#include <nlohmann/json.hpp>

namespace erp {

namespace {

// The value on the left goes into the form, the label on the right is what the cashier reads;
// "full" is the dialog's preselected value.
const QList<ErpChoice> kTypes = {
    {QStringLiteral("full"), QStringLiteral("Full")},
    {QStringLiteral("partial"), QStringLiteral("Partial")},
};

const QList<ErpChoice> kModes = {
    {QStringLiteral("Bank Transfer"), QStringLiteral("Bank Transfer")},
    {QStringLiteral("Cash"), QStringLiteral("Cash")},
    {QStringLiteral("UPI"), QStringLiteral("UPI")},
    {QStringLiteral("Cheque"), QStringLiteral("Cheque")},
};

// Serves the table as its row reader and fetchData() as a check of the answer, so both judge a
// payments answer by the same rule.
JsonList paymentsOf(const JsonValue& data) {
    return rowsByFirstNonNullKey(data, {"payments", "recent_payments", "salaries"});
}

// The first of `keys` whose value is there (not missing, not null).
JsonValue firstPresent(const JsonValue& row, std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) {
        // Only missing and null are passed over: an amount of 0 wins over a net_salary of 25000,
        // and an empty name over a filled later key.
        if (!row[key].isAbsentOrNull())
            return row[key];
    }
    return {};
}

// One entry per member, in the service's order; a member without a usable id cannot be paid.
QList<ErpChoice> staffChoices(const JsonList& staff) {
    QList<ErpChoice> choices;
    for (const JsonValue& member : staff) {
        const std::optional<std::int64_t> id = rowActionId(member);
        // A member without an id still gets an entry, with an empty value, so the list shows the
        // whole staff; the dialog names this choice in requireFilled().
        choices.append({id ? QString::number(*id) : QString(),
                        textOr(member["name"]) + QStringLiteral(" (") +
                            textOr(member["user_type"]) + QStringLiteral(")")});
    }
    return choices;
}

} // namespace

SalariesCrudPage::SalariesCrudPage(ErpApiService& service, QWidget* parent)
    : ErpModulePage(service,
                    {QStringLiteral("Salary Management"),
                     QStringLiteral("Record, inspect & manage staff payroll disbursements"),
                     QStringLiteral("No salary disbursements recorded yet.")},
                    parent) {
    setObjectName(QStringLiteral("salariesPage"));
    auto* pay =
        ErpButtons::teal(QStringLiteral("Record Salary Payment"), QStringLiteral("payments"));
    pay->setObjectName(QStringLiteral("recordSalaryButton"));
    connect(pay, &QPushButton::clicked, this, [this] { _openPayDialog(); });
    buildPage({pay});
    addTableSection({}, columns(), QStringLiteral("No salary disbursements recorded yet."),
                    &paymentsOf);
    // Called once the button and the table are in place.
    initState();
}

QCoro::Task<JsonValue> SalariesCrudPage::fetchData() {
    // The page may be destroyed while a call is awaited. After the first co_await the coroutine
    // therefore goes through `self`, which turns null then, and not through `this`.
    QPointer<SalariesCrudPage> self(this);
    // Taken before the first co_await, while the page surely exists; the second call uses this
    // reference.
    ErpApiService& api = service();
    JsonValue payments = co_await api.fetchSalaries();
    JsonValue staff = co_await api.fetchStaff();
    // Both lists are read before either is kept: an answer that cannot be read changes neither.
    paymentsOf(payments);
    JsonList members = rowsByFirstNonNullKey(staff, {"staff"});
    // The assignment follows both awaits and both reads, so a throw from any of them leaves the
    // old staff_ in place.
    if (self)
        self->staff_ = std::move(members);
    co_return payments;
}

QList<ErpColumn> SalariesCrudPage::columns() {
    return {
        {QStringLiteral("Staff Member"),
         [](const JsonValue& row) {
             // The order of keys is the order of preference: staff_name, then user_name, then
             // name.
             return ErpCell::bold(cellText(firstPresent(row, {"staff_name", "user_name", "name"})));
         }},
        ErpColumn::text(QStringLiteral("Month"), "month"),
        {QStringLiteral("Amount"),
         [](const JsonValue& row) {
             ErpCell cell =
                 ErpCell::bold(moneyCellText(firstPresent(row, {"amount", "net_salary"})));
             cell.color = ErpTheme::toneText(ErpTone::Success);
             return cell;
         }},
        {QStringLiteral("Mode"),
         [](const JsonValue& row) {
             return ErpCell::badge(ErpTone::Primary,
                                   textOr(row["payment_mode"], QStringLiteral("Bank")));
         }},
        ErpColumn::date(QStringLiteral("Date"), "payment_date"),
        {QStringLiteral("Actions"),
         [this](const JsonValue& row) {
             // The confirm question names no one, so the action captures only the id and not the
             // row.
             return rowActions(row, [this](std::int64_t id) {
                 return QList<ErpCellAction>{ErpCellAction::icon(
                     QStringLiteral("delete"), QStringLiteral("Delete Payment"),
                     [this, id] { _deletePayment(id); }, ErpTheme::danger())};
             });
         }},
    };
}

void SalariesCrudPage::_openPayDialog() {
    ErpApiService& api = service();
    // One date fills both fields, so month and payment date agree even if the dialog is opened
    // around midnight: 2024-03-31 gives 2024-03 and 2024-03-31.
    const QDate today = QDate::currentDate();
    // A copy of the staff as it stands at the press; before the first complete load the list is
    // empty and the dialog offers no member.
    const QList<ErpChoice> choices = staffChoices(staff_);
    openForm(
        {QStringLiteral("Record Salary Payment"), QStringLiteral("Disburse Salary"), 460},
        JsonValue(),
        [choices, today](ErpForm& form) {
            // The first member is preselected. The empty check is needed because first() must not
            // be called on an empty list.
            auto* member = form.choice("user_id", QStringLiteral("Select Staff Member *"), choices,
                                       choices.isEmpty() ? QString() : choices.first().value);
            auto* month = form.text("month", QStringLiteral("Salary Month (YYYY-MM) *"),
                                    today.toString(QStringLiteral("yyyy-MM")));
            auto* type =
                form.choice("payment_type", QStringLiteral("Type"), kTypes, QStringLiteral("full"));
            auto* amount =
                form.real("amount", QStringLiteral("Amount (₹) *"), 0.0, QStringLiteral("25000"));
            auto* mode = form.choice("payment_mode", QStringLiteral("Payment Mode"), kModes,
                                     QStringLiteral("Bank Transfer"));
            auto* date = form.text("payment_date", QStringLiteral("Payment Date *"),
                                   today.toString(QStringLiteral("yyyy-MM-dd")));
            form.addRow(member);
            // Placement is separate from creation: the fields are made in one order above and
            // paired here as the cashier sees them.
            form.addPair(month, date);
            form.addPair(amount, type);
            form.addRow(mode);
            form.requireFilled({member});
        },
        [&api](JsonBody body) {
            // The choice holds the id as text; the service takes it as a number.
            body["user_id"] =
                parseIntegerText(QString::fromStdString(body["user_id"].get<std::string>()))
                    .value_or(0);
            // By now a user_id of "12" has become the number 12, and text that is no integer has
            // become 0. The field has to arrive as a string, since get<std::string>() throws on
            // any other type.
            return api.createSalaryPayment(std::move(body));
        },
        ErpResultText::messageOr(QStringLiteral("Salary payment recorded.")));
}

// Takes the id alone, captured by value, so the call does not depend on the row or the page once
// the question is answered.
void SalariesCrudPage::_deletePayment(std::int64_t id) {
    ErpApiService& api = service();
    deleteRow(
        QStringLiteral("Delete Salary Payment"), QStringLiteral("Remove this salary voucher?"),
        [&api, id] { return api.deleteSalaryPayment(id); },
        ErpResultText::fixed(QStringLiteral("Salary payment deleted.")));
}

} // namespace erp
