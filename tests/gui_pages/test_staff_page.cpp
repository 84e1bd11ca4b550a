// The staff directory against the fake service: the active switch, the role badge, the staff
// form of each kind (the initial password from the build setting, hidden, never on an edit),
// the row actions and the faults of each cycle.

#include "campusline_settings.h"
#include "kit/table/erp_cell_text.h"
#include "kit/widgets/erp_flash_banner.h"
#include "kit/widgets/erp_page_header.h"
#include "kit/widgets/erp_toast.h"
#include "page_faults.h"
#include "page_harness.h"
#include "pages/people/staff_crud_page.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>

using erp::test::addNotJsonRow;
using erp::test::addPageFaultColumns;
using erp::test::addServiceFaultRows;
using namespace erp;
using erp::test::FakeResponse;

// Lets a FakeResponse be stored in a QVariant, which is how a test table hands its columns to
// QFETCH.
Q_DECLARE_METATYPE(erp::test::FakeResponse)

namespace {

// The list is read from this path and new members are posted to it. Calls for one member add the
// id, as in /school/staff/3.
const QString kPath = QStringLiteral("/school/staff");

// Five entries, of which four become rows, since the text entry is no member. Row 0 is complete.
// Row 1 has a role outside the form's list, a 0 for the active switch and a salary sent as text.
// Row 2 has little more than a name. Row 3 has an id that is text. The tests refer to these rows
// by position, so a new entry belongs at the end.
const QByteArray kStaff = R"({"data":[
{"id":3,"name":"Asha Iyer","email":"asha.iyer@brookfield.edu.in","phone":"98450 12345",
 "user_type":"teacher","department":"Science","is_active":true,"qualification":"M.Sc. Physics",
 "basic_salary":42000},
{"id":4,"name":"Ravi Menon","email":"ravi.menon@brookfield.edu.in","user_type":"principal",
 "is_active":0,"basic_salary":"55000.50"},
{"id":5,"name":"Kabir Nair","is_active":1},
"not a staff member",
{"id":"x-9","name":"Row Without Id","is_active":true}]})";

// Opens the staff page over a fake service that already knows the list, since the page needs it
// for its first load. The flag picks the variant for roles, and tests of faults pass a shorter
// time limit.
struct StaffHarness : PageHarness<StaffCrudPage> {
    explicit StaffHarness(const QByteArray& answer = kStaff, bool roles = false,
                          QSize size = {1366, 820},
                          std::chrono::milliseconds timeout = std::chrono::seconds(5))
        : PageHarness(
              {{"GET", kPath, FakeResponse::json(200, answer)}}, size,
              [roles](ErpApiService& service) { return new StaffCrudPage(service, roles); },
              timeout) {}
    // Counts the list requests, the first load included, so one reload after a change makes it 2.
    qsizetype loads() const { return count("GET", kPath); }
    // Clicks the page's add button and waits for the form. QTRY_VERIFY returns from this helper
    // alone when the form does not come; the calling test then carries on with its next line.
    void openNew() const {
        QTest::mouseClick(findNamed<QPushButton>(page.get(), "addStaffButton"), Qt::LeftButton);
        QTRY_VERIFY(form() != nullptr);
    }
    // Column 5 holds the row actions, and action 1 is the edit, between the active switch and the
    // delete.
    void openEdit(int row) const {
        clickAction(row, 5, 1);
        QTRY_VERIFY(form() != nullptr);
    }
    // Returns the body as the bytes that were sent. Comparing those checks the key order and the
    // form of numbers such as 25000.0, which a parsed object would no longer show. The result is
    // empty when no such request was made.
    QByteArray lastRaw(QByteArrayView method, const QString& path) const {
        const auto sent = backend.requests(method, path);
        return sent.isEmpty() ? QByteArray() : sent.last().body;
    }
    // Finds the field by its label. The edit form has no such field, and there this gives null.
    QLineEdit* password() const {
        return field(QStringLiteral("Initial Login Password * (min 6 chars)"));
    }
};

// Wraps one member in a full answer. The extra text is put right behind the name, so it has to
// start with its own comma; an empty one leaves just the id and the name.
QByteArray oneMember(const QByteArray& members) {
    return R"({"data":[{"id":1,"name":"Asha Iyer")" + members + "}]}";
}

// Every place outside the field's own text where a widget shows or names something.
QStringList shownTexts(QWidget* root) {
    QStringList texts;
    // findChildren() leaves out the widget it is called on, so the root is added by hand.
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.append(root);
    for (QWidget* widget : widgets) {
        texts << widget->toolTip() << widget->accessibleName() << widget->accessibleDescription()
              << widget->windowTitle();
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        // displayText() is what the field shows on screen, so a masked password gives mask
        // characters here, whereas text() would give the password itself.
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            texts << edit->displayText() << edit->placeholderText();
        // A screen reader gets its texts from this interface, which can differ from the widget's
        // own properties.
        if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget))
            texts << accessible->text(QAccessible::Name) << accessible->text(QAccessible::Value)
                  << accessible->text(QAccessible::Description);
    }
    return texts;
}

} // namespace

