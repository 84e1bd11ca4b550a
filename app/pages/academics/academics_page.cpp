/*
 * Turns one fetched academics answer into a table whose row list, columns and row actions depend
 * on mode_. The constructor makes the add button and the table, then calls initState; fetchData
 * supplies the whole answer, and the row function set in _buildTable picks the "sessions" or the
 * "classes" list out of it. The column builders map a row to cells, and their action cells carry a
 * copy of the row into the forms and delete questions. Those pass callbacks to the base page that
 * call the service. Class sections and subjects are arrays in the data but comma texts in the
 * form, so they are converted both ways here.
 */
#include "pages/academics/academics_page.h"

#include "kit/form/erp_date_field.h"
#include "kit/form/erp_form.h"
#include "kit/table/erp_cell_text.h"
#include "kit/widgets/erp_buttons.h"
#include "kit/widgets/erp_check_box.h"
#include "look/erp_theme.h"
#include "models/erp_models.h"
#include "services/api_service.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace erp {

namespace {

// Only the first subjects of a class are shown as badges; the count column gives them all.
constexpr int kShownSubjects = 8;

// The days a session may start or end on: wide enough that no stored session is moved by an
// edit that leaves its dates alone.
const QDate kFirstSessionDay(2000, 1, 1);
const QDate kLastSessionDay(2099, 12, 31);

// Looked up twice for a page: the constructor hands the texts to the base class, and _buildTable
// takes emptyText for the table. A mode that matches no branch, such as "terms", falls through to
// the general "Academics" title.
ErpModulePage::Texts textsFor(const QString& mode) {
    if (mode == u"sessions")
        return {QStringLiteral("Academic Sessions"),
                QStringLiteral("Create, activate, update & manage academic terms"),
                QStringLiteral("No academic sessions found.")};
    if (mode == u"classes")
        return {QStringLiteral("Classes Management"),
                QStringLiteral("Create, edit & manage grade levels, sections & subjects"),
                QStringLiteral("No records found.")};
    if (mode == u"sections")
        return {QStringLiteral("Class Sections"),
                QStringLiteral("Manage class divisions mapped across every grade"),
                QStringLiteral("No records found.")};
    if (mode == u"subjects")
        return {QStringLiteral("Subjects Catalog"),
                QStringLiteral("Manage subjects assigned per class curriculum"),
                QStringLiteral("No records found.")};
    return {QStringLiteral("Academics"), QStringLiteral("Sessions, Classes, Sections & Subjects"),
            QStringLiteral("No records found.")};
}

// Keeps the order and any duplicates of the list, since the badges and the form text are built
// straight from it.
QStringList namesOf(const JsonValue& list) {
    QStringList names;
    for (const JsonValue& entry : list.elements())
        names.append(entry.textForm());
    return names;
}

// A list as the form shows it: joined with ", ", or the fallback when it is no list.
QString listText(const JsonValue& list, const QString& fallback) {
    // An empty array is still an array, so it gives an empty text and not the fallback. A class
    // stored with no sections therefore opens with a blank field, while a record without the list
    // opens with "A, B".
    return list.isArray() ? namesOf(list).join(QStringLiteral(", ")) : fallback;
}

QString subjectCount(const JsonValue& schoolClass) {
    const JsonValue subjects = schoolClass["subjects"];
    // The full length is counted, whatever subjectBadges shows: a class with 11 subjects reads "11
    // subjects" beside 8 badges. A value that is no array counts as 0.
    return QString::number(subjects.isArray() ? subjects.size() : 0) + QStringLiteral(" subjects");
}

ErpCell sessionStatus(const JsonValue& session) {
    // The same test decides whether sessionColumns offers "Activate" and whether the form's check
    // box starts ticked. Change the three together, or a session marked active could still offer
    // its own activation.
    if (isTrueOrOne(session["is_current"]))
        return ErpCell::badge(ErpTone::Success, QStringLiteral("Active ★"));
    return ErpCell::badge(ErpTone::Neutral, QStringLiteral("Archived"));
}

// A class without sections gets one neutral "Default" badge, so the cell is not left blank.
// Otherwise the list ["A", "B"] becomes the badges "Section A" and "Section B".
ErpCell sectionBadges(const JsonValue& schoolClass) {
    const QStringList sections = namesOf(schoolClass["sections"]);
    if (sections.isEmpty())
        return ErpCell::badge(ErpTone::Neutral, QStringLiteral("Default"));
    QList<ErpCellBadge> badges;
    for (const QString& section : sections)
        badges.append({ErpTone::Primary, QStringLiteral("Section ") + section});
    return ErpCell::badgeList(std::move(badges));
}

ErpCell subjectBadges(const JsonValue& schoolClass) {
    const QStringList subjects = namesOf(schoolClass["subjects"]);
    if (subjects.isEmpty())
        return ErpCell::badge(ErpTone::Neutral, QStringLiteral("None configured"));
    QList<ErpCellBadge> badges;
    // first() requires a count no larger than the list, hence the qMin: 3 subjects give 3 badges,
    // 11 give the first 8 in stored order.
    for (const QString& subject : subjects.first(qMin(subjects.size(), kShownSubjects)))
        badges.append({ErpTone::Primary, subject});
    return ErpCell::badgeList(std::move(badges));
}

// Tells a missing list from an empty one, which sectionBadges does not try to do: no array gives
// "-", an empty array gives "Default", and ["A", "B"] gives the single badge "A, B".
ErpCell joinedSections(const JsonValue& schoolClass) {
    const JsonValue sections = schoolClass["sections"];
    if (!sections.isArray())
        return ErpCell::badge(ErpTone::Primary, QStringLiteral("-"));
    if (sections.size() == 0)
        return ErpCell::badge(ErpTone::Primary, QStringLiteral("Default"));
    return ErpCell::badge(ErpTone::Primary, namesOf(sections).join(QStringLiteral(", ")));
}

// Expects the JSON string typed into a form field and gives the array that is sent in its place.
// Starting from array() keeps the result a list when nothing was typed: "A, B" becomes ["A", "B"],
// and an empty text becomes [].
JsonBody commaListBody(const JsonBody& typed) {
    JsonBody pieces = JsonBody::array();
    for (const QString& piece : commaListPieces(QString::fromStdString(typed.get<std::string>())))
        pieces.push_back(piece.toStdString());
    return pieces;
}

} // namespace

