// The notice board against the fake service: what it shows, what it sends.

#include "kit/table/erp_cell_text.h"
#include "kit/widgets/erp_flash_banner.h"
#include "kit/widgets/erp_toast.h"
#include "page_faults.h"
#include "page_harness.h"
#include "pages/notices/notices_page.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using erp::test::addPageFaultColumns;
using erp::test::addServiceFaultRows;
using namespace erp;
using erp::test::FakeResponse;

// Lets a FakeResponse travel as a test data column, so the fault rows can hold one and QFETCH can
// read it back. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(erp::test::FakeResponse)

namespace {

// Seven entries, of which the five objects become rows; the string and the number are dropped.
// Tests address rows from zero, so row 0 is id 1, row 3 is id 4, and row 4 is the record without
// an id. The is_pinned values cover true, 1, 0, false and missing. Reordering or inserting entries
// shifts the row numbers and request paths in nearly every test below.
const QByteArray kNotices = R"({"data":[
 {"id":1,"title":"Annual Sports Day","content":"Races, relays and the march past on the main ground.",
  "notice_type":"Sports","target_audience":"Students","publish_date":"2026-02-10T09:30:00.000000Z",
  "is_pinned":true},
 {"id":2,"title":"<b>Fee</b> reminder","content":"Pay by Friday.","notice_type":"Circular",
  "target_audience":"Guardians","publish_date":"2026-02-11","is_pinned":1},
 {"id":3,"title":"Parent meeting","notice_type":null,"is_pinned":0},
 {"id":4,"is_pinned":false},
 {"title":"Without id"},
 "not a record",
 5
]})";

const QString kTitle = QStringLiteral("Notice Title *");
const QString kContent = QStringLiteral("Notice Content *");

// Holds one page and the fake service it talks to. Tests read rows straight after building it, so
// the first load has to be finished by then, and that load already counts in loads().
struct NoticesHarness : PageHarness<NoticesPage> {
    // The GET answer is handed over together with the factory that builds the page, so the list
    // has a reply from the first request on. Later calls to backend.fake.on() for the same path
    // replace it.
    explicit NoticesHarness(const QByteArray& answer = kNotices, bool createMode = false,
                            QSize size = {1366, 820},
                            std::chrono::milliseconds timeout = std::chrono::seconds(5))
        : PageHarness(
              {{"GET", QStringLiteral("/school/notices"), FakeResponse::json(200, answer)}}, size,
              [createMode](ErpApiService& service) { return new NoticesPage(service, createMode); },
              timeout) {}

    // Zero-based, so 5 is the sixth heading, "Actions", after Title 0 to Summary 4. It must move
    // if a column is added before it.
    int actionsColumn() const { return 5; }
    // The action is the position inside the cell: 0 toggles the pin, 1 edits, 2 deletes. A row
    // without an id has no actions to click.
    void clickRowAction(int row, int action) const { clickAction(row, actionsColumn(), action); }
    // The form appears through the event loop, so it is polled for. The QTest check macros leave
    // the enclosing function with a bare return, which is why this helper and pick() return void.
    void openCreateForm() const {
        QTest::mouseClick(findNamed<QPushButton>(page.get(), "createNoticeButton"), Qt::LeftButton);
        QTRY_VERIFY(form() != nullptr);
    }
    QLineEdit* title() const { return field(QStringLiteral("Notice Title")); }
    QPlainTextEdit* content() const {
        return field<QPlainTextEdit>(QStringLiteral("Notice Content"));
    }
    QComboBox* audience() const { return choice(QStringLiteral("Target Audience")); }
    QComboBox* category() const { return choice(QStringLiteral("Category")); }
    // QComboBox emits activated() only for a choice made by the user, not for setCurrentIndex(),
    // so the signal is sent by hand to act like a real pick. An unknown text gives index -1, which
    // would clear the selection, so it is stopped first.
    void pick(QComboBox* combo, const QString& text) const {
        const int index = combo->findText(text);
        QVERIFY(index >= 0);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // Clicks the main button of whichever dialog is open, so it serves the publish and edit forms
    // and the delete question alike. A dialog must be open, since the pointer is not checked.
    void submit() const { QTest::mouseClick(dialog()->primaryButton(), Qt::LeftButton); }
    // Counts list requests since the page was built. The first load makes it 1, so one reload
    // after a write is seen as 2.
    qsizetype loads() const { return count("GET", QStringLiteral("/school/notices")); }
    // Gives an empty text when no toast is up, so QTRY_COMPARE can poll it until one appears.
    QString toast() const {
        ErpToast* shown = ErpToast::current(page.get());
        return shown ? shown->text() : QString();
    }
    // An absent message and an empty one both read as an empty text here. Tests that need proof of
    // no message ask the page's flashMessage() itself.
    QString flash() const { return page->flashMessage().value_or(QString()); }
};

// Reads the headings through the model behind the view, in column order, so comparing the list
// checks the order as well as the names.
QStringList headingsOf(ErpDataTable* table) {
    QStringList names;
    const QAbstractItemModel* model = table->view()->model();
    for (int column = 0; column < model->columnCount(); ++column)
        names.append(model->headerData(column, Qt::Horizontal).toString());
    return names;
}

// Keeps the order of the combo, so a comparison also fails when entries are merely rearranged.
QStringList entriesOf(QComboBox* combo) {
    QStringList entries;
    for (int index = 0; index < combo->count(); ++index)
        entries.append(combo->itemText(index));
    return entries;
}

} // namespace

