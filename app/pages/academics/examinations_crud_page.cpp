/*
 * Lists examinations in a table and creates, edits and deletes them. fetchRows awaits the
 * service's answer and reduces it to rows, and columns() turns each row into cells, filling gaps
 * with display defaults. The "Create Exam" button and the edit action share _openExamForm, which
 * sends a create or an update depending on whether it has an id. The admitCards flag selects the
 * page title; the table and the form are the same either way.
 */
#include "pages/academics/examinations_crud_page.h"

#include "kit/form/erp_date_field.h"
#include "kit/form/erp_form.h"
#include "kit/table/erp_cell_text.h"
#include "kit/widgets/erp_buttons.h"
#include "look/erp_theme.h"
#include "models/erp_models.h"
#include "services/api_service.h"

#include <QPushButton>

namespace erp {

namespace {

// The days an examination may be set on: wide enough that no stored examination is moved by
// an edit that leaves its days alone.
const QDate kFirstExamDay(2000, 1, 1);
const QDate kLastExamDay(2099, 12, 31);

// A blank class means the examination is for every class, as the form's "leave blank for All
// Classes" says, so the table shows "All" instead of an empty cell.
QString examClass(const JsonValue& exam) {
    const QString name = textOr(exam["class_name"]);
    return name.isEmpty() ? QStringLiteral("All") : name;
}

// Accepts the list under either key, with "exams" named first.
JsonList examRows(const JsonValue& data) {
    return rowsByFirstNonNullKey(data, {"exams", "examinations"});
}

QList<ErpChoice> statusChoices() {
    QList<ErpChoice> choices;
    // Value and label are the same text, so what the user picks is exactly what is sent and later
    // shown in the Status column.
    for (const QString& status : ExaminationsCrudPage::statuses())
        choices.append({status, status});
    return choices;
}

} // namespace

// Takes the time as an argument, so the result depends on nothing else. The end is a week after
// the start and carries over month and year: 28 December 2026 gives 4 January 2027.
ExamDays defaultExamDays(const QDateTime& now) {
    const QDate today = now.date();
    return {today, today.addDays(7)};
}

const QStringList& ExaminationsCrudPage::statuses() {
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid. "Scheduled" has to remain in the list, as the form starts with it and the table
    // falls back to it.
    static const QStringList values{QStringLiteral("Scheduled"), QStringLiteral("Ongoing"),
                                    QStringLiteral("Completed"), QStringLiteral("Published")};
    return values;
}

ExaminationsCrudPage::ExaminationsCrudPage(ErpApiService& service, bool admitCards, QWidget* parent)
    : ErpModulePage(service,
                    {admitCards ? QStringLiteral("Admit Cards & Exam Schedules")
                                : QStringLiteral("Examinations & Gradebook"),
                     QStringLiteral("Create, update, and manage school examinations and schedules"),
                     QStringLiteral("No examinations configured yet.")},
                    parent)
    , admitCards_(admitCards) {
    setObjectName(QStringLiteral("examinationsPage"));
    auto* create = ErpButtons::teal(QStringLiteral("Create Exam"), QStringLiteral("add"));
    create->setObjectName(QStringLiteral("createExamButton"));
    connect(create, &QPushButton::clicked, this, [this] { _openExamForm(std::nullopt); });
    // The columns are handed over before initState, so the table is set up by the time loading can
    // begin.
    buildPage({create}, columns());
    initState();
}

QCoro::Task<JsonList> ExaminationsCrudPage::fetchRows() {
    // The rows are picked after the answer has arrived, inside the coroutine, so the base page
    // receives a finished list and not the whole answer as on AcademicsPage.
    co_return examRows(co_await service().fetchExaminations());
}

QList<ErpColumn> ExaminationsCrudPage::columns() {
    return {
        ErpColumn::bold(QStringLiteral("Exam Name"), "name"),
        {QStringLiteral("Class"),
         [](const JsonValue& row) { return ErpCell::plain(examClass(row)); }},
        ErpColumn::date(QStringLiteral("Start Date"), "start_date"),
        ErpColumn::date(QStringLiteral("End Date"), "end_date"),
        {QStringLiteral("Max Marks"),
         [](const JsonValue& row) {
             // Matches the form's starting value of 100. It fills the cell only and leaves the row
             // unchanged, as does "Scheduled" in the next column.
             return ErpCell::plain(textOr(row["max_marks"], QStringLiteral("100")));
         }},
        {QStringLiteral("Status"),
         [](const JsonValue& row) {
             return ErpCell::badge(ErpTone::Success,
                                   textOr(row["status"], QStringLiteral("Scheduled")));
         }},
        {QStringLiteral("Actions"),
         [this](const JsonValue& row) {
             // The callbacks copy the row because they run on a click, after the reference passed
             // in has gone.
             return rowActions(row, [this, row](std::int64_t id) {
                 return QList<ErpCellAction>{
                     ErpCellAction::icon(QStringLiteral("edit"), QStringLiteral("Edit Exam"),
                                         [this, row] { _openExamForm(row); }),
                     ErpCellAction::icon(
                         QStringLiteral("delete"), QStringLiteral("Delete Exam"),
                         [this, row, id] { _deleteExam(row, id); }, ErpTheme::danger()),
                 };
             });
         }},
    };
}

void ExaminationsCrudPage::_openExamForm(std::optional<JsonValue> exam) {
    const bool editing = exam.has_value();
    const std::optional<std::int64_t> id = editing ? rowActionId(*exam) : std::nullopt;
    // Read once when the form is opened and copied into the builder, so both dates come from the
    // same moment even around midnight.
    const ExamDays days = defaultExamDays(QDateTime::currentDateTime());
    ErpApiService& api = service();
    openForm(
        {editing ? QStringLiteral("Edit Examination") : QStringLiteral("Create Examination"),
         editing ? QStringLiteral("Update Exam") : QStringLiteral("Create Exam"), 460},
        exam.value_or(JsonValue()),
        [days](ErpForm& form) {
            auto* name = form.text("name", QStringLiteral("Examination Name *"));
            auto* className =
                form.text("class_name", QStringLiteral("Class (leave blank for All Classes)"));
            auto* start = form.date("start_date", QStringLiteral("Start Date *"), days.start,
                                    kFirstExamDay, kLastExamDay);
            auto* end = form.date("end_date", QStringLiteral("End Date"), days.end, kFirstExamDay,
                                  kLastExamDay);
            auto* maxMarks = form.integer("max_marks", QStringLiteral("Max Marks *"), 100,
                                          QStringLiteral("100"));
            auto* passingMarks = form.integer("passing_marks", QStringLiteral("Passing Marks"), 33,
                                              QStringLiteral("33"));
            auto* status = form.choice("status", QStringLiteral("Status"), statusChoices(),
                                       QStringLiteral("Scheduled"));
            form.addRow(name);
            form.addRow(className);
            form.addPair(start, end);
            form.addPair(maxMarks, passingMarks);
            form.addRow(status);
            form.requireFilled({name});
        },
        [&api, id](JsonBody body) {
            // Goes by the id taken from the row: with one the examination is updated, without one
            // it is created. The body needs no conversion, as every field here is a single value.
            return id ? api.updateExam(*id, std::move(body)) : api.createExam(std::move(body));
        },
        ErpResultText::messageOr(QStringLiteral("Exam saved.")));
}

// The name from the row appears in the question so the user can tell which examination is meant;
// the request itself uses the id.
void ExaminationsCrudPage::_deleteExam(const JsonValue& exam, std::int64_t id) {
    ErpApiService& api = service();
    deleteRow(
        QStringLiteral("Delete Exam"),
        QStringLiteral("Delete examination ") + isolate(textOr(exam["name"])) + QStringLiteral("?"),
        [&api, id] { return api.deleteExam(id); },
        ErpResultText::fixed(QStringLiteral("Examination deleted.")));
}

} // namespace erp