// Each test makes its own harness, so rows, recorded requests and replaced answers do not carry
// over. The tests drive the page through its buttons, its row actions and the fields of its forms,
// then compare what the table, the banner or the message bar shows with what the fake service
// received.
class TestStaffPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initializeApplication(); }
    void activeSwitch_data();
    void activeSwitch();
    void roleBadge_data();
    void roleBadge();
    void rowsOfEitherKey_data();
    void rowsOfEitherKey();
    void rowsAndTitles_data();
    void rowsAndTitles();
    void addSendsThePasswordOfTheSetting_data();
    void addSendsThePasswordOfTheSetting();
    void thePasswordIsNeverShown();
    void editSendsNoEmailNorPassword_data();
    void editSendsNoEmailNorPassword();
    void emptyNameSendsNothing();
    void toggleAndDelete_data();
    void toggleAndDelete();
    void faultsShowWhereTheCyclePutsThem_data();
    void faultsShowWhereTheCyclePutsThem();
    void keyboard();
    void screenshots();
};

// Only true and a number equal to 1 count as active, and 1.0 is such a number. Everything else is
// inactive, including a missing value, the text "1" and the number 2, so no general rule of "not
// zero" may be used.
void TestStaffPage::activeSwitch_data() {
    QTest::addColumn<QByteArray>("member");
    QTest::addColumn<bool>("active");
    QTest::newRow("true") << QByteArray(R"(,"is_active":true)") << true;
    QTest::newRow("1") << QByteArray(R"(,"is_active":1)") << true;
    QTest::newRow("1.0") << QByteArray(R"(,"is_active":1.0)") << true;
    QTest::newRow("0") << QByteArray(R"(,"is_active":0)") << false;
    QTest::newRow("false") << QByteArray(R"(,"is_active":false)") << false;
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("null") << QByteArray(R"(,"is_active":null)") << false;
    QTest::newRow("text 1") << QByteArray(R"(,"is_active":"1")") << false;
    QTest::newRow("2") << QByteArray(R"(,"is_active":2)") << false;
}

// The one value decides three things: the badge with its tone, the label of the first action and
// its icon.
void TestStaffPage::activeSwitch() {
    QFETCH(QByteArray, member);
    QFETCH(bool, active);
    StaffHarness harness(oneMember(member));
    const ErpCell status = harness.table()->cellAt(0, 4);
    QCOMPARE(status.displayText(), active ? QStringLiteral("Active") : QStringLiteral("Inactive"));
    QCOMPARE(status.badges.value(0).tone, active ? ErpTone::Success : ErpTone::Danger);
    const ErpCell actions = harness.table()->cellAt(0, 5);
    QCOMPARE(actions.actions.size(), 3);
    // The label names what a click will do, so it is the opposite of the badge, while the icon
    // shows the present state: an active member has "Deactivate" beside a switch that is on.
    QCOMPARE(actions.actions[0].label,
             active ? QStringLiteral("Deactivate") : QStringLiteral("Activate"));
    QCOMPARE(actions.actions[0].iconName,
             active ? QStringLiteral("toggle_on") : QStringLiteral("toggle_off"));
    QCOMPARE(actions.actions[1].label, QStringLiteral("Edit Staff"));
    QCOMPARE(actions.actions[2].label, QStringLiteral("Delete Staff"));
    QCOMPARE(actions.actions[2].color, ErpTheme::danger());
}

// A missing value and a null take the same defaults, "staff" for the role and "Academics" for the
// department. Each is filled in by itself, so a known department still stands beside the default
// role.
void TestStaffPage::roleBadge_data() {
    QTest::addColumn<QByteArray>("member");
    QTest::addColumn<QString>("badge");
    QTest::newRow("both") << QByteArray(R"(,"user_type":"teacher","department":"Science")")
                          << QStringLiteral("teacher • Science");
    QTest::newRow("neither") << QByteArray() << QStringLiteral("staff • Academics");
    QTest::newRow("nulls") << QByteArray(R"(,"user_type":null,"department":null)")
                           << QStringLiteral("staff • Academics");
    // The badge shows the role as the service sent it, even when the form does not offer it.
    QTest::newRow("role outside the list, as sent")
        << QByteArray(R"(,"user_type":"principal")") << QStringLiteral("principal • Academics");
    QTest::newRow("no role") << QByteArray(R"(,"department":"R&D/Labs")")
                             << QStringLiteral("staff • R&D/Labs");
}

