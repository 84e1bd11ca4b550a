/*
 * Shows the students in a searchable table and enrols, edits and deletes them. The search field is
 * the state that loading depends on: fetchRows reads its text at each load, and the arrow in the
 * field and the Return key both trigger one. The add button, a row's edit button and openRecord
 * share _openStudentForm, which creates or updates according to whether it was given a record.
 * Deletion asks first and then passes the id to the service.
 */
#include "pages/people/students_page.h"

#include "kit/form/erp_form.h"
#include "kit/table/erp_cell_text.h"
#include "kit/widgets/erp_buttons.h"
#include "look/erp_theme.h"
#include "models/erp_models.h"
#include "services/api_service.h"

#include <QAction>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace erp {

namespace {

// The first text of each pair is the value and the second the label; here the two are the same.
// The lists are built once and reused each time the form opens.
const QList<ErpChoice> kGenders = {
    {QStringLiteral("Male"), QStringLiteral("Male")},
    {QStringLiteral("Female"), QStringLiteral("Female")},
    {QStringLiteral("Other"), QStringLiteral("Other")},
};

// The values are in lower case, the form the status badge compares against, while the labels are
// in capitals.
const QList<ErpChoice> kStatuses = {
    {QStringLiteral("active"), QStringLiteral("ACTIVE")},
    {QStringLiteral("inactive"), QStringLiteral("INACTIVE")},
    {QStringLiteral("transferred"), QStringLiteral("TRANSFERRED")},
    {QStringLiteral("graduated"), QStringLiteral("GRADUATED")},
};

// The joined name is used only when "full_name" is absent or null, so an empty "full_name" is
// still returned as it is.
QString studentName(const JsonValue& row) {
    if (!row["full_name"].isAbsentOrNull())
        return row["full_name"].textForm();
    return textOr(row["first_name"]) + QStringLiteral(" ") + textOr(row["last_name"]);
}

// The trim removes the space left when there is no section: "Class 5" with "A" gives "Class 5 A",
// and "Class 5" alone gives "Class 5". With neither, the badge reads "-".
QString classAndSection(const JsonValue& row) {
    return (textOr(row["class_name"], QStringLiteral("-")) + QStringLiteral(" ") +
            textOr(row["section"]))
        .trimmed();
}

// A missing status counts as active, and the comparison ignores case. Other values, such as
// "graduated", keep their own text on a neutral badge.
ErpCell statusCell(const JsonValue& row) {
    const QString status = textOr(row["status"], QStringLiteral("active"));
    if (status.toLower() == u"active")
        return ErpCell::badge(ErpTone::Success, QStringLiteral("Active"));
    return ErpCell::badge(ErpTone::Neutral, status);
}

// Shorter than the name in the table: without a "full_name" it takes the first name alone, and
// "Student" when that is missing too, so the question before a deletion still has a subject.
QString displayName(const JsonValue& row) {
    if (!row["full_name"].isAbsentOrNull())
        return row["full_name"].textForm();
    return textOr(row["first_name"], QStringLiteral("Student"));
}

} // namespace

// Keeps the last five digits of the clock: 1700000012345 gives "ADM-12345". Leading zeros are not
// padded, so 1700000000042 gives "ADM-42". The digits come round again every 100 seconds, so the
// number is a starting value for the form and not a unique key.
QString generatedAdmissionNumber(qint64 millisecondsSinceEpoch) {
    return QStringLiteral("ADM-") + QString::number(millisecondsSinceEpoch % 100000);
}

StudentsPage::StudentsPage(ErpApiService& service, QWidget* parent)
    : ErpModulePage(
          service,
          {QStringLiteral("Students List"),
           QStringLiteral("Full student enrollment, search, edit, and recycle bin management"),
           QStringLiteral("No students matched your query.")},
          parent)
    , search_(new QLineEdit) {
    setObjectName(QStringLiteral("studentsPage"));
    search_->setObjectName(QStringLiteral("studentSearch"));
    // The hint is longer than the field's 240 px leave it: cut there, it shows whole on hover.
    const QString hint = QStringLiteral("Search name, admission #, phone...");
    search_->setPlaceholderText(hint);
    // The tooltip reuses the placeholder's string, so the two cannot drift apart.
    search_->setToolTip(hint);
    search_->setAccessibleName(QStringLiteral("Search students"));
    search_->setFixedWidth(240);
    search_->setClearButtonEnabled(false);
    search_->addAction(ErpTheme::icon(QStringLiteral("search"), ErpTheme::mutedText()),
                       QLineEdit::LeadingPosition);
    // The arrow sits inside the field as an action at its trailing end, and the action is kept in
    // a variable because its button is looked up by it below.
    QAction* go =
        search_->addAction(ErpTheme::icon(QStringLiteral("arrow_forward"), ErpTheme::primary()),
                           QLineEdit::TrailingPosition);
    go->setObjectName(QStringLiteral("studentSearchGo"));
    go->setText(QStringLiteral("Search"));
    go->setToolTip(QStringLiteral("Search"));
    // QLineEdit makes the tool button of an action internally and does not hand it out, so it is
    // found among the field's children by its default action. This has to come after addAction,
    // which creates the button, and after setText, whose text becomes the accessible name.
    for (QToolButton* button : search_->findChildren<QToolButton*>()) {
        if (button->defaultAction() == go) {
            button->setAccessibleName(go->text());
            button->setCursor(Qt::PointingHandCursor);
        }
    }
    // Loading is tied to the arrow and to Return, not to changes of the text, so typing alone
    // sends no request.
    connect(go, &QAction::triggered, this, &StudentsPage::load);
    connect(search_, &QLineEdit::returnPressed, this, &StudentsPage::load);

    auto* add = ErpButtons::primary(QStringLiteral("Add Student"), QStringLiteral("person_add"));
    add->setObjectName(QStringLiteral("addStudentButton"));
    connect(add, &QPushButton::clicked, this, [this] { _openStudentForm(std::nullopt); });

    buildPage({search_, add}, columns());
    // The field is still empty at this point, so a load started from here asks for students
    // without a search text.
    initState();
}

