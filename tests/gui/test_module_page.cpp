// The module page cycle, driven through a small page of its own against the fake service.

#include "gui_fixture.h"
#include "kit/dialog/erp_form_dialog.h"
#include "kit/dialog/erp_overlay_dialog.h"
#include "kit/form/erp_form.h"
#include "kit/page/module_page.h"
#include "kit/table/erp_cell_text.h"
#include "kit/table/erp_data_table.h"
#include "kit/table/erp_table_delegate.h"
#include "kit/table/erp_table_view.h"
#include "kit/widgets/erp_buttons.h"
#include "kit/widgets/erp_flash_banner.h"
#include "kit/widgets/erp_page_header.h"
#include "kit/widgets/erp_toast.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace erp;
using erp::test::FakeResponse;
using namespace std::chrono_literals;

namespace {

// Selects how fetchRows() finds the rows in an object. A takes the first of "items" and "records"
// that is not null and fails if it is no list; B looks at "items" only and takes anything but a
// list as no rows.
enum class Rule { A, B };

// A page with every kind of cycle: a form, a form after a lookup, a delete and a direct action.
class ThingsPage : public ErpModulePage {
public:
    // The buttons and the columns go to buildPage() first and initState() comes last, because it
    // starts the page's cycle, and the first load needs a table to fill.
    ThingsPage(ErpApiService& service, Rule rule, bool openAtOnce = false,
               QWidget* parent = nullptr)
        : ErpModulePage(service,
                        {QStringLiteral("Things"), QStringLiteral("Every thing of the school"),
                         QStringLiteral("No things found.")},
                        parent)
        , rule_(rule) {
        auto* add = ErpButtons::primary(QStringLiteral("Add Thing"), QStringLiteral("add"));
        // The tests find the button by this name, so it is part of what they rely on.
        add->setObjectName(QStringLiteral("addThing"));
        connect(add, &QPushButton::clicked, this, [this] { form(); });
        auto* lookup = ErpButtons::primary(QStringLiteral("Add From Lookup"));
        lookup->setObjectName(QStringLiteral("addFromLookup"));
        connect(lookup, &QPushButton::clicked, this, [this] { formAfterLookup(); });
        // The column list is made once, but its cell functions run later for each row and hold
        // this page.
        buildPage({add, lookup}, columns());
        if (openAtOnce)
            initState([this] { form(); });
        else
            initState();
    }

protected:
    // Runs as a coroutine: it is suspended while the request is under way, and the page can be
    // deleted in that time.
    QCoro::Task<JsonList> fetchRows() override {
        // Copied before the first suspension, so that nothing after the answer has to read a
        // member of the page.
        const Rule rule = rule_;
        // dataOf() takes the "data" member out of the answer. An answer that is itself a list is
        // taken as the rows, as the "bare list answer" shape shows.
        const JsonValue data = dataOf(co_await service().get(QStringLiteral("/school/things")));
        // {"items":null,"records":[{"id":9}]} gives one row here, while {"items":{"id":1}} ends
        // the load with an error.
        if (rule == Rule::A)
            co_return rowsByFirstNonNullKey(data, {"items", "records"});
        co_return rowsByListKey(data, "items");
    }

private:
    // The actions stand in column 3. clickAction(), cell() and the calls to actionRect() use that
    // number, so a column added before them shifts all of these.
    QList<ErpColumn> columns() {
        return {
            ErpColumn::bold(QStringLiteral("Name"), "name"),
            ErpColumn::money(QStringLiteral("Amount"), "amount"),
            ErpColumn::date(QStringLiteral("Date"), "date"),
            {QStringLiteral("Actions"),
             [this](const JsonValue& row) {
                 // The inner function runs only for a row with a usable id; otherwise the cell
                 // stays empty. The row is captured by value because an action runs long after the
                 // cell was made.
                 return rowActions(row, [this, row](std::int64_t id) {
                     return QList<ErpCellAction>{
                         ErpCellAction::icon(
                             QStringLiteral("delete"), QStringLiteral("Delete Thing"),
                             [this, row, id] { remove(row, id); }, ErpTheme::danger()),
                         ErpCellAction::text(QStringLiteral("Toggle"), [this, id] { toggle(id); }),
                     };
                 });
             }},
        };
    }

    // Builds the fields for both ways of opening the form. It is static and so holds nothing of
    // the page. Only the name is required; an amount that cannot be read is sent as 0.
    static void thingFields(ErpForm& form) {
        auto* name = form.text("name", QStringLiteral("Name *"));
        auto* amount = form.real("amount", QStringLiteral("Amount"));
        auto* notes = form.multiLine("notes", QStringLiteral("Notes"));
        form.addRow(name);
        form.addRow(amount);
        form.addRow(notes);
        form.requireFilled({name});
    }

    static ErpFormLook look() {
        return {QStringLiteral("New Thing"), QStringLiteral("Save Thing"), 420};
    }

    // Captures the service and not the page, so a save already under way does not reach back into
    // a page deleted meanwhile. The service has to outlive the request.
    Send post() {
        return [&api = service()](JsonBody body) {
            return api.post(QStringLiteral("/school/things"), std::move(body));
        };
    }

    // Opens the form without any request first. The banner then shows the service's own message,
    // or "Thing saved." when that is missing or blank.
    void form() {
        openForm(look(), {}, thingFields, post(),
                 ErpResultText::messageOr(QStringLiteral("Thing saved.")));
    }

    // The lookup is fetched before the form opens. Its answer goes to the function that builds the
    // fields, which has no use for it here and passes on to the same fields as form().
    void formAfterLookup() {
        openFormAfter([&api = service()] { return api.get(QStringLiteral("/school/lookup")); },
                      look(), {}, [](ErpForm& form, const JsonValue&) { thingFields(form); },
                      post(), ErpResultText::messageOr(QStringLiteral("Thing saved.")));
    }

    // Asks first and sends only after the confirmation. A row without a name gives "Remove it?".
    // The result text is fixed, so a message in the service's answer is not shown.
    void remove(const JsonValue& row, std::int64_t id) {
        deleteRow(
            QStringLiteral("Delete Thing"),
            QStringLiteral("Remove ") + textOr(row["name"], QStringLiteral("it")) +
                QStringLiteral("?"),
            [&api = service(), id] { return api.del(QStringLiteral("/school/things/%1").arg(id)); },
            ErpResultText::fixed(QStringLiteral("Thing deleted.")));
    }

    // Sends at once without a question, and the service's message is preferred to "Toggled.".
    void toggle(std::int64_t id) {
        runRowAction(
            [&api = service(), id] {
                return api.post(QStringLiteral("/school/things/%1/toggle").arg(id), {});
            },
            ErpResultText::messageOr(QStringLiteral("Toggled.")));
    }

    Rule rule_;
};

// A page of sections: a figure kept while busy, a table, a table hidden when empty, and a table
// whose rows must be a list.
class CounterPage : public ErpModulePage {
public:
    // The order of the calls below fixes the section numbers used by the tests: 0 Today, 1 Fee
    // Heads, 2 Open Issues, 3 Receipts. Today has no table, so the table of Fee Heads is the one
    // that table() returns.
    explicit CounterPage(ErpApiService& service, QWidget* parent = nullptr)
        : ErpModulePage(service, {QStringLiteral("Counter"), QStringLiteral("Today's desk"), {}},
                        parent)
        , total_(new QLabel) {
        total_->setObjectName(QStringLiteral("todayTotal"));
        // Without columns the page gets no table of its own; its content is the sections added
        // next.
        buildPage({});
        // The flag leaves the figure on screen during a reload, so the old total can be read until
        // the new one replaces it.
        addWidgetSection(
            {QStringLiteral("Today")}, total_,
            [this](const JsonValue& data) { total_->setText(moneyCellText(data["total"])); },
            ErpSectionFlag::KeepWhileBusy);
        // Lenient: a missing "heads", or one that is no list, gives an empty table with its "No
        // fee heads." text.
        addTableSection({QStringLiteral("Fee Heads")},
                        {ErpColumn::bold(QStringLiteral("Head"), "name")},
                        QStringLiteral("No fee heads."),
                        [](const JsonValue& data) { return rowsByListKey(data, "heads"); });
        // There is no empty text to give, because the whole section disappears when it has no
        // rows.
        addTableSection(
            {QStringLiteral("Open Issues")}, {ErpColumn::text(QStringLiteral("Book"), "title")}, {},
            [](const JsonValue& data) { return rowsByListKey(data, "issues"); },
            ErpSectionFlag::HideWhenEmpty);
        // Strict: "receipts" may be missing, but if it holds something other than a list the load
        // fails for the whole page.
        addTableSection(
            {QStringLiteral("Receipts")}, {ErpColumn::money(QStringLiteral("Paid"), "amount")},
            QStringLiteral("No receipts."),
            [](const JsonValue& data) { return rowsByFirstNonNullKey(data, {"receipts"}); });
        // Comes after the sections, since the answer to the load is shared out among them.
        initState();
    }

protected:
    // Fetches one answer for all sections. It is no coroutine itself: it hands the pending request
    // to a static one, so nothing of the page is needed once the request runs.
    QCoro::Task<JsonValue> fetchData() override {
        return dataOfAnswer(service().get(QStringLiteral("/school/counter")));
    }
    // Runs only for an answer that is shown. One dropped as outdated or unreadable leaves the
    // title as it was.
    void dataShown(const JsonValue& data) override {
        header()->setTitle(QStringLiteral("Counter: ") + cellText(data["desk"]));
    }

private:
    // Takes the task by value, which moves it into the coroutine's own frame, where it lives until
    // the answer is there.
    static QCoro::Task<JsonValue> dataOfAnswer(QCoro::Task<JsonValue> answer) {
        co_return dataOf(co_await std::move(answer));
    }