// Role and department share one badge, so the cell must hold a single one with both parts joined
// by the dot.
void TestStaffPage::roleBadge() {
    QFETCH(QByteArray, member);
    QFETCH(QString, badge);
    StaffHarness harness(oneMember(member));
    const ErpCell cell = harness.table()->cellAt(0, 3);
    QCOMPARE(cell.badges.size(), 1);
    QCOMPARE(cell.badges[0].tone, ErpTone::Primary);
    QCOMPARE(cell.badges[0].text, badge);
}

// The rows may come as the data itself, under "staff" or under "users". The last column tells
// whether the answer counts as a failed load or just as a list without rows.
void TestStaffPage::rowsOfEitherKey_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("failed");
    QTest::newRow("a bare list") << kStaff
                                 << QStringList{QStringLiteral("Asha Iyer"),
                                                QStringLiteral("Ravi Menon"),
                                                QStringLiteral("Kabir Nair"),
                                                QStringLiteral("Row Without Id")}
                                 << false;
    // With a usable "staff" list the "users" list is not read, or a second row would appear.
    QTest::newRow("staff") << QByteArray(R"({"data":{"staff":[{"name":"A"}],"users":[{}]}})")
                           << QStringList{QStringLiteral("A")} << false;
    // A null "staff" counts as missing, so the reading goes on to "users".
    QTest::newRow("users when staff is null")
        << QByteArray(R"({"data":{"staff":null,"users":[{"name":"U"}]}})")
        << QStringList{QStringLiteral("U")} << false;
    // An object with neither key is an empty directory and not an error, unlike the next case,
    // where "staff" is there but is not a list.
    QTest::newRow("neither key") << QByteArray(R"({"data":{"members":[{"name":"M"}]}})")
                                 << QStringList() << false;
    QTest::newRow("staff not a list")
        << QByteArray(R"({"data":{"staff":{"name":"S"}}})") << QStringList() << true;
}

// Reads the name column from top to bottom, so the order of the rows is checked along with their
// number.
void TestStaffPage::rowsOfEitherKey() {
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, names);
    QFETCH(bool, failed);
    StaffHarness harness(answer);
    QStringList shown;
    for (int row = 0; row < harness.table()->rowCount(); ++row)
        shown.append(harness.cell(row, 0));
    QCOMPARE(shown, names);
    QCOMPARE(harness.page->loadError().has_value(), failed);
    // The text for an empty directory is expected only after a load that worked. A failed load has
    // no rows either, but reports an error instead.
    if (names.isEmpty() && !failed) {
        QVERIFY(harness.table()->emptyLabel()->isVisible());
        QCOMPARE(harness.table()->emptyLabel()->text(), QStringLiteral("No staff records found."));
    }
}

// The flag changes the title of the page; the table is expected to be the same for both values.
void TestStaffPage::rowsAndTitles_data() {
    QTest::addColumn<bool>("roles");
    QTest::addColumn<QString>("title");
    QTest::newRow("staff") << false << QStringLiteral("School Staff Directory");
    QTest::newRow("staff_roles") << true << QStringLiteral("Staff Roles & Access Control");
}

// Takes the complete row 0 for the filled columns, row 2 for the gaps and row 3 for the missing
// actions.
void TestStaffPage::rowsAndTitles() {
    QFETCH(bool, roles);
    QFETCH(QString, title);
    StaffHarness harness(kStaff, roles);
    QCOMPARE(harness.page->header()->titleLabel()->text(), title);
    QCOMPARE(
        harness.page->header()->subtitleLabel()->text(),
        QStringLiteral("Add, edit, activate/deactivate, reset password & manage faculty staff"));
    QCOMPARE(findNamed<QPushButton>(harness.page.get(), "addStaffButton")->text(),
             QStringLiteral("Add Staff"));
    // The same table in both variants.
    QCOMPARE(harness.table()->rowCount(), 4);
    // One text per column, from the name to the actions. The actions cell gives its labels joined
    // by commas.
    const QStringList first = {
        QStringLiteral("Asha Iyer"),   QStringLiteral("asha.iyer@brookfield.edu.in"),
        QStringLiteral("98450 12345"), QStringLiteral("teacher • Science"),
        QStringLiteral("Active"),      QStringLiteral("Deactivate, Edit Staff, Delete Staff")};
    for (int column = 0; column < first.size(); ++column)
        QCOMPARE(harness.cell(0, column), first[column]);
    QCOMPARE(harness.table()->cellAt(0, 0).kind, ErpCell::Kind::Bold);
    // Kabir Nair has neither e-mail nor phone, and both cells show a dash instead of staying
    // blank.
    QCOMPARE(harness.cell(2, 1), QStringLiteral("-"));
    QCOMPARE(harness.cell(2, 2), QStringLiteral("-"));
    // A row without a usable id shows no actions.
    QCOMPARE(harness.cell(3, 5), QString());
}

