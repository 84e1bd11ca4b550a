// The command palette's people: students and staff found by name, number, login or phone below
// the module entries, and a chosen person opened in their page's edit dialog.

#include "kit/dialog/erp_overlay_dialog.h"
#include "main.h"
#include "shell/erp_shell_screen.h"
#include "shell/shell_command_palette.h"
#include "shell/shell_palette_people.h"
#include "shell_fixture.h"
#include "test_env.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>

using namespace erp;
using erp::test::FakeResponse;

namespace {

// The answer holds its list directly under "data". Its order matters, because tests with several
// matches expect the people in this order. Ids 103 and 104 have no guardian phone and 102 has no
// section, so the palette must also cope with people who lack a value.
const QByteArray kStudents = R"({"data":[
{"id":101,"admission_number":"ADM-2024-001","full_name":"José Núñez","first_name":"José",
 "last_name":"Núñez","class_name":"Class 5","section":"A","guardian_phone":"+91 98765 43210"},
{"id":102,"admission_number":"ADM-2024-002","full_name":"Aarav Sharma","first_name":"Aarav",
 "class_name":"Class 7","guardian_phone":"98450 11223"},
{"id":103,"admission_number":"ADM-2023-118","full_name":"محمد علي","first_name":"محمد",
 "class_name":"Class 8","section":"B"},
{"id":104,"admission_number":"ADM-2023-119","full_name":"Maximiliana Alexandrina Konstantinopoulou-Vanderbilt Featherstonehaugh","first_name":"Maximiliana",
 "class_name":"Class 12 Science with Computer Applications","section":"Evening Batch B"}
]})";

// Unlike the students, the staff list sits one level deeper, under "staff" inside "data". Both
// phones begin with 90000, so the query "9000" finds both people.
const QByteArray kStaff = R"({"data":{"staff":[
{"id":7,"name":"Ana Müller","email":"ana.m@greenvalley.edu.in","phone":"90000 11111",
 "user_type":"teacher","department":"Science","is_active":1},
{"id":8,"name":"Feroz Khan","email":"feroz@greenvalley.edu.in","phone":"90000 22222",
 "user_type":"accountant","is_active":1}
]}})";

// The expected module keys come from the same filter function, so queries() checks that the
// palette shows the filter's result for the typed text and not whether the filter itself picks
// well.
QStringList moduleKeys(const QString& query) {
    QStringList keys;
    for (const ShellNavItem& entry : filterPaletteEntries(paletteEntries(), query))
        keys.append(entry.key);
    return keys;
}

// Holds a signed-in shell on canned people. The shell is built on the service inside net, so net
// is declared first and must outlive it.
struct PeopleHarness {
    ShellService net;
    std::unique_ptr<ErpShellScreen> shell;

    // Only the students' answer can be replaced, which lets a test make that one list fail while
    // the staff still arrive. All answers are registered before the shell exists, so that none of
    // its requests comes too early.
    explicit PeopleHarness(const FakeResponse& students = FakeResponse::json(200, kStudents)) {
        net.signIn();
        net.answerDashboard();
        net.fake.on("GET", QStringLiteral("/school/students"), students);
        net.fake.on("GET", QStringLiteral("/school/staff"), FakeResponse::json(200, kStaff));
        shell = std::make_unique<ErpShellScreen>(*net.service, [] {});
        shell->resize(1366, 820);
        shell->show();
        // A QVERIFY here would only leave the constructor and let the test go on with a shell that
        // is not on screen, so the run is ended instead.
        if (!QTest::qWaitForWindowExposed(shell.get()))
            qFatal("shell not exposed");
    }