    QLabel* total_;
};

// A page that is a form without a table, on the same cycle.
class ProfilePage : public ErpModulePage {
public:
    // Its only section is a widget, so table() is null and rows() is empty, while busy state,
    // errors and reloads work as on the other pages.
    explicit ProfilePage(ErpApiService& service, QWidget* parent = nullptr)
        : ErpModulePage(service, {QStringLiteral("Profile"), {}, {}}, parent)
        , name_(new QLineEdit) {
        name_->setObjectName(QStringLiteral("profileName"));
        buildPage({});
        // Goes through "data" itself, because fetchData() below returns the answer as it came and
        // does not unwrap it.
        addWidgetSection({QStringLiteral("School")}, name_, [this](const JsonValue& data) {
            name_->setText(cellText(data["data"]["name"]));
        });
        initState();
    }

protected:
    QCoro::Task<JsonValue> fetchData() override {
        return service().get(QStringLiteral("/school/profile"));
    }

private:
    QLineEdit* name_;
};

// One part for each section of CounterPage. The second receipt is a text with a fraction, so it
// covers both reading a number from text and rounding.
const QByteArray kCounter = R"({"data":{"desk":"Front","total":1234567,
    "heads":[{"id":1,"name":"Tuition"},{"id":2,"name":"Transport"}],
    "issues":[{"id":5,"title":"Wings of Fire"}],
    "receipts":[{"amount":500},{"amount":"1500.50"}]}})";

// The two rows differ in form on purpose: the amount is once a number and once a text, the date
// once with a time and once without. Ids 1 and 2 return in the paths of the row actions.
const QByteArray kTwoThings =
    R"({"data":[{"id":1,"name":"Chalk","amount":120,"date":"2024-06-01T10:00:00Z"},
                {"id":2,"name":"Duster","amount":"1500.00","date":"2024-06-02"}]})";

// A shown ThingsPage that has finished its first load. The page is declared after the service and
// so is destroyed before it.
struct PageHarness {
    ServiceFixture backend;
    std::unique_ptr<ThingsPage> page;

    // The answer is registered before the page is made, because the page loads by itself. The wait
    // at the end means that every test starts with one load done, so loads() counts from 1.
    explicit PageHarness(const QByteArray& answer = kTwoThings, Rule rule = Rule::A) {
        backend.fake.on("GET", QStringLiteral("/school/things"), FakeResponse::json(200, answer));
        page = std::make_unique<ThingsPage>(*backend.service, rule);
        page->resize(1100, 720);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QTRY_VERIFY(!page->busy());
    }

    // The open dialog is asked for anew after each dismissal, since a question can lie over a
    // form. The wait afterwards runs the event loop on which the waiting cycles end.
    ~PageHarness() {
        // Dialogs left open end first, so that the cycles awaiting them finish before the page
        // and the service go.
        while (ErpOverlayDialog* open = dialog())
            open->dismiss();
        settle();
    }

    qsizetype count(QByteArrayView method, const QString& path) const {
        return backend.requests(method, path).size();
    }
    // Includes the first load: 1 means that nothing was reloaded, 2 that one reload followed.
    qsizetype loads() const { return count("GET", QStringLiteral("/school/things")); }
    ErpOverlayDialog* dialog() const { return ErpOverlayDialog::openDialog(page.get()); }
    QPushButton* button(const char* name) const { return findNamed<QPushButton>(page.get(), name); }
    // Finds a field by its accessible name, which is "Name" where the form was given "Name *". A
    // dialog must be open. The notes are no QLineEdit and cannot be found here; an unknown name
    // gives null.
    QLineEdit* field(const QString& accessibleName) const {
        for (QLineEdit* edit : dialog()->findChildren<QLineEdit*>()) {
            if (edit->accessibleName() == accessibleName)
                return edit;
        }
        return nullptr;
    }
    // The dialog opens from a cycle on the event loop, so it is waited for before the fields are
    // used.
    void openForm() const {
        QTest::mouseClick(button("addThing"), Qt::LeftButton);
        QTRY_VERIFY(dialog() != nullptr);
    }
    // Actions are parts of one cell and no widgets, so the click goes to the table's viewport, at
    // the middle of the rectangle the table reports. Action 0 deletes, action 1 toggles.
    void clickAction(int row, int action) const {
        QTest::mouseClick(page->table()->view()->viewport(), Qt::LeftButton, {},
                          page->table()->actionRect(row, 3, action).center());
        settle();
    }
    // The text the model gives for display. For the actions cell this is the list of its labels,
    // such as "Delete Thing, Toggle".
    QString cell(int row, int column) const {
        return page->table()->view()->model()->index(row, column).data().toString();
    }
};

} // namespace

// Each test has its own page and fake service, so the counts of requests start afresh.
class TestModulePage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initializeApplication(); }

    void answerShapes_data();
    void answerShapes();
    void failedLoadKeepsRowsAndRetryReloads();
    void refreshDuringALoadStartsAnother();
    void theNewestLoadWins_data();
    void theNewestLoadWins();
    void dialogResultGoesToTheBanner_data();
    void dialogResultGoesToTheBanner();
    void closingADialogSendsNothing_data();
    void closingADialogSendsNothing();
    void oneSubmissionAtATime_data();
    void oneSubmissionAtATime();
    void enterInAMultiLineFieldDoesNotSubmit();
    void lookupBeforeADialogRunsOnce();
    void actionIds_data();
    void actionIds();
    void typedReals_data();
    void typedReals();
    void cellConventions_data();
    void cellConventions();
    void rowRequestOutcomes_data();
    void rowRequestOutcomes();
    void rowActionsFromTheKeyboard();
    void serviceTextsArePlain();
    void openAtOnceAfterTheFirstFrame();
    void pageClosedMidRequest_data();
    void pageClosedMidRequest();
    void tallTablesScrollInsideThePage();
    void wheelMovesThePageUntilTheTableIsInView();
    void aClickActsWhereItPressedAndReleased_data();
    void aClickActsWhereItPressedAndReleased();
    void theKeyboardStartLeavesThePageAtItsTop();
    void sectionsTakeTheirPartOfTheAnswer();
    void aSectionKeptWhileBusy();
    void sectionsHiddenWhenEmpty_data();
    void sectionsHiddenWhenEmpty();
    void anUnreadableSectionFailsTheWholeLoad();
    void aFormPageUsesTheSameCycle();
    void aNewPageOpensNoWindowOfItsOwn();
};

void TestModulePage::answerShapes_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("rule");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("error");
    // Each shape is written once with its result under both rules. Entries that are no objects are
    // dropped: of the five in [1,"x",null,[1],{"id":4}] one row is left.
    const struct {
        const char* name;
        const char* answer;
        int rowsA;
        bool errorA;
        int rowsB;
    } shapes[] = {
        {"list of objects", R"({"data":[{"id":1},{"id":2},{"id":3}]})", 3, false, 3},
        {"list with non-objects", R"({"data":[1,"x",null,[1],{"id":4}]})", 1, false, 1},
        {"object, first key", R"({"data":{"items":[{"id":1},{"id":2}]}})", 2, false, 2},
        {"object, first key null, second key", R"({"data":{"items":null,"records":[{"id":9}]}})", 1,
         false, 0},
        {"object, key holds an object", R"({"data":{"items":{"id":1}}})", 0, true, 0},
        {"object, key holds a text", R"({"data":{"items":"none"}})", 0, true, 0},
        {"object without the keys", R"({"data":{"other":[{"id":1}]}})", 0, false, 0},
        {"object, all keys null", R"({"data":{"items":null,"records":null}})", 0, false, 0},
        {"text", R"({"data":"nothing here"})", 0, false, 0},
        {"number", R"({"data":42})", 0, false, 0},
        {"null", R"({"data":null})", 0, false, 0},
        {"no data member", R"({"message":"ok"})", 0, false, 0},
        {"bare list answer", R"([{"id":1},{"id":2}])", 2, false, 2},
    };
    // Makes two rows of each shape. Rule B gets false for the error because it reads every
    // unexpected shape as no rows.
    for (const auto& shape : shapes) {
        QTest::addRow("A, %s", shape.name)
            << QByteArray(shape.answer) << int(Rule::A) << shape.rowsA << shape.errorA;
        QTest::addRow("B, %s", shape.name)
            << QByteArray(shape.answer) << int(Rule::B) << shape.rowsB << false;
    }
}

void TestModulePage::answerShapes() {
    QFETCH(QByteArray, answer);
    QFETCH(int, rule);
    QFETCH(int, rows);
    QFETCH(bool, error);
    PageHarness harness(answer, Rule(rule));
    // The page's rows and the table's count are asked separately, so a page that took rows but did
    // not pass them on would be noticed.
    QCOMPARE(int(harness.page->rows().size()), rows);
    QCOMPARE(harness.page->table()->rowCount(), rows);
    QCOMPARE(harness.page->loadError().has_value(), error);
    QCOMPARE(harness.page->banner()->errorBox()->isVisible(), error);
    // The empty text depends on the rows alone. Under rule A the answer {"items":{"id":1}} shows
    // the error box and the empty text together.
    QCOMPARE(harness.page->table()->emptyLabel()->isVisible(), rows == 0);
    QCOMPARE(harness.page->table()->view()->isVisible(), rows > 0);
}