// A null text in the first two columns means that the test leaves the field as the form filled it.
// The salary is given as the piece of JSON expected in the body, because its written form is part
// of the check.
void TestStaffPage::addSendsThePasswordOfTheSetting_data() {
    QTest::addColumn<QString>("typedPassword");
    QTest::addColumn<QString>("salary");
    QTest::addColumn<QByteArray>("salarySent");
    QTest::addColumn<QString>("passwordSent");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("banner");
    // Nothing is typed here, so the form's own values are sent: the password of the build setting,
    // and 25000, which goes out as 25000.0.
    QTest::newRow("the setting's password, the default salary")
        << QString() << QString() << QByteArray(R"("basic_salary":25000.0,)")
        << QString::fromUtf8(CAMPUSLINE_DEFAULT_STAFF_PASSWORD)
        << QByteArray(R"({"message":"Staff member Nisha Rao added with a login."})")
        << QStringLiteral("Staff member Nisha Rao added with a login.");
    // The name and the e-mail are trimmed, but blanks can be part of a password, so this one must
    // arrive with its leading and trailing blanks. A salary that is no number is sent as 0.0.
    QTest::newRow("a typed password goes untrimmed; salary of letters is 0")
        << QStringLiteral("  Start 2024 ") << QStringLiteral("thirty")
        << QByteArray(R"("basic_salary":0.0,)") << QStringLiteral("  Start 2024 ")
        << QByteArray("{}") << QStringLiteral("Staff saved.");
    // The blanks around the salary are dropped before it is read, so " 30000 " becomes 30000.0.
    QTest::newRow("a short password is sent as it is")
        << QStringLiteral("abc") << QStringLiteral(" 30000 ")
        << QByteArray(R"("basic_salary":30000.0,)") << QStringLiteral("abc") << QByteArray("{}")
        << QStringLiteral("Staff saved.");
}

// Goes through the whole cycle of adding: the values the form starts with, the typing, the exact
// body, the banner and the reload of the list.
void TestStaffPage::addSendsThePasswordOfTheSetting() {
    QFETCH(QString, typedPassword);
    QFETCH(QString, salary);
    QFETCH(QByteArray, salarySent);
    QFETCH(QString, passwordSent);
    QFETCH(QByteArray, answer);
    QFETCH(QString, banner);
    StaffHarness harness;
    harness.backend.fake.on("POST", kPath, FakeResponse::json(201, answer));
    harness.openNew();
    QCOMPARE(harness.dialog()->accessibleName(), QStringLiteral("Add New Staff Member"));
    QCOMPARE(harness.dialog()->primaryButton()->text(), QStringLiteral("Create Staff"));
    // The helper has to return the build setting unchanged, because the checks below use it as the
    // expected text of the field.
    QCOMPARE(defaultStaffPassword(), QStringLiteral(CAMPUSLINE_DEFAULT_STAFF_PASSWORD));
    QCOMPARE(harness.password()->text(), defaultStaffPassword());
    QCOMPARE(harness.password()->echoMode(), QLineEdit::Password);
    QCOMPARE(harness.choice(QStringLiteral("Role / Type"))->currentText(),
             QStringLiteral("TEACHER"));
    // The choices are compared as a whole list, so a new role or another order has to be entered
    // here as well.
    QStringList roles;
    for (int i = 0; i < harness.choice(QStringLiteral("Role / Type"))->count(); ++i)
        roles.append(harness.choice(QStringLiteral("Role / Type"))->itemText(i));
    QCOMPARE(roles,
             (QStringList{QStringLiteral("TEACHER"), QStringLiteral("STAFF"),
                          QStringLiteral("ACCOUNTANT"), QStringLiteral("LIBRARIAN"),
                          QStringLiteral("RECEPTIONIST"), QStringLiteral("SECURITY_GUARD")}));
    QCOMPARE(harness.field(QStringLiteral("Department"))->text(), QStringLiteral("Academics"));
    QCOMPARE(harness.field(QStringLiteral("Basic Salary (₹)"))->text(), QStringLiteral("25000"));
    QVERIFY(!harness.field(QStringLiteral("Email Address"))->isReadOnly());

    // The blanks around these three values are there to be trimmed, as the start of the body below
    // shows.
    harness.field(QStringLiteral("Full Name"))->setText(QStringLiteral("  Nisha Rao "));
    harness.field(QStringLiteral("Email Address"))->setText(QStringLiteral(" nisha@school.in "));
    harness.field(QStringLiteral("Qualification"))->setText(QStringLiteral(" B.Ed. "));
    // The test is for null and not for empty, so a data row could also clear the field by giving
    // an empty text.
    if (!typedPassword.isNull())
        harness.password()->setText(typedPassword);
    if (!salary.isNull())
        harness.field(QStringLiteral("Basic Salary (₹)"))->setText(salary);
    // End jumps to the last choice, SECURITY_GUARD. The body then holds "security_guard", so the
    // list shows the role in capitals but sends it in small letters.
    QTest::keyClick(harness.choice(QStringLiteral("Role / Type")), Qt::Key_End);
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    // The form closes once the service has accepted the new member, so the body is certain to be
    // recorded by then.
    QTRY_VERIFY(harness.dialog() == nullptr);
    const QByteArray body = harness.lastRaw("POST", kPath);
    // The raw bytes are compared, which fixes the order of the keys. The untouched phone is sent
    // as an empty text and not left out.
    QVERIFY2(body.startsWith(R"({"name":"Nisha Rao","email":"nisha@school.in","phone":"",)"
                             R"("user_type":"security_guard","department":"Academics",)"
                             R"("qualification":"B.Ed.",)"),
             body.constData());
    // The password comes last, as typed (or as the setting has it).
    QVERIFY2(body.contains(salarySent + R"("password":)"), body.constData());
    QVERIFY(body.endsWith('}'));
    const QJsonObject sent = harness.lastBody("POST", kPath);
    // Six values in the part compared above, then the salary and the password: eight keys, with
    // nothing added beside them.
    QCOMPARE(sent.keys().size(), 8);
    QCOMPARE(sent.value(u"password").toString(), passwordSent);
    // The banner takes the message of the answer, or "Staff saved." when the answer has none.
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()), banner);
    // The first load and one more after the save, which brings the new member into the table.
    QTRY_COMPARE(harness.loads(), 2);
}