// QTest runs each private slot as a test, and a slot with a partner ending in _data once for each
// row of it. The tests build their own page and fake service, so request counts, messages and
// changed answers do not leak from one to the next, and the order of the tests does not matter.
class TestNoticesPage : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this once, before the first test and its data.
    void initTestCase() { initializeApplication(); }

    void headerAndAnswerShapes_data();
    void headerAndAnswerShapes();
    void cells_data();
    void cells();
    void rowActions_data();
    void rowActions();
    void pinToggleShowsNoMessage();
    void publishFormDefaultsAndBody();
    void blankTitleOrContentBlocks_data();
    void blankTitleOrContentBlocks();
    void editFormFallsBackForUnlistedChoices();
    void deleteAsksWithTheQuotedTitle();
    void createModeOpensTheFormWhileTheListLoads();
    void faultsShowWhereTheCyclePutsThem_data();
    void faultsShowWhereTheCyclePutsThem();
    void keyboardAndNames();
    void screenshots();
};

// The rule behind these rows: "data" may be the list itself or an object with a list under
// "notices". Everything else counts as an empty board, not as an error.
void TestNoticesPage::headerAndAnswerShapes_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("rows");
    QTest::newRow("a list") << kNotices << 5;
    // The null beside the record is dropped and "total" plays no part, so the count is 1.
    QTest::newRow("an object holding a list")
        << QByteArray(R"({"data":{"notices":[{"id":9,"title":"Holiday"},null],"total":1}})") << 1;
    // A single record in place of the list is not taken as a list of one.
    QTest::newRow("notices not a list")
        << QByteArray(R"({"data":{"notices":{"id":9,"title":"Holiday"}}})") << 0;
    QTest::newRow("an object without notices")
        << QByteArray(R"({"data":{"items":[{"id":9,"title":"Holiday"}]}})") << 0;
    QTest::newRow("a number") << QByteArray(R"({"data":7})") << 0;
    QTest::newRow("no data") << QByteArray(R"({"message":"ok"})") << 0;
}

void TestNoticesPage::headerAndAnswerShapes() {
    QFETCH(QByteArray, answer);
    QFETCH(int, rows);
    NoticesHarness harness(answer);
    QCOMPARE(findNamed<QLabel>(harness.page.get(), "pageTitle")->text(),
             QStringLiteral("Notices & Circulars Board"));
    QCOMPARE(findNamed<QLabel>(harness.page.get(), "pageSubtitle")->text(),
             QStringLiteral("Create, edit, pin, and delete campus notices in live mode"));
    QCOMPARE(findNamed<QPushButton>(harness.page.get(), "createNoticeButton")->text(),
             QStringLiteral("Create Notice"));
    QCOMPARE(headingsOf(harness.table()),
             (QStringList{"Title", "Category", "Audience", "Published", "Summary", "Actions"}));
    QCOMPARE(harness.table()->rowCount(), rows);
    // Odd shapes must not raise the error strip, even when they leave no rows.
    QVERIFY(!harness.page->loadError());
    // The empty text shows exactly when there are no rows. Its wording is compared in every case,
    // as the label exists even while hidden.
    QCOMPARE(harness.table()->emptyLabel()->isVisible(), rows == 0);
    QCOMPARE(harness.table()->emptyLabel()->text(), QStringLiteral("No notices published yet."));
}