void TestModulePage::failedLoadKeepsRowsAndRetryReloads() {
    PageHarness harness;
    QCOMPARE(harness.page->table()->rowCount(), 2);
    // A later answer for the same method and path replaces the earlier one, so the reload fails
    // after a first load that worked.
    harness.backend.fake.on("GET", QStringLiteral("/school/things"),
                            FakeResponse::json(500, R"({"message":"Database unavailable"})"));
    QTest::mouseClick(harness.button("refreshButton"), Qt::LeftButton);
    QTRY_VERIFY(!harness.page->busy());
    QCOMPARE(harness.page->loadError().value_or(QString()), QStringLiteral("Database unavailable"));
    QCOMPARE(harness.page->banner()->errorLabel()->text(), QStringLiteral("Database unavailable"));
    QVERIFY(harness.page->banner()->retryButton()->isVisible());
    // The old rows stay usable under the error; only a successful load replaces them.
    QCOMPARE(harness.page->table()->rowCount(), 2);
    QVERIFY(harness.page->table()->isVisible());

    // The delay keeps the retry running long enough for the checks right after the click to see
    // the page busy.
    harness.backend.fake.on(
        "GET", QStringLiteral("/school/things"),
        FakeResponse::json(200, R"({"data":[{"id":7,"name":"Map"}]})").withDelay(300ms));
    QTest::mouseClick(harness.page->banner()->retryButton(), Qt::LeftButton);
    // Retry clears the error at once and shows the busy indicator.
    QVERIFY(!harness.page->loadError());
    QVERIFY(!harness.page->banner()->errorBox()->isVisible());
    QVERIFY(harness.page->busy());
    QVERIFY(findNamed(harness.page.get(), "pageBusy")->isVisible());
    QTRY_VERIFY(!harness.page->busy());
    QCOMPARE(harness.page->table()->rowCount(), 1);
    QCOMPARE(harness.cell(0, 0), QStringLiteral("Map"));
}

void TestModulePage::refreshDuringALoadStartsAnother() {
    PageHarness harness;
    harness.backend.fake.on("GET", QStringLiteral("/school/things"),
                            FakeResponse::json(200, kTwoThings).withDelay(300ms));
    QTest::mouseClick(harness.button("refreshButton"), Qt::LeftButton);
    QVERIFY(harness.page->busy());
    // A running load does not disable the button, so the user need not wait for a slow answer to
    // ask again.
    QVERIFY(harness.button("refreshButton")->isEnabled());
    QTest::mouseClick(harness.button("refreshButton"), Qt::LeftButton);
    // One request from the first load and one from each click. A second click that was ignored or
    // merged into the first would leave the count at 2.
    QVERIFY(harness.backend.fake.waitForRequests(3));
    QTRY_VERIFY(!harness.page->busy());
    QCOMPARE(harness.loads(), 3);
}

// Times in milliseconds until each answer. With 900 and 100 the older answer arrives when the
// newer one is already shown; with 100 and 700 it arrives while the newer is still awaited.
void TestModulePage::theNewestLoadWins_data() {
    QTest::addColumn<bool>("sections");
    QTest::addColumn<int>("olderMs");
    QTest::addColumn<int>("newerMs");
    for (bool sections : {false, true}) {
        const char* kind = sections ? "section page" : "table page";
        QTest::addRow("%s, the older answer lands last", kind) << sections << 900 << 100;
        QTest::addRow("%s, the older answer lands first", kind) << sections << 100 << 700;
    }
}

// Two Refreshes whose answers land in either order: the page shows the newer one's rows and is
// busy until it lands, whatever the older one does.
void TestModulePage::theNewestLoadWins() {
    QFETCH(bool, sections);
    QFETCH(int, olderMs);
    QFETCH(int, newerMs);
    ServiceFixture backend;
    const QString path =
        sections ? QStringLiteral("/school/counter") : QStringLiteral("/school/things");
    // Makes the answer in the shape of either page. In both of them the name ends up in the first
    // cell of the page's table, which is what shown() reads.
    const auto answer = [sections](const QByteArray& name) {
        return sections ? R"({"data":{"desk":")" + name +
                              R"(","total":1,"heads":[{"id":1,"name":")" + name + R"("}]}})"
                        : R"({"data":[{"id":1,"name":")" + name + R"("}]})";
    };
    // The answers are used up in this order: "First" goes to the page's own load, the other two to
    // the two clicks.
    backend.fake.onSequence(
        "GET", path,
        {FakeResponse::json(200, answer("First")),
         FakeResponse::json(200, answer("Older")).withDelay(std::chrono::milliseconds(olderMs)),
         FakeResponse::json(200, answer("Newer")).withDelay(std::chrono::milliseconds(newerMs))});
    std::unique_ptr<ErpModulePage> page;
    if (sections)
        page = std::make_unique<CounterPage>(*backend.service);
    else
        page = std::make_unique<ThingsPage>(*backend.service, Rule::A);
    page->resize(1100, 900);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QTRY_VERIFY(!page->busy());
    const auto shown = [&] {
        return page->table()->view()->model()->index(0, 0).data().toString();
    };
    QCOMPARE(shown(), QStringLiteral("First"));

    auto* refresh = findNamed<QPushButton>(page.get(), "refreshButton");
    QTest::mouseClick(refresh, Qt::LeftButton);
    // Clicked without waiting, so that both loads are under way at the same time.
    QTest::mouseClick(refresh, Qt::LeftButton);
    // Both requests must have reached the fake before the waits below, which are reckoned from
    // there.
    QVERIFY(backend.fake.waitForRequests(3));
    // The first of the two answers to land: the older one changes nothing.
    QTest::qWait(std::min(olderMs, newerMs) + 200);
    // With 100 and 700 the wait was 300 ms: the older answer has landed and the newer is still to
    // come. The page must stay busy and keep "First" and not show "Older" in between.
    if (olderMs < newerMs) {
        QVERIFY(page->busy());
        QCOMPARE(shown(), QStringLiteral("First"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!page->busy(), 5000);
    QCOMPARE(shown(), QStringLiteral("Newer"));
    // The older answer, landing last, is dropped.
    QTest::qWait(std::max(olderMs - newerMs, 0) + 200);
    // With 900 and 100 the waits add up to 300 + 1000 ms since both requests arrived, so the older
    // answer has landed by now and would have replaced the rows.
    QVERIFY(!page->busy());
    QCOMPARE(shown(), QStringLiteral("Newer"));
    // The title is set in dataShown(), apart from the tables, so it has to be checked for the
    // dropped answer too.
    if (sections)
        QCOMPARE(findNamed<QLabel>(page.get(), "pageTitle")->text(),
                 QStringLiteral("Counter: Newer"));
    // Dropping happens when an answer arrives; neither request is held back.
    QCOMPARE(backend.requests("GET", path).size(), 3);
}

// A message counts only if something readable is in it: null, empty and blank ones give way to the
// page's own text, while the number 201 is shown as "201".
void TestModulePage::dialogResultGoesToTheBanner_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("banner");
    QTest::newRow("service message")
        << QByteArray(R"({"message":"Thing created."})") << QStringLiteral("Thing created.");
    QTest::newRow("no message") << QByteArray(R"({"data":{"id":3}})")
                                << QStringLiteral("Thing saved.");
    QTest::newRow("null message") << QByteArray(R"({"message":null})")
                                  << QStringLiteral("Thing saved.");
    QTest::newRow("empty message")
        << QByteArray(R"({"message":""})") << QStringLiteral("Thing saved.");
    QTest::newRow("blank message")
        << QByteArray(R"({"message":"  "})") << QStringLiteral("Thing saved.");
    QTest::newRow("numeric message") << QByteArray(R"({"message":201})") << QStringLiteral("201");
}

void TestModulePage::dialogResultGoesToTheBanner() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, banner);
    PageHarness harness;
    harness.backend.fake.on("POST", QStringLiteral("/school/things"),
                            FakeResponse::json(200, answer));
    harness.openForm();
    harness.field(QStringLiteral("Name"))->setText(QStringLiteral("Globe"));
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTRY_VERIFY(harness.dialog() == nullptr);
    // A save that worked reloads the rows, which makes the second load.
    QTRY_COMPARE(harness.loads(), 2);
    QTRY_VERIFY(!harness.page->busy());
    // The banner text survives the reload that follows it.
    QCOMPARE(harness.page->flashMessage().value_or(QString()), banner);
    QVERIFY(harness.page->banner()->successBox()->isVisible());
    QCOMPARE(harness.page->banner()->successLabel()->text(), banner);
    QTest::mouseClick(harness.page->banner()->dismissButton(), Qt::LeftButton);
    QVERIFY(!harness.page->flashMessage());
    // With neither an error nor a success text left, the banner as a whole goes away, and
    // dismissing it does not load again.
    QVERIFY(!harness.page->banner()->isVisible());
    QCOMPARE(harness.loads(), 2);
}

