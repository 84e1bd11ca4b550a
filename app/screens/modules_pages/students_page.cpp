/*
 * Shows the student records in a table and lets the user search, enroll, edit and delete them
 * through the cycles of the base page. The search text is read anew in each fetch, so the arrow in
 * the field, the Return key and a reload after a change all run the same query; typing alone loads
 * nothing. The form and the delete action hand the base a coroutine, and the text it yields
 * becomes the flash message, followed by a reload. Those coroutines take what they need from the
 * page before they first wait, because the page may be gone afterwards.
 */
#include "screens/modules_pages/students_page.h"

#include "models/erp_models.h"
#include "services/api_service.h"
#include "theme/erp_buttons.h"
#include "theme/erp_cell_text.h"
#include "theme/erp_form.h"
#include "theme/erp_form_dialog.h"
#include "theme/erp_theme.h"

#include <QAction>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace erp {

namespace {

// The first text of a pair is the held value. The form's default "Male" must stay equal to one of
// these.
const QList<ErpChoice> kGenders = {
    {QStringLiteral("Male"), QStringLiteral("Male")},
    {QStringLiteral("Female"), QStringLiteral("Female")},
    {QStringLiteral("Other"), QStringLiteral("Other")},
};

const QList<ErpChoice> kStatuses = {
    {QStringLiteral("active"), QStringLiteral("ACTIVE")},
    {QStringLiteral("inactive"), QStringLiteral("INACTIVE")},
    {QStringLiteral("transferred"), QStringLiteral("TRANSFERRED")},
    {QStringLiteral("graduated"), QStringLiteral("GRADUATED")},
};

// A "full_name" that is not null wins, even when it is an empty text; only without it are the
// first and last name joined.
QString studentName(const JsonValue& row) {
    if (!row["full_name"].isAbsentOrNull())
        return row["full_name"].textForm();
    return textOr(row["first_name"]) + QStringLiteral(" ") + textOr(row["last_name"]);
}

// Class "Class 1" with section "A" gives "Class 1 A". With an empty section the joining space
// would trail, so the result is trimmed to "Class 1"; without a class the text starts with "-".
QString classAndSection(const JsonValue& row) {
    return (textOr(row["class_name"], QStringLiteral("-")) + QStringLiteral(" ") +
            textOr(row["section"]))
        .trimmed();
}

ErpCell statusCell(const JsonValue& row) {
    // A record without a status counts as active. The comparison ignores case, so "ACTIVE" gets
    // the green badge too, while another status keeps its own spelling in a neutral badge.
    const QString status = textOr(row["status"], QStringLiteral("active"));
    if (status.toLower() == u"active")
        return ErpCell::badge(ErpTone::Success, QStringLiteral("Active"));
    return ErpCell::badge(ErpTone::Neutral, status);
}

// A held choice starts at the record's value when that is a non-empty text.
QString heldText(const JsonValue& value, const QString& fallback) {
    if (value.isText() && !value.textForm().isEmpty())
        return value.textForm();
    return fallback;
}

// Names the student in the delete question. Unlike studentName() it leaves out the last name, and
// falls back to "Student" so that the question still reads well without a name.
QString displayName(const JsonValue& row) {
    if (!row["full_name"].isAbsentOrNull())
        return row["full_name"].textForm();
    return textOr(row["first_name"], QStringLiteral("Student"));
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

} // namespace

// Keeps the last five digits of the time: 1700000012345 gives "ADM-12345". The remainder is not
// padded, so 1700000000042 gives "ADM-42". The form only offers it as a starting text that the
// user can overwrite.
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
    search_->setPlaceholderText(QStringLiteral("Search name, admission #, phone..."));
    search_->setAccessibleName(QStringLiteral("Search students"));
    search_->setFixedWidth(240);
    search_->setClearButtonEnabled(false);
    search_->addAction(ErpTheme::icon(QStringLiteral("search"), ErpTheme::mutedText()),
                       QLineEdit::LeadingPosition);
    QAction* go =
        search_->addAction(ErpTheme::icon(QStringLiteral("arrow_forward"), ErpTheme::primary()),
                           QLineEdit::TrailingPosition);
    go->setObjectName(QStringLiteral("studentSearchGo"));
    go->setText(QStringLiteral("Search"));
    go->setToolTip(QStringLiteral("Search"));
    // QLineEdit makes a tool button for each added action but does not hand it out. It is found
    // through its default action, because the accessible name and the cursor belong to the button,
    // not to the action.
    for (QToolButton* button : search_->findChildren<QToolButton*>()) {
        if (button->defaultAction() == go) {
            button->setAccessibleName(go->text());
            button->setCursor(Qt::PointingHandCursor);
        }
    }
    connect(go, &QAction::triggered, this, &StudentsPage::load);
    connect(search_, &QLineEdit::returnPressed, this, &StudentsPage::load);