// Rows and columns are zero-based positions in kNotices and the headings. The fallbacks differ by
// column: "-" for a missing title or date, "General" for the category, "All" for the audience, and
// nothing at all for the summary.
void TestNoticesPage::cells_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");
    QTest::newRow("title") << 0 << 0 << QStringLiteral("Annual Sports Day");
    QTest::newRow("markup stays text") << 1 << 0 << QStringLiteral("<b>Fee</b> reminder");
    QTest::newRow("missing title") << 3 << 0 << QStringLiteral("-");
    QTest::newRow("category") << 0 << 1 << QStringLiteral("Sports");
    // "Circular" is not among the page's own categories, yet the table shows it unchanged. Only
    // the edit form replaces it.
    QTest::newRow("unlisted category as sent") << 1 << 1 << QStringLiteral("Circular");
    QTest::newRow("null category") << 2 << 1 << QStringLiteral("General");
    QTest::newRow("audience") << 0 << 2 << QStringLiteral("Students");
    QTest::newRow("missing audience") << 2 << 2 << QStringLiteral("All");
    // "2026-02-10T09:30:00.000000Z" keeps what stands before the T, which gives "2026-02-10".
    QTest::newRow("date-time cut before T") << 0 << 3 << QStringLiteral("2026-02-10");
    QTest::newRow("plain date") << 1 << 3 << QStringLiteral("2026-02-11");
    QTest::newRow("missing date") << 2 << 3 << QStringLiteral("-");
    QTest::newRow("summary") << 1 << 4 << QStringLiteral("Pay by Friday.");
    QTest::newRow("missing summary") << 2 << 4 << QString();
}

void TestNoticesPage::cells() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, shown);
    NoticesHarness harness;
    QCOMPARE(harness.cell(row, column), shown);
    // The text alone does not tell how a cell is drawn, so the style is checked on the cell
    // itself. It holds for fallback values too: the "General" put in for a null category still
    // needs the Primary tone.
    const ErpCell cell = harness.table()->cellAt(row, column);
    if (column == 0)
        QCOMPARE(cell.kind, ErpCell::Kind::Bold);
    // value(0) gives a default badge when the cell has none, where an index would be out of range.
    if (column == 1)
        QCOMPARE(cell.badges.value(0).tone, ErpTone::Primary);
    if (column == 2)
        QCOMPARE(cell.badges.value(0).tone, ErpTone::Neutral);
}

// The first label names what a click would do, so a pinned notice offers "Unpin Notice". The
// number forms 1 and 0 must act like true and false.
void TestNoticesPage::rowActions_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<bool>("amber");
    QTest::newRow("pinned (true)")
        << 0 << QStringLiteral("Unpin Notice, Edit Notice, Delete Notice") << true;
    QTest::newRow("pinned (1)") << 1 << QStringLiteral("Unpin Notice, Edit Notice, Delete Notice")
                                << true;
    QTest::newRow("not pinned (0)")
        << 2 << QStringLiteral("Pin Notice, Edit Notice, Delete Notice") << false;
    QTest::newRow("not pinned (false)")
        << 3 << QStringLiteral("Pin Notice, Edit Notice, Delete Notice") << false;
    // The paths for pin, edit and delete contain the id, so a notice without one offers no
    // actions.
    QTest::newRow("without id") << 4 << QString() << false;
}

void TestNoticesPage::rowActions() {
    QFETCH(int, row);
    QFETCH(QString, actions);
    QFETCH(bool, amber);
    NoticesHarness harness;
    QCOMPARE(harness.cell(row, harness.actionsColumn()), actions);
    const ErpCell cell = harness.table()->cellAt(row, harness.actionsColumn());
    // The row without an id has an empty action list, and the indexing below would run past its
    // end.
    if (actions.isEmpty())
        return;
    // The icon is the same in both states; only its colour tells pinned from unpinned. Positions 0
    // and 2 are also what clickRowAction() counts on.
    QCOMPARE(cell.actions[0].iconName, QStringLiteral("push_pin"));
    QCOMPARE(cell.actions[0].color, amber ? ErpTheme::warningIcon() : ErpTheme::mutedText());
    QCOMPARE(cell.actions[2].color, ErpTheme::danger());
}