QStringList commaListPieces(const QString& text) {
    QStringList pieces;
    for (const QString& piece : text.split(u',')) {
        // Trimming comes before the empty test so that a piece made of spaces is dropped too: "A,
        // ,B" splits into "A", " " and "B" and leaves "A" and "B". Repeated names are kept.
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            pieces.append(trimmed);
    }
    return pieces;
}

// The base class is initialised first, so textsFor reads mode before it is moved into mode_. The
// body has to use mode_, because the parameter no longer holds a dependable value by then.
AcademicsPage::AcademicsPage(ErpApiService& service, QString mode, QWidget* parent)
    : ErpModulePage(service, textsFor(mode), parent)
    , mode_(std::move(mode)) {
    setObjectName(QStringLiteral("academicsPage"));
    // Just this mode works on sessions; the other three, and an unknown one, work on classes and
    // so share the "Add Class" button and the class form.
    const bool sessions = mode_ == u"sessions";
    auto* add =
        ErpButtons::primary(sessions ? QStringLiteral("Add Session") : QStringLiteral("Add Class"),
                            QStringLiteral("add"));
    add->setObjectName(QStringLiteral("addAcademicsButton"));
    // The flag is captured by value because the click comes after the constructor has returned.
    // Passing nullopt opens the form for a new record.
    connect(add, &QPushButton::clicked, this, [this, sessions] {
        if (sessions)
            _openSessionForm(std::nullopt);
        else
            _openClassForm(std::nullopt);
    });
    // The table section is added before initState, so whatever that sets going finds the columns
    // in place. Calling it from this body also lets virtual calls reach this class's fetchData,
    // which they could not do from the base constructor.
    buildPage({add});
    _buildTable();
    initState();
}