// A refused save is the case with the most text on screen: the form is still open and a message is
// shown over it. The password may not turn up in any of that, nor in a tooltip or an accessible
// text.
void TestStaffPage::thePasswordIsNeverShown() {
    StaffHarness harness;
    // The answer has both a general message and one for the e-mail field. The message bar is
    // expected to show the more specific one, "Taken.".
    harness.backend.fake.on("POST", kPath,
                            FakeResponse::json(422, R"({"message":"The given data was invalid.",)"
                                                    R"("errors":{"email":["Taken."]}})"));
    harness.openNew();
    const QString secret = defaultStaffPassword();
    harness.field(QStringLiteral("Full Name"))->setText(QStringLiteral("Nisha Rao"));
    // The field has the focus during the check, because some echo modes show the text while it is
    // being edited.
    harness.password()->setFocus();
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTRY_VERIFY(ErpToast::current(harness.page.get()) != nullptr);
    QCOMPARE(ErpToast::current(harness.page.get())->text(), QStringLiteral("Error: Taken."));
    // Only the field holds it, and it shows masked.
    QCOMPARE(harness.password()->text(), secret);
    // The search starts at the window and not at the form, so the page behind it is covered too.
    for (const QString& text : shownTexts(harness.page->window()))
        QVERIFY2(!text.contains(secret), qPrintable(text));
}

// Every body is written out in full. The form is saved without a change, so each one also shows
// how a value from the list comes back after passing through the form.
void TestStaffPage::editSendsNoEmailNorPassword_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("a listed role, every value prefilled")
        << 0 << QStringLiteral("/school/staff/3") << QStringLiteral("asha.iyer@brookfield.edu.in")
        << QStringLiteral("TEACHER")
        << QByteArray(R"({"name":"Asha Iyer","phone":"98450 12345","user_type":"teacher",)"
                      R"("department":"Science","qualification":"M.Sc. Physics",)"
                      R"("basic_salary":42000.0})");
    // "principal" is not among the choices, so the form starts at TEACHER and the save sends
    // "teacher". The salary came as the text "55000.50" and goes back as the number 55000.5.
    QTest::newRow("principal starts and goes as teacher; missing values take the defaults")
        << 1 << QStringLiteral("/school/staff/4") << QStringLiteral("ravi.menon@brookfield.edu.in")
        << QStringLiteral("TEACHER")
        << QByteArray(R"({"name":"Ravi Menon","phone":"","user_type":"teacher",)"
                      R"("department":"Academics","qualification":"","basic_salary":55000.5})");
    // The sparse member gets the same defaults as a new one: Academics, and 25000 for the salary.
    QTest::newRow("no e-mail at all")
        << 2 << QStringLiteral("/school/staff/5") << QString() << QStringLiteral("TEACHER")
        << QByteArray(R"({"name":"Kabir Nair","phone":"",)"
                      R"("user_type":"teacher",)"
                      R"("department":"Academics",)"
                      R"("qualification":"","basic_salary":25000.0})");
}

