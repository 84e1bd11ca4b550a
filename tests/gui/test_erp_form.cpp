// The key-bound form: prefill from a record, the body in the order the fields were made, each
// field written its own way, and the required-field check.

#include "gui_fixture.h"
#include "kit/form/erp_date_field.h"
#include "kit/form/erp_form.h"
#include "kit/form/erp_search_choice.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace erp;

namespace {

// One form holding each kind of field under test, shared by the body, prefill and required-field
// tests. The pointers come from the form's own makers and exist only so that a test can type into
// a field or read it. The order of the calls in the constructor is itself under test: body() must
// list the keys in that order, so moving a call changes the expected bodies.
struct Fields {
    ErpForm form;
    ErpTextField* name = nullptr;
    ErpTextField* capacity = nullptr;
    ErpTextField* amount = nullptr;
    ErpTextField* password = nullptr;
    ErpChoiceField* picked = nullptr;
    ErpChoiceField* held = nullptr;
    ErpCheckField* active = nullptr;
    ErpMultiLineField* notes = nullptr;
    ErpTextField* shownOnly = nullptr;

    // The record goes in before the first field is made, and the fields made after it already show
    // its values.
    explicit Fields(const QByteArray& record) {
        // Empty bytes mean a new entry: nothing is parsed and editing() stays false. Any other
        // text must be valid JSON, since the parse result is dereferenced without a check.
        if (!record.isEmpty())
            form.setRecord(*JsonValue::parse(record.toStdString()));
        // Value and label are the same text, so a test can compare the combo box's shown text with
        // the value directly.
        const QList<ErpChoice> genders = {{QStringLiteral("Male"), QStringLiteral("Male")},
                                          {QStringLiteral("Female"), QStringLiteral("Female")}};
        name = form.text("name", QStringLiteral("Name *"), QStringLiteral("New class"));
        // A field without a key is shown but written nowhere: no expected body contains its "x".
        shownOnly = form.text({}, QStringLiteral("Shown only"), QStringLiteral("x"));
        // The 40 is a fallback for the body only. With no record the field shows nothing, and
        // body() writes 40 when the text is not a whole number.
        capacity = form.integer("capacity", QStringLiteral("Capacity"), 40);
        amount = form.real("amount", QStringLiteral("Amount"));
        // The third argument is the text shown at the start, even when a record is set. The body
        // takes the password exactly as typed, spaces included.
        password =
            form.password("password", QStringLiteral("Password"), QStringLiteral("Crew#4471"));
        // Same list and same fallback as the next field, but without HoldRecordValue: a record's
        // "Other", which is not in the list, ends up as "Male" in the body.
        picked = form.choice("fee_type", QStringLiteral("Type"), genders, QStringLiteral("Male"));
        held = form.choice("gender", QStringLiteral("Gender"), genders, QStringLiteral("Male"),
                           ErpForm::HoldRecordValue);
        active = form.check("is_active", QStringLiteral("Active"), true);
        // A constant has no widget. It still takes its place in the order, between is_active and
        // notes.
        form.constant("kind", "class");
        notes = form.multiLine("notes", QStringLiteral("Notes"));
        // name comes before notes both here and on the form, so name is the one reported when both
        // are empty.
        form.requireFilled({name, notes});
    }
};

} // namespace

// Qt Test runs a slot once for each row made by the slot of the same name ending in _data, and
// fills the QFETCH variables from that row.
class TestErpForm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initializeApplication(); }
    void bodyInTheOrderMade_data();
    void bodyInTheOrderMade();
    void prefillFromTheRecord_data();
    void prefillFromTheRecord();
    void requiredFields_data();
    void requiredFields();
    void dayAndPerson_data();
    void dayAndPerson();
    void requiredPerson();
    void requiredChoice();
};