    auto* add = ErpButtons::primary(QStringLiteral("Add Student"), QStringLiteral("person_add"));
    add->setObjectName(QStringLiteral("addStudentButton"));
    connect(add, &QPushButton::clicked, this, [this] { _openStudentForm(std::nullopt); });

    // The search field goes in front of the button as a header action of its own. The table has to
    // exist before a load can fill it, so buildPage() comes before initState().
    buildPage({search_, add}, columns());
    initState();
}

QList<ErpColumn> StudentsPage::columns() {
    return {
        {QStringLiteral("Admission #"),
         [](const JsonValue& row) { return ErpCell::bold(cellText(row["admission_number"])); }},
        {QStringLiteral("Student Name"),
         [](const JsonValue& row) { return ErpCell::plain(studentName(row)); }},
        {QStringLiteral("Class / Section"),
         [](const JsonValue& row) {
             return ErpCell::badge(ErpTone::Primary, classAndSection(row));
         }},
        {QStringLiteral("Roll #"),
         [](const JsonValue& row) { return ErpCell::plain(cellText(row["roll_number"])); }},
        {QStringLiteral("Guardian"),
         [](const JsonValue& row) { return ErpCell::plain(cellText(row["guardian_name"])); }},
        {QStringLiteral("Phone"),
         [](const JsonValue& row) { return ErpCell::plain(cellText(row["guardian_phone"])); }},
        {QStringLiteral("Status"), [](const JsonValue& row) { return statusCell(row); }},
        {QStringLiteral("Actions"),
         [this](const JsonValue& row) {
             // The actions run long after this cell is built, so they hold their own copy of the
             // row instead of the reference. Rows without a usable id get no actions, which the
             // edit form relies on.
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
    // Copied into the coroutine before the wait: the user may go on typing, or the page may close,
    // while the request runs. The text is sent as typed, without trimming.
    const QString query = search_->text();
    co_return co_await service().fetchStudents(query);
}

// One form serves both cases: without a student it enrolls a new one, with a student it edits that
// row. The fields are filled from the row the table already holds, so nothing is fetched before
// the dialog opens.
void StudentsPage::_openStudentForm(std::optional<JsonValue> student) {
    openDialog([this, student]() -> QCoro::Task<std::optional<QString>> {
        const bool editing = student.has_value();
        const JsonValue record = student.value_or(JsonValue());
        // Edit is offered only on rows with a usable id, so an empty id here means a new student.
        // The submit step chooses its request by this.
        const std::optional<std::int64_t> id = editing ? rowActionId(record) : std::nullopt;
        // A new student has a null record, so each field starts at its fallback. The fallbacks
        // also fill fields that an edited record lacks, such as "A" for a missing section.
        auto prefill = [&record](std::string_view key, const QString& fallback) {
            return textOr(record[key], fallback);
        };

        auto* dialog = new ErpFormDialog(
            this, editing ? QStringLiteral("Edit Student") : QStringLiteral("Enroll New Student"),
            editing ? QStringLiteral("Update Student") : QStringLiteral("Enroll Student"), 520);
        dialog->setObjectName(QStringLiteral("studentForm"));
        ErpForm* form = dialog->form();
        const QString admissionDefault =
            generatedAdmissionNumber(QDateTime::currentMSecsSinceEpoch());
        auto* admission = form->text(QStringLiteral("Admission Number *"),
                                     prefill("admission_number", admissionDefault));
        auto* roll = form->text(QStringLiteral("Roll Number"), prefill("roll_number", {}));
        auto* firstName = form->text(QStringLiteral("First Name *"), prefill("first_name", {}));
        auto* lastName = form->text(QStringLiteral("Last Name"), prefill("last_name", {}));
        auto* className =
            form->text(QStringLiteral("Class *"), prefill("class_name", QStringLiteral("Class 1")));
        auto* section =
            form->text(QStringLiteral("Section"), prefill("section", QStringLiteral("A")));
        auto* gender = form->choice(QStringLiteral("Gender"), kGenders,
                                    heldText(record["gender"], QStringLiteral("Male")),
                                    QStringLiteral("Male"));
        auto* status = form->choice(QStringLiteral("Status"), kStatuses,
                                    heldText(record["status"], QStringLiteral("active")),
                                    QStringLiteral("active"));
        auto* guardian = form->text(QStringLiteral("Guardian Name"), prefill("guardian_name", {}));
        auto* phone = form->text(QStringLiteral("Guardian Phone"), prefill("guardian_phone", {}));
        form->addPair(admission, roll);
        form->addPair(firstName, lastName);
        form->addPair(className, section);
        form->addPair(gender, status);
        form->addPair(guardian, phone);

        // Covers the three fields marked with "*". The text is trimmed first, so a field holding
        // only spaces counts as empty.
        dialog->setPrecondition([=] {
            return !admission->trimmedText().isEmpty() && !firstName->trimmedText().isEmpty() &&
                   !className->trimmedText().isEmpty();
        });
        // Taken from the page now, so that the submit step holds the service itself and does not
        // have to reach through the page later.
        ErpApiService& api = service();
        // All fields are read into the body before the request is awaited; afterwards only the
        // answer is used. Optional fields left blank are sent as empty texts, not left out.
        dialog->setSubmit([=, &api]() -> QCoro::Task<QString> {
            JsonBody body;
            body["admission_number"] = utf8(admission->trimmedText());
            body["first_name"] = utf8(firstName->trimmedText());
            body["last_name"] = utf8(lastName->trimmedText());
            body["class_name"] = utf8(className->trimmedText());
            body["section"] = utf8(section->trimmedText());
            body["roll_number"] = utf8(roll->trimmedText());
            body["gender"] = utf8(gender->value());
            body["guardian_name"] = utf8(guardian->trimmedText());
            body["guardian_phone"] = utf8(phone->trimmedText());
            body["status"] = utf8(status->value());
            JsonValue answer;
            if (id)
                answer = co_await api.updateStudent(*id, std::move(body));
            else
                answer = co_await api.createStudent(std::move(body));
            // The server's own message is preferred; the fixed text stands in when the answer has
            // none.
            co_return resultMessage(answer, QStringLiteral("Saved student."));
        });
        dialog->open();
        // The flow ends only with the dialog. A text makes the base page show it and reload; an
        // empty result leaves the page as it is.
        co_return co_await dialog->result();
    });
}

// The name is read only here, to build the question. The request holds the id by value and the
// service by reference, so it needs neither the row nor the page once the user has confirmed.
void StudentsPage::_deleteStudent(const JsonValue& student, std::int64_t id) {
    ErpApiService& api = service();
    deleteRow(QStringLiteral("Delete Student"),
              QStringLiteral("Move ") + displayName(student) + QStringLiteral(" to Recycle Bin?"),
              [&api, id]() -> QCoro::Task<QString> {
                  co_return resultMessage(co_await api.deleteStudent(id),
                                          QStringLiteral("Student deleted."));
              });
}

} // namespace erp