void AcademicsPage::_buildTable() {
    const bool sessions = mode_ == u"sessions";
    QList<ErpColumn> columns;
    // The last branch takes "classes" and any unknown mode, matching the header's promise that an
    // unknown mode shows the classes.
    if (sessions)
        columns = sessionColumns();
    else if (mode_ == u"sections")
        columns = sectionColumns();
    else if (mode_ == u"subjects")
        columns = subjectColumns();
    else
        columns = classColumns();
    // The sections and subjects views also read "classes", since both are fields of a class row.
    // The row function keeps this pointer after the method returns; it stays valid because it
    // points to a string literal.
    const char* list = sessions ? "sessions" : "classes";
    addTableSection({}, std::move(columns), textsFor(mode_).emptyText,
                    [list](const JsonValue& data) { return rowsByListKey(data, list); });
}

// Hands on the service's task without picking rows. The function given to addTableSection does
// that, so a change in the answer's list keys belongs there.
QCoro::Task<JsonValue> AcademicsPage::fetchData() {
    return service().fetchAcademics();
}

QList<ErpColumn> AcademicsPage::sessionColumns() {
    return {
        ErpColumn::bold(QStringLiteral("Session Name"), "name"),
        ErpColumn::date(QStringLiteral("Start Date"), "start_date"),
        ErpColumn::date(QStringLiteral("End Date"), "end_date"),
        {QStringLiteral("Status"), [](const JsonValue& row) { return sessionStatus(row); }},
        {QStringLiteral("Actions"),
         [this](const JsonValue& row) {
             // The row is captured by value, here and in the nested callbacks, because the
             // parameter is a reference and a click comes long after the cell was built. The form
             // then opens with the row as it was when the cell was made.
             return rowActions(row, [this, row](std::int64_t id) {
                 QList<ErpCellAction> actions;
                 // The current session gets edit and delete; any other gets "Activate" in front of
                 // them.
                 if (!isTrueOrOne(row["is_current"]))
                     actions.append(ErpCellAction::text(QStringLiteral("Activate"),
                                                        [this, id] { _activateSession(id); }));
                 actions.append(ErpCellAction::icon(QStringLiteral("edit"),
                                                    QStringLiteral("Edit Session"),
                                                    [this, row] { _openSessionForm(row); }));
                 // Both the row and the id are needed: the name in the question comes from the
                 // row, the request goes by the id.
                 actions.append(ErpCellAction::icon(
                     QStringLiteral("delete"), QStringLiteral("Delete Session"),
                     [this, row, id] { _deleteSession(row, id); }, ErpTheme::danger()));
                 return actions;
             });
         }},
    };
}

// A row here is a whole class, not one section, so the edit action opens the same form as the
// classes view, with name, subjects and capacity as well. Deleting is left to classColumns, as it
// would remove the class itself.
QList<ErpColumn> AcademicsPage::sectionColumns() {
    return {
        ErpColumn::bold(QStringLiteral("Class Name"), "name"),
        {QStringLiteral("Sections"), [](const JsonValue& row) { return sectionBadges(row); }},
        ErpColumn::text(QStringLiteral("Capacity"), "capacity"),
        {QStringLiteral("Actions"),
         [this](const JsonValue& row) {
             // The id goes unused because _openClassForm reads it from the row again.
             return rowActions(row, [this, row](std::int64_t) {
                 return QList<ErpCellAction>{
                     ErpCellAction::icon(QStringLiteral("edit"), QStringLiteral("Edit Sections"),
                                         [this, row] { _openClassForm(row); }),
                 };
             });
         }},
    };
}