void TestNoticesPage::pinToggleShowsNoMessage() {
    NoticesHarness harness;
    const QString path = QStringLiteral("/school/notices/3/toggle-pin");
    harness.backend.fake.on("POST", path,
                            FakeResponse::json(200, R"({"message":"Notice pinned."})"));
    // Row 2 is the notice with id 3, hence the path above.
    harness.clickRowAction(2, 0);
    QTRY_COMPARE(harness.count("POST", path), 1);
    // The toggle sends an empty JSON object, not the state wanted.
    QCOMPARE(harness.backend.requests("POST", path).first().body, QByteArray("{}"));
    QVERIFY(harness.dialog() == nullptr);
    // The second load is the reload after the toggle. Waiting for it and for the page to be idle
    // matters, because an early look would find no message simply because the answer had not been
    // handled.
    QTRY_COMPARE(harness.loads(), 2);
    QTRY_VERIFY(!harness.page->busy());
    QVERIFY(!harness.page->flashMessage());

    // A message already shown stays through the toggle and its reload.
    harness.backend.fake.on("DELETE", QStringLiteral("/school/notices/4"),
                            FakeResponse::json(200, R"({"message":"Moved."})"));
    harness.clickRowAction(3, 2);
    QTRY_VERIFY(harness.dialog() != nullptr);
    harness.submit();
    // The page uses its own wording and ignores the "Moved." in the answer.
    QTRY_COMPARE(harness.flash(), QStringLiteral("Notice deleted."));
    QTRY_COMPARE(harness.loads(), 3);
    QTRY_VERIFY(!harness.page->busy());
    // The fake list still holds every notice after the delete, so row 2 is still id 3. The loads
    // add up as 1 at the start, 2 after the first toggle, 3 after the delete and 4 after this one.
    harness.clickRowAction(2, 0);
    QTRY_COMPARE(harness.count("POST", path), 2);
    QTRY_COMPARE(harness.loads(), 4);
    QTRY_VERIFY(!harness.page->busy());
    QCOMPARE(harness.flash(), QStringLiteral("Notice deleted."));
}

void TestNoticesPage::publishFormDefaultsAndBody() {
    NoticesHarness harness;
    harness.backend.fake.on("POST", QStringLiteral("/school/notices"),
                            FakeResponse::json(201, R"({"message":"Notice published."})"));
    harness.openCreateForm();
    QCOMPARE(harness.dialog()->accessibleName(), QStringLiteral("Publish Campus Notice"));
    QCOMPARE(harness.dialog()->primaryButton()->text(), QStringLiteral("Publish Live"));
    QCOMPARE(harness.title()->text(), QString());
    QCOMPARE(harness.content()->toPlainText(), QString());
    // The combos are compared with the page's lists, and those lists with literals below, so a
    // change in either place is noticed.
    QCOMPARE(entriesOf(harness.audience()), NoticesPage::audiences());
    QCOMPARE(entriesOf(harness.category()), NoticesPage::categories());
    QCOMPARE(NoticesPage::audiences(),
             (QStringList{"All", "Students", "Parents", "Teachers", "Staff"}));
    QCOMPARE(NoticesPage::categories(), (QStringList{"General", "Urgent", "Academic", "Examination",
                                                     "Holiday", "Event", "Sports", "Admission"}));
    QCOMPARE(harness.audience()->currentText(), QStringLiteral("All"));
    QCOMPARE(harness.category()->currentText(), QStringLiteral("General"));

    // The blanks around both texts are there to be trimmed: "  Winter break  " goes out as "Winter
    // break". The content loses its leading line break and trailing blank but keeps the break
    // between its sentences.
    harness.title()->setText(QStringLiteral("  Winter break  "));
    harness.content()->setPlainText(QStringLiteral("\nSchool stays closed.\nSee you in January. "));
    harness.pick(harness.audience(), QStringLiteral("Teachers"));
    harness.pick(harness.category(), QStringLiteral("Holiday"));
    // The date is read before and after sending, since midnight may fall in between. Either day is
    // accepted.
    const QString before = QDate::currentDate().toString(Qt::ISODate);
    harness.submit();
    QTRY_VERIFY(harness.dialog() == nullptr);
    const QString after = QDate::currentDate().toString(Qt::ISODate);
    const auto sent = harness.backend.requests("POST", QStringLiteral("/school/notices"));
    QCOMPARE(sent.size(), 1);
    const QString published = harness.lastBody("POST", QStringLiteral("/school/notices"))
                                  .value(u"publish_date")
                                  .toString();
    QVERIFY2(published == before || published == after, qPrintable(published));
    // The body is compared byte for byte, so the order of the keys counts too. In the raw string
    // \n is a backslash and an n, which is how JSON writes the line break. The date sent is put
    // into the expected text, as it was checked just above.
    QCOMPARE(sent.first().body,
             QByteArray(R"({"title":"Winter break",)"
                        R"("content":"School stays closed.\nSee you in January.",)"
                        R"("target_audience":"Teachers","notice_type":"Holiday",)"
                        R"("publish_date":")") +
                 published.toUtf8() + QByteArray(R"("})"));
    // The fixed text, whatever the service said.
    QTRY_COMPARE(harness.flash(), QStringLiteral("Notice published live."));
    QTRY_COMPARE(harness.loads(), 2);
}

