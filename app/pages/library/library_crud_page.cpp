/*
 * Shows the library's books and their open issues in two tables fed by one fetched answer. The
 * base class drives the page: it gets the data from fetchData(), each section picks its rows
 * through its own function, and dataShown() then updates the issue count. Row buttons and the add
 * button lead to the private methods, which hand a form or a service call to the base class
 * together with the message for its result. The pages' columns are built once, in the constructor.
 */
#include "pages/library/library_crud_page.h"

#include "kit/form/erp_form.h"
#include "kit/table/erp_cell_text.h"
#include "kit/widgets/erp_buttons.h"
#include "look/erp_theme.h"
#include "models/erp_models.h"
#include "services/api_service.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>

namespace erp {

namespace {

// Compared exactly, including case, to choose the badge colour and to decide whether an issue can
// still be returned.
const QString kReturned = QStringLiteral("Returned");

// An issue without a status counts as issued, so it keeps its Return action. The badge and the
// action column both ask here and therefore agree.
QString issueStatus(const JsonValue& issue) {
    return textOr(issue["status"], QStringLiteral("Issued"));
}

// The issues of an object answer; a bare list is the book list, never issues.
JsonList issuesOf(const JsonValue& data) {
    return data.isObject() ? objectElementsOf(data["issues"]) : JsonList();
}

} // namespace

// 1700000012345 gives BK-2345. The values repeat every ten seconds, so this is a starting value
// for the form field and no guarantee of uniqueness.
QString proposedAccessionNumber(qint64 millisecondsSinceEpoch) {
    return QStringLiteral("BK-") + QString::number(millisecondsSinceEpoch % 10000);
}

LibraryCrudPage::LibraryCrudPage(ErpApiService& service, QWidget* parent)
    : ErpModulePage(service,
                    {QStringLiteral("Library Catalog & Circulation"),
                     QStringLiteral("Add, edit, delete books and manage active issues & returns"),
                     QStringLiteral("No library books cataloged yet.")},
                    parent) {
    setObjectName(QStringLiteral("libraryPage"));
    auto* add = ErpButtons::teal(QStringLiteral("Add Book"), QStringLiteral("add"));
    add->setObjectName(QStringLiteral("addBookButton"));
    // No book means the form opens for adding.
    connect(add, &QPushButton::clicked, this, [this] { _openBookForm(std::nullopt); });

    buildPage({add});
    // An answer may be an object holding "books" or, as noted at issuesOf(), a bare list; both
    // sections read the same answer.
    books_ = addTableSection({}, bookColumns(), QStringLiteral("No library books cataloged yet."),
                             [](const JsonValue& data) { return rowsByListKey(data, "books"); });
    // The issues card keeps its rows through a reload and is absent while there are none.
    issues_ =
        addTableSection({QStringLiteral("Active Book Issues (0)")}, issueColumns(), {}, issuesOf,
                        ErpSectionFlag::HideWhenEmpty | ErpSectionFlag::KeepWhileBusy);
    // Comes last, when both sections exist, because dataShown() dereferences issues_.
    initState();
}

QCoro::Task<JsonValue> LibraryCrudPage::fetchData() {
    return service().fetchLibrary();
}

// The count comes from the rows the section holds, not from the raw answer, so the title matches
// the table. It replaces the 0 set at construction.
void LibraryCrudPage::dataShown(const JsonValue&) {
    issues_->titleLabel()->setText(
        QStringLiteral("Active Book Issues (%1)").arg(issues_->rows().size()));
}

// Cells are built from a row's JSON by small functions, with fallback text for missing values:
// category "General" and counts of "0". The method is not static because the action buttons call
// back into this page.
QList<ErpColumn> LibraryCrudPage::bookColumns() {
    return {
        ErpColumn::bold(QStringLiteral("Acc #"), "accession_number"),
        ErpColumn::bold(QStringLiteral("Title"), "title"),
        ErpColumn::text(QStringLiteral("Author"), "author"),
        {QStringLiteral("Category"),
         [](const JsonValue& row) {
             return ErpCell::badge(ErpTone::Primary,
                                   textOr(row["category"], QStringLiteral("General")));
         }},
        {QStringLiteral("Copies"),
         [](const JsonValue& row) {
             return ErpCell::plain(textOr(row["copies_total"], QStringLiteral("0")));
         }},
        {QStringLiteral("Available"),
         [](const JsonValue& row) {
             return ErpCell::badge(ErpTone::Success,
                                   textOr(row["copies_available"], QStringLiteral("0")));
         }},
        {QStringLiteral("Actions"),
         [this](const JsonValue& row) {
             // The row is captured by value, so a button clicked later still has its own copy of
             // the book and does not depend on the list it came from. The id arrives from
             // rowActions() and is used for deletion.
             return rowActions(row, [this, row](std::int64_t id) {
                 return QList<ErpCellAction>{
                     ErpCellAction::icon(QStringLiteral("edit"), QStringLiteral("Edit Book"),
                                         [this, row] { _openBookForm(row); }),
                     ErpCellAction::icon(
                         QStringLiteral("delete"), QStringLiteral("Delete Book"),
                         [this, row, id] { _deleteBook(row, id); }, ErpTheme::danger()),
                 };
             });
         }},
    };
}

// Like bookColumns(), but the last column depends on the status: a returned issue shows a dash,
// while others offer Return.
QList<ErpColumn> LibraryCrudPage::issueColumns() {
    return {
        ErpColumn::bold(QStringLiteral("Book"), "book_title"),
        ErpColumn::text(QStringLiteral("Student"), "student_name"),
        ErpColumn::text(QStringLiteral("Issue Date"), "issue_date"),
        ErpColumn::text(QStringLiteral("Due Date"), "due_date"),
        {QStringLiteral("Status"),
         [](const JsonValue& row) {
             const QString status = issueStatus(row);
             return ErpCell::badge(status == kReturned ? ErpTone::Success : ErpTone::Warning,
                                   status);
         }},
        {QStringLiteral("Action"),
         [this](const JsonValue& row) {
             if (issueStatus(row) == kReturned)
                 return ErpCell::plain(QStringLiteral("—"));
             // The id is enough here, as returning a book needs no other data from the row.
             return rowActions(row, [this](std::int64_t id) {
                 return QList<ErpCellAction>{
                     ErpCellAction::text(QStringLiteral("Return"),
                                         [this, id] { _returnIssue(id); }),
                 };
             });
         }},
    };
}

// Serves both adding and editing. A given book supplies the titles for editing, the initial values
// and the id; without one the form starts from an empty JSON value and the defaults below.
void LibraryCrudPage::_openBookForm(std::optional<JsonValue> book) {
    const bool editing = book.has_value();
    const std::optional<std::int64_t> id = editing ? rowActionId(*book) : std::nullopt;
    const QString accession = proposedAccessionNumber(QDateTime::currentMSecsSinceEpoch());
    // The submit function captures the service and the id instead of the page, so it does not
    // touch the page's members when it runs. The service has to outlive the request.
    ErpApiService& api = service();
    openForm(
        {editing ? QStringLiteral("Edit Library Book") : QStringLiteral("Add Library Book"),
         editing ? QStringLiteral("Update Book") : QStringLiteral("Add Book"), 460},
        book.value_or(JsonValue()),
        [accession](ErpForm& form) {
            // Fields are created first and placed afterwards; the addRow() and addPair() calls set
            // the order on screen. The 1 given to both copy counts is separate from their default
            // text of 5.
            auto* number =
                form.text("accession_number", QStringLiteral("Accession Number *"), accession);
            auto* title = form.text("title", QStringLiteral("Book Title *"));
            auto* author = form.text("author", QStringLiteral("Author *"));
            auto* category =
                form.text("category", QStringLiteral("Category"), QStringLiteral("General"));
            auto* total = form.integer("copies_total", QStringLiteral("Total Copies *"), 1,
                                       QStringLiteral("5"));
            auto* available = form.integer("copies_available", QStringLiteral("Available Copies *"),
                                           1, QStringLiteral("5"));
            form.constant("status", "Available");
            form.addRow(number);
            form.addRow(title);
            form.addPair(author, category);
            form.addPair(total, available);
        },
        [&api, id](JsonBody body) {
            // With an id the body goes to updateBook(), without one to createBook(). The body is
            // moved, so it must not be read after either call.
            return id ? api.updateBook(*id, std::move(body)) : api.createBook(std::move(body));
        },
        ErpResultText::messageOr(QStringLiteral("Book saved.")));
}

// The title is used just for the question shown to the user; the request itself needs the id
// alone.
void LibraryCrudPage::_deleteBook(const JsonValue& book, std::int64_t id) {
    ErpApiService& api = service();
    deleteRow(
        QStringLiteral("Delete Book"),
        QStringLiteral("Delete \"") + isolate(textOr(book["title"])) + QStringLiteral("\"?"),
        [&api, id] { return api.deleteBook(id); },
        ErpResultText::fixed(QStringLiteral("Book deleted.")));
}

void LibraryCrudPage::_returnIssue(std::int64_t id) {
    ErpApiService& api = service();
    // The call is wrapped in a function so that runRowAction() decides when it starts. Unlike
    // deletion, no question text is passed along.
    runRowAction([&api, id] { return api.returnBookIssue(id); },
                 ErpResultText::fixed(QStringLiteral("Book returned.")));
}

} // namespace erp