// The count column matters beside the badges, which stop at kShownSubjects. As in sectionColumns,
// a row is a class and its edit action opens the full class form.
QList<ErpColumn> AcademicsPage::subjectColumns() {
    return {
        ErpColumn::bold(QStringLiteral("Class"), "name"),
        {QStringLiteral("Count"),
         [](const JsonValue& row) { return ErpCell::plain(subjectCount(row)); }},
        {QStringLiteral("Assigned Subjects"),
         [](const JsonValue& row) { return subjectBadges(row); }},
        {QStringLiteral("Actions"),
         [this](const JsonValue& row) {
             return rowActions(row, [this, row](std::int64_t) {
                 return QList<ErpCellAction>{
                     ErpCellAction::icon(QStringLiteral("edit"), QStringLiteral("Edit Subjects"),
                                         [this, row] { _openClassForm(row); }),
                 };
             });
         }},
    };
}

// The one class view that offers deletion. Sections are joined into a single badge and subjects
// reduced to a count, where the two narrower views spell them out.
QList<ErpColumn> AcademicsPage::classColumns() {
    return {
        ErpColumn::text(QStringLiteral("Order"), "sort_order"),
        ErpColumn::bold(QStringLiteral("Class Name"), "name"),
        {QStringLiteral("Sections"), [](const JsonValue& row) { return joinedSections(row); }},
        {QStringLiteral("Subjects"),
         [](const JsonValue& row) { return ErpCell::plain(subjectCount(row)); }},
        ErpColumn::text(QStringLiteral("Capacity"), "capacity"),
        {QStringLiteral("Actions"),
         [this](const JsonValue& row) {
             return rowActions(row, [this, row](std::int64_t id) {
                 return QList<ErpCellAction>{
                     ErpCellAction::icon(QStringLiteral("edit"), QStringLiteral("Edit Class"),
                                         [this, row] { _openClassForm(row); }),
                     ErpCellAction::icon(
                         QStringLiteral("delete"), QStringLiteral("Delete Class"),
                         [this, row, id] { _deleteClass(row, id); }, ErpTheme::danger()),
                 };
             });
         }},
    };
}

// Serves adding and editing from all three class views. Without a class the form starts from an
// empty record and the texts speak of creating; with one, the row itself is the record, so nothing
// is fetched again before editing.
void AcademicsPage::_openClassForm(std::optional<JsonValue> schoolClass) {
    const bool editing = schoolClass.has_value();
    // The send step chooses between update and create by this id, while the title and button text
    // go by editing.
    const std::optional<std::int64_t> id = editing ? rowActionId(*schoolClass) : std::nullopt;
    // The callback holds the service by reference and not the page. This relies on the service
    // living longer than the page, which CampuslineApp arranges by deleting home_ before it resets
    // service_.
    ErpApiService& api = service();
    openForm(
        {editing ? QStringLiteral("Edit Class / Sections / Subjects")
                 : QStringLiteral("Add New Class"),
         editing ? QStringLiteral("Update Class") : QStringLiteral("Create Class"), 460},
        schoolClass.value_or(JsonValue()),
        [](ErpForm& form) {
            auto* name = form.text("name", QStringLiteral("Class Name * (e.g. Class 10)"));
            // The lists are typed as comma-separated texts; the send step splits them.
            auto* sections =
                form.text("sections", QStringLiteral("Sections (comma-separated, e.g. A, B, C)"));
            // The record holds an array, so the text is put in by hand: ["A", "C"] shows as "A, C"
            // and is split again when sent.
            sections->lineEdit()->setText(
                listText(form.record()["sections"], QStringLiteral("A, B")));
            // setText leaves the cursor at the end, which would scroll a long list out of view;
            // position 0 shows its beginning.
            sections->lineEdit()->setCursorPosition(0);
            auto* subjects =
                form.multiLine("subjects", QStringLiteral("Subjects (comma-separated)"), {}, 2);
            // Commas alone separate subjects. A line break after a comma is trimmed away, so
            // "English,", then "Math" on the next line, gives two subjects, but a line break
            // without a comma does not split.
            subjects->textEdit()->setPlainText(
                listText(form.record()["subjects"], QStringLiteral("English, Math, Science")));
            auto* capacity = form.integer("capacity", QStringLiteral("Capacity per Class"), 40,
                                          QStringLiteral("40"));
            form.addRow(name);
            form.addRow(sections);
            form.addRow(subjects);
            form.addRow(capacity);
            // The two lists may be left blank; they then go out as empty arrays.
            form.requireFilled({name});
        },
        [&api, id](JsonBody body) {
            // Replaces the typed text with an array under the same key, so the service gets lists.
            // The other fields go out as the form made them.
            body["sections"] = commaListBody(body["sections"]);
            body["subjects"] = commaListBody(body["subjects"]);
            return id ? api.updateSchoolClass(*id, std::move(body))
                      : api.createSchoolClass(std::move(body));
        },
        ErpResultText::messageOr(QStringLiteral("Class saved.")));
}