void TestNoticesPage::blankTitleOrContentBlocks_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("content");
    QTest::newRow("title of blanks") << QStringLiteral("   ") << QStringLiteral("Some news");
    QTest::newRow("content of blanks") << QStringLiteral("News") << QStringLiteral(" \n\t ");
    QTest::newRow("both empty") << QString() << QString();
}

// Blank means empty after trimming. A blocked form stays open with its text exactly as typed,
// blanks included, and neither a request nor a toast follows.
void TestNoticesPage::blankTitleOrContentBlocks() {
    QFETCH(QString, title);
    QFETCH(QString, content);
    NoticesHarness harness;
    harness.openCreateForm();
    harness.title()->setText(title);
    harness.content()->setPlainText(content);
    harness.submit();
    // Nothing is expected to happen, so there is nothing to poll for. The pause gives a wrongly
    // sent request time to show up.
    settle(150);
    QVERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.count("POST", QStringLiteral("/school/notices")), 0);
    QVERIFY(ErpToast::current(harness.page.get()) == nullptr);
    QCOMPARE(harness.title()->text(), title);
    QCOMPARE(harness.content()->toPlainText(), content);

    // Cancel asks first when something was typed; "Discard" leaves the page as it was.
    ErpOverlayDialog* form = harness.dialog();
    QTest::mouseClick(findNamed<QPushButton>(form, "dialogCancel"), Qt::LeftButton);
    // Typed blanks count as a change here, although they are not enough to publish. Only the "both
    // empty" row closes without the question.
    if (!title.isEmpty() || !content.isEmpty()) {
        // The question opens as a dialog of its own, so it is told from the form by comparing
        // pointers.
        QTRY_VERIFY(harness.dialog() != nullptr && harness.dialog() != form);
        QCOMPARE(findNamed<QLabel>(harness.dialog(), "confirmMessage")->text(),
                 QStringLiteral("Discard unsaved changes?"));
        QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    }
    // Discarding has to close the question and the form beneath it.
    QTRY_VERIFY(harness.dialog() == nullptr);
    settle();
    QVERIFY(!harness.page->flashMessage());
    QCOMPARE(harness.loads(), 1);
}

// Notice 2 has the audience "Guardians" and the category "Circular", neither of which the form
// lists, so the combos start at "All" and "General".
void TestNoticesPage::editFormFallsBackForUnlistedChoices() {
    NoticesHarness harness;
    const QString path = QStringLiteral("/school/notices/2");
    harness.backend.fake.on("PUT", path, FakeResponse::json(200, R"({"message":"Saved it."})"));
    harness.clickRowAction(1, 1);
    QTRY_VERIFY(harness.form() != nullptr);
    QCOMPARE(harness.dialog()->accessibleName(), QStringLiteral("Edit Campus Notice"));
    QCOMPARE(harness.dialog()->primaryButton()->text(), QStringLiteral("Update Notice"));
    // The title is text: its markup is shown as typed.
    QCOMPARE(harness.title()->text(), QStringLiteral("<b>Fee</b> reminder"));
    QCOMPARE(harness.content()->toPlainText(), QStringLiteral("Pay by Friday."));
    QCOMPARE(harness.audience()->currentText(), QStringLiteral("All"));
    QCOMPARE(harness.category()->currentText(), QStringLiteral("General"));
    harness.submit();
    QTRY_VERIFY(harness.dialog() == nullptr);
    const auto sent = harness.backend.requests("PUT", path);
    QCOMPARE(sent.size(), 1);
    // What the combos show is what is sent, so saving without touching anything replaces
    // "Guardians" and "Circular" with the fallbacks. Unlike publishing, an update carries no
    // publish_date.
    QCOMPARE(sent.first().body,
             QByteArray(R"({"title":"<b>Fee</b> reminder","content":"Pay by Friday.",)"
                        R"("target_audience":"All","notice_type":"General"})"));
    QTRY_COMPARE(harness.flash(), QStringLiteral("Notice updated."));
    QTRY_COMPARE(harness.loads(), 2);

    // A listed choice starts at the notice's own value.
    QTRY_VERIFY(!harness.page->busy());
    harness.clickRowAction(0, 1);
    QTRY_VERIFY(harness.form() != nullptr);
    QCOMPARE(harness.audience()->currentText(), QStringLiteral("Students"));
    QCOMPARE(harness.category()->currentText(), QStringLiteral("Sports"));
}