    // Takes the window down while net is still alive: open dialogs first, then the shell, then
    // whatever they left in the event queue. The loop ends only because a dismissed dialog is no
    // longer the one openDialog() returns.
    ~PeopleHarness() {
        while (ErpOverlayDialog* open = ErpOverlayDialog::openDialog(shell.get()))
            open->dismiss();
        shell.reset();
        QCoreApplication::sendPostedEvents();
        // Objects given to deleteLater() normally wait for the event loop, which does not run
        // here, so their deletion has to be asked for by event type.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Goes through the real shortcut and returns once the people are in, so a test can search at
    // once. Without a palette the result is null, which callers must check. A timeout only warns,
    // and the test then fails at its own comparison.
    ShellCommandPalette* openPalette() const {
        QTest::keyClick(shell.get(), Qt::Key_K, Qt::ControlModifier);
        auto* palette = shell->findChild<ShellCommandPalette*>(QStringLiteral("commandPalette"));
        if (palette && !QTest::qWaitFor([palette] { return palette->peopleLoaded(); }, 10000))
            qWarning("the palette's people did not arrive");
        return palette;
    }

    // Gives null both when no dialog is open and when it has no such field, so a caller can poll
    // it while the dialog is still being built.
    QLineEdit* dialogField(const QString& accessibleName) const {
        ErpOverlayDialog* open = ErpOverlayDialog::openDialog(shell.get());
        if (!open)
            return nullptr;
        for (auto* editor : open->findChildren<QLineEdit*>()) {
            if (editor->accessibleName() == accessibleName)
                return editor;
        }
        return nullptr;
    }
};

} // namespace

// Tests that need a window build their own harness, so no query, page or dialog carries over from
// one data row to the next.
class PalettePeopleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initializeApplication(); }

    void queries_data();
    void queries();
    void foldingDropsAccentsAndCase_data();
    void foldingDropsAccentsAndCase();
    void manyMatchesAreCutWithANote();
    void choosingOpensTheRecord_data();
    void choosingOpensTheRecord();
    void aFailedListLeavesTheOther();
    void longAndRightToLeftNamesFit_data();
    void longAndRightToLeftNamesFit();
};

// Lists only the people expected, in the order shown. The modules expected for a query are worked
// out in queries().
void PalettePeopleTest::queries_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("people");

    QTest::newRow("empty: all modules, nobody") << QString() << QStringList();
    QTest::newRow("spaces only: all modules, nobody") << QStringLiteral("   ") << QStringList();
    QTest::newRow("module word") << QStringLiteral("fee") << QStringList();
    QTest::newRow("name without accents")
        << QStringLiteral("jose nunez") << QStringList{QStringLiteral("José Núñez")};
    QTest::newRow("name with accents, upper case")
        << QStringLiteral("NÚÑEZ") << QStringList{QStringLiteral("José Núñez")};
    QTest::newRow("umlaut typed plain")
        << QStringLiteral("muller") << QStringList{QStringLiteral("Ana Müller")};
    QTest::newRow("right-to-left name")
        << QStringLiteral("محمد") << QStringList{QStringLiteral("محمد علي")};
    QTest::newRow("admission number")
        << QStringLiteral("adm-2024-002") << QStringList{QStringLiteral("Aarav Sharma")};
    // Part of a number is enough: "2024-00" is in ADM-2024-001 and ADM-2024-002 but not in the two
    // ADM-2023 numbers.
    QTest::newRow("numbers shared by students")
        << QStringLiteral("2024-00")
        << QStringList{QStringLiteral("José Núñez"), QStringLiteral("Aarav Sharma")};
    QTest::newRow("guardian phone")
        << QStringLiteral("98450 112") << QStringList{QStringLiteral("Aarav Sharma")};
    QTest::newRow("staff login") << QStringLiteral("feroz@green")
                                 << QStringList{QStringLiteral("Feroz Khan")};
    QTest::newRow("staff phone, students before staff")
        << QStringLiteral("9000")
        << QStringList{QStringLiteral("Ana Müller"), QStringLiteral("Feroz Khan")};
    // Trimmed to "ana", the query is found inside "Maximiliana" as well as at the start of "Ana
    // Müller", and the student comes before the staff member.
    QTest::newRow("leading space: modules untrimmed, people trimmed")
        << QStringLiteral(" ana")
        << QStringList{QStringLiteral("Maximiliana Alexandrina Konstantinopoulou-Vanderbilt "
                                      "Featherstonehaugh"),
                       QStringLiteral("Ana Müller")};
    // José has a number ending in "001" and a class beginning with "Class". The query would find
    // him if his values were joined by a space and searched as one text.
    QTest::newRow("no match across two values") << QStringLiteral("001 class") << QStringList();
    QTest::newRow("nobody") << QStringLiteral("zzz") << QStringList();
}

