// The shared components on their own: table, banner, dialogs, date picker and the value rules
// every page relies on.

#include "gui_fixture.h"
#include "kit/dialog/confirm_delete_dialog.h"
#include "kit/dialog/erp_overlay_dialog.h"
#include "kit/form/erp_date_picker.h"
#include "kit/form/erp_form.h"
#include "kit/table/erp_cell_text.h"
#include "kit/table/erp_data_table.h"
#include "kit/table/erp_table_delegate.h"
#include "kit/table/erp_warm_up.h"
#include "kit/widgets/erp_badge.h"
#include "kit/widgets/erp_elided_label.h"
#include "kit/widgets/erp_flash_banner.h"
#include "kit/widgets/erp_page_header.h"
#include "kit/widgets/erp_toast.h"
#include "look/erp_theme.h"
#include "models/answer_rows.h"
#include "models/json_value.h"

#include <QCalendarWidget>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTableView>
#include <QThreadPool>
#include <QToolTip>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <memory>

using namespace erp;

// Lets an ErpCell travel in a QVariant, as the column QTest::addColumn<ErpCell> needs. The macro
// specialises a Qt template and so has to stand outside every other namespace.
Q_DECLARE_METATYPE(erp::ErpCell)

namespace {

// For literals known to be valid JSON arrays: the parse result is dereferenced without a check.
JsonList rowsOf(const char* json) {
    return JsonValue::parse(json)->elements();
}

// Makes columns that read the keys c0, c1, c2 and so on. A row may leave keys out: most rows here
// set only c0 and leave the other cells blank.
QList<ErpColumn> textColumns(int count) {
    QList<ErpColumn> columns;
    for (int i = 0; i < count; ++i) {
        const std::string key = "c" + std::to_string(i);
        // The key is captured by value because the column calls this function long after the
        // loop's variable is gone.
        columns.append({QStringLiteral("Column %1").arg(i), [key](const JsonValue& row) {
                            return ErpCell::plain(cellText(row[key]));
                        }});
    }
    return columns;
}

// Runs a coroutine that opens a dialog, lets the test act on the dialog, then gives the result.
template <typename T, typename Act> std::optional<T> answerOf(QCoro::Task<T> task, Act act) {
    std::optional<T> result;
    bool done = false;
    // The task, the result and the flag are passed as parameters rather than captured. Parameters
    // live in the coroutine's own frame, whereas captures would go with this temporary lambda as
    // soon as the coroutine first waits.
    auto runner = [](QCoro::Task<T> task, std::optional<T>& result, bool& done) -> QCoro::Task<> {
        result = co_await std::move(task);
        done = true;
    }(std::move(task), result, done);
    // A QCoro task starts running at once, so the dialog is already open here and act() can look
    // it up without waiting.
    act();
    // Runs the event loop until the answer arrives, for 3 seconds at most. Without an answer the
    // result stays empty, so the caller's comparison fails instead of the test hanging.
    if (!QTest::qWaitFor([&done] { return done; }, 3000))
        qWarning("The dialog gave no answer");
    return result;
}

} // namespace

// Each test builds its own window or table, but the theme variant, the tooltip and the global
// thread pool are shared by the whole run. Tests that touch one of these put it in a known state,
// or let its work end, before they return.
class TestErpKit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initializeApplication(); }

    void tableWithoutRowsShowsOnlyItsEmptyText();
    void tableRowsAlternateAndFillTheWidth();
    void wideTableScrollsSideways();
    void columnWidthsFollowThePaintersElision_data();
    void columnWidthsFollowThePaintersElision();
    void longListsAreMeasuredWhereTheirWidestValuesAre_data();
    void longListsAreMeasuredWhereTheirWidestValuesAre();
    void replacedRowsKeepTheirOwnWidths();
    void closedTableLetsGoOfItsRowsWhenTheSearchEnds();
    void warmUpRunsInPiecesUntilItsOwnerGoes();
    void columnsStopAtTheirCap_data();
    void columnsStopAtTheirCap();
    void colouredAndTwoLineCells();
    void tableBadgesFollowTheVariant();
    void tableNeverWidensItsWindow();
    void flashBannerBoxes_data();
    void flashBannerBoxes();
    void confirmationAnswers_data();
    void confirmationAnswers();
    void tabStaysInsideTheDialog();
    void barrierClickCanBeOff();
    void heldEnterTriggersOnce();
    void datePickerKeepsItsRange();
    void toastReplacesTheOneShown();
    void messagesKeepTheirSentenceLeftToRight_data();
    void messagesKeepTheirSentenceLeftToRight();
    void toastKeepsOffTheDialogButtons_data();
    void toastKeepsOffTheDialogButtons();
    void dialogScrollBarKeepsOffTheFields_data();
    void dialogScrollBarKeepsOffTheFields();
    void elidedLabelShowsItsWholeTextAsTooltip_data();
    void elidedLabelShowsItsWholeTextAsTooltip();
    void headerActionsWrap();
    void badgesHaveFiveForms();
    void rowActionIdRule_data();
    void rowActionIdRule();
    void typedNumberRule_data();
    void typedNumberRule();
    void moneyRule_data();
    void moneyRule();
};

void TestErpKit::tableWithoutRowsShowsOnlyItsEmptyText() {
    ErpDataTable table(textColumns(3), QStringLiteral("No records found."));
    table.resize(800, 400);
    table.show();
    // Visibility and geometry are read only after the window is exposed, since sizes are not final
    // before that.
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QVERIFY(table.emptyLabel()->isVisible());
    QCOMPARE(table.emptyLabel()->text(), QStringLiteral("No records found."));
    QCOMPARE(table.emptyLabel()->palette().color(QPalette::WindowText), ErpTheme::mutedText());
    QVERIFY(table.emptyLabel()->alignment().testFlag(Qt::AlignHCenter));
    // No heading row without rows.
    QVERIFY(!table.view()->isVisible());
    // Without rows the table still keeps an area more than 80 px taller than its text, instead of
    // shrinking to a single line.
    QVERIFY(table.height() > table.emptyLabel()->height() + 80);

    // Rows arriving later swap the two parts: the empty text goes, and the view comes up with its
    // heading.
    table.setRows(rowsOf(R"([{"c0":"a"}])"));
    QVERIFY(!table.emptyLabel()->isVisible());
    QVERIFY(table.view()->isVisible());
    QVERIFY(table.view()->horizontalHeader()->isVisible());
}

