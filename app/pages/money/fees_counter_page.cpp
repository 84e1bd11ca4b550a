/*
 * Runs the fee counter page: one fetch brings today's total, the fee heads and the recent
 * payments, and dataShown puts the total and the row counts into the headings. The constructor's
 * mode decides whether fee heads can also be managed here. Collecting a fee loads the students,
 * builds the form and sends the payment through recordReceipt, which treats a time-out as an
 * unknown outcome. Printing and saving build a FeeReceipt from the table row without asking the
 * service for the payment again. Form and dialog callbacks run after the method that made them has
 * returned, so they hold copies, shared pointers or a QPointer.
 */
#include "pages/money/fees_counter_page.h"

#include "kit/form/erp_form.h"
#include "kit/form/erp_search_choice.h"
#include "kit/table/erp_cell_text.h"
#include "kit/widgets/erp_buttons.h"
#include "kit/widgets/erp_page_header.h"
#include "kit/widgets/erp_toast.h"
#include "look/erp_theme.h"
#include "models/erp_models.h"
#include "pages/money/fee_receipt.h"
#include "services/api_service.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

#include <memory>

namespace erp {

namespace {

const QList<ErpChoice> kModes = {
    {QStringLiteral("Cash"), QStringLiteral("Cash")},
    {QStringLiteral("UPI"), QStringLiteral("UPI")},
    {QStringLiteral("Card"), QStringLiteral("Card")},
    {QStringLiteral("Cheque"), QStringLiteral("Cheque")},
    {QStringLiteral("Bank Transfer"), QStringLiteral("Bank Transfer")},
};

// The collect dialog starts with these when no fee head is configured. The amount also fills in
// for a head without one and starts the form for a new head.
const QString kDefaultHead = QStringLiteral("Tuition Fee");
const QString kDefaultAmount = QStringLiteral("1000");

// The counter map's lists: only its records, and none when the member is missing or no list.
JsonList recordsOf(const JsonValue& data, std::string_view key) {
    // Data that is not an object, such as null, gives an empty list, so the tables and the collect
    // dialog can ask without checking first.
    return data.isObject() ? objectElementsOf(data[key]) : JsonList();
}

JsonList feeHeadsOf(const JsonValue& data) {
    return recordsOf(data, "fee_heads");
}

JsonList receiptsOf(const JsonValue& data) {
    return recordsOf(data, "recent_payments");
}

// A fee head's standard amount as the collect dialog starts it.
QString amountTextOf(const JsonValue& feeHead) {
    return textOr(feeHead["amount"], kDefaultAmount);
}

QString studentName(const JsonValue& student) {
    // A full name wins over the two parts. When joined, trimming removes the blank left by a
    // missing part, so a first name alone has no trailing space, and two missing parts give "-".
    if (!student["full_name"].isAbsentOrNull())
        return student["full_name"].textForm();
    const QString joined =
        (textOr(student["first_name"]) + u' ' + textOr(student["last_name"])).trimmed();
    return joined.isEmpty() ? QStringLiteral("-") : joined;
}

// "Aarav Sharma (ADM-2024-001)", the class standing in for a missing admission number; the
// class, roll number and guardian below it, for finding and for telling two namesakes apart.
// A student without a usable id is listed but stands for nobody.
QList<ErpSearchEntry> studentChoices(const JsonList& students) {
    QList<ErpSearchEntry> entries;
    entries.reserve(qsizetype(students.size()));
    for (const JsonValue& student : students) {
        const std::optional<std::int64_t> id = rowActionId(student);
        const QString admission = textOr(student["admission_number"]).trimmed();
        QString schoolClass = textOr(student["class_name"]).trimmed();
        // Taken before the section is added to schoolClass: class "7", section "B" and no
        // admission number give the tag "(7)", while the detail line reads "7 - B".
        const QString tag = admission.isEmpty() ? schoolClass : admission;
        const QString section = textOr(student["section"]).trimmed();
        if (!schoolClass.isEmpty() && !section.isEmpty())
            schoolClass += QStringLiteral(" - ") + section;
        // Only the parts that have text go in, so the joined line has no stray separators.
        QStringList detail;
        if (!schoolClass.isEmpty())
            detail << schoolClass;
        if (const QString roll = textOr(student["roll_number"]).trimmed(); !roll.isEmpty())
            detail << QStringLiteral("Roll ") + roll;
        if (const QString guardian = textOr(student["guardian_name"]).trimmed();
            !guardian.isEmpty())
            detail << QStringLiteral("Guardian: ") + guardian;
        const QString name = studentName(student);
        entries.append({id ? QString::number(*id) : QString(),
                        tag.isEmpty() ? name : name + QStringLiteral(" (") + tag + u')',
                        detail.join(QStringLiteral(" · "))});
    }
    return entries;
}

// All students as one list value: the form's lookup hands over one value.
QCoro::Task<JsonValue> allStudents(ErpApiService& api) {
    const JsonList students = co_await api.fetchStudents();
    // The dialog's builder takes this list apart again with objectElementsOf.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const JsonValue& student : students)
        list.push_back(student.toOrdered());
    co_return JsonValue::fromOrdered(list);
}

// The payment of the collect dialog's body. A time-out leaves it unknown whether the service
// recorded it: the page reloads its receipts behind the dialog and the message says to look
// there before trying again.
QCoro::Task<JsonValue> recordReceipt(ErpApiService& api, QPointer<FeesCounterPage> page,
                                     JsonBody body) {
    // Reading through a reference is fine here because the body was taken by value and lives in
    // the coroutine's frame until it ends.
    const auto text = [&body](const char* key) {
        return QString::fromStdString(body[key].get<std::string>());
    };
    const QString feeHead = text("fee_head_name");
    const QString mode = text("payment_mode");
    const QString remarks = text("remarks");
    const std::int64_t student = body["student_id"].get<std::int64_t>();
    const double amount = body["amount_paid"].get<double>();
    try {
        // The co_await has to stand inside the try: handing back the task unawaited would let a
        // time-out pass by the catch below.
        co_return co_await api.collectFee(feeHead, mode, remarks, student, amount);
    } catch (const TimeoutError& error) {
        // The page may have been destroyed while the request was running; the QPointer is null
        // then, and only the message is left to give.
        if (page)
            page->load();
        // Thrown again as a TimeoutError, so code further up can still tell it from other
        // failures. Those are not caught here and pass through unchanged.
        throw TimeoutError(error.text() +
                           QStringLiteral(" The receipt may have been recorded: check Recent Fee "
                                          "Receipts before you record it again."));
    }
}

// The chosen student in full under the choice: whom the payment is for.
void showChosenStudent(QLabel* label, const ErpSearchChoiceField* student) {
    // Called once when the form is built and again on each change of the choice, so the label has
    // to cope with no current student.
    const std::optional<ErpSearchEntry> chosen = student->current();
    if (!chosen) {
        label->setText(QStringLiteral("No students found."));
        return;
    }
    QString text = leftToRightLine(chosen->label);
    if (!chosen->detail.isEmpty())
        text += u'\n' + leftToRightLine(chosen->detail);
    label->setText(text);
}

// The fee head field completes over the configured heads; picking one puts its standard amount
// in the amount field, which stays free to change.
void completeFeeHeads(ErpTextField* head, ErpTextField* amount, const JsonList& feeHeads) {
    // Names are listed once each and empty ones are dropped. If two heads share a name, the
    // handler below stops at the first match: "Exam Fee" at 500 and again at 800 puts in 500.
    QStringList names;
    for (const JsonValue& feeHead : feeHeads) {
        const QString name = textOr(feeHead["name"]);
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    // With nothing to suggest, the field stays a plain text field.
    if (names.isEmpty())
        return;
    // The line edit is the completer's parent and deletes it, so no other owner is needed.
    auto* completer = new QCompleter(names, head->lineEdit());
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    completer->popup()->setAccessibleName(QStringLiteral("Configured fee heads"));
    head->lineEdit()->setCompleter(completer);
    // Runs when a suggestion is picked, not while typing, so a description typed by hand leaves
    // the amount alone. The heads are captured by copy because the form outlives this call, and
    // with `amount` as context the connection ends when that field is destroyed.
    QObject::connect(completer, qOverload<const QString&>(&QCompleter::activated), amount,
                     [amount, feeHeads](const QString& picked) {
                         for (const JsonValue& feeHead : feeHeads) {
                             if (textOr(feeHead["name"]) == picked) {
                                 amount->lineEdit()->setText(amountTextOf(feeHead));
                                 return;
                             }
                         }
                     });
}

} // namespace

// In counter mode the page has neither the "Add Fee Type" button nor the fee head table. feeHeads_
// is set only in the other mode, which is why dataShown tests it before use. The subtitle shows a
// zero total until data arrives.
FeesCounterPage::FeesCounterPage(ErpApiService& service, bool counterMode, QWidget* parent)
    : ErpModulePage(service,
                    {counterMode ? QStringLiteral("Wallets & Fee Collection Counter")
                                 : QStringLiteral("Fee Types & Collections"),
                     QStringLiteral("Today's live counter collection: ") + moneyText(0), QString()},
                    parent)
    , counterMode_(counterMode)
    , collect_(
          ErpButtons::primary(QStringLiteral("Collect Fee"), QStringLiteral("point_of_sale"))) {
    setObjectName(QStringLiteral("feesCounterPage"));
    QList<QWidget*> actions;
    if (!counterMode_) {
        auto* add = ErpButtons::teal(QStringLiteral("Add Fee Type"), QStringLiteral("add"));
        add->setObjectName(QStringLiteral("addFeeTypeButton"));
        connect(add, &QPushButton::clicked, this, [this] { _openFeeHeadForm(JsonValue()); });
        actions << add;
    }
    collect_->setObjectName(QStringLiteral("collectFeeButton"));
    // The page sees the button's events before the button does; eventFilter below relies on this
    // to handle Enter.
    collect_->installEventFilter(this);
    connect(collect_, &QPushButton::clicked, this, [this] { _openCollectDialog(); });
    actions << collect_;
    buildPage(actions);
    if (!counterMode_)
        feeHeads_ = addTableSection({QStringLiteral("Configured Fee Heads (0)")}, feeHeadColumns(),
                                    QStringLiteral("No fee heads configured."), &feeHeadsOf);
    // Made in both modes and before initState(), because dataShown uses receipts_ without a test.
    receipts_ = addTableSection({QStringLiteral("Recent Fee Receipts (0)")}, receiptColumns(),
                                QStringLiteral("No fee payments recorded yet."), &receiptsOf);
    initState();
}

QCoro::Task<JsonValue> FeesCounterPage::fetchData() {
    // One answer feeds the whole page: "today_total" for the subtitle, "fee_heads" and
    // "recent_payments" for the tables and the collect dialog.
    return service().fetchFeeCounter();
}

void FeesCounterPage::dataShown(const JsonValue& data) {
    // The total comes from the answer, but the counts are read from the tables' own rows, so the
    // tables must already hold the new rows when this runs.
    header()->subtitleLabel()->setText(QStringLiteral("Today's live counter collection: ") +
                                       moneyText(realOrZero(data["today_total"])));
    if (feeHeads_)
        feeHeads_->titleLabel()->setText(
            QStringLiteral("Configured Fee Heads (%1)").arg(feeHeads_->rows().size()));
    receipts_->titleLabel()->setText(
        QStringLiteral("Recent Fee Receipts (%1)").arg(receipts_->rows().size()));
}

bool FeesCounterPage::eventFilter(QObject* watched, QEvent* event) {
    // Enter presses "Collect Fee" as Space does, once however long it is held: the key that
    // opens the dialog never goes on to record a receipt in it.
    if (watched == collect_ && event->type() == QEvent::KeyPress) {
        // The event type was checked above, which makes the cast valid. Key_Return is the main key
        // and Key_Enter the one on the number pad.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // A repeat from a held key is swallowed without a click; returning true for it as well
            // keeps it from going any further.
            if (!key->isAutoRepeat())
                collect_->click();
            return true;
        }
    }
    return ErpModulePage::eventFilter(watched, event);
}

QList<ErpColumn> FeesCounterPage::feeHeadColumns() {
    return {
        ErpColumn::bold(QStringLiteral("Fee Head"), "name"),
        {QStringLiteral("Category"),
         [](const JsonValue& row) {
             return ErpCell::badge(ErpTone::Primary,
                                   textOr(row["category"], QStringLiteral("General")));
         }},
        {QStringLiteral("Standard Amount"),
         [](const JsonValue& row) { return ErpCell::bold(moneyCellText(row["amount"])); }},
        {QStringLiteral("Actions"),
         [this](const JsonValue& row) {
             // The row is captured by copy, since the actions run long after the cell was built.
             // The id handed in is the one the delete request uses, while the edit form works its
             // own out from the row.
             return rowActions(row, [this, row](std::int64_t id) {
                 return QList<ErpCellAction>{
                     ErpCellAction::icon(QStringLiteral("edit"), QStringLiteral("Edit Fee Head"),
                                         [this, row] { _openFeeHeadForm(row); }),
                     ErpCellAction::icon(
                         QStringLiteral("delete"), QStringLiteral("Delete Fee Head"),
                         [this, row, id] { _deleteFeeHead(row, id); }, ErpTheme::danger())};
             });
         }},
    };
}

QList<ErpColumn> FeesCounterPage::receiptColumns() {
    return {
        ErpColumn::bold(QStringLiteral("Receipt #"), "receipt_number"),
        ErpColumn::text(QStringLiteral("Student"), "student_name"),
        ErpColumn::text(QStringLiteral("Admission #"), "admission_number"),
        ErpColumn::text(QStringLiteral("Fee Head"), "fee_head"),
        {QStringLiteral("Amount"),
         [](const JsonValue& row) {
             // The cell starts as bold text and only its colour is changed, to the same success
             // tone that the printed receipt gives the amount.
             ErpCell cell = ErpCell::bold(moneyCellText(row["amount_paid"]));
             cell.color = ErpTheme::toneText(ErpTone::Success);
             return cell;
         }},
        {QStringLiteral("Mode"),
         [](const JsonValue& row) {
             return ErpCell::badge(ErpTone::Success,
                                   textOr(row["payment_mode"], QStringLiteral("Cash")));
         }},
        ErpColumn::text(QStringLiteral("Date"), "payment_date"),
        {QStringLiteral("Receipt"),
         [this](const JsonValue& row) {
             // These actions are built without rowActions because printing and saving use only the
             // row's contents, not its id.
             return ErpCell::actionList(
                 {ErpCellAction::icon(QStringLiteral("print"), QStringLiteral("Print receipt…"),
                                      [this, row] { _printReceipt(row); }),
                  ErpCellAction::icon(QStringLiteral("picture_as_pdf"),
                                      QStringLiteral("Save as PDF…"),
                                      [this, row] { _saveReceipt(row); })});
         }},
    };
}

void FeesCounterPage::_openFeeHeadForm(const JsonValue& feeHead) {
    ErpApiService& api = service();
    // An absent or null value stands for a new head; this is how one form serves both the add
    // button and the edit action.
    const bool editing = !feeHead.isAbsentOrNull();
    const std::optional<std::int64_t> id = editing ? rowActionId(feeHead) : std::nullopt;
    openForm(
        {editing ? QStringLiteral("Edit Fee Type") : QStringLiteral("Add Fee Type"),
         editing ? QStringLiteral("Update Fee Type") : QStringLiteral("Create Fee Type"), 420},
        feeHead,
        [feeHead](ErpForm& form) {
            auto* name = form.text("name", QStringLiteral("Fee Head Name *"));
            auto* amount =
                form.real("amount", QStringLiteral("Standard Amount (₹) *"), 0.0, kDefaultAmount);
            // Listed as "category", sent as "fee_type".
            auto* type = form.text("fee_type",
                                   QStringLiteral("Frequency / Type (Monthly, Annual, One-Time)"),
                                   textOr(feeHead["category"], QStringLiteral("Monthly")));
            form.addRow(name);
            form.addRow(amount);
            form.addRow(type);
        },
        [&api, id](JsonBody body) {
            // With an id the head is updated, without one a new head is created. The id was fixed
            // when the form opened, so a reload of the table behind it does not change which head
            // is written.
            return id ? api.updateFeeHead(*id, std::move(body))
                      : api.createFeeHead(std::move(body));
        },
        ErpResultText::messageOr(QStringLiteral("Fee head saved.")));
}

void FeesCounterPage::_deleteFeeHead(const JsonValue& feeHead, std::int64_t id) {
    // Taken as a reference to the service itself, so the callback below does not need the page.
    ErpApiService& api = service();
    deleteRow(
        QStringLiteral("Delete Fee Type"),
        QStringLiteral("Delete ") + isolate(cellText(feeHead["name"])) + u'?',
        [&api, id] { return api.deleteFeeHead(id); },
        ErpResultText::messageOr(QStringLiteral("Deleted.")));
}

void FeesCounterPage::_openCollectDialog() {
    ErpApiService& api = service();
    // Copied from the data already loaded, so a reload behind the dialog does not change its
    // suggestions. If the first head is "Exam Fee" at 500, the dialog starts with those; with no
    // heads it starts with "Tuition Fee" and 1000.
    const JsonList feeHeads = feeHeadsOf(data());
    const QString headName =
        feeHeads.empty() ? kDefaultHead : textOr(feeHeads.front()["name"], kDefaultHead);
    const QString headAmount = feeHeads.empty() ? kDefaultAmount : amountTextOf(feeHeads.front());
    // The precondition reads the amount of the dialog that the form builds later.
    auto amountField = std::make_shared<QPointer<ErpTextField>>();
    // The dialog gives the focus back to where it was when it opened: here, for the next family.
    collect_->setFocus(Qt::OtherFocusReason);
    // The students are fetched each time the dialog is opened, and the builder runs with that list
    // once it has arrived.
    openFormAfter(
        [&api] { return allStudents(api); },
        {QStringLiteral("Collect Student Fee"), QStringLiteral("Record Receipt"), 440}, JsonValue(),
        [feeHeads, headName, headAmount, amountField](ErpForm& form, const JsonValue& students) {
            auto* student = form.person("student_id", QStringLiteral("Select Student"),
                                        studentChoices(objectElementsOf(students)));
            auto* chosen = ErpTheme::label({}, ErpTheme::text(12.5, ErpTheme::mutedText()));
            chosen->setObjectName(QStringLiteral("chosenStudent"));
            chosen->setWordWrap(true);
            // Fills the label by hand for the initial choice, as valueChanged reports only later
            // changes.
            showChosenStudent(chosen, student);
            QObject::connect(student, &ErpSearchChoiceField::valueChanged, chosen,
                             [chosen, student] { showChosenStudent(chosen, student); });
            auto* head =
                form.text("fee_head_name", QStringLiteral("Fee Head / Description"), headName);
            // The field goes into the pointer shared with the precondition at the end of this
            // call. That check wants an amount above 0, and is false while no field has been made
            // or after it was destroyed, since the QPointer is null then.
            auto* amount = form.real("amount_paid", QStringLiteral("Amount (₹)"), 0.0, headAmount);
            *amountField = amount;
            auto* mode = form.choice("payment_mode", QStringLiteral("Payment Mode"), kModes,
                                     QStringLiteral("Cash"));
            auto* remarks = form.text("remarks", QStringLiteral("Remarks (optional)"));
            // Has to follow the creation of both fields, because it connects one to the other.
            completeFeeHeads(head, amount, feeHeads);
            form.addRow(student);
            form.addRow(chosen);
            form.addRow(head);
            form.addPair(amount, mode);
            form.addRow(remarks);
            form.requireFilled({student});
        },
        [&api, page = QPointer<FeesCounterPage>(this)](JsonBody body) {
            // The page goes along as a QPointer, not as `this`, since the request can outlast it.
            return recordReceipt(api, page, std::move(body));
        },
        ErpResultText::messageOr(QStringLiteral("Fee collected.")),
        [amountField] { return *amountField && typedReal((*amountField)->text(), 0.0) > 0; });
}

void FeesCounterPage::_printReceipt(const JsonValue& row) {
    // The row is read now, and the handler below keeps its own copy of the receipt, so a reload
    // while the dialog is open does not change what is printed.
    const FeeReceipt receipt = FeeReceipt::from(row, service().school());
    // The dialog keeps a plain pointer to the printer; its own connection keeps the printer.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    // This is only the starting layout. If another paper is picked in the dialog, paintFeeReceipt
    // scales the drawing to the size the printer then reports.
    printer->setPageLayout(feeReceiptPageLayout());
    printer->setDocName(QStringLiteral("Fee Receipt ") + receipt.receiptNumber);
    auto* dialog = new QPrintDialog(printer.get(), this);
    dialog->setObjectName(QStringLiteral("receiptPrintDialog"));
    // The dialog is made with new and shown without waiting, so it has to delete itself. That also
    // drops its connection and with it the last hold on the printer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Print receipt"));
    // The dialog is a child of the page and also the context of this connection, so the handler
    // cannot run after the page is gone. Cancelling the dialog prints nothing.
    connect(dialog, &QDialog::accepted, dialog, [this, printer, receipt] {
        if (!printFeeReceipt(*printer, receipt))
            ErpToast::showMessage(this, QStringLiteral("Error: The receipt could not be printed."));
    });
    // open() returns at once and leaves the event loop running; what follows the choice happens in
    // the handler above.
    dialog->open();
}

void FeesCounterPage::_saveReceipt(const JsonValue& row) {
    const FeeReceipt receipt = FeeReceipt::from(row, service().school());
    try {
        // Qt gives an empty path when it cannot determine the documents folder. saveFeeReceiptPdf
        // refuses that with an ErpError, so it reaches the user through the same toast as a failed
        // write.
        const QString path = saveFeeReceiptPdf(
            receipt, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        // Shows the path that was really used, which may carry a number such as "-2" when this
        // receipt was saved before.
        setFlashMessage(QStringLiteral("Receipt saved to ") + isolate(path) + u'.');
    } catch (const ErpError& error) {
        ErpToast::showMessage(this, QStringLiteral("Error: ") + error.text());
    }
}

} // namespace erp