// Works like _openClassForm, but the body needs no conversion, so the send step passes it on
// unchanged.
void AcademicsPage::_openSessionForm(std::optional<JsonValue> session) {
    const bool editing = session.has_value();
    const std::optional<std::int64_t> id = editing ? rowActionId(*session) : std::nullopt;
    ErpApiService& api = service();
    openForm(
        {editing ? QStringLiteral("Edit Academic Session") : QStringLiteral("Add Academic Session"),
         editing ? QStringLiteral("Update Session") : QStringLiteral("Create Session"), 420},
        session.value_or(JsonValue()),
        [](ErpForm& form) {
            // The service checks the fields.
            auto* name = form.text("name", QStringLiteral("Session Name * (e.g. 2026-27)"),
                                   QStringLiteral("2026-27"));
            // The starting name and dates belong together: "2026-27" runs from 1 April 2026 to 31
            // March 2027. They are fixed and do not follow today's date, so moving to another year
            // means changing all three.
            auto* start = form.date("start_date", QStringLiteral("Start Date (YYYY-MM-DD) *"),
                                    QDate(2026, 4, 1), kFirstSessionDay, kLastSessionDay);
            auto* end = form.date("end_date", QStringLiteral("End Date (YYYY-MM-DD) *"),
                                  QDate(2027, 3, 31), kFirstSessionDay, kLastSessionDay);
            auto* current =
                form.check("is_current", QStringLiteral("Set as Active Academic Session"), false);
            // Set from the record with the same test as the Status column, so that the form and
            // the table agree on which session is active.
            current->checkBox()->setChecked(isTrueOrOne(form.record()["is_current"]));
            form.addRow(name);
            form.addRow(start);
            form.addRow(end);
            form.addRow(current);
        },
        [&api, id](JsonBody body) {
            return id ? api.updateAcademicSession(*id, std::move(body))
                      : api.createAcademicSession(std::move(body));
        },
        ErpResultText::messageOr(QStringLiteral("Session saved.")));
}

// Needs no row, since no question naming the session is passed along; the id is copied into the
// callback because the request may start after this method has returned.
void AcademicsPage::_activateSession(std::int64_t id) {
    ErpApiService& api = service();
    runRowAction([&api, id] { return api.activateAcademicSession(id); },
                 ErpResultText::messageOr(QStringLiteral("Activated.")));
}

// The session is used for the wording of the question alone; the request goes by id.
void AcademicsPage::_deleteSession(const JsonValue& session, std::int64_t id) {
    ErpApiService& api = service();
    deleteRow(
        QStringLiteral("Delete Session"),
        QStringLiteral("Delete session ") + isolate(textOr(session["name"])) + QStringLiteral("?"),
        [&api, id] { return api.deleteAcademicSession(id); },
        ErpResultText::messageOr(QStringLiteral("Deleted.")));
}

// Reached from the classes view only. The row stands for the class with its sections and subjects,
// so this is not the way to drop a single section; that is done by editing the list in the class
// form.
void AcademicsPage::_deleteClass(const JsonValue& schoolClass, std::int64_t id) {
    ErpApiService& api = service();
    deleteRow(
        QStringLiteral("Delete Class"),
        QStringLiteral("Delete ") + isolate(textOr(schoolClass["name"])) + QStringLiteral("?"),
        [&api, id] { return api.deleteSchoolClass(id); },
        ErpResultText::messageOr(QStringLiteral("Class deleted.")));
}

} // namespace erp