void TestErpKit::tableRowsAlternateAndFillTheWidth() {
    ErpDataTable table(textColumns(3), QStringLiteral("No records found."));
    table.setRows(rowsOf(R"([{"c0":"a"},{"c0":"b"},{"c0":"c"}])"));
    // The height of 10 is deliberately far too small: the table has to set its own.
    table.resize(900, 10);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QTableView* view = table.view();
    // A 44 px heading and three 52 px rows: 44 + 156 = 200.
    QCOMPARE(table.height(), 44 + 3 * 52);
    int widths = 0;
    for (int column = 0; column < 3; ++column)
        widths += view->columnWidth(column);
    // Three short columns need far less than 900 px. Their sum equals the viewport's width only
    // because the spare room is shared out among them, which also leaves nothing to scroll.
    QCOMPARE(widths, view->viewport()->width());
    QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Column 0"));

    const QImage shown = view->viewport()->grab().toImage();
    // Samples a point 10 px inside the right edge of the last column, 20 px below the row's top (y
    // = 72 for row 1). The rows set only c0, so no text can lie under that point.
    auto background = [&](int row) {
        return shown.pixelColor(view->columnViewportPosition(2) + view->columnWidth(2) - 10,
                                row * 52 + 20);
    };
    QCOMPARE(background(0), ErpTheme::surface());
    QCOMPARE(background(1), ErpTheme::tableStripe());
    QCOMPARE(background(2), ErpTheme::surface());
    const QImage heading = view->horizontalHeader()->grab().toImage();
    QCOMPARE(heading.pixelColor(heading.width() / 2, 4), ErpTheme::pageBackground());
}

void TestErpKit::wideTableScrollsSideways() {
    // Twelve columns cannot fit in 600 px, so here the columns keep their measured widths and the
    // view scrolls.
    ErpDataTable table(textColumns(12), QStringLiteral("No records found."));
    table.setRows(rowsOf(R"([{"c0":"a fairly long text that needs its room","c5":"another"}])"));
    table.resize(600, 10);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QTableView* view = table.view();
    QVERIFY(view->horizontalScrollBar()->maximum() > 0);
    // The sideways scroll bar sits inside the table's own height.
    QCOMPARE(table.height(), 44 + 52 + view->horizontalScrollBar()->sizeHint().height());
    // Cells never wrap: every row keeps its height.
    QCOMPARE(view->rowHeight(0), 52);
}

namespace {

// `columns` beside four wide ones, in a table too narrow for them all: every column gets only
// what it was measured to need (up to the cap), none a share of spare room.
struct MeasuredTable {
    // Its size is set before its rows, so that the first measuring already knows the table width
    // from which the cap follows.
    ErpDataTable table;
    // `shown` false: measured without a window, as a long list must be (a table of its own
    // window is as tall as all its rows).
    MeasuredTable(QList<ErpColumn> columns, const QByteArray& rows, int width = 1300,
                  bool shown = true)
        : table(
              [&columns] {
                  // The fillers are added inside the initialiser because the table takes its whole
                  // column list when it is built. They come after the caller's columns, so the
                  // columns under test keep their indexes from 0.
                  for (int i = 0; i < 4; ++i)
                      columns.append({QStringLiteral("Filler"), [](const JsonValue&) {
                                          // Eighty W's run past the cap, so four fillers take 4 ×
                                          // 320 = 1280 px of a 1300 px table, or 4 × 200 = 800 px
                                          // of a 600 px one. With the column under test there is
                                          // no spare room left.
                                          return ErpCell::plain(QString(80, u'W'));
                                      }});
                  return columns;
              }(),
              QStringLiteral("No records found.")) {
        table.resize(width, 400);
        table.setRows(JsonValue::parse(rows.toStdString())->elements());
        if (!shown)
            return;
        table.show();
        if (!QTest::qWaitForWindowExposed(&table))
            qWarning("table not shown");
    }
    // One column that gives the same cell for every row, over one empty row.
    explicit MeasuredTable(ErpCell cell)
        : MeasuredTable({{QStringLiteral("Value"), [cell](const JsonValue&) { return cell; }}},
                        "[{}]") {}
    // The cast gives null for any other kind of delegate, and the callers use the result without a
    // check.
    ErpTableDelegate* delegate() const {
        return qobject_cast<ErpTableDelegate*>(table.view()->itemDelegate());
    }
    // Asks the delegate which text it would paint at the column's present width. Nothing is drawn,
    // so it works for rows far off screen and for tables that were never shown.
    bool showsWhole(int row, int column) const {
        const ErpCell cell = table.cellAt(row, column);
        return delegate()->shownText(cell, table.view()->columnWidth(column)) == cell.displayText();
    }
};

} // namespace

// One row for each way a cell takes up width. Of two lines the wider one must decide, whichever it
// is, and a list of badges is measured as a whole.
void TestErpKit::columnWidthsFollowThePaintersElision_data() {
    QTest::addColumn<ErpCell>("cell");
    QTest::newRow("bold admission number") << ErpCell::bold(QStringLiteral("ADM-2026-00001"));
    QTest::newRow("plain name") << ErpCell::plain(QStringLiteral("Aarav Sharma"));
    QTest::newRow("money") << ErpCell::plain(moneyText(1234567.4));
    QTest::newRow("right-to-left name") << ErpCell::plain(QStringLiteral("محمد שלום"));
    QTest::newRow("two lines, the second wider")
        << ErpCell::twoLine(QStringLiteral("Asha"), QStringLiteral("ADM-2026-00001 / Class 10"));
    QTest::newRow("two lines, the first wider")
        << ErpCell::twoLine(QStringLiteral("Aarav Sharma Iyer"), QStringLiteral("ADM-1"));
    QTest::newRow("badges") << ErpCell::badgeList({{ErpTone::Primary, QStringLiteral("Class 5 A")},
                                                   {ErpTone::Success, QStringLiteral("Active")}});
}

void TestErpKit::columnWidthsFollowThePaintersElision() {
    // The column is as wide as its value needs in the metrics the painter elides with: the
    // value shows whole, and a pixel less would cut it.
    QFETCH(ErpCell, cell);
    MeasuredTable measured(cell);
    const int width = measured.table.view()->columnWidth(0);
    // A scroll range shows that the table is overfull. Otherwise the column could have been
    // widened by spare room, and its width would say nothing about the measuring.
    QVERIFY(measured.table.view()->horizontalScrollBar()->maximum() > 0);
    QVERIFY(measured.table.columnShowsWidest(0));
    QCOMPARE(measured.delegate()->shownText(cell, width), cell.displayText());
    // Together with the check before it this fixes the width exactly: one pixel less would already
    // cut the text.
    QVERIFY(measured.delegate()->shownText(cell, width - 1) != cell.displayText());
}

// 150 rows stand for a list short enough to be measured in full. The long lists put the widest row
// at either end and at 2437, a place that measuring only evenly spaced rows would miss.
void TestErpKit::longListsAreMeasuredWhereTheirWidestValuesAre_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("widest");
    QTest::newRow("short list, any row") << 150 << 77;
    QTest::newRow("5,000 rows, first") << 5000 << 0;
    QTest::newRow("5,000 rows, last") << 5000 << 4999;
    QTest::newRow("5,000 rows, between the even spread") << 5000 << 2437;
}