// Nothing is awaited between setting the text and comparing, so the palette has to refresh its
// list while the text changes. A delayed search would fail here.
void PalettePeopleTest::queries() {
    QFETCH(QString, query);
    QFETCH(QStringList, people);
    PeopleHarness harness;
    ShellCommandPalette* palette = harness.openPalette();
    QVERIFY(palette && palette->isOpen());
    palette->searchField()->setText(query);
    QCOMPARE(palette->shownKeys(), moduleKeys(query));
    QCOMPARE(palette->shownPeople(), people);
    // The modules come first.
    for (int row = 0; row < palette->shownKeys().size(); ++row)
        QCOMPARE(palette->list()->item(row)->text(), entryLabel(palette->shownKeys().at(row)));
    // Both lists arrived, so there is no failure to report, even when nobody matches.
    QVERIFY(!palette->peopleStatus()->isVisible());
}

void PalettePeopleTest::foldingDropsAccentsAndCase_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("accents") << QStringLiteral("José Núñez") << QStringLiteral("jose nunez");
    // The ligature is a single character that folds to two letters, so four characters become
    // five. Folded text can differ in length from its source, and positions in one do not carry
    // over to the other.
    QTest::newRow("ligature") << QStringLiteral("ﬁona") << QStringLiteral("fiona");
    QTest::newRow("digits stay") << QStringLiteral("ADM-2024-001")
                                 << QStringLiteral("adm-2024-001");
    QTest::newRow("arabic stays") << QStringLiteral("محمد") << QStringLiteral("محمد");
}

void PalettePeopleTest::foldingDropsAccentsAndCase() {
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(paletteSearchFold(text), folded);
}

// Works on the people index alone, without a window. match() fills found with positions for at()
// and returns true when it had to leave matches out.
void PalettePeopleTest::manyMatchesAreCutWithANote() {
    JsonList students;
    for (int index = 0; index < 10000; ++index) {
        students.push_back(JsonValue::fromOrdered(
            nlohmann::ordered_json{{"id", index + 1},
                                   {"full_name", "Student " + std::to_string(index)},
                                   {"admission_number", "ADM-" + std::to_string(100000 + index)}}));
    }
    // With no staff, a position in the index equals the position in the students' list.
    const ShellPalettePeople people(students, {});
    std::vector<int> found;
    QVERIFY(people.match(QStringLiteral("student"), ShellCommandPalette::kMaxPeople, found));
    QCOMPARE(int(found.size()), ShellCommandPalette::kMaxPeople);
    QCOMPARE(found.front(), 0);
    // The number is 100000 + 9999, so only the last student matches and nothing is cut. The same
    // vector is passed again, which shows that match() replaces its earlier content.
    QVERIFY(!people.match(QStringLiteral("adm-109999"), ShellCommandPalette::kMaxPeople, found));
    QCOMPARE(found, std::vector<int>{9999});
    QCOMPARE(people.at(9999).name, QStringLiteral("Student 9999"));
}

void PalettePeopleTest::choosingOpensTheRecord_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("pageKey");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("student") << QStringLiteral("jose") << QStringLiteral("students")
                             << QStringLiteral("First Name") << QStringLiteral("José");
    QTest::newRow("staff") << QStringLiteral("ana.m@") << QStringLiteral("staff")
                           << QStringLiteral("Full Name") << QStringLiteral("Ana Müller");
}