// The e-mail is shown but cannot be changed, and the form has no password field. The body must
// contain neither, which the comparison of the full bytes proves.
void TestStaffPage::editSendsNoEmailNorPassword() {
    QFETCH(int, row);
    QFETCH(QString, path);
    QFETCH(QString, email);
    QFETCH(QString, role);
    QFETCH(QByteArray, body);
    StaffHarness harness;
    harness.backend.fake.on("PUT", path, FakeResponse::json(200, R"({"data":{}})"));
    harness.openEdit(row);
    QCOMPARE(harness.dialog()->accessibleName(), QStringLiteral("Edit Staff Member"));
    QCOMPARE(harness.dialog()->primaryButton()->text(), QStringLiteral("Update Staff"));
    QLineEdit* emailField = harness.field(QStringLiteral("Email Address"));
    QCOMPARE(emailField->text(), email);
    QVERIFY(emailField->isReadOnly());
    // setText() would change even a read-only field, so the test types with real key presses to
    // show that they have no effect.
    QTest::keyClicks(emailField, QStringLiteral("changed"));
    QCOMPARE(emailField->text(), email);
    QVERIFY(harness.password() == nullptr);
    QCOMPARE(harness.choice(QStringLiteral("Role / Type"))->currentText(), role);
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTRY_VERIFY(harness.dialog() == nullptr);
    QCOMPARE(harness.lastRaw("PUT", path), body);
    // An edit goes to the member's own path with PUT; a POST would have created a second member.
    QCOMPARE(harness.count("POST", kPath), 0);
    // The answer has no message, so the default text appears.
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()), QStringLiteral("Staff saved."));
}

// A name of blanks counts as empty. Neither the button nor Return in a field may get past that
// check, so both are tried on the same form.
void TestStaffPage::emptyNameSendsNothing() {
    StaffHarness harness;
    harness.openNew();
    harness.field(QStringLiteral("Full Name"))->setText(QStringLiteral("   "));
    harness.field(QStringLiteral("Email Address"))->setText(QStringLiteral("a@b.in"));
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTest::keyClick(harness.field(QStringLiteral("Email Address")), Qt::Key_Return);
    // Gives a request that was sent by mistake time to be recorded, since there is no event to
    // wait for when nothing happens.
    settle(150);
    QVERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.count("POST", kPath), 0);
    QVERIFY(ErpToast::current(harness.page.get()) == nullptr);
}

// The action numbers follow the order in the cell: 0 is the switch and 2 the delete. Each of the
// two is tried once with a message from the service and once without, when the page uses its own
// words.
void TestStaffPage::toggleAndDelete_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("action");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("banner");
    QTest::newRow("deactivate, the service's words")
        << 0 << 0 << QByteArray("POST") << QStringLiteral("/school/staff/3/toggle-status")
        << QByteArray(R"({"message":"Asha Iyer deactivated."})")
        << QStringLiteral("Asha Iyer deactivated.");
    // Ravi Menon is inactive, so the same action now activates him. The path is the same in both
    // directions; the service decides the new state.
    QTest::newRow("activate, the default")
        << 1 << 0 << QByteArray("POST") << QStringLiteral("/school/staff/4/toggle-status")
        << QByteArray(R"({"data":{"is_active":true}})") << QStringLiteral("Status updated.");
    QTest::newRow("delete, the service's words")
        << 0 << 2 << QByteArray("DELETE") << QStringLiteral("/school/staff/3")
        << QByteArray(R"({"message":"Asha Iyer moved to the Recycle Bin."})")
        << QStringLiteral("Asha Iyer moved to the Recycle Bin.");
    QTest::newRow("delete, the default")
        << 2 << 2 << QByteArray("DELETE") << QStringLiteral("/school/staff/5") << QByteArray("{}")
        << QStringLiteral("Staff deleted.");
}

// Both actions end alike, with a banner and one reload, but the delete first asks for
// confirmation.
void TestStaffPage::toggleAndDelete() {
    QFETCH(int, row);
    QFETCH(int, action);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, answer);
    QFETCH(QString, banner);
    StaffHarness harness;
    harness.backend.fake.on(method, path, FakeResponse::json(200, answer));
    harness.clickAction(row, 5, action);
    // The switch acts at once, so just the delete has a dialog to answer. Without the click on its
    // primary button no request would be sent.
    if (method == "DELETE") {
        QTRY_VERIFY(harness.dialog() != nullptr);
        QCOMPARE(harness.dialog()->accessibleName(), QStringLiteral("Delete Staff"));
        // The name in the question is passed through isolate(), so the expected text has to be
        // built the same way and not written as plain text.
        QCOMPARE(findNamed<QLabel>(harness.dialog(), "confirmMessage")->text(),
                 QStringLiteral("Remove ") + isolate(harness.cell(row, 0)) + QStringLiteral("?"));
        QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    }
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()), banner);
    // One request and no more, which would show a click that was handled twice.
    QCOMPARE(harness.count(method, path), 1);
    QTRY_COMPARE(harness.loads(), 2);
}