// Opens the edit form just as a row's edit button does, even if the record is not among the rows
// now listed.
void StudentsPage::openRecord(const JsonValue& record) {
    _openStudentForm(record);
}

QList<ErpColumn> StudentsPage::columns() {
    return {
        ErpColumn::bold(QStringLiteral("Admission #"), "admission_number"),
        {QStringLiteral("Student Name"),
         [](const JsonValue& row) { return ErpCell::plain(studentName(row)); }},
        {QStringLiteral("Class / Section"),
         [](const JsonValue& row) {
             return ErpCell::badge(ErpTone::Primary, classAndSection(row));
         }},
        ErpColumn::text(QStringLiteral("Roll #"), "roll_number"),
        ErpColumn::text(QStringLiteral("Guardian"), "guardian_name"),
        ErpColumn::text(QStringLiteral("Phone"), "guardian_phone"),
        {QStringLiteral("Status"), [](const JsonValue& row) { return statusCell(row); }},
        {QStringLiteral("Actions"),
         [this](const JsonValue& row) {
             // The row is copied on the way in because the edit handler prefills the form from it
             // and the delete handler names the student from it, both at a later click.
             return rowActions(row, [this, row](std::int64_t id) {
                 return QList<ErpCellAction>{
                     ErpCellAction::icon(QStringLiteral("edit"), QStringLiteral("Edit Student"),
                                         [this, row] { _openStudentForm(row); }),
                     ErpCellAction::icon(
                         QStringLiteral("delete"), QStringLiteral("Delete Student"),
                         [this, row, id] { _deleteStudent(row, id); }, ErpTheme::danger()),
                 };
             });
         }},
    };
}

QCoro::Task<JsonList> StudentsPage::fetchRows() {
    // Not a coroutine itself: it passes on the service's own task. Reading the field here, and not
    // when the page is built, is what makes a reload follow the current search text.
    return service().fetchStudents(search_->text());
}

// Decides the two cases once, at the top: a record means an edit under that record's id, and none
// means an enrolment. The functions handed to openForm keep copies of the id and the default
// number, since they run after this call has ended.
void StudentsPage::_openStudentForm(std::optional<JsonValue> student) {
    const bool editing = student.has_value();
    const std::optional<std::int64_t> id = editing ? rowActionId(*student) : std::nullopt;
    // Computed once as the dialog is requested and captured by value, so the suggested number does
    // not depend on when the form is built or submitted.
    const QString admissionDefault = generatedAdmissionNumber(QDateTime::currentMSecsSinceEpoch());
    ErpApiService& api = service();
    openForm(
        {editing ? QStringLiteral("Edit Student") : QStringLiteral("Enroll New Student"),
         editing ? QStringLiteral("Update Student") : QStringLiteral("Enroll Student"), 520},
        student.value_or(JsonValue()),
        [admissionDefault](ErpForm& form) {
            // Made in the order of the request body, placed in the order of the form.
            auto* admission = form.text("admission_number", QStringLiteral("Admission Number *"),
                                        admissionDefault);
            auto* firstName = form.text("first_name", QStringLiteral("First Name *"));
            auto* lastName = form.text("last_name", QStringLiteral("Last Name"));
            // The class and the section start at "Class 1" and "A", so a new enrolment has a
            // complete placement even if the user leaves both alone.
            auto* className =
                form.text("class_name", QStringLiteral("Class *"), QStringLiteral("Class 1"));
            auto* section = form.text("section", QStringLiteral("Section"), QStringLiteral("A"));
            auto* roll = form.text("roll_number", QStringLiteral("Roll Number"));
            auto* gender = form.choice("gender", QStringLiteral("Gender"), kGenders,
                                       QStringLiteral("Male"), ErpForm::HoldRecordValue);
            auto* guardian = form.text("guardian_name", QStringLiteral("Guardian Name"));
            auto* phone = form.text("guardian_phone", QStringLiteral("Guardian Phone"));
            auto* status = form.choice("status", QStringLiteral("Status"), kStatuses,
                                       QStringLiteral("active"), ErpForm::HoldRecordValue);
            // The pairs set what stands side by side, independently of the order in which the
            // fields were made above. Moving a line here changes the layout; moving a creation
            // line changes the order of the body.
            form.addPair(admission, roll);
            form.addPair(firstName, lastName);
            form.addPair(className, section);
            form.addPair(gender, status);
            form.addPair(guardian, phone);
            // The admission number and the class are listed although they start with a default,
            // because the user can clear them.
            form.requireFilled({admission, firstName, className});
        },
        [&api, id](JsonBody body) {
            // Only one branch runs, so the body is moved a single time, either into the update of
            // the captured id or into a new student.
            return id ? api.updateStudent(*id, std::move(body))
                      : api.createStudent(std::move(body));
        },
        ErpResultText::messageOr(QStringLiteral("Saved student.")));
}

// The question is worded from the record, while the request captures the id alone and so does not
// depend on the record still being there when the user confirms.
void StudentsPage::_deleteStudent(const JsonValue& student, std::int64_t id) {
    ErpApiService& api = service();
    deleteRow(
        QStringLiteral("Delete Student"),
        QStringLiteral("Move ") + isolate(displayName(student)) +
            QStringLiteral(" to Recycle Bin?"),
        [&api, id] { return api.deleteStudent(id); },
        ErpResultText::messageOr(QStringLiteral("Student deleted.")));
}

} // namespace erp