void TestModulePage::closingADialogSendsNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("typed");
    // Three ways to close, each with an untouched and a changed form, give six rows. Only a
    // changed form asks before it closes.
    for (const char* how : {"cancel", "barrier", "escape"}) {
        QTest::addRow("%s, untouched", how) << QString::fromLatin1(how) << false;
        QTest::addRow("%s, typed into", how) << QString::fromLatin1(how) << true;
    }
}

void TestModulePage::closingADialogSendsNothing() {
    QFETCH(QString, how);
    QFETCH(bool, typed);
    PageHarness harness;
    harness.backend.fake.on("POST", QStringLiteral("/school/things"),
                            FakeResponse::json(200, R"({"message":"Thing created."})"));
    harness.openForm();
    // Kept to tell the form from the question that opens over it: dialog() returns the one on top.
    ErpOverlayDialog* form = harness.dialog();
    QLineEdit* name = harness.field(QStringLiteral("Name"));
    if (typed)
        QTest::keyClicks(name, QStringLiteral("Globe"));
    // The barrier click goes to the overlay itself, near its corner and so beside the form's
    // panel. Escape is sent to the name field, as when the user is typing there.
    const auto close = [&] {
        if (how == u"cancel")
            QTest::mouseClick(findNamed<QPushButton>(form, "dialogCancel"), Qt::LeftButton);
        else if (how == u"barrier")
            QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(5, 5));
        else
            QTest::keyClick(name, Qt::Key_Escape);
    };
    close();
    if (typed) {
        // The question opens on "Cancel": Enter keeps the form and what was typed.
        QTRY_VERIFY(harness.dialog() != form);
        ErpOverlayDialog* question = harness.dialog();
        QCOMPARE(findNamed<QLabel>(question, "confirmMessage")->text(),
                 QStringLiteral("Discard unsaved changes?"));
        QCOMPARE(QApplication::focusWidget(), findNamed<QPushButton>(question, "dialogCancel"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The same form comes back and not a new one, so what was typed is still in it.
        QTRY_COMPARE(harness.dialog(), form);
        QCOMPARE(name->text(), QStringLiteral("Globe"));
        close();
        QTRY_VERIFY(harness.dialog() != form);
        // This time the question is answered with its primary button, which discards the input and
        // closes the form too.
        QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    }
    QTRY_VERIFY(harness.dialog() == nullptr);
    // Time for a request sent by mistake to arrive, before the counts below are taken as proof
    // that there was none.
    settle(150);
    QCOMPARE(harness.count("POST", QStringLiteral("/school/things")), 0);
    QCOMPARE(harness.loads(), 1);
    QVERIFY(!harness.page->flashMessage());
    QCOMPARE(harness.page->table()->rowCount(), 2);
    // The next page action opens a dialog again.
    harness.openForm();
}

// Each row presses twice or more before the first answer. The last one mixes mouse and keyboard,
// which must share the same guard, and fails, so that the guard has to be lifted again.
void TestModulePage::oneSubmissionAtATime_data() {
    QTest::addColumn<QString>("presses");
    QTest::addColumn<bool>("fails");
    QTest::newRow("two clicks") << QStringLiteral("clicks") << false;
    QTest::newRow("Enter twice") << QStringLiteral("enters") << false;
    QTest::newRow("held Enter") << QStringLiteral("held") << false;
    QTest::newRow("click then Enter, failing") << QStringLiteral("mixed") << true;
}

void TestModulePage::oneSubmissionAtATime() {
    QFETCH(QString, presses);
    QFETCH(bool, fails);
    PageHarness harness;
    // Both answers take 300 ms, so the second press falls within the first submission.
    const FakeResponse answer =
        fails ? FakeResponse::json(422, R"({"message":"Name taken."})").withDelay(300ms)
              : FakeResponse::json(200, R"({"message":"Thing created."})").withDelay(300ms);
    harness.backend.fake.on("POST", QStringLiteral("/school/things"), answer);
    harness.openForm();
    QLineEdit* name = harness.field(QStringLiteral("Name"));
    name->setText(QStringLiteral("Globe"));
    QPushButton* save = harness.dialog()->primaryButton();
    if (presses == u"clicks") {
        QTest::mouseClick(save, Qt::LeftButton);
        QTest::mouseClick(save, Qt::LeftButton);
    } else if (presses == u"enters") {
        QTest::keyClick(name, Qt::Key_Return);
        QTest::keyClick(name, Qt::Key_Return);
    } else if (presses == u"held") {
        QTest::keyPress(name, Qt::Key_Return);
        for (int i = 0; i < 5; ++i) {
            // A held key arrives as further press events marked as repeats, which is the last
            // argument. They are built by hand and sent to the field between one press and one
            // release.
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(name, &repeat);
        }
        QTest::keyRelease(name, Qt::Key_Return);
    } else {
        QTest::mouseClick(save, Qt::LeftButton);
        QTest::keyClick(name, Qt::Key_Return);
    }
    // Two requests: the page's first load and the save.
    QVERIFY(harness.backend.fake.waitForRequests(2));
    // Longer than the 300 ms of the answer, so a second save would have been received and the
    // first one has ended.
    settle(600);
    QCOMPARE(harness.count("POST", QStringLiteral("/school/things")), 1);
    // Success closes the form, and the button pointer must not be used after that.
    if (!fails) {
        QTRY_VERIFY(harness.dialog() == nullptr);
        return;
    }
    // After a failure the action works again.
    QTRY_VERIFY(ErpToast::current(harness.page.get()) != nullptr);
    QCOMPARE(ErpToast::current(harness.page.get())->text(), QStringLiteral("Error: Name taken."));
    // The form stays open after a failure, which also keeps the pointer to its button valid for
    // the next click.
    QVERIFY(harness.dialog() != nullptr);
    QTest::mouseClick(save, Qt::LeftButton);
    // The load and two saves: a failed save does not reload the rows.
    QVERIFY(harness.backend.fake.waitForRequests(3));
    QCOMPARE(harness.count("POST", QStringLiteral("/school/things")), 2);
    auto* form = qobject_cast<ErpFormDialog*>(harness.dialog());
    QVERIFY(form);
    // Lets the second submission end before the harness closes the form.
    QTRY_VERIFY(!form->submitting());
}

void TestModulePage::enterInAMultiLineFieldDoesNotSubmit() {
    PageHarness harness;
    harness.openForm();
    // With the required name filled in, the form could be sent. An empty name would stop it and
    // hide a Return that submits.
    harness.field(QStringLiteral("Name"))->setText(QStringLiteral("Globe"));
    auto* notes = harness.dialog()->findChild<QPlainTextEdit*>();
    QVERIFY(notes);
    notes->setFocus();
    QTest::keyClicks(notes, QStringLiteral("line one"));
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, QStringLiteral("line two"));
    settle(150);
    QCOMPARE(harness.count("POST", QStringLiteral("/school/things")), 0);
    // Return keeps its usual meaning in this field and adds a line.
    QCOMPARE(notes->toPlainText(), QStringLiteral("line one\nline two"));
}

void TestModulePage::lookupBeforeADialogRunsOnce() {
    PageHarness harness;
    // The delay holds the lookup open while all three clicks are made.
    harness.backend.fake.on("GET", QStringLiteral("/school/lookup"),
                            FakeResponse::json(200, R"({"data":[]})").withDelay(300ms));
    QTest::mouseClick(harness.button("addFromLookup"), Qt::LeftButton);
    QTest::mouseClick(harness.button("addFromLookup"), Qt::LeftButton);
    // The other button is held off as well: the guard belongs to the page and not to one button.
    QTest::mouseClick(harness.button("addThing"), Qt::LeftButton);
    QVERIFY(harness.page->dialogFlowRunning());
    QTRY_VERIFY(harness.dialog() != nullptr);
    settle(100);
    QCOMPARE(harness.count("GET", QStringLiteral("/school/lookup")), 1);
    // Closed dialogs can still be children of the page until they are deleted, so only those that
    // are open count.
    const auto dialogs = harness.page->findChildren<ErpOverlayDialog*>();
    int open = 0;
    for (ErpOverlayDialog* dialog : dialogs)
        open += dialog->isOpen() ? 1 : 0;
    QCOMPARE(open, 1);
}

// The id is put into the answer exactly as written here. 12.0 and "12" are read as 12; fractions,
// blanks, signs, zero and numbers too large are no ids. An empty path means that the row gets no
// actions.
void TestModulePage::actionIds_data() {
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<QString>("path");
    QTest::newRow("12") << QByteArray("12") << QStringLiteral("/school/things/12");
    QTest::newRow("12.0") << QByteArray("12.0") << QStringLiteral("/school/things/12");
    QTest::newRow("\"12\"") << QByteArray("\"12\"") << QStringLiteral("/school/things/12");
    QTest::newRow("12.7") << QByteArray("12.7") << QString();
    QTest::newRow("\"12x\"") << QByteArray("\"12x\"") << QString();
    QTest::newRow("\" 12\"") << QByteArray("\" 12\"") << QString();
    QTest::newRow("\"-12\"") << QByteArray("\"-12\"") << QString();
    QTest::newRow("null") << QByteArray("null") << QString();
    QTest::newRow("0") << QByteArray("0") << QString();
    QTest::newRow("-3") << QByteArray("-3") << QString();
    QTest::newRow("1e30") << QByteArray("1e30") << QString();
    QTest::newRow("true") << QByteArray("true") << QString();
    QTest::newRow("missing") << QByteArray() << QString();
}