void TestErpKit::longListsAreMeasuredWhereTheirWidestValuesAre() {
    QFETCH(int, rows);
    QFETCH(int, widest);
    QByteArray json = "[";
    // Only the row `widest` holds long values, in both columns, so a column wide enough for them
    // proves that this very row was measured.
    for (int row = 0; row < rows; ++row) {
        json += row ? "," : "";
        json += row == widest ? R"({"n":"ADM-2026-000000000001","name":"Venkata Lakshmi Rao"})"
                              : R"({"n":"ADM-1","name":"Asha"})";
    }
    MeasuredTable measured({ErpColumn::bold(QStringLiteral("Admission #"), "n"),
                            ErpColumn::text(QStringLiteral("Name"), "name")},
                           json + "]");
    // The rows with the longest values of a long list are found on a pool thread meanwhile.
    QTRY_VERIFY(measured.showsWhole(widest, 0));
    // No waiting here: once the number column has its final width, the name column must have its
    // own as well.
    QVERIFY(measured.showsWhole(widest, 1));
}

namespace {

// `count` rows of an id and a name; row `odd` has `oddName` instead of `name`.
QByteArray namesJson(int count, const QByteArray& name, int odd, const QByteArray& oddName) {
    // The names are put into the JSON as they are, so they must not need escaping. An `odd`
    // outside the range, such as -1, gives every row the same name. The ids start at 1.
    QByteArray json = "[";
    for (int row = 0; row < count; ++row) {
        json += row ? "," : "";
        json += R"({"id":)" + QByteArray::number(row + 1) + R"(,"name":")" +
                (row == odd ? oddName : name) + "\"}";
    }
    return json + "]";
}

// Lets the searches on the pool threads end and their results arrive.
void settleSearches() {
    // The order matters: first the pool's work ends, then the event loop runs for 50 ms, so that
    // results sent to the main thread are delivered there.
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(50);
}

} // namespace

void TestErpKit::replacedRowsKeepTheirOwnWidths() {
    // A list whose row 30,000 holds its longest name, replaced at once by a list whose row
    // 30,000 is the widest on screen although not the longest in bytes: the search over the
    // first list ends unseen, so that its row is not measured in the second.
    constexpr int kOdd = 30000;
    const QByteArray first = namesJson(40000, "Asha Rao", kOdd, QByteArray(100, 'a'));
    // Twenty i's are more bytes than twelve W's but much narrower on screen. A search by length
    // therefore has no reason to pick row 30,000 of this list.
    const QByteArray second = namesJson(40000, QByteArray(20, 'i'), kOdd, QByteArray(12, 'W'));
    // The second list on its own is the yardstick for the widths the replaced table must end up
    // with.
    MeasuredTable alone({ErpColumn::text(QStringLiteral("Name"), "name")}, second, 1300, false);
    settleSearches();
    // Guards the test itself: if row 30,000 were measured here anyway, the comparison below could
    // not tell a stale result from a right one.
    QVERIFY(!alone.showsWhole(kOdd, 0));

    MeasuredTable replaced({ErpColumn::text(QStringLiteral("Name"), "name")}, first, 1300, false);
    // Replaced with no settling in between, while the search over the first list may still be
    // running.
    replaced.table.setRows(JsonValue::parse(second.toStdString())->elements());
    settleSearches();
    // Had the old search's result been applied, row 30,000 of the new list would have been
    // measured and this column would be wider than the yardstick.
    QCOMPARE(replaced.table.view()->columnWidth(0), alone.table.view()->columnWidth(0));
    QVERIFY(!replaced.showsWhole(kOdd, 0));
}

void TestErpKit::closedTableLetsGoOfItsRowsWhenTheSearchEnds() {
    // Over 8 MB of rows, so that their document's buffers count as large once let go.
    QByteArray json = namesJson(160000, QByteArray(40, 'n'), -1, {});
    JsonList rows = JsonValue::parse(json.toStdString())->elements();
    json.clear();
    // Called once beforehand, so that what the last check counts was let go after this point.
    releaseLargeJsonBuffers();
    auto table = std::make_unique<ErpDataTable>(textColumns(2), QStringLiteral("No records."));
    // The rows are moved in: a copy kept by the test could hold their document alive and spoil the
    // last check.
    table->setRows(std::move(rows));
    // Closed while its search runs: the search ends without touching it (the sanitizers watch
    // for that), and the rows go with it.
    table.reset();
    // The search may still hold the rows after the table has gone, so they are free only when the
    // pool is done.
    settleSearches();
    QVERIFY(releaseLargeJsonBuffers() > 0);
}

void TestErpKit::warmUpRunsInPiecesUntilItsOwnerGoes() {
    // Run to its end, it says so once; its owner gone midway, nothing more of it runs.
    auto owner = std::make_unique<QObject>();
    int done = 0;
    warmUpForFirstLoad(owner.get(), [&done] { ++done; });
    // The call returns before the work is finished; the callback comes later, from the event loop.
    QCOMPARE(done, 0);
    QTRY_COMPARE(done, 1);
    // A little more time, to catch a second call of the callback.
    QTest::qWait(20);
    QCOMPARE(done, 1);

    warmUpForFirstLoad(owner.get(), [&done] { ++done; });
    // Two rounds of events let the work begin without letting it finish, so the owner goes while
    // pieces are still due.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    owner.reset();
    QTest::qWait(100);
    // Still 1 from the first run: without its owner the second run never reports its end.
    QCOMPARE(done, 1);
    // Leaves no pool work running on into the next test.
    QThreadPool::globalInstance()->waitForDone();
}

// A third of 1300 is 433, above 320, so 320 holds. A third of 600 is 200, which is below it and
// becomes the cap.
void TestErpKit::columnsStopAtTheirCap_data() {
    QTest::addColumn<int>("tableWidth");
    QTest::addColumn<int>("cap");
    QTest::newRow("wide table: 320 px") << 1300 << 320;
    QTest::newRow("narrow table: a third") << 600 << 200;
}