// The body is compared as text, so key order, number form (35 against 200.0) and the absence of
// spaces all count.
void TestErpForm::bodyInTheOrderMade_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("capacity");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("new, typed values trimmed, password as typed")
        << QByteArray() << QStringLiteral("  Class 9  ") << QStringLiteral(" 35 ")
        << QStringLiteral("1500.50") << QStringLiteral(" secret ")
        << QByteArray(R"({"name":"Class 9","capacity":35,"amount":1500.5,"password":" secret ",)"
                      R"("fee_type":"Male","gender":"Male","is_active":true,"kind":"class",)"
                      R"("notes":""})");
    // "1e400" is beyond the largest double (about 1.8e308), so it counts as unparsed and gives
    // 0.0; "forty" gives the field's own fallback, 40.
    QTest::newRow("numbers that do not parse take their fallbacks")
        << QByteArray() << QStringLiteral("Class 9") << QStringLiteral("forty")
        << QStringLiteral("1e400") << QString()
        << QByteArray(R"({"name":"Class 9","capacity":40,"amount":0.0,"password":"",)"
                      R"("fee_type":"Male","gender":"Male","is_active":true,"kind":"class",)"
                      R"("notes":""})");
    // "0x1F" must not be read as 31, nor "nan" as a value: JSON has no way to write it.
    QTest::newRow("hex and nan are no numbers")
        << QByteArray() << QStringLiteral("Class 9") << QStringLiteral("0x1F")
        << QStringLiteral("nan") << QStringLiteral("p")
        << QByteArray(R"({"name":"Class 9","capacity":40,"amount":0.0,"password":"p",)"
                      R"("fee_type":"Male","gender":"Male","is_active":true,"kind":"class",)"
                      R"("notes":""})");
    // The record's id is not written back, since no field was made for it. "Other" in fee_type
    // becomes "Male", while "transgender" in gender survives through HoldRecordValue.
    QTest::newRow("edited record: an unlisted choice value is held, a picked one falls back")
        << QByteArray(R"({"id":3,"name":"Class 4","capacity":"30","amount":200,)"
                      R"("fee_type":"Other","gender":"transgender","is_active":false,)"
                      R"("notes":"Ground floor"})")
        << QStringLiteral("Class 4") << QStringLiteral("30") << QStringLiteral("200")
        << QStringLiteral("Crew#4471")
        << QByteArray(R"({"name":"Class 4","capacity":30,"amount":200.0,)"
                      R"("password":"Crew#4471","fee_type":"Male","gender":"transgender",)"
                      R"("is_active":false,"kind":"class","notes":"Ground floor"})");
}

void TestErpForm::bodyInTheOrderMade() {
    QFETCH(QByteArray, record);
    QFETCH(QString, name);
    QFETCH(QString, capacity);
    QFETCH(QString, amount);
    QFETCH(QString, password);
    QFETCH(QByteArray, body);
    Fields fields(record);
    // The four text fields are overwritten in every row, so the record reaches the body only
    // through the choices, the check box and the notes.
    fields.name->lineEdit()->setText(name);
    fields.capacity->lineEdit()->setText(capacity);
    fields.amount->lineEdit()->setText(amount);
    fields.password->lineEdit()->setText(password);
    QCOMPARE(QByteArray::fromStdString(fields.form.body().dump()), body);
}

void TestErpForm::prefillFromTheRecord_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("capacity");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<bool>("active");
    // The expected capacity is a null QString, which compares equal to the field's empty text.
    QTest::newRow("no record: fallbacks") << QByteArray() << QStringLiteral("New class")
                                          << QString() << QStringLiteral("Male") << true;
    QTest::newRow("numbers as text, choices shown")
        << QByteArray(R"({"name":"Class 4","capacity":30,"gender":"Female","is_active":false})")
        << QStringLiteral("Class 4") << QStringLiteral("30") << QStringLiteral("Female") << false;
    // A JSON null counts like a missing key. The held choice shows "Male" because "x" has no entry
    // in the list, although a held value still goes into the body unchanged.
    QTest::newRow("nulls fall back, an unlisted value shows the fallback entry")
        << QByteArray(R"({"name":null,"capacity":null,"gender":"x","is_active":null})")
        << QStringLiteral("New class") << QString() << QStringLiteral("Male") << true;
}