void TestModulePage::actionIds() {
    QFETCH(QByteArray, id);
    QFETCH(QString, path);
    // Builds a member such as "id":12, with its comma, or nothing at all for the "missing" row, so
    // that the answer stays valid JSON.
    const QByteArray member = id.isEmpty() ? QByteArray() : QByteArray(R"("id":)") + id + ',';
    PageHarness harness(R"({"data":[{)" + member + R"("name":"Globe"}]})");
    // A row without a usable id is still shown; it only has nothing to act on.
    QCOMPARE(harness.page->table()->rowCount(), 1);
    if (path.isEmpty()) {
        QCOMPARE(harness.cell(0, 3), QString());
        return;
    }
    QCOMPARE(harness.cell(0, 3), QStringLiteral("Delete Thing, Toggle"));
    // Only the expected path is prepared, and the count below asks for this path, so an id written
    // as 12.0 would not be found.
    harness.backend.fake.on("DELETE", path, FakeResponse::json(200, R"({})"));
    harness.clickAction(0, 0);
    QTRY_VERIFY(harness.dialog() != nullptr);
    QCOMPARE(findNamed<QLabel>(harness.dialog(), "confirmMessage")->text(),
             QStringLiteral("Remove Globe?"));
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTRY_COMPARE(harness.count("DELETE", path), 1);
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()),
                 QStringLiteral("Thing deleted."));
    // Waits for the reload to start and then to end, so that no load is under way when the harness
    // goes.
    QTRY_COMPARE(harness.loads(), 2);
    QTRY_VERIFY(!harness.page->busy());
}

// What is no finite decimal number is sent as 0. Names such as "nan" and "inf" need their own rows
// because number parsers commonly accept them, although JSON cannot hold such values; 1e999 is too
// large for a double.
void TestModulePage::typedReals_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("sent");
    QTest::newRow("2500.50") << QStringLiteral("2500.50") << 2500.5;
    QTest::newRow("blanks around") << QStringLiteral("  75 ") << 75.0;
    QTest::newRow("exponent") << QStringLiteral("1.5e3") << 1500.0;
    QTest::newRow("abc") << QStringLiteral("abc") << 0.0;
    QTest::newRow("nan") << QStringLiteral("nan") << 0.0;
    QTest::newRow("inf") << QStringLiteral("inf") << 0.0;
    QTest::newRow("-inf") << QStringLiteral("-inf") << 0.0;
    QTest::newRow("1e999") << QStringLiteral("1e999") << 0.0;
    QTest::newRow("hex float") << QStringLiteral("0x1p3") << 0.0;
    QTest::newRow("empty") << QString() << 0.0;
}

void TestModulePage::typedReals() {
    QFETCH(QString, typed);
    QFETCH(double, sent);
    // The function by itself first; the rest shows that the form's amount field uses it on the way
    // to the request.
    QCOMPARE(typedReal(typed), sent);
    PageHarness harness;
    harness.backend.fake.on("POST", QStringLiteral("/school/things"),
                            FakeResponse::json(200, "{}"));
    harness.openForm();
    harness.field(QStringLiteral("Name"))->setText(QStringLiteral("Globe"));
    harness.field(QStringLiteral("Amount"))->setText(typed);
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTRY_COMPARE(harness.count("POST", QStringLiteral("/school/things")), 1);
    const QByteArray body =
        harness.backend.requests("POST", QStringLiteral("/school/things")).first().body;
    // Looks at the raw text, because a null amount would read back as 0.0 below and pass in all
    // the rows that expect 0.
    QVERIFY2(!body.contains("nan") && !body.contains("inf") && !body.contains("null"), body);
    QCOMPARE(QJsonDocument::fromJson(body).object().value(u"amount").toDouble(), sent);
}

// Missing and null values show "-", except for money, which shows zero. Columns are 0 for the
// name, 1 for the amount and 2 for the date.
void TestModulePage::cellConventions_data() {
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");
    QTest::newRow("missing text") << QByteArray(R"({"id":1})") << 0 << QStringLiteral("-");
    QTest::newRow("null text") << QByteArray(R"({"name":null})") << 0 << QStringLiteral("-");
    QTest::newRow("number as text") << QByteArray(R"({"name":42})") << 0 << QStringLiteral("42");
    QTest::newRow("date-time cut")
        << QByteArray(R"({"date":"2024-06-01T10:00:00Z"})") << 2 << QStringLiteral("2024-06-01");
    QTest::newRow("plain date") << QByteArray(R"({"date":"2024-06-01"})") << 2
                                << QStringLiteral("2024-06-01");
    QTest::newRow("missing date") << QByteArray(R"({"id":1})") << 2 << QStringLiteral("-");
    // Digits are grouped the Indian way: the last three together and the rest in pairs, so 1234567
    // becomes 12,34,567.
    QTest::newRow("money") << QByteArray(R"({"amount":1234567})") << 1
                           << QStringLiteral("₹ 12,34,567");
    QTest::newRow("money as numeric text")
        << QByteArray(R"({"amount":"1500.00"})") << 1 << QStringLiteral("₹ 1,500");
    QTest::newRow("money as other text")
        << QByteArray(R"({"amount":"abc"})") << 1 << QStringLiteral("₹ 0");
    QTest::newRow("money missing") << QByteArray(R"({"id":1})") << 1 << QStringLiteral("₹ 0");
}

void TestModulePage::cellConventions() {
    QFETCH(QByteArray, row);
    QFETCH(int, column);
    QFETCH(QString, shown);
    PageHarness harness(R"({"data":[)" + row + "]}");
    QCOMPARE(harness.cell(0, column), shown);
}

// Each row fills in either the flash text or the error and leaves the other empty; the test takes
// its path from that.
void TestModulePage::rowRequestOutcomes_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("flash");
    QTest::addColumn<QString>("error");
    // The service's message is there to be passed over: a delete has a fixed text.
    QTest::newRow("delete ok") << QStringLiteral("delete") << QByteArray("DELETE")
                               << QStringLiteral("/school/things/1") << 200
                               << QByteArray(R"({"message":"ignored"})")
                               << QStringLiteral("Thing deleted.") << QString();
    QTest::newRow("delete failing")
        << QStringLiteral("delete") << QByteArray("DELETE") << QStringLiteral("/school/things/1")
        << 409 << QByteArray(R"({"message":"Thing is in use."})") << QString()
        << QStringLiteral("Thing is in use.");
    QTest::newRow("toggle ok") << QStringLiteral("toggle") << QByteArray("POST")
                               << QStringLiteral("/school/things/1/toggle") << 200
                               << QByteArray(R"({"message":"Thing paused."})")
                               << QStringLiteral("Thing paused.") << QString();
    QTest::newRow("toggle without message")
        << QStringLiteral("toggle") << QByteArray("POST")
        << QStringLiteral("/school/things/1/toggle") << 200 << QByteArray("{}")
        << QStringLiteral("Toggled.") << QString();
    QTest::newRow("toggle failing") << QStringLiteral("toggle") << QByteArray("POST")
                                    << QStringLiteral("/school/things/1/toggle") << 500
                                    << QByteArray(R"({"message":"Server error"})") << QString()
                                    << QStringLiteral("Server error");
}

void TestModulePage::rowRequestOutcomes() {
    QFETCH(QString, action);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, flash);
    QFETCH(QString, error);
    PageHarness harness;
    harness.backend.fake.on(method, path, FakeResponse::json(status, answer));
    harness.clickAction(0, action == u"delete" ? 0 : 1);
    // Only the delete asks for a confirmation. The toggle has already been sent by the click.
    if (action == u"delete") {
        QTRY_VERIFY(harness.dialog() != nullptr);
        QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    }
    QTRY_COMPARE(harness.count(method, path), 1);
    if (error.isEmpty()) {
        QTRY_COMPARE(harness.page->flashMessage().value_or(QString()), flash);
        // Success reloads the rows, since the action may have changed them.
        QTRY_COMPARE(harness.loads(), 2);
        QVERIFY(!harness.page->loadError());
        return;
    }
    QTRY_COMPARE(harness.page->loadError().value_or(QString()), error);
    QVERIFY(harness.page->banner()->errorBox()->isVisible());
    QVERIFY(!harness.page->flashMessage());
    settle(150);
    // A failed action does not reload: the count stays at the first load and the rows on screen
    // are left alone.
    QCOMPARE(harness.loads(), 1);
    QCOMPARE(harness.page->table()->rowCount(), 2);

    // "Retry" sends the action again, asking nothing, and then goes the success path.
    harness.backend.fake.on(method, path, FakeResponse::json(200, R"({"message":"Done."})"));
    QTest::mouseClick(harness.page->banner()->retryButton(), Qt::LeftButton);
    QTRY_COMPARE(harness.count(method, path), 2);
    QVERIFY(harness.dialog() == nullptr);
    QTRY_COMPARE(harness.loads(), 2);
    QVERIFY(!harness.page->loadError());
    // The text is left open because it differs: the delete shows its fixed text and the toggle
    // shows "Done.".
    QVERIFY(harness.page->flashMessage().has_value());
}