void TestErpKit::columnsStopAtTheirCap() {
    // One name of two 60-character parts: its column stops at the cap and cuts it, so the
    // other columns keep their room; the whole name is the cell's tooltip.
    QFETCH(int, tableWidth);
    QFETCH(int, cap);
    const QString name = QString(60, u'W') + u' ' + QString(60, u'W');
    // Both columns read real keys here, so the short "Class 5" beside the long name shows that a
    // capped column takes nothing from its neighbour.
    MeasuredTable measured(
        {ErpColumn::text(QStringLiteral("Name"), "name"),
         ErpColumn::text(QStringLiteral("Class"), "class")},
        QJsonDocument(QJsonArray{QJsonObject{{"name", name}, {"class", "Class 5"}}}).toJson(),
        tableWidth);
    QTableView* view = measured.table.view();
    QCOMPARE(ErpDataTable::columnCap(tableWidth), cap);
    QCOMPARE(view->columnWidth(0), cap);
    // The cap, not the widest value, decided this width, and the table has to report so.
    QVERIFY(!measured.table.columnShowsWidest(0));
    QVERIFY(measured.showsWhole(0, 1));
    QVERIFY(measured.delegate()->shownText(measured.table.cellAt(0, 0), cap).endsWith(u'…'));
    // The cell must be in view first, since visualRect gives the place where the tooltip event is
    // aimed.
    view->scrollTo(view->model()->index(0, 0));
    const QRect cell = view->visualRect(view->model()->index(0, 0));
    // The event is sent directly, which avoids moving the mouse and waiting for the hover delay.
    QHelpEvent help(QEvent::ToolTip, cell.center(), view->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(view->viewport(), &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY(QToolTip::text().contains(name));
    // The tooltip belongs to the whole application, so it is hidden before other tests ask whether
    // one is visible.
    QToolTip::hideText();
}

void TestErpKit::colouredAndTwoLineCells() {
    // The text comes from moneyText and the colour is set on the cell separately; the amount's
    // sign does not colour it by itself.
    ErpCell negative = ErpCell::plain(moneyText(-1500));
    negative.color = ErpTheme::danger();
    ErpDataTable table({{QStringLiteral("Net"), [negative](const JsonValue&) { return negative; }},
                        {QStringLiteral("Student"),
                         [](const JsonValue&) {
                             return ErpCell::twoLine(QStringLiteral("Asha Rao"),
                                                     QStringLiteral("ADM-2026-00001"));
                         }}},
                       QStringLiteral("No records found."));
    // One empty object is enough, as both columns ignore the row they are given.
    table.setRows(rowsOf("[{}]"));
    table.resize(700, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QTableView* view = table.view();
    QCOMPARE(table.cellAt(0, 1).displayText(), QStringLiteral("Asha Rao\nADM-2026-00001"));
    const QImage shown = view->viewport()->grab().toImage();
    // Collects the distinct colours of one cell of the first row between two heights. A band
    // without text holds hardly more than the row's background, while smoothed letters add many
    // shades, so more than two colours means that something is written there.
    const auto colours = [&](int column, int top, int bottom) {
        QSet<QRgb> seen;
        const QRect cell = view->visualRect(view->model()->index(0, column));
        for (int x = cell.left(); x <= cell.right(); ++x) {
            for (int y = top; y <= bottom; ++y)
                seen.insert(shown.pixel(x, y));
        }
        return seen;
    };
    // The amount is painted in its own colour; the two lines sit above and below the middle.
    QVERIFY(colours(0, 0, 51).contains(ErpTheme::danger().rgb()));
    QVERIFY(colours(1, 6, 24).size() > 2);
    QVERIFY(colours(1, 28, 46).size() > 2);
}

void TestErpKit::tableBadgesFollowTheVariant() {
    // A badge is drawn once and copied down its column; a change of variant draws it anew in
    // the new colours.
    ErpDataTable table({{QStringLiteral("Status"),
                         [](const JsonValue&) {
                             return ErpCell::badge(ErpTone::Success, QStringLiteral("Active"));
                         }}},
                       QStringLiteral("No records found."));
    // Two rows with the same badge, so that the copy kept for the column is used for more than one
    // cell.
    table.setRows(rowsOf("[{},{}]"));
    table.resize(400, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QTableView* view = table.view();
    // The variant is global, and the loop ends on Light, which the tests after this one then run
    // in.
    for (const ErpThemeVariant variant : {ErpThemeVariant::Dark, ErpThemeVariant::Light}) {
        ErpTheme::setVariant(variant);
        // The badge's fill inside its border, as the badge draws itself on the row's colour.
        const QSize size = ErpBadge::sizeFor(QStringLiteral("Active"));
        // A reference badge, painted straight onto the surface colour that also lies behind row 0
        // of the table.
        QImage alone(size, QImage::Format_ARGB32_Premultiplied);
        alone.fill(ErpTheme::surface());
        QPainter painter(&alone);
        ErpBadge::paint(painter, QPoint(0, 0), ErpTone::Success, QStringLiteral("Active"));
        // Painting has to be finished before the image's pixels are read.
        painter.end();
        // 3 px in at half height is past the border but still left of the text.
        const QColor fill = alone.pixelColor(3, size.height() / 2);

        const QImage shown = view->viewport()->grab().toImage();
        const QRect cell = view->visualRect(view->model()->index(0, 0));
        const int y = cell.center().y() + 1;
        // The badge's left edge is searched for instead of assumed: from the cell's padding the
        // scan moves right over the row's own colour to the first pixel that differs.
        int x = cell.left() + ErpTableDelegate::kCellPadding;
        while (x < cell.right() && shown.pixelColor(x, y) == ErpTheme::surface())
            ++x;
        // The same 3 px inwards as in the reference image, so that fill is compared with fill.
        const QColor inside = shown.pixelColor(x + 3, y);
        // Each colour channel may differ by 2, which leaves room for rounding when the badge is
        // blended.
        QVERIFY2(qAbs(inside.red() - fill.red()) <= 2 && qAbs(inside.green() - fill.green()) <= 2 &&
                     qAbs(inside.blue() - fill.blue()) <= 2,
                 qPrintable(inside.name() + QStringLiteral(" drawn, ") + fill.name() +
                            QStringLiteral(" expected")));
    }
}

void TestErpKit::tableNeverWidensItsWindow() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* table = new ErpDataTable(textColumns(12), QStringLiteral("No records found."));
    layout->addWidget(table);
    // Builds one row whose twelve cells hold 60 W's each, far wider together than the 600 px
    // window.
    QByteArray json = R"([{)";
    for (int i = 0; i < 12; ++i)
        json += (i ? "," : "") + QByteArray("\"c") + QByteArray::number(i) + "\":\"" +
                QByteArray(60, 'W') + "\"";
    table->setRows(JsonValue::parse((json + "}]").toStdString())->elements());
    window.resize(600, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The layout passes a child's minimum width on to its window. The table must therefore keep
    // its own small and scroll inside, or long values would push the window wider.
    QVERIFY(window.minimumSizeHint().width() < 100);
    QCOMPARE(window.width(), 600);
    QVERIFY(table->view()->horizontalScrollBar()->maximum() > 0);
}

void TestErpKit::flashBannerBoxes_data() {
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("error");
    QTest::newRow("neither") << false << false;
    QTest::newRow("success only") << true << false;
    QTest::newRow("error only") << false << true;
    QTest::newRow("both") << true << true;
}

void TestErpKit::flashBannerBoxes() {
    QFETCH(bool, success);
    QFETCH(bool, error);
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* banner = new ErpFlashBanner;
    layout->addWidget(banner);
    host.resize(700, 300);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // An empty optional means that there is no such message, and its box stays hidden.
    banner->setMessages(success ? std::optional(QStringLiteral("Saved.")) : std::nullopt,
                        error ? std::optional(QStringLiteral("Load failed")) : std::nullopt);
    QCOMPARE(banner->isVisible(), success || error);
    QCOMPARE(banner->successBox()->isVisible(), success);
    QCOMPARE(banner->errorBox()->isVisible(), error);
    QCOMPARE(banner->retryButton()->isVisible(), error);
    QCOMPARE(banner->dismissButton()->isVisible(), success);
    // With both messages the success box stands above the error box.
    if (success && error)
        QVERIFY(banner->successBox()->y() < banner->errorBox()->y());
    // The banner only reports the clicks; the spies show that each button sends its own signal
    // once and not the other's.
    QSignalSpy dismissed(banner, &ErpFlashBanner::dismissRequested);
    QSignalSpy retried(banner, &ErpFlashBanner::retryRequested);
    if (success)
        QTest::mouseClick(banner->dismissButton(), Qt::LeftButton);
    if (error)
        QTest::mouseClick(banner->retryButton(), Qt::LeftButton);
    QCOMPARE(dismissed.size(), success ? 1 : 0);
    QCOMPARE(retried.size(), error ? 1 : 0);
    // Checked in every row, so the button keeps its spoken name even while it is hidden.
    QCOMPARE(banner->dismissButton()->accessibleName(), QStringLiteral("Dismiss"));
}

// Only a deliberate act on Delete gives true. Enter pressed as the dialog opens gives false,
// because Cancel has the focus at that moment.
void TestErpKit::confirmationAnswers_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("answer");
    QTest::newRow("Delete") << QStringLiteral("delete") << true;
    QTest::newRow("Enter as it opens") << QStringLiteral("enter") << false;
    QTest::newRow("Cancel") << QStringLiteral("cancel") << false;
    QTest::newRow("Escape") << QStringLiteral("escape") << false;
    QTest::newRow("click beside it") << QStringLiteral("barrier") << false;
    QTest::newRow("Enter on Delete") << QStringLiteral("enterOnDelete") << true;
}

void TestErpKit::confirmationAnswers() {
    QFETCH(QString, how);
    QFETCH(bool, answer);
    QWidget window;
    window.resize(900, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const std::optional<bool> result =
        answerOf(confirmDeleteDialog(&window, QStringLiteral("Delete Student"),
                                     QStringLiteral("Move <b>Asha</b> to Recycle Bin?")),
                 [&] {
                     // A check that fails in here leaves only this lambda. answerOf then still
                     // waits for an answer, up to its 3 seconds.
                     ErpOverlayDialog* dialog = ErpOverlayDialog::openDialog(&window);
                     QVERIFY(dialog);
                     QCOMPARE(findNamed<QLabel>(dialog, "dialogTitle")->text(),
                              QStringLiteral("Delete Student"));
                     // The tags stay part of the message's text, as a name typed by a user might
                     // contain them.
                     QCOMPARE(findNamed<QLabel>(dialog, "confirmMessage")->text(),
                              QStringLiteral("Move <b>Asha</b> to Recycle Bin?"));
                     QCOMPARE(dialog->primaryButton()->text(), QStringLiteral("Delete"));
                     auto* cancel = findNamed<QPushButton>(dialog, "dialogCancel");
                     // The harmless button has the focus, so an Enter still on its way from the
                     // page behind deletes nothing.
                     QCOMPARE(QApplication::focusWidget(), cancel);
                     // The barrier click lands at (10, 10), in a corner of the 900 × 600 window
                     // and well away from the panel in its middle.
                     if (how == u"delete")
                         QTest::mouseClick(dialog->primaryButton(), Qt::LeftButton);
                     else if (how == u"enter")
                         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                     else if (how == u"cancel")
                         QTest::mouseClick(cancel, Qt::LeftButton);
                     else if (how == u"escape")
                         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                     else if (how == u"barrier")
                         QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(10, 10));
                     else {
                         // Tab goes from Cancel to Delete, and Enter then acts on the focused
                         // button.
                         QTest::keyClick(cancel, Qt::Key_Tab);
                         QCOMPARE(QApplication::focusWidget(), dialog->primaryButton());
                         QTest::keyClick(dialog->primaryButton(), Qt::Key_Return);
                     }
                 });
    // No answer in time leaves the result empty, which differs from both true and false, so a
    // hanging dialog fails here too.
    QCOMPARE(result, std::optional(answer));
    settle();
    QVERIFY(ErpOverlayDialog::openDialog(&window) == nullptr);
}

void TestErpKit::tabStaysInsideTheDialog() {
    QWidget window;
    // A field behind the dialog that would take the focus if Tab could leave the panel.
    auto* outside = new QLineEdit(&window);
    outside->setObjectName(QStringLiteral("outside"));
    window.resize(900, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* dialog = new ErpResultDialog<bool>(&window, QStringLiteral("Form"), {}, false);
    ErpForm* form = new ErpForm;
    form->addPair(form->text("first", QStringLiteral("First")),
                  form->text("second", QStringLiteral("Second")));
    dialog->setContent(form);
    dialog->addCancelButton();
    dialog->setPrimaryButton(new QPushButton(QStringLiteral("Save")));
    dialog->open();
    // The focus may arrive only after the opening call has returned, so it is waited for before
    // the first key.
    QTRY_VERIFY(QApplication::focusWidget() != nullptr);
    QSet<QWidget*> visited;
    // Ten Tabs over four stops go round more than twice, so the step from the last stop back to
    // the first is covered.
    for (int i = 0; i < 10; ++i) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(dialog->isAncestorOf(focused));
        visited.insert(focused);
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    // Both fields, Cancel and Save take turns; nothing outside the panel does.
    QCOMPARE(visited.size(), 4);
    // Going backwards must stay inside as well.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
    dialog->dismiss();
}

void TestErpKit::barrierClickCanBeOff() {
    QWidget window;
    window.resize(900, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ErpOverlayDialog::Options options;
    // Turns off only the click beside the panel. Escape must still close the dialog, as the end of
    // the test shows.
    options.dismissOnBarrierClick = false;
    auto* dialog = new ErpResultDialog<bool>(&window, QStringLiteral("Register"), options, false);
    dialog->setContent(new QLabel(QStringLiteral("Rows")));
    dialog->open();
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(8, 8));
    // Gives a closing that is started by the click time to happen before the dialog is checked.
    settle();
    QVERIFY(dialog->isOpen());
    // The barrier covers the window and follows its size.
    QCOMPARE(dialog->geometry(), window.rect());
    window.resize(1000, 700);
    QTRY_COMPARE(dialog->geometry(), window.rect());
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isOpen());
}

void TestErpKit::heldEnterTriggersOnce() {
    QWidget window;
    window.resize(900, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* dialog = new ErpResultDialog<bool>(&window, QStringLiteral("Form"), {}, false);
    ErpForm* form = new ErpForm;
    form->addRow(form->text("name", QStringLiteral("Name")));
    dialog->setContent(form);
    dialog->setPrimaryButton(new QPushButton(QStringLiteral("Save")));
    // The spy exists before the dialog opens, so no early trigger can be missed.
    QSignalSpy triggered(dialog, &ErpOverlayDialog::primaryTriggered);
    dialog->open();
    QTRY_VERIFY(QApplication::focusWidget() != nullptr);
    QWidget* field = QApplication::focusWidget();
    // The repeats of a key held since before the dialog opened.
    for (int i = 0; i < 4; ++i) {
        // The last argument marks the event as an auto-repeat, which is what a held key sends
        // after its first press.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(field, &repeat);
    }
    // Repeats without a fresh press do not count, so an Enter that opened the dialog cannot also
    // submit it.
    QCOMPARE(triggered.count(), 0);
    // One real press followed by its own repeats must trigger once, on the press and not again
    // while the key is held.
    QTest::keyPress(field, Qt::Key_Return);
    for (int i = 0; i < 4; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(field, &repeat);
    }
    QTest::keyRelease(field, Qt::Key_Return);
    QCOMPARE(triggered.count(), 1);
    dialog->dismiss();
}

void TestErpKit::datePickerKeepsItsRange() {
    QWidget window;
    window.resize(900, 700);
    window.show();
    // Keyboard focus needs an active window, not just a visible one.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QDate first(2024, 4, 1);
    const QDate last(2025, 3, 31);
    // Two levels of optional: the outer one is empty if the dialog gave no answer in time, the
    // inner one if it closed without a day.
    std::optional<std::optional<QDate>> picked =
        answerOf(pickDate(&window, QDate(2026, 1, 1), first, last), [&] {
            auto* calendar = window.findChild<QCalendarWidget*>();
            QVERIFY(calendar);
            QCOMPARE(calendar->minimumDate(), first);
            QCOMPARE(calendar->maximumDate(), last);
            // An initial day outside the range starts at its nearest end.
            QCOMPARE(calendar->selectedDate(), last);
            // The day is set on the calendar first; only the primary button turns it into the
            // answer.
            calendar->setSelectedDate(QDate(2024, 9, 14));
            QTest::mouseClick(ErpOverlayDialog::openDialog(&window)->primaryButton(),
                              Qt::LeftButton);
        });
    QCOMPARE(picked, std::optional(std::optional(QDate(2024, 9, 14))));
    // The offscreen platform drops the active window when the calendar's month menu (a window
    // of its own) goes with the first dialog.
    settle();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    picked = answerOf(pickDate(&window, QDate(2024, 5, 5), first, last), [&] {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        QVERIFY(ErpOverlayDialog::openDialog(&window)->isAncestorOf(focused));
        QTest::keyClick(focused, Qt::Key_Escape);
    });
    // Escape is an answer too: the outer optional has a value and the inner one is empty, which
    // value_or turns into an invalid QDate for the comparison.
    QVERIFY(picked.has_value());
    QCOMPARE(picked->value_or(QDate()), QDate());
}

void TestErpKit::toastReplacesTheOneShown() {
    QWidget window;
    window.resize(900, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ErpToast::showMessage(&window, QStringLiteral("Error: first"));
    ErpToast* toast = ErpToast::showMessage(&window, QStringLiteral("Error: <b>second</b>"));
    // The first message is already gone when the second call returns, with no event loop run in
    // between.
    QCOMPARE(window.findChildren<ErpToast*>().size(), 1);
    QCOMPARE(toast->text(), QStringLiteral("Error: <b>second</b>"));
    // Plain text shows the tags of a message as typed instead of applying them.
    QCOMPARE(toast->findChild<QLabel*>()->textFormat(), Qt::PlainText);
    QVERIFY(toast->geometry().bottom() < window.height());
    // The message also leaves by itself after kDisplayMs; the 2 extra seconds allow for a slow
    // machine.
    QTRY_VERIFY_WITH_TIMEOUT(ErpToast::current(&window) == nullptr, ErpToast::kDisplayMs + 2000);
}

void TestErpKit::messagesKeepTheirSentenceLeftToRight_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("success strip") << QStringLiteral("success");
    QTest::newRow("error strip") << QStringLiteral("error");
    QTest::newRow("message bar") << QStringLiteral("toast");
}

void TestErpKit::messagesKeepTheirSentenceLeftToRight() {
    // A message that opens with a right-to-left name still starts at the left edge: the
    // sentence is not turned around.
    QFETCH(QString, where);
    // The first letters run right to left and the rest left to right. Taking the direction from
    // the first strong letter would turn the whole sentence around.
    const QString message = QStringLiteral("محمد שלום enrolled in Class 2 - A.");
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* banner = new ErpFlashBanner;
    layout->addWidget(banner);
    // The stretch takes the spare height, so the banner stays at its own height at the top.
    layout->addStretch(1);
    host.resize(900, 400);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QLabel* label = nullptr;
    if (where == u"toast") {
        label = ErpToast::showMessage(&host, message)->findChild<QLabel*>();
    } else {
        banner->setMessages(where == u"success" ? std::optional(message) : std::nullopt,
                            where == u"error" ? std::optional(message) : std::nullopt);
        label = where == u"success" ? banner->successLabel() : banner->errorLabel();
    }
    settle();
    // The label's text equals the message exactly, so the direction must not be forced by adding
    // invisible marks to it.
    QCOMPARE(label->text(), message);
    const QImage picture = label->grab().toImage();
    // The top right corner pixel serves as the background colour against which ink is recognised.
    const QColor background = picture.pixelColor(picture.width() - 1, 0);
    // Tells whether any pixel in the columns from `from` up to, but not including, `to` differs
    // from the background.
    const auto inkIn = [&](int from, int to) {
        for (int x = from; x < to; ++x) {
            for (int y = 0; y < picture.height(); ++y) {
                if (picture.pixelColor(x, y) != background)
                    return true;
            }
        }
        return false;
    };
    QVERIFY(inkIn(0, 40));
    // The sentence is much shorter than the label, so ink in the last 40 px would mean that it had
    // been laid out from the right.
    QVERIFY(!inkIn(picture.width() - 40, picture.width()));
}

// Windows from roomy to low: the less height there is below the panel, the nearer its buttons come
// to the place of the message bar.
void TestErpKit::toastKeepsOffTheDialogButtons_data() {
    QTest::addColumn<QSize>("window");
    QTest::newRow("1366 x 820") << QSize(1366, 820);
    QTest::newRow("1366 x 620") << QSize(1366, 620);
    QTest::newRow("900 x 560") << QSize(900, 560);
    QTest::newRow("900 x 480") << QSize(900, 480);
}

void TestErpKit::toastKeepsOffTheDialogButtons() {
    QFETCH(QSize, window);
    QWidget host;
    host.resize(window);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto* dialog = new ErpOverlayDialog(&host, QStringLiteral("Enroll New Student"), {});
    auto* fields = new QWidget;
    auto* column = new QVBoxLayout(fields);
    // Eight fields make the panel tall enough to bring its buttons near the foot of the window.
    for (int i = 0; i < 8; ++i)
        column->addWidget(new QLineEdit);
    dialog->setContent(fields);
    dialog->addCancelButton();
    dialog->setPrimaryButton(new QPushButton(QStringLiteral("Enroll Student")));
    dialog->open();
    ErpToast* toast = ErpToast::showMessage(&host, QStringLiteral("Error: The admission number "
                                                                  "has already been taken."));
    settle();
    // Goes through every button in the dialog, not only Cancel and the primary one. Each is mapped
    // to the host's coordinates, in which the bar's geometry is given as well.
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        const QRect shown(button->mapTo(&host, QPoint(0, 0)), button->size());
        QVERIFY2(!toast->geometry().intersects(shown), qPrintable(button->text()));
    }
    // Moving away from the buttons must not push the bar out of the window.
    QVERIFY(host.rect().contains(toast->geometry()));
    // The window grows again: the bar returns to its place at the foot.
    host.resize(1366, 1000);
    settle();
    // At 1000 px there is room below the panel again, so the bar must not stay where the small
    // window had put it.
    QVERIFY(toast->geometry().bottom() > dialog->panelGeometry().bottom());
    dialog->dismiss();
}

// With a content width of 520, a window of 1366 px leaves plenty of room beside the panel, one of
// 560 px only 40 in all.
void TestErpKit::dialogScrollBarKeepsOffTheFields_data() {
    QTest::addColumn<QSize>("window");
    QTest::newRow("room beside the panel") << QSize(1366, 500);
    QTest::newRow("no room beside the panel") << QSize(560, 500);
}

void TestErpKit::dialogScrollBarKeepsOffTheFields() {
    QFETCH(QSize, window);
    QWidget host;
    host.resize(window);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    ErpOverlayDialog::Options options;
    options.contentWidth = 520;
    auto* dialog = new ErpOverlayDialog(&host, QStringLiteral("Enroll New Student"), options);
    auto* fields = new QWidget;
    auto* column = new QVBoxLayout(fields);
    // Without margins the fields reach right to the edge of the content, so an overlap with the
    // scroll bar cannot hide in empty space.
    column->setContentsMargins(0, 0, 0, 0);
    // Fourteen fields are too many for a window 500 px high, which forces the scroll bar to
    // appear.
    for (int i = 0; i < 14; ++i)
        column->addWidget(new QLineEdit);
    dialog->setContent(fields);
    dialog->addCancelButton();
    dialog->open();
    settle();
    auto* scroll = dialog->findChild<QScrollArea*>();
    QVERIFY(scroll->verticalScrollBar()->isVisible());
    const QRect bar(scroll->verticalScrollBar()->mapTo(&host, QPoint(0, 0)),
                    scroll->verticalScrollBar()->size());
    for (QLineEdit* field : fields->findChildren<QLineEdit*>()) {
        const QRect box(field->mapTo(&host, QPoint(0, 0)), field->size());
        // The bar begins strictly to the right of every field, so it covers none of them.
        QVERIFY(box.right() < bar.left());
    }
    // Room for the bar must not come from a panel that reaches beyond the window.
    QVERIFY(host.rect().contains(dialog->panelGeometry()));
    dialog->dismiss();
}

// At 80 px the text is cut and the tooltip gives all of it; at 600 px it fits and there is no
// tooltip. A tooltip set by the caller wins over the full text.
void TestErpKit::elidedLabelShowsItsWholeTextAsTooltip_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("ownTip");
    QTest::addColumn<QString>("tip");
    const QString text = QStringLiteral("Green Valley Public School, Senior Wing");
    QTest::newRow("cut") << 80 << QString() << text;
    QTest::newRow("whole") << 600 << QString() << QString();
    QTest::newRow("cut, with a tooltip of its own")
        << 80 << QStringLiteral("Own") << QStringLiteral("Own");
}

void TestErpKit::elidedLabelShowsItsWholeTextAsTooltip() {
    QFETCH(int, width);
    QFETCH(QString, ownTip);
    QFETCH(QString, tip);
    QWidget window;
    auto* label = new ErpElidedLabel(QStringLiteral("Green Valley Public School, Senior Wing"),
                                     ErpTheme::text(14), &window);
    label->setToolTip(ownTip);
    // The label is placed by hand, with no layout, so its width is exactly the one in the data
    // row.
    label->setGeometry(0, 0, width, 24);
    window.resize(620, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Clears any tooltip still showing, so that the check below sees only the one this event
    // brings up.
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), label->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(label, &help);
    QTRY_COMPARE(QToolTip::isVisible(), !tip.isEmpty());
    if (!tip.isEmpty())
        QVERIFY2(QToolTip::text().contains(tip), qPrintable(QToolTip::text()));
    QToolTip::hideText();
}

void TestErpKit::headerActionsWrap() {
    // Kept in a list of its own, so that the buttons can still be asked for their places once the
    // header has laid them out.
    QList<QWidget*> actions;
    for (int i = 0; i < 4; ++i)
        actions.append(new QPushButton(QStringLiteral("Action number %1").arg(i)));
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* header =
        new ErpPageHeader(QStringLiteral("Students List"), QStringLiteral("Subtitle"), actions);
    layout->addWidget(header);
    layout->addStretch();
    host.resize(1400, 300);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // At 1400 px the first and the last action share one line.
    QCOMPARE(actions[0]->y(), actions[3]->y());
    QVERIFY(actions[3]->geometry().right() <= header->width());
    host.resize(620, 300);
    // At 620 px the last action has to move to a lower line. The new layout comes with the event
    // loop, hence the retry.
    QTRY_VERIFY(actions[3]->y() > actions[0]->y());
    for (QWidget* action : actions)
        QVERIFY(action->geometry().right() <= header->width());
    QCOMPARE(header->titleLabel()->text(), QStringLiteral("Students List"));
}

void TestErpKit::badgesHaveFiveForms() {
    // One badge from each maker, paired with the tone it must carry. The badges have no parent, so
    // the loop deletes each one after its checks.
    const struct {
        ErpBadge* badge;
        ErpTone tone;
    } forms[] = {
        {ErpBadge::neutral(QStringLiteral("Pending")), ErpTone::Neutral},
        {ErpBadge::primary(QStringLiteral("Science")), ErpTone::Primary},
        {ErpBadge::success(QStringLiteral("Active")), ErpTone::Success},
        {ErpBadge::warning(QStringLiteral("74.9%")), ErpTone::Warning},
        {ErpBadge::danger(QStringLiteral("Inactive")), ErpTone::Danger},
    };
    for (const auto& form : forms) {
        QCOMPARE(form.badge->tone(), form.tone);
        QCOMPARE(form.badge->accessibleName(), form.badge->text());
        // The widget and the static sizeFor must agree, as a badge can also be painted without a
        // widget, by its size alone.
        QCOMPARE(form.badge->sizeHint(), ErpBadge::sizeFor(form.badge->text()));
        const QImage shown = form.badge->grab().toImage();
        // 4 px in at half height lies inside the border and before the text, so the pixel shows
        // the plain fill.
        QCOMPARE(shown.pixelColor(4, shown.height() / 2), ErpTheme::toneBackground(form.tone));
        delete form.badge;
    }
}

// An id has to be a positive whole number that fits 64 bits, given as a number or as plain digits.
// So 12.0 and "12" count, while 12.7, "+5", 0 and -4 do not. A 0 in the id column means that no id
// is found.
void TestErpKit::rowActionIdRule_data() {
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<qint64>("id");
    QTest::newRow("12") << QByteArray(R"({"id":12})") << qint64(12);
    QTest::newRow("12.0") << QByteArray(R"({"id":12.0})") << qint64(12);
    QTest::newRow("\"12\"") << QByteArray(R"({"id":"12"})") << qint64(12);
    QTest::newRow("12.7") << QByteArray(R"({"id":12.7})") << qint64(0);
    QTest::newRow("\"12x\"") << QByteArray(R"({"id":"12x"})") << qint64(0);
    QTest::newRow("\"0x1F\"") << QByteArray(R"({"id":"0x1F"})") << qint64(0);
    QTest::newRow("\"+5\"") << QByteArray(R"({"id":"+5"})") << qint64(0);
    QTest::newRow("null") << QByteArray(R"({"id":null})") << qint64(0);
    QTest::newRow("missing") << QByteArray(R"({"name":"x"})") << qint64(0);
    QTest::newRow("0") << QByteArray(R"({"id":0})") << qint64(0);
    QTest::newRow("-4") << QByteArray(R"({"id":-4})") << qint64(0);
    // The largest 64-bit value has to come through exactly. A detour over double would round it,
    // since a double holds only 53 bits of precision.
    QTest::newRow("largest") << QByteArray(R"({"id":9223372036854775807})")
                             << std::numeric_limits<qint64>::max();
    QTest::newRow("text beyond 64 bits")
        << QByteArray(R"({"id":"99999999999999999999"})") << qint64(0);
    QTest::newRow("list") << QByteArray(R"({"id":[12]})") << qint64(0);
}

void TestErpKit::rowActionIdRule() {
    QFETCH(QByteArray, row);
    QFETCH(qint64, id);
    const std::optional<std::int64_t> found = rowActionId(*JsonValue::parse(row.toStdString()));
    // rowActionId returns an empty optional when there is no usable id, which becomes the 0 used
    // in the data.
    QCOMPARE(found.value_or(0), id);
}

// The -1 in the integer column is the fallback passed in by the test, while a text that is no real
// number gives 0.0. Unlike a row's id, a typed number may have a sign: "+5" gives 5.
void TestErpKit::typedNumberRule_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("real");
    QTest::addColumn<qint64>("integer");
    // A fraction is no integer: the text gives 2500.5 as a real, but the fallback as an integer.
    QTest::newRow("2500.50") << QStringLiteral("2500.50") << 2500.5 << qint64(-1);
    QTest::newRow(" 40 ") << QStringLiteral(" 40 ") << 40.0 << qint64(40);
    QTest::newRow("abc") << QStringLiteral("abc") << 0.0 << qint64(-1);
    QTest::newRow("nan") << QStringLiteral("nan") << 0.0 << qint64(-1);
    QTest::newRow("inf") << QStringLiteral("inf") << 0.0 << qint64(-1);
    // Overflow would give infinity, which must not leak out as a value, so it counts as no number
    // and gives 0.0.
    QTest::newRow("1e999") << QStringLiteral("1e999") << 0.0 << qint64(-1);
    QTest::newRow("-1e999") << QStringLiteral("-1e999") << 0.0 << qint64(-1);
    QTest::newRow("empty") << QString() << 0.0 << qint64(-1);
    QTest::newRow("+5") << QStringLiteral("+5") << 5.0 << qint64(5);
    QTest::newRow("-3") << QStringLiteral("-3") << -3.0 << qint64(-3);
    QTest::newRow("hex 0x1F") << QStringLiteral("0x1F") << 0.0 << qint64(-1);
    QTest::newRow("12abc") << QStringLiteral("12abc") << 0.0 << qint64(-1);
    // Twenty digits fit a double as 1e20 but not a 64-bit integer, so only the integer reading
    // falls back.
    QTest::newRow("beyond 64 bits") << QStringLiteral("99999999999999999999") << 1e20 << qint64(-1);
}

void TestErpKit::typedNumberRule() {
    QFETCH(QString, typed);
    QFETCH(double, real);
    QFETCH(qint64, integer);
    const double parsed = typedReal(typed);
    // Checked before the value itself: whatever was typed, the result has to be finite.
    QVERIFY(std::isfinite(parsed));
    QCOMPARE(parsed, real);
    QCOMPARE(typedInteger(typed, -1), integer);
}

// Amounts are rounded to whole rupees with halves going away from zero: 1499.5 gives 1,500 and
// -0.5 gives -1. An amount that rounds to zero loses its minus sign, so -0.4 shows as 0. The last
// three digits form one group and the digits before them go in pairs, so 1234567 becomes
// 12,34,567.
void TestErpKit::moneyRule_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("shown");
    QTest::newRow("1499.5") << 1499.5 << QStringLiteral("₹ 1,500");
    QTest::newRow("-1234.6") << -1234.6 << QStringLiteral("₹ -1,235");
    QTest::newRow("-0.4") << -0.4 << QStringLiteral("₹ 0");
    QTest::newRow("-0.0") << -0.0 << QStringLiteral("₹ 0");
    QTest::newRow("0.5") << 0.5 << QStringLiteral("₹ 1");
    QTest::newRow("-0.5") << -0.5 << QStringLiteral("₹ -1");
    QTest::newRow("999") << 999.0 << QStringLiteral("₹ 999");
    QTest::newRow("1000") << 1000.0 << QStringLiteral("₹ 1,000");
    QTest::newRow("1234567.4") << 1234567.4 << QStringLiteral("₹ 12,34,567");
    QTest::newRow("123456789") << 123456789.0 << QStringLiteral("₹ 12,34,56,789");
    // Written out in full, 1e300 is a 1 with 300 more digits after it, far beyond any integer
    // type, so the amount cannot be formatted by way of one.
    const QString huge = QString::number(1e300, 'f', 0);
    QVERIFY(huge.size() == 301);
    // The expected text uses indianGrouping itself, so the test checks the grouping of this row
    // separately, by its start and its commas.
    QTest::newRow("1e300") << 1e300 << QStringLiteral("₹ ") + indianGrouping(huge);
}

void TestErpKit::moneyRule() {
    QFETCH(double, amount);
    QFETCH(QString, shown);
    QCOMPARE(moneyText(amount), shown);
    if (amount == 1e300) {
        // 301 digits: the last three, then 149 pairs ("10,00,00,...").
        QVERIFY(shown.startsWith(QStringLiteral("₹ 10,00,00,")));
        // 301 - 3 = 298 digits make 149 pairs, and each pair is followed by one comma.
        QCOMPARE(shown.count(u','), 149);
    }
}

QTEST_MAIN(TestErpKit)
#include "test_erp_kit.moc"
