/*
 * Shows the staff accounts in a table and adds, edits, switches and deletes them. The add button,
 * a row's edit button and openRecord all end in _openStaffForm, where the presence of a record
 * separates an edit from a new account. The rows come from fetchRows, and each row's buttons keep
 * their own copy of the row or its id. Switching and deleting bypass the form and go to the
 * service with the id alone.
 */
#include "pages/people/staff_crud_page.h"

#include "campusline_settings.h"
#include "kit/form/erp_form.h"
#include "kit/table/erp_cell_text.h"
#include "kit/widgets/erp_buttons.h"
#include "look/erp_theme.h"
#include "models/erp_models.h"
#include "services/api_service.h"

#include <QLineEdit>
#include <QPushButton>

namespace erp {

namespace {

// Row extraction of the answer (a plain function: GCC 12 rejects a braced list of string
// literals inside a coroutine).
JsonList staffRows(const JsonValue& data) {
    // "staff" is preferred to "users" when neither is null.
    return rowsByFirstNonNullKey(data, {"staff", "users"});
}

// The value sent stays in lower case while the label is its upper-case form, so "security_guard"
// is offered as "SECURITY_GUARD". A new role needs one more entry in this list.
QList<ErpChoice> roleChoices() {
    QList<ErpChoice> roles;
    for (const char* role :
         {"teacher", "staff", "accountant", "librarian", "receptionist", "security_guard"}) {
        const QString value = QString::fromLatin1(role);
        roles.append({value, value.toUpper()});
    }
    return roles;
}

// Each half has its own default, so a row lacking both reads "staff • Academics" and a teacher
// without a department reads "teacher • Academics".
ErpCell roleCell(const JsonValue& row) {
    return ErpCell::badge(ErpTone::Primary,
                          textOr(row["user_type"], QStringLiteral("staff")) +
                              QStringLiteral(" • ") +
                              textOr(row["department"], QStringLiteral("Academics")));
}

// The flag may arrive as a boolean or as a number. Whatever is neither true nor one, a missing
// value included, shows as inactive.
ErpCell statusCell(const JsonValue& row) {
    return isTrueOrOne(row["is_active"])
               ? ErpCell::badge(ErpTone::Success, QStringLiteral("Active"))
               : ErpCell::badge(ErpTone::Danger, QStringLiteral("Inactive"));
}

} // namespace

QString defaultStaffPassword() {
    // QStringLiteral works at compile time, so the setting has to expand to a string literal; a
    // variable or an unquoted word would not build. Changing it therefore takes a rebuild.
    return QStringLiteral(CAMPUSLINE_DEFAULT_STAFF_PASSWORD);
}

// The variant affects the title and nothing else: the button, the columns and the rows are the
// same in both cases.
StaffCrudPage::StaffCrudPage(ErpApiService& service, bool rolesVariant, QWidget* parent)
    : ErpModulePage(
          service,
          {rolesVariant ? QStringLiteral("Staff Roles & Access Control")
                        : QStringLiteral("School Staff Directory"),
           QStringLiteral("Add, edit, activate/deactivate, reset password & manage faculty staff"),
           QStringLiteral("No staff records found.")},
          parent) {
    setObjectName(QStringLiteral("staffPage"));
    auto* add = ErpButtons::teal(QStringLiteral("Add Staff"), QStringLiteral("person_add"));
    add->setObjectName(QStringLiteral("addStaffButton"));
    // An empty optional is what tells the form to create an account instead of editing one.
    connect(add, &QPushButton::clicked, this, [this] { _openStaffForm(std::nullopt); });
    buildPage({add}, columns());
    // Started from this constructor and not from the base one, where virtual calls do not yet
    // reach this class's overrides.
    initState();
}

QCoro::Task<JsonList> StaffCrudPage::fetchRows() {
    co_return staffRows(co_await service().fetchStaff());
}

// Takes the same path as the edit button of a row, so the record has to carry its own id along
// with the fields that prefill the form.
void StaffCrudPage::openRecord(const JsonValue& record) {
    _openStaffForm(record);
}

QList<ErpColumn> StaffCrudPage::columns() {
    return {
        ErpColumn::bold(QStringLiteral("Name"), "name"),
        ErpColumn::text(QStringLiteral("Email"), "email"),
        ErpColumn::text(QStringLiteral("Phone"), "phone"),
        {QStringLiteral("Role / Dept"), roleCell},
        {QStringLiteral("Status"), statusCell},
        {QStringLiteral("Actions"),
         [this](const JsonValue& row) {
             // The row is copied into the inner function, and again into the edit and delete
             // handlers, because a click comes long after the cells were built.
             return rowActions(row, [this, row](std::int64_t id) {
                 // The icon, the tooltip and the colour of the switch all follow this one value,
                 // read with the same test as the status badge. The icon shows the present state,
                 // whereas the tooltip names what a click will do.
                 const bool active = isTrueOrOne(row["is_active"]);
                 return QList<ErpCellAction>{
                     ErpCellAction::icon(
                         active ? QStringLiteral("toggle_on") : QStringLiteral("toggle_off"),
                         active ? QStringLiteral("Deactivate") : QStringLiteral("Activate"),
                         [this, id] { _toggleStatus(id); },
                         active ? ErpTheme::successIcon() : ErpTheme::mutedText()),
                     ErpCellAction::icon(QStringLiteral("edit"), QStringLiteral("Edit Staff"),
                                         [this, row] { _openStaffForm(row); }),
                     ErpCellAction::icon(
                         QStringLiteral("delete"), QStringLiteral("Delete Staff"),
                         [this, row, id] { _deleteStaff(row, id); }, ErpTheme::danger()),
                 };
             });
         }},
    };
}

// One form serves both cases. The record is read here, before the dialog opens, and the deferred
// functions keep just what they need from it: the builder the editing flag, the submit function
// the id.
void StaffCrudPage::_openStaffForm(std::optional<JsonValue> row) {
    const bool editing = row.has_value();
    const std::optional<std::int64_t> id = editing ? rowActionId(*row) : std::nullopt;
    ErpApiService& api = service();
    // The record goes in as the form's starting data, and an empty value stands in for it when an
    // account is being created.
    openForm(
        {editing ? QStringLiteral("Edit Staff Member") : QStringLiteral("Add New Staff Member"),
         editing ? QStringLiteral("Update Staff") : QStringLiteral("Create Staff"), 500},
        row.value_or(JsonValue()),
        [editing](ErpForm& form) {
            auto* name = form.text("name", QStringLiteral("Full Name *"));
            // The e-mail is the login: shown when editing, but neither changed nor sent.
            auto* email =
                editing ? form.text({}, QStringLiteral("Email Address *"), form.prefill("email"))
                        : form.text("email", QStringLiteral("Email Address *"));
            // Read-only follows the editing flag, so the address can be typed for a new account
            // and merely read for an existing one. The empty key given above in the editing case
            // is what keeps it out of the body.
            email->lineEdit()->setReadOnly(editing);
            auto* phone = form.text("phone", QStringLiteral("Phone"));
            auto* role = form.choice("user_type", QStringLiteral("Role / Type *"), roleChoices(),
                                     QStringLiteral("teacher"));
            auto* department =
                form.text("department", QStringLiteral("Department"), QStringLiteral("Academics"));
            auto* qualification = form.text("qualification", QStringLiteral("Qualification"));
            auto* salary = form.real("basic_salary", QStringLiteral("Basic Salary (₹)"), 0.0,
                                     QStringLiteral("25000"));
            form.addRow(name);
            form.addPair(email, phone);
            form.addPair(role, department);
            form.addPair(qualification, salary);
            // The field is created inside this branch, not just hidden, so the form of an edit has
            // no password field at all.
            if (!editing) {
                // Hidden as typed and sent untrimmed; an edit never shows or sends a password.
                form.addRow(form.password("password",
                                          QStringLiteral("Initial Login Password * (min 6 chars)"),
                                          defaultStaffPassword()));
            }
            form.requireFilled({name});
        },
        [&api, id](JsonBody body) {
            // The id picks the call: with one the account is updated, without one it is created.
            // The body is moved in both branches, but only the chosen one is evaluated, so it is
            // moved once.
            return id ? api.updateStaff(*id, std::move(body)) : api.createStaff(std::move(body));
        },
        ErpResultText::messageOr(QStringLiteral("Staff saved.")));
}

// Sends the id without the wanted state, so working out the new state is left to the service. The
// fixed text is the fallback for the message in the answer.
void StaffCrudPage::_toggleStatus(std::int64_t id) {
    ErpApiService& api = service();
    runRowAction([&api, id] { return api.toggleStaffStatus(id); },
                 ErpResultText::messageOr(QStringLiteral("Status updated.")));
}

// The row is needed just for the name in the question. The deferred request captures the id by
// value and no part of the row, which is a reference to the caller's data.
void StaffCrudPage::_deleteStaff(const JsonValue& row, std::int64_t id) {
    ErpApiService& api = service();
    deleteRow(
        QStringLiteral("Delete Staff"),
        QStringLiteral("Remove ") + isolate(textOr(row["name"])) + QStringLiteral("?"),
        [&api, id] { return api.deleteStaff(id); },
        ErpResultText::messageOr(QStringLiteral("Staff deleted.")));
}

} // namespace erp