void TestErpForm::prefillFromTheRecord() {
    QFETCH(QByteArray, record);
    QFETCH(QString, name);
    QFETCH(QString, capacity);
    QFETCH(QString, gender);
    QFETCH(bool, active);
    Fields fields(record);
    QCOMPARE(fields.form.editing(), !record.isEmpty());
    QCOMPARE(fields.name->text(), name);
    QCOMPARE(fields.capacity->text(), capacity);
    QCOMPARE(fields.held->comboBox()->currentText(), gender);
    QCOMPARE(fields.active->isChecked(), active);
    // A password is never taken from the record.
    QCOMPARE(fields.password->text(), QStringLiteral("Crew#4471"));
}

void TestErpForm::requiredFields_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("firstUnfilled");
    QTest::newRow("both filled") << QStringLiteral("A") << QStringLiteral("B") << QString();
    QTest::newRow("spaces only") << QStringLiteral("   ") << QStringLiteral("B")
                                 << QStringLiteral("name");
    // A line break between spaces is still blank, so a multi-line field needs at least one visible
    // character.
    QTest::newRow("multi-line empty")
        << QStringLiteral("A") << QStringLiteral(" \n ") << QStringLiteral("notes");
    QTest::newRow("both empty: the first") << QString() << QString() << QStringLiteral("name");
}

void TestErpForm::requiredFields() {
    QFETCH(QString, name);
    QFETCH(QString, notes);
    QFETCH(QString, firstUnfilled);
    Fields fields({});
    // name starts as "New class", so it has to be overwritten, with empty text too, or it would
    // always count as filled.
    fields.name->lineEdit()->setText(name);
    fields.notes->textEdit()->setPlainText(notes);
    QCOMPARE(fields.form.requiredFilled(), firstUnfilled.isEmpty());
    // The cast gives both branches the common type QWidget*, as the two field classes are
    // unrelated pointer types to the conditional operator.
    QWidget* expected = firstUnfilled.isEmpty()    ? nullptr
                        : firstUnfilled == u"name" ? static_cast<QWidget*>(fields.name)
                                                   : fields.notes;
    QCOMPARE(fields.form.firstUnfilled(), expected);
}

namespace {

// Turns "17" into an entry with the id "17", the label "Person 17" and an empty third part.
QList<ErpSearchEntry> people(const QStringList& ids) {
    QList<ErpSearchEntry> entries;
    for (const QString& id : ids)
        entries.append({id, QStringLiteral("Person ") + id, QString()});
    return entries;
}

} // namespace

void TestErpForm::dayAndPerson_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("shownDay");
    QTest::addColumn<QByteArray>("body");
    // With no record the first entry, 17, is chosen without a click. Its id is text in the entry
    // but a number in the body.
    QTest::newRow("new: the fallback day and the first person")
        << QByteArray() << QStringList{QStringLiteral("17"), QStringLiteral("18")}
        << QStringLiteral("2026-12-31") << QByteArray(R"({"date":"2026-12-31","student_id":17})");
    // Only the day of the time stamp is kept, and 18 is chosen although it is second in the list.
    QTest::newRow("a stamp's day and the record's person")
        << QByteArray(R"({"date":"2025-03-04T10:20:00Z","student_id":18})")
        << QStringList{QStringLiteral("17"), QStringLiteral("18")} << QStringLiteral("2025-03-04")
        << QByteArray(R"({"date":"2025-03-04","student_id":18})");
    // "04/03/2025" is not in year-month-day form, so the fallback day is used instead of a guess
    // at which part is the month.
    QTest::newRow("an unreadable day falls back; an unlisted person gives the first")
        << QByteArray(R"({"date":"04/03/2025","student_id":99})")
        << QStringList{QStringLiteral("17")} << QStringLiteral("2026-12-31")
        << QByteArray(R"({"date":"2026-12-31","student_id":17})");
    // A readable day before the window moves to its first day, 2020-01-01, not to the fallback
    // day.
    QTest::newRow("a day outside the window is clamped")
        << QByteArray(R"({"date":"1999-01-01"})") << QStringList{QStringLiteral("17")}
        << QStringLiteral("2020-01-01") << QByteArray(R"({"date":"2020-01-01","student_id":17})");
    QTest::newRow("an id that is no whole number goes as text; nobody is null")
        << QByteArray(R"({"student_id":"S-4"})") << QStringList{QStringLiteral("S-4")}
        << QStringLiteral("2026-12-31")
        << QByteArray(R"({"date":"2026-12-31","student_id":"S-4"})");
    QTest::newRow("nobody to choose")
        << QByteArray() << QStringList() << QStringLiteral("2026-12-31")
        << QByteArray(R"({"date":"2026-12-31","student_id":null})");
}