void TestModulePage::rowActionsFromTheKeyboard() {
    PageHarness harness;
    harness.backend.fake.on("POST", QStringLiteral("/school/things/2/toggle"),
                            FakeResponse::json(200, R"({"message":"Thing paused."})"));
    QTableView* view = harness.page->table()->view();
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
    // Starts one column before the actions, so that the first Right enters their cell at its first
    // action.
    view->setCurrentIndex(view->model()->index(1, 2));
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(view->currentIndex().column(), 3);
    // Right moves from the first action to the second, Enter runs it.
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(view->currentIndex().column(), 3);
    QTest::keyClick(view, Qt::Key_Return);
    // Row 1 holds the thing with id 2, so the path shows that the action belongs to the current
    // row.
    QTRY_COMPARE(harness.count("POST", QStringLiteral("/school/things/2/toggle")), 1);
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()), QStringLiteral("Thing paused."));
    // The success starts a reload, which has to end before a cell is made current again.
    QTRY_VERIFY(!harness.page->busy());

    // Left goes back to the delete action; Space runs it too.
    view->setFocus();
    // Making the cell current anew starts at its first action, although the second one was used
    // last in the other row.
    view->setCurrentIndex(view->model()->index(0, 3));
    QTest::keyClick(view, Qt::Key_Space);
    QTRY_VERIFY(harness.dialog() != nullptr);
    QCOMPARE(findNamed<QLabel>(harness.dialog(), "confirmMessage")->text(),
             QStringLiteral("Remove Chalk?"));
}