void TestNoticesPage::deleteAsksWithTheQuotedTitle() {
    NoticesHarness harness;
    const QString path = QStringLiteral("/school/notices/2");
    harness.backend.fake.on("DELETE", path, FakeResponse::json(200, R"({"message":"Binned."})"));
    harness.clickRowAction(1, 2);
    QTRY_VERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.dialog()->accessibleName(), QStringLiteral("Delete Notice"));
    auto* question = findNamed<QLabel>(harness.dialog(), "confirmMessage");
    // The expected title goes through isolate() as well, so the comparison covers whatever that
    // adds around it.
    QCOMPARE(question->text(), QStringLiteral("Delete \"") +
                                   isolate(QStringLiteral("<b>Fee</b> reminder")) +
                                   QStringLiteral("\"?"));
    // A label left to detect the format itself could render the <b> in the title as markup. Plain
    // text keeps the question literal.
    QCOMPARE(question->textFormat(), Qt::PlainText);
    // Escape counts as a no: the dialog closes, nothing is deleted and no message appears.
    QTest::keyClick(harness.dialog(), Qt::Key_Escape);
    QTRY_VERIFY(harness.dialog() == nullptr);
    settle();
    QCOMPARE(harness.count("DELETE", path), 0);
    QVERIFY(!harness.page->flashMessage());

    // Asking again from the same row shows that the refusal left the row usable. The count of 1
    // below then belongs to this round alone.
    harness.clickRowAction(1, 2);
    QTRY_VERIFY(harness.dialog() != nullptr);
    harness.submit();
    QTRY_COMPARE(harness.flash(), QStringLiteral("Notice deleted."));
    QCOMPARE(harness.count("DELETE", path), 1);
    QTRY_COMPARE(harness.loads(), 2);
}

// Builds the page by hand, because it has to be looked at while the first load is still running.
// The backend is declared first so that it outlives the page, which is given a reference to its
// service.
void TestNoticesPage::createModeOpensTheFormWhileTheListLoads() {
    ServiceFixture backend;
    backend.fake.on("GET", QStringLiteral("/school/notices"),
                    FakeResponse::json(200, kNotices).withDelay(std::chrono::milliseconds(1500)));
    NoticesPage page(*backend.service, true);
    QVERIFY(page.createMode());
    page.resize(1366, 820);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_VERIFY(qobject_cast<ErpFormDialog*>(ErpOverlayDialog::openDialog(&page)) != nullptr);
    // Still busy means the form did not wait for the list. The 1500 ms delay on the answer leaves
    // time to see both at once.
    QVERIFY(page.busy());
    ErpOverlayDialog* dialog = ErpOverlayDialog::openDialog(&page);
    QCOMPARE(dialog->accessibleName(), QStringLiteral("Publish Campus Notice"));
    QTRY_VERIFY_WITH_TIMEOUT(!page.busy(), 5000);
    QCOMPARE(page.table()->rowCount(), 5);
    // The same pointer shows that the arriving list neither closed the form nor opened a second
    // one.
    QVERIFY(ErpOverlayDialog::openDialog(&page) == dialog);

    // Cancelled, it leaves the list with no message, and does not come back.
    QTest::mouseClick(findNamed<QPushButton>(dialog, "dialogCancel"), Qt::LeftButton);
    QTRY_VERIFY(ErpOverlayDialog::openDialog(&page) == nullptr);
    // The create mode opens the form once for the page, not once for each load, so a reload must
    // leave the list alone.
    page.load();
    QTRY_VERIFY(!page.busy());
    settle();
    QVERIFY(ErpOverlayDialog::openDialog(&page) == nullptr);
    QVERIFY(!page.flashMessage());
    QCOMPARE(backend.requests("POST", QStringLiteral("/school/notices")).size(), 0);

    // The list mode opens nothing by itself.
    NoticesHarness list;
    settle(100);
    QVERIFY(list.dialog() == nullptr);
}