// Each query matches exactly one person. As people are listed below the modules, that person is
// the last row, whatever modules match too.
void PalettePeopleTest::choosingOpensTheRecord() {
    QFETCH(QString, query);
    QFETCH(QString, pageKey);
    QFETCH(QString, field);
    QFETCH(QString, value);
    PeopleHarness harness;
    // Choosing a person deletes the palette, and the guarded pointer turns null when that happens.
    QPointer<ShellCommandPalette> palette = harness.openPalette();
    QVERIFY(palette);
    palette->searchField()->setText(query);
    QCOMPARE(palette->shownPeople().size(), 1);
    test::saveScreenshot(harness.shell.get(), QStringLiteral("palette_people_") + pageKey);
    QListWidget* list = palette->list();
    const int row = list->count() - 1;
    // An item view takes its mouse events on the viewport, and visualItemRect() is in the
    // viewport's coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
    QTRY_VERIFY(!palette);
    QCOMPARE(harness.shell->activeKey(), pageKey);
    // The page is already active, but its dialog may appear later, so the field is polled.
    QTRY_VERIFY(harness.dialogField(field) != nullptr);
    QCOMPARE(harness.dialogField(field)->text(), value);
    test::saveScreenshot(harness.shell.get(), QStringLiteral("palette_opened_") + pageKey);
}

// "ana" would also match the student Maximiliana, so finding only the staff member shows that no
// student got in.
void PalettePeopleTest::aFailedListLeavesTheOther() {
    PeopleHarness harness(FakeResponse::json(500, R"({"message":"Database offline"})"));
    ShellCommandPalette* palette = harness.openPalette();
    QVERIFY(palette);
    QTest::keyClicks(palette->searchField(), QStringLiteral("ana"));
    QCOMPARE(palette->shownPeople(), QStringList{QStringLiteral("Ana Müller")});
    QVERIFY(palette->peopleStatus()->isVisible());
    QVERIFY(palette->peopleStatus()->text().startsWith(
        QStringLiteral("Students could not be loaded: ")));
    QVERIFY(palette->peopleStatus()->text().contains(QStringLiteral("Database offline")));
}

void PalettePeopleTest::longAndRightToLeftNamesFit_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("900x700") << QSize(900, 700);
    QTest::newRow("1366x620") << QSize(1366, 620);
    QTest::newRow("1366x820") << QSize(1366, 820);
}

void PalettePeopleTest::longAndRightToLeftNamesFit() {
    QFETCH(QSize, size);
    PeopleHarness harness;
    harness.shell->resize(size);
    ShellCommandPalette* palette = harness.openPalette();
    QVERIFY(palette);
    palette->searchField()->setText(QStringLiteral("adm-2023"));
    // The query picks the right-to-left name and the very long one. No module matches it, so they
    // are rows 0 and 1.
    QCOMPARE(palette->shownPeople().size(), 2);
    QTest::qWait(100);
    QListWidget* list = palette->list();
    for (int row = 0; row < list->count(); ++row) {
        const QRect rect = list->visualItemRect(list->item(row));
        // The whole row must lie inside the viewport, so a long name may neither widen the list
        // nor push a row out of sight.
        QVERIFY(list->viewport()->rect().contains(rect));
    }
    // The cut name reads whole in its tooltip.
    QVERIFY(list->item(1)->toolTip().startsWith(QStringLiteral("Maximiliana Alexandrina")));
    // The tooltip goes on past the name to the section, the last part of the details.
    QVERIFY(list->item(1)->toolTip().endsWith(QStringLiteral("Evening Batch B")));
    test::saveScreenshot(
        harness.shell.get(),
        QStringLiteral("palette_people_%1x%2").arg(size.width()).arg(size.height()));
}

QTEST_MAIN(PalettePeopleTest)
#include "test_palette_people.moc"