void TestModulePage::serviceTextsArePlain() {
    PageHarness harness(R"({"data":[{"id":1,"name":"<b>Bold</b> & <i>co</i>"}]})");
    // The cell gives the tags and the "&" unchanged, neither rendered nor escaped.
    QCOMPARE(harness.cell(0, 0), QStringLiteral("<b>Bold</b> & <i>co</i>"));
    harness.backend.fake.on("POST", QStringLiteral("/school/things"),
                            FakeResponse::json(200, R"({"message":"<b>Saved</b>"})"));
    harness.openForm();
    harness.field(QStringLiteral("Name"))->setText(QStringLiteral("Globe"));
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTRY_COMPARE(harness.page->banner()->successLabel()->text(), QStringLiteral("<b>Saved</b>"));
    // The text alone would compare equal even if the label rendered the tags. The error label is
    // checked here too, as it shows texts from the same service.
    QCOMPARE(harness.page->banner()->successLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(harness.page->banner()->errorLabel()->textFormat(), Qt::PlainText);
}

void TestModulePage::openAtOnceAfterTheFirstFrame() {
    ServiceFixture backend;
    // The load takes 800 ms, so it is still running when the dialog opens, and the check for both
    // at once has time.
    backend.fake.on("GET", QStringLiteral("/school/things"),
                    FakeResponse::json(200, kTwoThings).withDelay(800ms));
    QWidget window;
    window.resize(1100, 720);
    auto* layout = new QVBoxLayout(&window);
    // The last argument asks for the form to open by itself. The page goes into an outer window,
    // and the dialogs are looked up through that window.
    auto* page = new ThingsPage(*backend.service, Rule::A, true);
    layout->addWidget(page);
    settle();
    // Not before the page is shown.
    QVERIFY(ErpOverlayDialog::openDialog(&window) == nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(ErpOverlayDialog::openDialog(&window) != nullptr);
    // The dialog and the first load run side by side.
    QVERIFY(page->busy());
    QTRY_VERIFY(!page->busy());
    QCOMPARE(page->table()->rowCount(), 2);
    // The dialog opening by itself did not cause a second load.
    QCOMPARE(backend.requests("GET", QStringLiteral("/school/things")).size(), 1);
    QVERIFY(ErpOverlayDialog::openDialog(&window) != nullptr);
    // Nothing was typed, so the form closes without a question.
    ErpOverlayDialog::openDialog(&window)->dismiss();
    settle();
    // Only once: showing the page again opens nothing.
    page->hide();
    page->show();
    settle(150);
    QVERIFY(ErpOverlayDialog::openDialog(&window) == nullptr);
    // Deleted by hand while the service exists, and followed by a wait in which anything the page
    // left behind can run.
    delete page;
    settle();
}

// One row for each kind of request a page can be waiting for. They end in different code, and each
// must cope with the page being gone.
void TestModulePage::pageClosedMidRequest_data() {
    QTest::addColumn<QString>("pending");
    QTest::newRow("load") << QStringLiteral("load");
    QTest::newRow("dialog save") << QStringLiteral("save");
    QTest::newRow("delete") << QStringLiteral("delete");
    QTest::newRow("direct action") << QStringLiteral("toggle");
    QTest::newRow("lookup before a dialog") << QStringLiteral("lookup");
}

void TestModulePage::pageClosedMidRequest() {
    QFETCH(QString, pending);
    ServiceFixture backend;
    backend.fake.on("GET", QStringLiteral("/school/things"), FakeResponse::json(200, kTwoThings));
    // The first load is answered at once so that the page becomes usable; the requests under test
    // take 300 ms, which leaves time to delete the page.
    const FakeResponse slow = FakeResponse::json(200, R"({"message":"done"})").withDelay(300ms);
    backend.fake.on("POST", QStringLiteral("/school/things"), slow);
    backend.fake.on("DELETE", QStringLiteral("/school/things/1"), slow);
    backend.fake.on("POST", QStringLiteral("/school/things/1/toggle"), slow);
    backend.fake.on("GET", QStringLiteral("/school/lookup"), slow);
    // The page lives in a window of its own, so that its dialogs can outlive it.
    QWidget window;
    window.resize(1100, 720);
    auto* layout = new QVBoxLayout(&window);
    auto* page = new ThingsPage(*backend.service, Rule::A);
    layout->addWidget(page);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // For this row the slow answer goes in only after the page has started its first load, and
    // load() then begins a second one.
    if (pending == u"load") {
        backend.fake.on("GET", QStringLiteral("/school/things"),
                        FakeResponse::json(200, kTwoThings).withDelay(300ms));
        page->load();
    } else {
        QTRY_VERIFY(!page->busy());
    }
    auto clickAction = [page](int action) {
        QTest::mouseClick(page->table()->view()->viewport(), Qt::LeftButton, {},
                          page->table()->actionRect(0, 3, action).center());
        settle();
    };
    if (pending == u"save") {
        QTest::mouseClick(findNamed<QPushButton>(page, "addThing"), Qt::LeftButton);
        QTRY_VERIFY(ErpOverlayDialog::openDialog(&window) != nullptr);
        ErpOverlayDialog* dialog = ErpOverlayDialog::openDialog(&window);
        // The first line edit is the name, which has to be filled in or the form would not be
        // sent.
        dialog->findChild<QLineEdit*>()->setText(QStringLiteral("Globe"));
        QTest::mouseClick(dialog->primaryButton(), Qt::LeftButton);
    } else if (pending == u"delete") {
        clickAction(0);
        QTRY_VERIFY(ErpOverlayDialog::openDialog(&window) != nullptr);
        QTest::mouseClick(ErpOverlayDialog::openDialog(&window)->primaryButton(), Qt::LeftButton);
    } else if (pending == u"toggle") {
        clickAction(1);
    } else if (pending == u"lookup") {
        QTest::mouseClick(findNamed<QPushButton>(page, "addFromLookup"), Qt::LeftButton);
    }
    const qsizetype before = backend.fake.requestCount();
    QTRY_VERIFY(backend.fake.requestCount() >= (pending == u"load" ? 2 : before));
    delete page;
    // Twice the delay of the answers, so that each arrives after the page is gone.
    settle(600);
    // The answers arrived and touched nothing; no reload was started for the page.
    QCOMPARE(backend.requests("GET", QStringLiteral("/school/things")).size(),
             pending == u"load" ? 2 : 1);
    // No dialog is left behind: the form of a pending save goes too, and a finished lookup opens
    // none.
    QVERIFY(ErpOverlayDialog::openDialog(&window) == nullptr);
    // The save had already been sent and is not repeated.
    if (pending == u"save")
        QCOMPARE(backend.requests("POST", QStringLiteral("/school/things")).size(), 1);
}

void TestModulePage::tallTablesScrollInsideThePage() {
    QByteArray many = R"({"data":[)";
    // Eighty rows are more than the window can show. A comma goes before each row but the first,
    // which keeps the list valid JSON.
    for (int i = 1; i <= 80; ++i)
        many += (i > 1 ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(i) +
                R"(,"name":"Thing )" + QByteArray::number(i) + R"("})";
    many += "]}";
    PageHarness harness(many);
    ErpDataTable* table = harness.page->table();
    QCOMPARE(table->rowCount(), 80);
    // The table fills the page's view less its margins and scrolls its rows; the page scrolls
    // far enough to show the whole table.
    QScrollArea* page = harness.page->scrollArea();
    // The table gets the height of the page's view less a fixed gap, so that its own scroll bar
    // moves the rows while the page can still bring the whole table into sight.
    QTRY_COMPARE(table->height(), page->viewport()->height() - ErpDataTable::kViewportGap);
    QVERIFY(table->view()->verticalScrollBar()->maximum() > 0);
    // The function is called again at each try. It moves to the end every time because the page's
    // range can still grow while the layout settles, and then maps the table into the page's view
    // to compare.
    QTRY_VERIFY([&] {
        page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
        return page->viewport()->rect().contains(
            QRect(table->mapTo(page->viewport(), QPoint(0, 0)), table->size()));
    }());
    // Keyboard moves bring the current row into sight.
    QTableView* view = table->view();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 0));
    // Forty steps down from row 0 end at row 40, far below what was first in sight.
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(view->currentIndex().row(), 40);
    const QRect current = view->visualRect(view->currentIndex());
    // Two areas scroll, one inside the other. The cell is known within the table's viewport and is
    // mapped to the page's, so the check fails if either of them did not follow.
    const QPoint inViewport =
        view->viewport()->mapTo(harness.page->scrollArea()->viewport(), current.center());
    QVERIFY(harness.page->scrollArea()->viewport()->rect().contains(inViewport));
}

void TestModulePage::wheelMovesThePageUntilTheTableIsInView() {
    QByteArray many = R"({"data":[)";
    for (int i = 1; i <= 80; ++i)
        many += (i > 1 ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(i) + "}";
    PageHarness harness(many + "]}");
    QTableView* view = harness.page->table()->view();
    QScrollBar* pageBar = harness.page->scrollArea()->verticalScrollBar();
    QScrollBar* rows = view->verticalScrollBar();
    // The page can scroll only once its layout is done, and without that a turn of the wheel would
    // move nothing.
    QTRY_VERIFY(pageBar->maximum() > 0);
    // Sends one notch of the wheel to the middle of the rows: -120 turns down and 120 turns up.
    const auto wheel = [&](int delta) {
        const QPointF at = view->viewport()->rect().center();
        QWheelEvent event(at, view->viewport()->mapToGlobal(at), {}, {0, delta}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // As from the window system: a wheel turn that a scroll area leaves goes to its parent.
        QSpontaneKeyEvent::setSpontaneous(&event);
        // Goes to notify() directly, since sendEvent() would take the mark set above off again.
        qApp->notify(view->viewport(), &event);
    };
    QScrollArea* page = harness.page->scrollArea();
    ErpDataTable* table = harness.page->table();
    // The whole table has to fit, its heading row and scroll bars included, so its full rectangle
    // is compared and not that of its rows.
    const auto tableInView = [&] {
        return page->viewport()->rect().contains(
            QRect(table->mapTo(page->viewport(), QPoint(0, 0)), table->size()));
    };
    // Down: the page first, until the whole table is in view (its heading row and its sideways
    // scroll bar with it); then the rows; at their end the page again.
    wheel(-120);
    // The very first turn belongs to the page, even with the pointer over the rows.
    QVERIFY(pageBar->value() > 0);
    QCOMPARE(rows->value(), 0);
    bool wasInView = false;
    // Notes the state before each turn. When the loop ends, wasInView tells whether the table was
    // complete just before the turn that moved the rows. The limit of 20 ends the loop if they
    // never move.
    for (int turn = 0; turn < 20 && rows->value() == 0; ++turn) {
        wasInView = tableInView();
        wheel(-120);
    }
    // The rows moved only once the whole table was in view.
    QVERIFY(wasInView);
    QVERIFY(rows->value() > 0);
    QVERIFY(tableInView());
    // The page has to stay at this position for as long as the rows still have a way to go.
    const int pageAtTable = pageBar->value();
    for (int turn = 0; turn < 200 && rows->value() < rows->maximum(); ++turn)
        wheel(-120);
    QCOMPARE(pageBar->value(), pageAtTable);
    // With the rows at their end, the next turn is left to the page, so the wheel does not get
    // stuck in the table.
    wheel(-120);
    QVERIFY(pageBar->value() > pageAtTable);
    // Up, all the way: the rows and the page are back at their starts.
    for (int turn = 0; turn < 300 && (rows->value() > 0 || pageBar->value() > 0); ++turn)
        wheel(120);
    QCOMPARE(rows->value(), 0);
    QCOMPARE(pageBar->value(), 0);
}

void TestModulePage::aClickActsWhereItPressedAndReleased_data() {
    // Rows are counted from the first row whose actions lie below the page's fold; an action is
    // 0 (Delete) or 1 (Toggle), -1 the row's name cell.
    QTest::addColumn<int>("releaseRow");
    QTest::addColumn<int>("pressAction");
    QTest::addColumn<int>("releaseAction");
    QTest::addColumn<QString>("ran"); // the confirmation shown or the request sent; empty: none
    // The %1 stands for the number of the row's thing. A text that begins with "/" is a request to
    // look for, any other text is a question in a dialog.
    QTest::newRow("delete") << 0 << 0 << 0 << "Remove Thing %1?";
    QTest::newRow("toggle") << 0 << 1 << 1 << "/school/things/%1/toggle";
    // A press on one row and a release on another must do nothing, even though both are over the
    // same kind of action.
    QTest::newRow("released on the row above's delete") << -1 << 0 << 0 << "";
    QTest::newRow("released on the row below's toggle") << 1 << 1 << 1 << "";
    QTest::newRow("released on the row's other action") << 0 << 0 << 1 << "";
    QTest::newRow("released beside the actions") << 0 << 0 << -1 << "";
}

void TestModulePage::aClickActsWhereItPressedAndReleased() {
    QFETCH(int, releaseRow);
    QFETCH(int, pressAction);
    QFETCH(int, releaseAction);
    QFETCH(QString, ran);
    QByteArray many = R"({"data":[)";
    for (int i = 1; i <= 80; ++i)
        many += (i > 1 ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(i) +
                R"(,"name":"Thing )" + QByteArray::number(i) + R"("})";
    PageHarness harness(many + "]}");
    // Every row's toggle has an answer ready, so one sent for a neighbouring row would succeed
    // like the right one and show in the list of requests.
    for (int i = 1; i <= 80; ++i)
        harness.backend.fake.on("POST", QStringLiteral("/school/things/%1/toggle").arg(i),
                                FakeResponse::json(200, R"({"message":"Toggled."})"));
    harness.page->resize(1366, 820);
    settle();
    ErpDataTable* table = harness.page->table();
    QTableView* view = table->view();
    QWidget* pageView = harness.page->scrollArea()->viewport();
    QScrollBar* pageBar = harness.page->scrollArea()->verticalScrollBar();
    QTRY_VERIFY(pageBar->maximum() > 0);
    QCOMPARE(pageBar->value(), 0);
    // The first row whose actions the table shows but the page's view does not.
    int row = -1;
    // Stops at the first row whose action lies within the table's viewport but whose middle is
    // outside the page's view. Only such a row could tempt the page to scroll when it is pressed.
    for (int candidate = 0; candidate < table->rowCount() && row < 0; ++candidate) {
        const QRect action = table->actionRect(candidate, 3, 0);
        if (view->viewport()->rect().contains(action) &&
            !pageView->rect().contains(view->viewport()->mapTo(pageView, action.center())))
            row = candidate;
    }
    // Row 0 would not do, because one case releases on the row above.
    QVERIFY2(row > 0, "no row's actions start below the fold");
    // A negative action means the name cell, which is a place in the row without any action.
    const auto at = [&](int inRow, int action) {
        return action < 0 ? view->visualRect(view->model()->index(inRow, 0)).center()
                          : table->actionRect(inRow, 3, action).center();
    };
    const int rowsAt = view->verticalScrollBar()->value();
    // The events go to the viewport directly, so a position below the fold can be pressed. The
    // press makes the cell current, which normally scrolls it into sight; the release would then
    // land on another row.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at(row, pressAction));
    settle();
    // Nothing scrolls before the release.
    QCOMPARE(pageBar->value(), 0);
    QCOMPARE(view->verticalScrollBar()->value(), rowsAt);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at(row + releaseRow, releaseAction));
    settle();
    // Things are numbered from 1 and rows from 0.
    const QString thing = QString::number(row + 1);
    if (ran.startsWith(u'/')) {
        QTRY_COMPARE(harness.count("POST", ran.arg(thing)), 1);
    } else if (!ran.isEmpty()) {
        QTRY_VERIFY(harness.dialog() != nullptr);
        QCOMPARE(findNamed<QLabel>(harness.dialog(), "confirmMessage")->text(), ran.arg(thing));
    } else {
        // Waits before the absence is checked. The page's loads are GET requests, so any other
        // method would be an action that ran.
        settle(100);
        QVERIFY(harness.dialog() == nullptr);
        for (const erp::test::FakeRequest& request : harness.backend.fake.requests())
            QVERIFY2(request.method == "GET", request.path.toUtf8());
    }
}

void TestModulePage::theKeyboardStartLeavesThePageAtItsTop() {
    PageHarness harness;
    ErpDataTable* table = harness.page->table();
    QScrollArea* area = harness.page->scrollArea();
    // A window so low that the table's first row starts below the fold.
    const int tableTop = table->mapTo(area->widget(), QPoint(0, 0)).y();
    // Just high enough for what stands above the table and for its heading row, so the first row
    // of data has no room.
    harness.page->resize(1100, tableTop + ErpTableHeader::kHeight);
    settle();
    QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
    // One pixel wide, because only the height matters: the check confirms that the first row is
    // really not in full view before the focus moves.
    const QRect firstRow(table->view()->viewport()->mapTo(area->viewport(), QPoint(0, 0)),
                         QSize(1, ErpTableDelegate::kRowHeight));
    QVERIFY(!area->viewport()->rect().contains(firstRow));
    // A widget gets the keyboard focus only in an active window.
    harness.page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(harness.page.get()));
    harness.page->focusKeyboardStart();
    QTRY_VERIFY(table->view()->hasFocus());
    settle();
    // A scroll area normally moves to show the widget that takes the focus. Here the start of the
    // page, with its title, has to stay in sight.
    QCOMPARE(area->verticalScrollBar()->value(), 0);
    QVERIFY(harness.page->header()->mapTo(area->viewport(), QPoint(0, 0)).y() >= 0);
}

namespace {

// The same for CounterPage: the answer is in place before the page loads by itself, and the
// harness is ready once that load has ended.
struct CounterHarness {
    ServiceFixture backend;
    std::unique_ptr<CounterPage> page;

    explicit CounterHarness(const QByteArray& answer = kCounter) {
        backend.fake.on("GET", QStringLiteral("/school/counter"), FakeResponse::json(200, answer));
        page = std::make_unique<CounterPage>(*backend.service);
        page->resize(1100, 900);
        page->show();
        // Without a visible page none of the checks on visibility would mean anything, so the run
        // stops here.
        if (!QTest::qWaitForWindowExposed(page.get()))
            qFatal("page not exposed");
        QTRY_VERIFY(!page->busy());
    }
    // Numbered in the order in which the page added its sections. A number out of range throws.
    ErpPageSection* section(int index) const { return page->sections().at(std::size_t(index)); }
    QString totalText() const { return findNamed<QLabel>(page.get(), "todayTotal")->text(); }
};

} // namespace

void TestModulePage::sectionsTakeTheirPartOfTheAnswer() {
    CounterHarness harness;
    QCOMPARE(int(harness.page->sections().size()), 4);
    QCOMPARE(harness.totalText(), QStringLiteral("₹ 12,34,567"));
    QCOMPARE(harness.section(1)->table()->rowCount(), 2);
    QCOMPARE(harness.section(2)->table()->rowCount(), 1);
    QCOMPARE(harness.section(3)->table()->rowCount(), 2);
    // The second receipt is the text "1500.50": it is read as a number and rounded to whole
    // rupees, which gives 1,501.
    QCOMPARE(harness.section(3)->table()->view()->model()->index(1, 0).data().toString(),
             QStringLiteral("₹ 1,501"));
    QCOMPARE(harness.section(1)->titleLabel()->text(), QStringLiteral("Fee Heads"));
    // The first table is the page's table; the answer is kept whole.
    QCOMPARE(harness.page->table(), harness.section(1)->table());
    // The value used for the title belongs to no section; it is still there because the page keeps
    // the whole answer.
    QCOMPARE(cellText(harness.page->data()["desk"]), QStringLiteral("Front"));
    QCOMPARE(findNamed<QLabel>(harness.page.get(), "pageTitle")->text(),
             QStringLiteral("Counter: Front"));
}

void TestModulePage::aSectionKeptWhileBusy() {
    CounterHarness harness;
    // Slow enough for the busy state to be checked, and different in every part, so that what is
    // old and what is new can be told apart.
    harness.backend.fake.on(
        "GET", QStringLiteral("/school/counter"),
        FakeResponse::json(200, R"({"data":{"total":99,"heads":[]}})").withDelay(300ms));
    QTest::mouseClick(findNamed<QPushButton>(harness.page.get(), "refreshButton"), Qt::LeftButton);
    QVERIFY(harness.page->busy());
    // The money figure stays in sight while the tables show the busy indicator.
    QVERIFY(harness.section(0)->content()->isVisible());
    QCOMPARE(harness.totalText(), QStringLiteral("₹ 12,34,567"));
    // Each section has a busy indicator of its own. A section without the flag swaps its table for
    // the indicator, while the one with the flag never shows it.
    QVERIFY(!harness.section(1)->table()->isVisible());
    QVERIFY(findNamed(harness.section(1), "pageBusy")->isVisible());
    QVERIFY(!findNamed(harness.section(0), "pageBusy")->isVisible());
    QTRY_VERIFY(!harness.page->busy());
    QCOMPARE(harness.totalText(), QStringLiteral("₹ 99"));
    QVERIFY(harness.section(1)->table()->isVisible());
    // The new answer has no heads. The table itself is visible again and shows its empty text in
    // place of rows.
    QVERIFY(harness.section(1)->table()->emptyLabel()->isVisible());
}

void TestModulePage::sectionsHiddenWhenEmpty_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("shown");
    // What counts are the rows that remain after reading: an empty list, a missing one and a list
    // of [1,null] all come to none and hide the section.
    QTest::newRow("rows") << kCounter << true;
    QTest::newRow("empty list") << QByteArray(R"({"data":{"issues":[]}})") << false;
    QTest::newRow("missing") << QByteArray(R"({"data":{}})") << false;
    QTest::newRow("only non-objects") << QByteArray(R"({"data":{"issues":[1,null]}})") << false;
}

void TestModulePage::sectionsHiddenWhenEmpty() {
    QFETCH(QByteArray, answer);
    QFETCH(bool, shown);
    CounterHarness harness(answer);
    QCOMPARE(harness.section(2)->isVisible(), shown);
    // A table without the flag shows its empty text instead.
    QVERIFY(harness.section(1)->isVisible());
}

void TestModulePage::anUnreadableSectionFailsTheWholeLoad() {
    CounterHarness harness;
    // The total and the heads could be read; only the receipts cannot. If the sections were filled
    // one after the other, the total would already show 5 and the heads would be gone when the
    // receipts failed.
    harness.backend.fake.on(
        "GET", QStringLiteral("/school/counter"),
        FakeResponse::json(200, R"({"data":{"total":5,"heads":[],"receipts":{"a":1}}})"));
    QTest::mouseClick(findNamed<QPushButton>(harness.page.get(), "refreshButton"), Qt::LeftButton);
    QTRY_VERIFY(!harness.page->busy());
    // The message names the key at fault, which comes from the strict reading of the receipts.
    QCOMPARE(harness.page->loadError().value_or(QString()),
             QStringLiteral("Unexpected response format: \"receipts\" is not a list."));
    // Nothing of the unreadable answer is shown: every section keeps what it had.
    QCOMPARE(harness.totalText(), QStringLiteral("₹ 12,34,567"));
    QCOMPARE(harness.section(1)->table()->rowCount(), 2);
    QCOMPARE(harness.section(3)->table()->rowCount(), 2);
    QVERIFY(harness.section(1)->table()->isVisible());
}

void TestModulePage::aFormPageUsesTheSameCycle() {
    ServiceFixture backend;
    backend.fake.on("GET", QStringLiteral("/school/profile"),
                    FakeResponse::json(200, R"({"data":{"name":"Green Valley"}})"));
    ProfilePage page(*backend.service);
    page.resize(900, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The page is on screen before its first answer, so the field is hidden for now and nobody can
    // type into a value about to be replaced.
    QVERIFY(page.busy());
    QVERIFY(!findNamed(&page, "profileName")->isVisible());
    QTRY_VERIFY(!page.busy());
    // There is no table on this page, so code that works on any module page has to check for null.
    QVERIFY(page.table() == nullptr);
    QVERIFY(page.rows().empty());
    auto* name = findNamed<QLineEdit>(&page, "profileName");
    QVERIFY(name->isVisible());
    QCOMPARE(name->text(), QStringLiteral("Green Valley"));

    backend.fake.on("GET", QStringLiteral("/school/profile"),
                    FakeResponse::json(503, R"({"message":"Try later"})"));
    // Differs from the loaded name, so the last check can tell whether the failed reload wrote to
    // the field.
    name->setText(QStringLiteral("Typed by the user"));
    page.load();
    QTRY_VERIFY(!page.busy());
    QCOMPARE(page.loadError().value_or(QString()), QStringLiteral("Try later"));
    // A failed reload does not touch what the user typed.
    QCOMPARE(name->text(), QStringLiteral("Typed by the user"));
}

// A page built inside a shown window (the shell's page area) opens no window of its own on the
// way: such a window flashes up and takes the keyboard from the program's window.
void TestModulePage::aNewPageOpensNoWindowOfItsOwn() {
    // Notes the class of every top-level widget that is shown while it is installed. On the
    // application object the filter sees the events of all widgets.
    struct WindowsShown : QObject {
        QStringList names;
        bool eventFilter(QObject* watched, QEvent* event) override {
            // The type is asked first because events of other objects pass here too, and the cast
            // is valid for widgets only.
            if (event->type() == QEvent::Show && watched->isWidgetType() &&
                static_cast<QWidget*>(watched)->isWindow())
                names << QString::fromLatin1(watched->metaObject()->className());
            // Lets every event go on to its receiver.
            return false;
        }
    };
    PageHarness harness;
    harness.page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(harness.page.get()));
    WindowsShown shown;
    // Installed only after the outer page is shown and active, so that window is not in the list.
    qApp->installEventFilter(&shown);
    // Has the shown page as its parent from the start; a widget without a parent would be a
    // window.
    auto* inner = new ThingsPage(*harness.backend.service, Rule::A, false, harness.page.get());
    inner->show();
    QTRY_VERIFY(!inner->busy());
    qApp->removeEventFilter(&shown);
    // Compared as a list, so that a failure prints the classes of the windows that appeared.
    QCOMPARE(shown.names, QStringList());
    QVERIFY(harness.page->isActiveWindow());
}

// This test is a program of its own, with its own main() from this macro.
QTEST_MAIN(TestModulePage)
#include "test_module_page.moc"