// The columns and the common service faults come from shared helpers, so this page is held to the
// same texts as others that use them. The last row adds an answer that is not JSON.
void TestStaffPage::faultsShowWhereTheCyclePutsThem_data() {
    addPageFaultColumns();
    addServiceFaultRows();
    addNotJsonRow("wrong kind");
}

// Sends the same fault through three cycles on one page, the load, the form and the switch, and
// checks that each reports it in its own place. The stages build on each other, so their order
// matters.
void TestStaffPage::faultsShowWhereTheCyclePutsThem() {
    QFETCH(FakeResponse, fault);
    QFETCH(QString, text);
    StaffHarness harness(kStaff, false, {1366, 820}, std::chrono::milliseconds(1500));
    // The harness has already loaded the good list. These answers apply from here on, which is why
    // there are rows for the error to stand over.
    harness.backend.fake.on("GET", kPath, fault);
    harness.backend.fake.on("POST", kPath, fault);
    harness.backend.fake.on("POST", QStringLiteral("/school/staff/3/toggle-status"), fault);

    // The load: the red banner over the last rows.
    QTest::mouseClick(findNamed<QPushButton>(harness.page.get(), "refreshButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(harness.page->loadError().has_value(), 5000);
    QCOMPARE(*harness.page->loadError(), text);
    QVERIFY(harness.page->banner()->errorBox()->isVisible());
    // A failed reload keeps the four rows of the last good answer instead of emptying the table.
    QCOMPARE(harness.table()->rowCount(), 4);

    // The form: the message bar, the form open with what was typed.
    harness.openNew();
    harness.field(QStringLiteral("Full Name"))->setText(QStringLiteral("Nisha Rao"));
    harness.field(QStringLiteral("Phone"))->setText(QStringLiteral("98860 00000"));
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ErpToast::current(harness.page.get()) != nullptr, 5000);
    // The message bar puts "Error: " before the text; the banner for the load shows the text
    // alone.
    QCOMPARE(ErpToast::current(harness.page.get())->text(), QStringLiteral("Error: ") + text);
    QVERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.field(QStringLiteral("Full Name"))->text(), QStringLiteral("Nisha Rao"));
    QCOMPARE(harness.field(QStringLiteral("Phone"))->text(), QStringLiteral("98860 00000"));
    QCOMPARE(harness.password()->text(), defaultStaffPassword());
    // The form is still open after the failed save and has to be closed before the page's own
    // buttons can be used again.
    harness.dialog()->dismiss();
    QTRY_VERIFY(harness.dialog() == nullptr);

    // The switch: the red banner, no success text, no reload.
    harness.backend.fake.on("GET", kPath, FakeResponse::json(200, kStaff));
    QTest::mouseClick(findNamed<QPushButton>(harness.page.get(), "refreshButton"), Qt::LeftButton);
    QTRY_VERIFY(!harness.page->busy() && !harness.page->loadError());
    // Taken after the good load, so that a reload caused by the switch would show as a difference.
    const qsizetype loads = harness.loads();
    harness.clickAction(0, 5, 0);
    QTRY_COMPARE_WITH_TIMEOUT(harness.page->loadError().value_or(QString()), text, 5000);
    QVERIFY(!harness.page->flashMessage());
    // A short pause before counting, as a reload that should not happen would otherwise be missed.
    settle(100);
    QCOMPARE(harness.loads(), loads);
}