// Each row pairs an answer with the error text expected from it. An empty text marks the one row
// that is no failure, and the test branches on that.
void TestNoticesPage::faultsShowWhereTheCyclePutsThem_data() {
    addPageFaultColumns();
    addServiceFaultRows();
    // Any shape of "data" is a list of notices or none, and no write's answer is read.
    QTest::newRow("wrong kind") << FakeResponse::json(200, R"({"data":{"notices":"many"}})")
                                << QString();
}

// Runs one fault through a load, a save and a pin toggle, since each reports in a different way. A
// good answer is put back after the load, so that there are rows to click and later reloads
// succeed.
void TestNoticesPage::faultsShowWhereTheCyclePutsThem() {
    QFETCH(FakeResponse, fault);
    QFETCH(QString, text);
    const bool wrongKind = text.isEmpty();
    // The shorter timeout stays well under the 3000 ms waits further down, so a request that runs
    // into it can still report in time.
    NoticesHarness harness(kNotices, false, {1366, 820}, std::chrono::milliseconds(1500));
    QCOMPARE(harness.table()->rowCount(), 5);

    // A load: the red strip with "Retry", the earlier rows kept.
    harness.backend.fake.on("GET", QStringLiteral("/school/notices"), fault);
    harness.page->load();
    QTRY_VERIFY(!harness.page->busy());
    if (wrongKind) {
        QVERIFY(!harness.page->loadError());
        // An answer of the wrong kind is a valid empty board, so it clears the rows, while a real
        // failure keeps the earlier five.
        QCOMPARE(harness.table()->rowCount(), 0);
    } else {
        QCOMPARE(harness.page->loadError().value_or(QString()), text);
        QVERIFY(harness.page->banner()->errorBox()->isVisible());
        QCOMPARE(harness.table()->rowCount(), 5);
    }
    harness.backend.fake.on("GET", QStringLiteral("/school/notices"),
                            FakeResponse::json(200, kNotices));
    harness.page->load();
    QTRY_VERIFY(!harness.page->busy());
    QCOMPARE(harness.table()->rowCount(), 5);

    // A save: the message bar, the dialog open with what was typed.
    harness.backend.fake.on("PUT", QStringLiteral("/school/notices/1"), fault);
    harness.clickRowAction(0, 1);
    QTRY_VERIFY(harness.form() != nullptr);
    harness.title()->setText(QStringLiteral("Sports Day moved"));
    harness.pick(harness.category(), QStringLiteral("Event"));
    harness.submit();
    if (wrongKind) {
        // A save succeeds by its status alone. The odd "data" in its answer is not looked at, so
        // the form closes as usual.
        QTRY_VERIFY(harness.dialog() == nullptr);
        QTRY_COMPARE(harness.flash(), QStringLiteral("Notice updated."));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(harness.toast(), QStringLiteral("Error: ") + text, 3000);
        QVERIFY(harness.dialog() != nullptr);
        QCOMPARE(harness.title()->text(), QStringLiteral("Sports Day moved"));
        QCOMPARE(harness.category()->currentText(), QStringLiteral("Event"));
        // Closes the edited form directly. The Cancel button would first ask about the unsaved
        // changes.
        harness.dialog()->dismiss();
        QTRY_VERIFY(harness.dialog() == nullptr);
    }

    // A pin toggle: its failure in the red strip, no reload.
    QTRY_VERIFY(!harness.page->busy());
    // Taken only once the page is idle, as a successful save has caused a reload of its own that
    // must already be counted.
    const qsizetype loads = harness.loads();
    harness.backend.fake.on("POST", QStringLiteral("/school/notices/1/toggle-pin"), fault);
    harness.clickRowAction(0, 0);
    if (wrongKind) {
        QTRY_COMPARE(harness.loads(), loads + 1);
    } else {
        // A failed toggle has no dialog to report in, so it uses the same error text as a failed
        // load. The rows stay as they were.
        QTRY_COMPARE_WITH_TIMEOUT(harness.page->loadError().value_or(QString()), text, 3000);
        settle(150);
        QCOMPARE(harness.loads(), loads);
        QCOMPARE(harness.table()->rowCount(), 5);
    }
}