void TestErpForm::dayAndPerson() {
    QFETCH(QByteArray, record);
    QFETCH(QStringList, ids);
    QFETCH(QString, shownDay);
    QFETCH(QByteArray, body);
    ErpForm form;
    if (!record.isEmpty())
        form.setRecord(*JsonValue::parse(record.toStdString()));
    // A fixed fallback day keeps the expected texts independent of the day the test runs.
    ErpDateField* day = form.date("date", QStringLiteral("Date"), QDate(2026, 12, 31));
    ErpSearchChoiceField* person =
        form.person("student_id", QStringLiteral("Student *"), people(ids));
    // The fields get a parent here so that they are deleted with it. owner is declared after form,
    // so the fields go before the form does.
    QScopedPointer<QWidget> owner(new QWidget);
    day->setParent(owner.data());
    person->setParent(owner.data());
    QCOMPARE(day->isoText(), shownDay);
    QCOMPARE(QByteArray::fromStdString(form.body().dump()), body);
}

void TestErpForm::requiredPerson() {
    ErpForm form;
    // The list starts empty, so nobody can be chosen and the required check must name this field.
    ErpSearchChoiceField* person = form.person("staff_id", QStringLiteral("Staff *"), {});
    QScopedPointer<QWidget> owner(person);
    form.requireFilled({person});
    QVERIFY(!form.requiredFilled());
    QCOMPARE(form.firstUnfilled(), person);
    // Setting entries chooses the first person at once, which fills the field without any click.
    person->setEntries(people({QStringLiteral("5")}));
    QVERIFY(form.requiredFilled());
}

void TestErpForm::requiredChoice() {
    // A member listed without an id stands for nobody: the choice is empty while it is picked.
    ErpForm form;
    // The empty fallback matches the first entry's empty value, so that entry is picked at the
    // start.
    ErpChoiceField* member = form.choice(
        "user_id", QStringLiteral("Staff *"),
        {{QString(), QStringLiteral("No Id Clerk")}, {QStringLiteral("5"), QStringLiteral("Asha")}},
        QString());
    QScopedPointer<QWidget> owner(member);
    form.requireFilled({member});
    QVERIFY(!form.requiredFilled());
    QCOMPARE(form.firstUnfilled(), member);
    // The Down key moves the combo box to the next entry, whose value is "5".
    QTest::keyClick(member->comboBox(), Qt::Key_Down);
    QVERIFY(form.requiredFilled());
    // A choice writes its value as text, "5", where a person field would write the number 5.
    QCOMPARE(QByteArray::fromStdString(form.body().dump()), QByteArray(R"({"user_id":"5"})"));
}

// Supplies main() with a QApplication. The moc output is included below because a Q_OBJECT class
// defined in a .cpp needs its meta-object code in the same unit.
QTEST_MAIN(TestErpForm)
#include "test_erp_form.moc"