// Uses the form without the mouse: Tab through its controls, Escape to leave it and Return to send
// it.
void TestStaffPage::keyboard() {
    StaffHarness harness;
    harness.openNew();
    // Tab reaches every field of the form, in order, and stays in the dialog.
    QStringList reached;
    QWidget* start = QApplication::focusWidget();
    QVERIFY(start);
    // Ten names are expected below. Twelve steps go past them, so the check inside the loop also
    // sees where the focus goes after the last control.
    for (int i = 0; i < 12; ++i) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus && harness.dialog()->isAncestorOf(focus));
        // A field may have no accessible name of its own and take it from its label. The
        // accessible interface resolves that, so it is asked when the property is empty.
        const QString name =
            focus->accessibleName().isEmpty()
                ? QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Name)
                : focus->accessibleName();
        // Once the focus comes round again the names repeat, and each is kept just once.
        if (!reached.contains(name))
            reached.append(name);
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    // The check is for membership, so further controls may be reached as well without failing it.
    // The message lists all the names that were found.
    for (const QString& name :
         {QStringLiteral("Full Name"), QStringLiteral("Email Address"), QStringLiteral("Phone"),
          QStringLiteral("Role / Type"), QStringLiteral("Department"),
          QStringLiteral("Qualification"), QStringLiteral("Basic Salary (₹)"),
          QStringLiteral("Initial Login Password * (min 6 chars)"), QStringLiteral("Cancel"),
          QStringLiteral("Create Staff")})
        QVERIFY2(reached.contains(name),
                 qPrintable(name + QStringLiteral(" of ") + reached.join(QStringLiteral(", "))));
    // Escape closes it and sends nothing; Enter submits.
    QTest::keyClick(harness.field(QStringLiteral("Full Name")), Qt::Key_Escape);
    // The dialog can be gone while the flow that opened it is still finishing. Both have to be
    // over before the form is opened a second time.
    QTRY_VERIFY(harness.dialog() == nullptr && !harness.page->dialogFlowRunning());
    QCOMPARE(harness.count("POST", kPath), 0);
    // The answer for the save is registered only for the second half, since the first half expects
    // no request.
    harness.backend.fake.on("POST", kPath, FakeResponse::json(201, "{}"));
    harness.openNew();
    harness.field(QStringLiteral("Full Name"))->setText(QStringLiteral("Nisha Rao"));
    QTest::keyClick(harness.field(QStringLiteral("Full Name")), Qt::Key_Return);
    QTRY_VERIFY(harness.dialog() == nullptr);
    QCOMPARE(harness.count("POST", kPath), 1);
}

// Draws the page and both forms at three sizes, with values long enough to strain the columns and
// a row that mixes right-to-left scripts with Latin text.
void TestStaffPage::screenshots() {
    // 60 wide letters, a blank and 39 more make 100 characters, with one place where the name
    // could wrap.
    const QString longName = QString(60, u'W') + u' ' + QString(39, u'M');
    // The first member has a long value in nearly every column: 149 characters of e-mail, being
    // 139 letters and the ten of @school.in, and a department of 100 letters without a place to
    // break.
    const QByteArray longest = R"({"data":[{"id":1,"name":")" + longName.toUtf8() +
                               R"(","email":")" + QByteArray(139, 'a') +
                               R"(@school.in","phone":"+91 98450 12345 67",)"
                               R"("user_type":"security_guard","department":")" +
                               QByteArray(100, 'D') +
                               R"(","is_active":true},)"
                               R"({"id":2,"name":"محمد שלום","email":"m@school.in",)"
                               R"("user_type":"teacher","department":"علوم","is_active":0},)"
                               R"({"id":3,"name":"Asha Iyer","email":"asha@school.in",)"
                               R"("phone":"98450 12345","is_active":1}]})";
    // The page area of the shell in windows of 1366×820, 1366×620 and 900×700.
    const QList<std::pair<QSize, QString>> sizes = {
        {{1116, 720}, QStringLiteral("1366x820")},
        {{1116, 520}, QStringLiteral("1366x620")},
        {{650, 600}, QStringLiteral("900x700")},
    };
    for (const auto& [size, name] : sizes) {
        // A new page for each size, with the three members above in place of the usual list.
        StaffHarness harness(longest, false, size);
        QVERIFY2(controlsWithoutName(harness.page.get()).isEmpty(),
                 qPrintable(controlsWithoutName(harness.page.get()).join(QStringLiteral(", "))));
        // The actions of every row can be reached.
        for (int row = 0; row < 3; ++row)
            QVERIFY(!harness.table()->actionRect(row, 5, 2).isEmpty());
        erp::test::saveScreenshot(harness.page.get(), QStringLiteral("staff_page_") + name);
        harness.openNew();
        QVERIFY(controlsWithoutName(harness.dialog()).isEmpty());
        // Lets the form finish its layout before the picture is taken.
        settle();
        erp::test::saveScreenshot(harness.page.get(), QStringLiteral("staff_form_new_") + name);
        harness.dialog()->dismiss();
        // As in keyboard(), the flow of the first form has to end before the edit form can open.
        QTRY_VERIFY(harness.dialog() == nullptr && !harness.page->dialogFlowRunning());
        // Row 0 is the member with the longest values, so the edit form is drawn with full fields.
        harness.openEdit(0);
        settle();
        erp::test::saveScreenshot(harness.page.get(), QStringLiteral("staff_form_edit_") + name);
    }
}

// Supplies main(); the moc file follows because the class with Q_OBJECT is declared in this source
// file.
QTEST_MAIN(TestStaffPage)
#include "test_staff_page.moc"