void TestNoticesPage::keyboardAndNames() {
    NoticesHarness harness;
    // The helper lists the controls that lack a name, and joining them puts the culprits into the
    // failure message.
    QVERIFY2(controlsWithoutName(harness.page.get()).isEmpty(),
             qPrintable(controlsWithoutName(harness.page.get()).join(QStringLiteral(", "))));
    harness.openCreateForm();
    QVERIFY2(controlsWithoutName(harness.dialog()).isEmpty(),
             qPrintable(controlsWithoutName(harness.dialog()).join(QStringLiteral(", "))));
    // Tab walks the fields in the order they are shown.
    QTRY_COMPARE(QApplication::focusWidget(), harness.title());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), harness.audience());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), harness.category());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), harness.content());

    // Enter in the content starts a new line; in the title it publishes.
    harness.backend.fake.on("POST", QStringLiteral("/school/notices"),
                            FakeResponse::json(201, R"({"message":"ok"})"));
    harness.title()->setText(QStringLiteral("Exam timetable"));
    QTest::keyClicks(harness.content(), QStringLiteral("First line"));
    QTest::keyClick(harness.content(), Qt::Key_Return);
    QTest::keyClicks(harness.content(), QStringLiteral("Second line"));
    // Gives the form time to close, in case Return in the content were taken as a submit.
    settle();
    QVERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.content()->toPlainText(), QStringLiteral("First line\nSecond line"));
    harness.title()->setFocus();
    QTest::keyClick(harness.title(), Qt::Key_Return);
    QTRY_VERIFY(harness.dialog() == nullptr);
    QCOMPARE(harness.lastBody("POST", QStringLiteral("/school/notices")).value(u"content"),
             QStringLiteral("First line\nSecond line"));

    // Escape closes the form with nothing sent.
    QTRY_VERIFY(!harness.page->busy());
    harness.openCreateForm();
    // Nothing was typed in this form, so Escape closes it without the discard question. The single
    // POST counted below is the one published from the title field.
    QTest::keyClick(harness.title(), Qt::Key_Escape);
    QTRY_VERIFY(harness.dialog() == nullptr);
    QCOMPARE(harness.count("POST", QStringLiteral("/school/notices")), 1);
}

// Writes pictures for a person to look at. The only things it checks itself are that the three
// rows load and that the form opens.
void TestNoticesPage::screenshots() {
    // The longest values the service allows (a title of 200, content of 5000, a type of 50),
    // and right-to-left texts.
    const QString title = QStringLiteral("Annual Sports Day and Science Exhibition ").repeated(5);
    // The text is 46 characters long, so 110 copies give 5060, which are cut to 5000. The title
    // works the same way: 41 times 5 is 205, cut to 200 where the answer is built.
    const QString content =
        QStringLiteral("All classes meet on the main ground at eight; ").repeated(110).left(5000);
    const QString type = QStringLiteral("Inter-School Cultural Exchange Programme Circular");
    // The texts are pasted into the JSON unescaped, so they must not contain quotes, backslashes
    // or line breaks. The third record leaves out type and audience to show the fallbacks.
    const QByteArray answer =
        QByteArray(R"({"data":[{"id":1,"title":")") + title.left(200).toUtf8() +
        R"(","content":")" + content.toUtf8() + R"(","notice_type":")" + type.toUtf8() +
        R"(","target_audience":"Teachers","publish_date":"2026-02-10T09:30:00Z","is_pinned":true},
 {"id":2,"title":"إعلان عطلة الشتاء","content":"המדרשה סגורה בשבוע הבא","notice_type":"Holiday",
  "target_audience":"Parents","publish_date":"2026-02-11","is_pinned":false},
 {"id":3,"title":"<b>Fee</b> reminder","content":"Pay by Friday.","publish_date":"2026-02-12"}]})";
    for (const QSize size : {QSize(1366, 820), QSize(1366, 620), QSize(900, 700)}) {
        NoticesHarness harness(answer, false, size);
        QCOMPARE(harness.table()->rowCount(), 3);
        settle();
        // The size goes into the name, as in "notices_1366x820", so the pictures do not overwrite
        // one another.
        const QString name = QStringLiteral("notices_%1x%2").arg(size.width()).arg(size.height());
        erp::test::saveScreenshot(harness.page.get(), name);
        // The low window is taken for the list only, which makes five pictures in all: three lists
        // and two forms. The form is opened on row 0, the one with the longest values.
        if (size != QSize(1366, 620)) {
            harness.clickRowAction(0, 1);
            QTRY_VERIFY(harness.form() != nullptr);
            settle();
            erp::test::saveScreenshot(harness.page.get(), name + QStringLiteral("_form"));
        }
    }
}

// Supplies main() and the application object. The moc file included after it is needed because the
// class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(TestNoticesPage)
#include "test_notices_page.moc"
