/*
 * Builds the whole dashboard page from prepared inputs and checks what its widgets show, how they
 * are laid out and which callbacks they fire. Most tests take realisticDashboardData, change the
 * fields they care about, turn the result into inputs with loadedInputs and hand these to a
 * PageHarness, which finds widgets by object name. Checks of visibility or geometry need the page
 * shown first, usually through showWithBlockWidth; checks of texts alone can skip that. The gauge
 * and the date text are also tested on their own, without a page.
 */
#include "dashboard_fixture.h"
#include "days_around.h"
#include "kit/widgets/erp_elided_label.h"
#include "kit/widgets/erp_flash_banner.h"
#include "kit/widgets/erp_spinner.h"
#include "main.h"
#include "pages/dashboard/dashboard_attendance_card.h"
#include "pages/dashboard/dashboard_fit_label.h"
#include "pages/dashboard/dashboard_gauge.h"
#include "pages/dashboard/dashboard_header_row.h"
#include "pages/dashboard/dashboard_kpi_card.h"
#include "pages/dashboard/dashboard_page.h"
#include "pages/dashboard/dashboard_progress_bar.h"
#include "pages/dashboard/dashboard_strength_chart.h"
#include "test_env.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolTip>

using namespace erp;
using nlohmann::ordered_json;

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // The counter must not outlive its use on the stack before the events it is meant to see: it
    // counts only from this call on, so earlier paints are left out.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        // False lets the event go on to the widget, so counting does not stop it from painting.
        return false;
    }
};

// Owns a page and records what its two callbacks report. The callbacks capture this, so a harness
// has to stay at the address where it was constructed. The page is declared last and therefore
// destroyed before the list and the counter its callbacks write to.
struct PageHarness {
    QStringList navigated;
    int refreshes = 0;
    std::unique_ptr<DashboardPage> page;

    explicit PageHarness(DashboardInputs inputs) {
        page = std::make_unique<DashboardPage>(
            std::move(inputs), [this] { ++refreshes; },
            [this](const QString& key) { navigated.append(key); });
    }

    // Searches the whole tree below the page and returns null when no widget has both this name
    // and type T. Callers that dereference the result rely on the name being there; noticesList
    // uses the null to prove that a widget is absent.
    template <typename T = QWidget> T* find(const char* name) const {
        return page->findChild<T*>(QString::fromLatin1(name));
    }
    // Shows the page so that its blocks get exactly `blockWidth`; tall enough not to scroll.
    void showWithBlockWidth(int blockWidth) {
        // The page is 40 wider than its blocks; the comparison below waits until the layout has
        // settled on exactly the requested width, because the breakpoints are tested to the pixel.
        page->resize(blockWidth + 40, 5000);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QTRY_COMPARE(page->blockWidth(), blockWidth);
    }
};

// The state after a successful load: a user, a payload and no error text. Tests that need another
// state change the returned copy.
DashboardInputs loadedInputs(const ordered_json& data = realisticDashboardData()) {
    DashboardInputs inputs;
    inputs.user.name = QStringLiteral("Priya Sharma");
    inputs.payload = payloadFrom(data);
    return inputs;
}

// Distinct top edges of the widgets: how many lines they are laid out in.
int lineCount(const QList<QWidget*>& widgets) {
    QSet<int> tops;
    for (QWidget* widget : widgets)
        tops.insert(widget->y());
    return int(tops.size());
}

QColor pixelAt(const DashboardGaugePainter& painter, QPoint point) {
    QImage image(122, 122, QImage::Format_ARGB32);
    // Starting from transparent makes an unpainted pixel recognisable by its alpha of 0, which the
    // check of the gauge's centre relies on.
    image.fill(Qt::transparent);
    QPainter p(&image);
    painter.paint(p, QRectF(0, 0, 122, 122));
    // Painting has to be finished before the image is read.
    p.end();
    return image.pixelColor(point);
}

} // namespace

class DashboardPageTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test, so the application-wide setup is in place
    // when the first page is built.
    void initTestCase() { initializeApplication(); }

    void firstLoadShowsOnlyTheSpinner();
    void refreshWithEarlierFiguresKeepsThemAndSpinsTheButton();
    void failedFirstLoadShowsZerosAndTheBanner();
    void figuresOfARealisticDashboard();
    // Qt Test pairs a slot ending in _data with the slot of the same name and runs the latter once
    // for each row.
    void breakpoints_data();
    void breakpoints();
    void rowsAreEquallyTall();
    void attendanceRate_data();
    void attendanceRate();
    void money_data();
    void money();
    void noticesList_data();
    void noticesList();
    void serviceTextsArePlainText();
    void chartBars_data();
    void chartBars();
    void chartHint();
    void chartHoverShowsTheHint();
    void navigationKeys();
    void gaugePainting();
    void gaugeRepaintsOnlyOnChange_data();
    void gaugeRepaintsOnlyOnChange();
    void gaugeWidgetSkipsUnchangedValues();
    void datePillFormat();
    void screenshotStacked();
};

void DashboardPageTest::firstLoadShowsOnlyTheSpinner() {
    DashboardInputs inputs;
    // Loading without a payload is the first load: there are no earlier figures to keep on screen,
    // so the scroll area and greeting stay hidden.
    inputs.loading = true;
    PageHarness harness(inputs);
    harness.page->resize(1000, 700);
    harness.page->show();
    QVERIFY(QTest::qWaitForWindowExposed(harness.page.get()));
    QVERIFY(harness.find("dashboardLoading")->isVisible());
    QVERIFY(!harness.find("dashboardScroll")->isVisible());
    QVERIFY(!harness.find("dashboardGreeting")->isVisible());
}

void DashboardPageTest::refreshWithEarlierFiguresKeepsThemAndSpinsTheButton() {
    DashboardInputs inputs = loadedInputs();
    // A payload together with the loading flag means a refresh: the figures stay, and only the
    // button changes, swapping its icon for a spinner.
    inputs.loading = true;
    PageHarness harness(inputs);
    harness.showWithBlockWidth(1000);
    QVERIFY(!harness.find("dashboardLoading")->isVisible());
    QCOMPARE(harness.find<DashboardKpiCard>("kpiStudents")->value(), QStringLiteral("1,248"));
    auto* refresh = harness.find<QPushButton>("dashboardRefresh");
    QVERIFY(harness.find("dashboardRefreshSpinner")->isVisible());
    QVERIFY(refresh->icon().isNull());
    QCOMPARE(refresh->toolTip(), QStringLiteral("Refresh Live Dashboard"));
    // The button still reports clicks while it spins; the page does not swallow them.
    QTest::mouseClick(refresh, Qt::LeftButton);
    QCOMPARE(harness.refreshes, 1);

    inputs.loading = false;
    // The button found earlier is used again after this call, so setInputs has to update the
    // existing button instead of building a new one.
    harness.page->setInputs(inputs);
    QVERIFY(!harness.find("dashboardRefreshSpinner")->isVisible());
    QVERIFY(!refresh->icon().isNull());
    QTest::mouseClick(refresh, Qt::LeftButton);
    QCOMPARE(harness.refreshes, 2);
}

void DashboardPageTest::failedFirstLoadShowsZerosAndTheBanner() {
    DashboardInputs inputs;
    inputs.user.name = QStringLiteral("Priya Sharma");
    // An error with no payload and no loading flag is a failed first load. The page then falls
    // back to zeros and empty-list texts instead of keeping the spinner.
    inputs.errorText = QStringLiteral("Connection refused");
    PageHarness harness(inputs);
    harness.showWithBlockWidth(1000);
    auto* banner = harness.find<ErpFlashBanner>("dashboardErrorBanner");
    QVERIFY(banner->errorBox()->isVisible());
    QCOMPARE(banner->errorLabel()->text(), QStringLiteral("Connection refused"));
    // Retry runs the same callback as the refresh button, hence the shared counter.
    QTest::mouseClick(banner->retryButton(), Qt::LeftButton);
    QCOMPARE(harness.refreshes, 1);

    for (const char* card : {"kpiStudents", "kpiStaff", "kpiClasses", "kpiSections"})
        QCOMPARE(harness.find<DashboardKpiCard>(card)->value(), QStringLiteral("0"));
    QCOMPARE(harness.find<QLabel>("attendancePercent")->text(), QStringLiteral("0%"));
    QVERIFY(harness.find("attendancePendingBadge")->isVisible());
    QCOMPARE(harness.find<DashboardFitLabel>("feesCollectedAmount")->text(), QStringLiteral("₹ 0"));
    QCOMPARE(harness.find<QLabel>("feesCollected")->text(), QStringLiteral("₹ 0"));
    QCOMPARE(harness.find<QLabel>("feesPending")->text(), QStringLiteral("₹ 0"));
    // With nothing collected and nothing pending the share is defined as 0, so the bar is empty
    // and no division by zero shows through.
    QCOMPARE(harness.find<DashboardProgressBar>("feesProgress")->share(), 0.0);
    QVERIFY(harness.find("noticesEmpty")->isVisible());
    QCOMPARE(harness.find<QLabel>("noticesEmpty")->text(),
             QStringLiteral("No recent notices published yet."));
    QVERIFY(harness.find("strengthEmpty")->isVisible());
    QVERIFY(!harness.find("classStrengthChart")->isVisible());

    // A later success clears the banner.
    harness.page->setInputs(loadedInputs());
    // The banner pointer dates from before setInputs, so this also requires the banner to be kept
    // and merely hide its box.
    QVERIFY(!banner->errorBox()->isVisible());
    QVERIFY(!harness.find("strengthEmpty")->isVisible());
}

void DashboardPageTest::figuresOfARealisticDashboard() {
    PageHarness harness(loadedInputs());
    harness.showWithBlockWidth(1000);
    QCOMPARE(harness.find<ErpElidedLabel>("dashboardGreeting")->text(),
             QStringLiteral("Welcome, Priya Sharma 👋"));
    QCOMPARE(harness.find<DashboardKpiCard>("kpiStudents")->value(), QStringLiteral("1,248"));
    QCOMPARE(harness.find<DashboardKpiCard>("kpiStaff")->value(), QStringLiteral("86"));
    QCOMPARE(harness.find<DashboardKpiCard>("kpiClasses")->value(), QStringLiteral("14"));
    QCOMPARE(harness.find<DashboardKpiCard>("kpiSections")->value(), QStringLiteral("38"));
    // 92.5 rounds half up to 93. Working from the counts, 1154 of 1248, would give 92% instead.
    QCOMPARE(harness.find<QLabel>("attendancePercent")->text(), QStringLiteral("93%"));
    QVERIFY(!harness.find("attendancePendingBadge")->isVisible());
    QCOMPARE(harness.find<DashboardLegendRow>("legendPresent")->value(), QStringLiteral("1,154"));
    QCOMPARE(harness.find<DashboardLegendRow>("legendAbsent")->value(), QStringLiteral("94"));
    QCOMPARE(harness.find<DashboardLegendRow>("legendTotal")->value(), QStringLiteral("1,248"));
    // 1234567.4 loses its fraction and is grouped the Indian way: the last three digits together,
    // then pairs.
    QCOMPARE(harness.find<DashboardFitLabel>("feesCollectedAmount")->text(),
             QStringLiteral("₹ 12,34,567"));
    QCOMPARE(harness.find<QLabel>("feesPending")->text(), QStringLiteral("₹ 4,12,300"));
    QVERIFY(!harness.find<ErpFlashBanner>("dashboardErrorBanner")->errorBox()->isVisible());
}

// Each limit is tested at its own value and one pixel below, which pins it as inclusive: 980 and
// 560 for the counter cards, 960 for the middle row, 900 for the bottom row. The columns hold the
// number of lines each group should take up.
void DashboardPageTest::breakpoints_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("kpiLines");
    QTest::addColumn<int>("middleLines");
    QTest::addColumn<int>("bottomLines");

    QTest::newRow("980: four cards, both rows side by side") << 980 << 1 << 1 << 1;
    QTest::newRow("979: two cards per line") << 979 << 2 << 1 << 1;
    QTest::newRow("960: middle row side by side") << 960 << 2 << 1 << 1;
    QTest::newRow("959: middle row stacked") << 959 << 2 << 3 << 1;
    QTest::newRow("900: bottom row side by side") << 900 << 2 << 3 << 1;
    QTest::newRow("899: bottom row stacked") << 899 << 2 << 3 << 2;
    QTest::newRow("560: two cards per line") << 560 << 2 << 3 << 2;
    QTest::newRow("559: one card per line") << 559 << 4 << 3 << 2;
}

void DashboardPageTest::breakpoints() {
    QFETCH(int, width);
    QFETCH(int, kpiLines);
    QFETCH(int, middleLines);
    QFETCH(int, bottomLines);
    PageHarness harness(loadedInputs());
    harness.showWithBlockWidth(width);

    const QList<QWidget*> kpis = {harness.find("kpiStudents"), harness.find("kpiStaff"),
                                  harness.find("kpiClasses"), harness.find("kpiSections")};
    QCOMPARE(lineCount(kpis), kpiLines);
    // Four cards on 1, 2 or 4 lines make 4, 2 or 1 per line.
    const int perLine = 4 / kpiLines;
    const int cardWidth = kpis.first()->width();
    // Widgets have whole-pixel widths while the ideal width may not: 980 with three gaps of 14
    // gives (980 - 42) / 4 = 234.5. Hence the tolerance of one pixel.
    QVERIFY(qAbs(cardWidth - (width - 14.0 * (perLine - 1)) / perLine) <= 1.0);
    // The gap of 14 is measured between the first two cards: sideways when they share a line,
    // downwards when each has its own.
    if (perLine > 1)
        QCOMPARE(kpis.at(1)->x() - (kpis.at(0)->x() + cardWidth), 14);
    else
        QCOMPARE(kpis.at(1)->y() - (kpis.at(0)->y() + kpis.at(0)->height()), 14);

    // The middle row has no two-line form; it goes straight from one line to three.
    QCOMPARE(lineCount({harness.find("attendanceTodayCard"), harness.find("feesCollectionCard"),
                        harness.find("quickActionsCard")}),
             middleLines);
    QCOMPARE(lineCount({harness.find("recentNoticesCard"), harness.find("classStrengthCard")}),
             bottomLines);
    if (middleLines == 3) {
        // Stacked at full width in the order attendance, fees, quick actions.
        QCOMPARE(harness.find("attendanceTodayCard")->width(), width);
        QVERIFY(harness.find("attendanceTodayCard")->y() < harness.find("feesCollectionCard")->y());
        QVERIFY(harness.find("feesCollectionCard")->y() < harness.find("quickActionsCard")->y());
    }
    if (bottomLines == 2)
        QVERIFY(harness.find("recentNoticesCard")->y() < harness.find("classStrengthCard")->y());
}

void DashboardPageTest::rowsAreEquallyTall() {
    PageHarness harness(loadedInputs());
    // At 1100 both rows are side by side, so the cards in a row should share the height of that
    // row even though their contents differ.
    harness.showWithBlockWidth(1100);
    const int middle = harness.find("attendanceTodayCard")->height();
    QCOMPARE(harness.find("feesCollectionCard")->height(), middle);
    QCOMPARE(harness.find("quickActionsCard")->height(), middle);
    QCOMPARE(harness.find("classStrengthCard")->height(),
             harness.find("recentNoticesCard")->height());
    const int gap =
        harness.find("feesCollectionCard")->x() -
        (harness.find("attendanceTodayCard")->x() + harness.find("attendanceTodayCard")->width());
    QCOMPARE(gap, 14);
}

// The rate is kept as raw JSON so that one column can carry both a number and a string; the last
// row parses to the JSON string "66.6", which must be read like the number.
void DashboardPageTest::attendanceRate_data() {
    QTest::addColumn<QByteArray>("rate");
    QTest::addColumn<QString>("shown");
    QTest::newRow("87.5") << QByteArray("87.5") << "88%";
    QTest::newRow("0.4") << QByteArray("0.4") << "0%";
    QTest::newRow("as text") << QByteArray("\"66.6\"") << "67%";
}

void DashboardPageTest::attendanceRate() {
    QFETCH(QByteArray, rate);
    QFETCH(QString, shown);
    ordered_json data = realisticDashboardData();
    data["stats"]["attendance_rate"] = ordered_json::parse(rate.toStdString());
    // The percentage is the service's, not the counts'.
    data["stats"]["attendance_present"] = 1;
    // Calculated from these counts the rate would be 50%, a value no row expects, so a page that
    // did so would fail on each row.
    data["stats"]["attendance_absent"] = 1;
    PageHarness harness(loadedInputs(data));
    QCOMPARE(harness.find<QLabel>("attendancePercent")->text(), shown);
}

// Amounts are shown in whole rupees, halves rounded away from zero, while the share uses the
// unrounded values: 2500.6 / (2500.6 + 7499.4) = 0.25006. In the third row the share is 1500.5 /
// 1501, not 1501 / 1502 as the displayed texts would suggest.
void DashboardPageTest::money_data() {
    QTest::addColumn<double>("collected");
    QTest::addColumn<double>("pending");
    QTest::addColumn<QString>("collectedText");
    QTest::addColumn<QString>("pendingText");
    QTest::addColumn<double>("share");

    QTest::newRow("nothing") << 0.0 << 0.0 << "₹ 0"
                             << "₹ 0" << 0.0;
    QTest::newRow("2500.6 rounds up") << 2500.6 << 7499.4 << "₹ 2,501"
                                      << "₹ 7,499" << 0.25006;
    QTest::newRow("half away from zero") << 1500.5 << 0.5 << "₹ 1,501"
                                         << "₹ 1" << 1500.5 / 1501.0;
    QTest::newRow("lakhs") << 1234567.0 << 0.0 << "₹ 12,34,567"
                           << "₹ 0" << 1.0;
}

void DashboardPageTest::money() {
    QFETCH(double, collected);
    QFETCH(double, pending);
    QFETCH(QString, collectedText);
    QFETCH(QString, pendingText);
    QFETCH(double, share);
    ordered_json data = realisticDashboardData();
    data["stats"]["month_collections"] = collected;
    data["stats"]["fees_pending"] = pending;
    PageHarness harness(loadedInputs(data));
    // The collected amount appears in two labels, which have to agree.
    QCOMPARE(harness.find<DashboardFitLabel>("feesCollectedAmount")->text(), collectedText);
    QCOMPARE(harness.find<QLabel>("feesCollected")->text(), collectedText);
    QCOMPARE(harness.find<QLabel>("feesPending")->text(), pendingText);
    // QCOMPARE compares doubles with a small relative tolerance, so the last bits of the division
    // do not matter.
    QCOMPARE(harness.find<DashboardProgressBar>("feesProgress")->share(), share);
}

void DashboardPageTest::noticesList_data() {
    QTest::addColumn<int>("notices");
    QTest::addColumn<int>("rows");
    QTest::newRow("seven show four") << 7 << 4;
    QTest::newRow("two") << 2 << 2;
    QTest::newRow("one") << 1 << 1;
}

void DashboardPageTest::noticesList() {
    QFETCH(int, notices);
    QFETCH(int, rows);
    ordered_json data = realisticDashboardData();
    data["recent_notices"] = ordered_json::array();
    // These records use "description" and "created_at" where the fixture has "content" and
    // "publish_date", so the page has to accept either pair. The dates are built with a fixed
    // leading zero, which holds for up to nine notices.
    for (int i = 0; i < notices; ++i)
        data["recent_notices"].push_back({{"title", "Notice " + std::to_string(i + 1)},
                                          {"description", "Body " + std::to_string(i + 1)},
                                          {"created_at", "2026-01-0" + std::to_string(i + 1)}});
    PageHarness harness(loadedInputs(data));
    // The rows are expected in the order of the records, since the loop below matches them by
    // index.
    const QList<QWidget*> shown = harness.page->findChildren<QWidget*>(QStringLiteral("noticeRow"));
    QCOMPARE(shown.size(), rows);
    for (int i = 0; i < rows; ++i) {
        QWidget* row = shown.at(i);
        QCOMPARE(row->findChild<ErpElidedLabel*>(QStringLiteral("noticeTitle"))->text(),
                 QStringLiteral("Notice %1").arg(i + 1));
        QCOMPARE(row->findChild<ErpElidedLabel*>(QStringLiteral("noticeContent"))->text(),
                 QStringLiteral("Body %1").arg(i + 1));
        // The date exactly as the record holds it.
        QCOMPARE(row->findChild<QLabel*>(QStringLiteral("noticeDate"))->text(),
                 QStringLiteral("2026-01-0%1").arg(i + 1));
        const bool ruled = row->findChild<QWidget*>(QStringLiteral("noticeRule")) != nullptr;
        // A line separates neighbouring rows, so the last shown row has none, even when more
        // notices exist: with seven, the rows at index 0 to 2 have one and index 3 does not.
        QCOMPARE(ruled, i < rows - 1);
    }
    // With notices present the empty text must not exist at all; being hidden would not be enough.
    QVERIFY(!harness.find("noticesEmpty"));
}

void DashboardPageTest::serviceTextsArePlainText() {
    ordered_json data = realisticDashboardData();
    // A QLabel left on its default format renders text that looks like markup as rich text. The
    // title, the body and the user's name therefore all carry tags here.
    data["recent_notices"] = ordered_json::array(
        {{{"title", "<b>Bold</b> claim"}, {"content", "<img src=x>"}, {"publish_date", "today"}}});
    DashboardInputs inputs = loadedInputs(data);
    inputs.user.name = QStringLiteral("<i>Admin</i>");
    PageHarness harness(inputs);
    // Walks through all labels on the page, not just the ones fed above, so a label added later is
    // covered too. Labels without text are passed over.
    for (auto* label : harness.page->findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->text()));
    }
    // The tags have to survive as characters; stripping them would fail this check.
    QCOMPARE(harness.find<ErpElidedLabel>("noticeTitle")->text(),
             QStringLiteral("<b>Bold</b> claim"));
}

// A full bar is 170 high and the scale ends at a multiple of ten. For 3, 7, 0 it ends at 10: 3 /
// 10 * 170 = 51, 7 / 10 * 170 = 119, and the zero keeps the minimum of 6. For 47, 12 it ends at
// 50, which gives 159.8 and 40.8.
void DashboardPageTest::chartBars_data() {
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QList<double>>("heights");
    QTest::newRow("3, 7, 0") << QList<int>{3, 7, 0} << QList<double>{51.0, 119.0, 6.0};
    QTest::newRow("47, 12") << QList<int>{47, 12} << QList<double>{159.8, 40.8};
}

void DashboardPageTest::chartBars() {
    QFETCH(QList<int>, counts);
    QFETCH(QList<double>, heights);
    ordered_json data = realisticDashboardData();
    data["class_strength"] = ordered_json::array();
    // All labels are the same on purpose of order: bars are told apart by position in the list,
    // and equal labels must not merge.
    for (int count : counts)
        data["class_strength"].push_back({{"label", "C"}, {"count", count}});
    PageHarness harness(loadedInputs(data));
    harness.showWithBlockWidth(1000);
    auto* chart = harness.find<DashboardStrengthChart>("classStrengthChart");
    QVERIFY(chart->isVisible());
    // Starts below 0 so that a first bar at the very left edge still passes.
    double previousRight = -1;
    for (qsizetype i = 0; i < counts.size(); ++i) {
        const QRectF bar = chart->barRect(std::size_t(i));
        // The heights come from floating-point arithmetic, and values such as 159.8 have no exact
        // binary form.
        QVERIFY(qAbs(bar.height() - heights.at(i)) < 1e-9);
        QCOMPARE(bar.width(), 28.0);
        // Bars stand on one line and follow the list's order left to right.
        QCOMPARE(bar.bottom(), chart->barRect(0).bottom());
        QVERIFY(bar.left() > previousRight);
        previousRight = bar.right();
        // The column is the larger area around a bar, so it has to enclose the bar completely.
        QVERIFY(chart->columnRect(std::size_t(i)).contains(bar));
    }
}

void DashboardPageTest::chartHint() {
    ordered_json data = realisticDashboardData();
    // The first record gives its count as text, which must read as 42. The second has no
    // "full_name", so the hint falls back to the label.
    data["class_strength"] =
        ordered_json::array({{{"label", "6-A"}, {"full_name", "Class 6 A"}, {"count", "42"}},
                             {{"label", "7"}, {"count", 5}}});
    PageHarness harness(loadedInputs(data));
    auto* chart = harness.find<DashboardStrengthChart>("classStrengthChart");
    QCOMPARE(chart->columnHint(0), QStringLiteral("Class 6 A: 42 students"));
    QCOMPARE(chart->columnHint(1), QStringLiteral("7: 5 students"));
}

void DashboardPageTest::chartHoverShowsTheHint() {
    ordered_json data = realisticDashboardData();
    data["class_strength"] =
        ordered_json::array({{{"label", "6-A"}, {"full_name", "Class 6 A"}, {"count", 42}},
                             {{"label", "7"}, {"full_name", "Class 7"}, {"count", 5}}});
    PageHarness harness(loadedInputs(data));
    harness.showWithBlockWidth(1000);
    auto* chart = harness.find<DashboardStrengthChart>("classStrengthChart");
    // Aiming at the second column shows that the hint is chosen by position; a chart that used the
    // first column for any point would fail.
    const QPoint inSecond = chart->columnRect(1).center().toPoint();
    // Sending the event directly avoids moving the real pointer and waiting for the hover delay.
    // It needs the point both in the chart's coordinates and on the screen.
    QHelpEvent hover(QEvent::ToolTip, inSecond, chart->mapToGlobal(inSecond));
    QApplication::sendEvent(chart, &hover);
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY(QToolTip::text().contains(QStringLiteral("Class 7: 5 students")));
    // The tooltip is a window of its own, so it is closed here to keep it out of later tests.
    QToolTip::hideText();
}

void DashboardPageTest::navigationKeys() {
    PageHarness harness(loadedInputs());
    harness.showWithBlockWidth(1000);
    // Clicking the targets in a fixed order lets the whole list be compared at once, which also
    // catches a click that reports twice or not at all. The students and staff keys occur twice
    // because a counter card and a quick action lead to each.
    for (const char* name :
         {"kpiStudents", "kpiStaff", "kpiClasses", "kpiSections", "quickAction_students",
          "quickAction_staff", "quickAction_attendance", "quickAction_wallets",
          "quickAction_notices_create", "quickAction_examinations", "viewAllNotices"}) {
        auto* target = harness.find<QAbstractButton>(name);
        QVERIFY2(target, name);
        QTest::mouseClick(target, Qt::LeftButton);
    }
    QCOMPARE(harness.navigated,
             QStringList({"students", "staff", "classes", "sections", "students", "staff",
                          "attendance", "wallets", "notices_create", "examinations", "notices"}));
    // Keyboard users reach the cards too.
    auto* card = harness.find<QAbstractButton>("kpiClasses");
    card->setFocus();
    QTest::keyClick(card, Qt::Key_Space);
    // The last entry was "notices" before the key press, so finding "classes" here proves that the
    // space bar added one.
    QCOMPARE(harness.navigated.last(), QStringLiteral("classes"));
    QCOMPARE(card->accessibleName(), QStringLiteral("Total Classes: 14"));
}

void DashboardPageTest::gaugePainting() {
    // Relative to the centre at 61, 61, this point is about 40 degrees clockwise from the top and
    // 53 pixels out.
    const QPoint topRight(95, 20); // on the ring, first quarter clockwise from the top
    // This pixel lies just below the horizontal through the centre, so at slightly under 270
    // degrees it still belongs to the third quarter. One row higher it would be past the 3 to 1
    // boundary.
    const QPoint left(7, 61);      // on the ring, third quarter
    const QColor grey = ErpTheme::divider();
    const QColor green = ErpTheme::accent(ErpAccent::Green);
    const QColor rose = ErpTheme::accent(ErpAccent::Rose);

    // With no counts there is nothing to divide the ring by, so it is grey all round.
    QCOMPARE(pixelAt(DashboardGaugePainter(0, 0), topRight), grey);
    QCOMPARE(pixelAt(DashboardGaugePainter(0, 0), left), grey);
    // Three present, one absent: green over three quarters from the top, then rose.
    QCOMPARE(pixelAt(DashboardGaugePainter(3, 1), topRight), green);
    QCOMPARE(pixelAt(DashboardGaugePainter(3, 1), left), green);
    // One of four is green up to 90 degrees: the first point at 40 stays green and the left one
    // turns rose.
    QCOMPARE(pixelAt(DashboardGaugePainter(1, 3), topRight), green);
    QCOMPARE(pixelAt(DashboardGaugePainter(1, 3), left), rose);
    // The centre is never filled.
    QCOMPARE(pixelAt(DashboardGaugePainter(3, 1), QPoint(61, 61)).alpha(), 0);
}

void DashboardPageTest::gaugeRepaintsOnlyOnChange_data() {
    QTest::addColumn<double>("present");
    QTest::addColumn<double>("absent");
    QTest::addColumn<bool>("repaint");
    QTest::newRow("same") << 10.0 << 2.0 << false;
    QTest::newRow("present changed") << 11.0 << 2.0 << true;
    QTest::newRow("absent changed") << 10.0 << 3.0 << true;
}

void DashboardPageTest::gaugeRepaintsOnlyOnChange() {
    QFETCH(double, present);
    QFETCH(double, absent);
    QFETCH(bool, repaint);
    // The new painter is asked about the old one, which always holds 10 and 2; a change in either
    // count is enough.
    QCOMPARE(DashboardGaugePainter(present, absent).shouldRepaint(DashboardGaugePainter(10, 2)),
             repaint);
}

void DashboardPageTest::gaugeWidgetSkipsUnchangedValues() {
    DashboardGauge gauge;
    gauge.setValues(10, 2, QStringLiteral("83%"));
    gauge.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gauge));
    // Attached only after the window is exposed, so the paints of the first showing are not
    // counted.
    PaintCounter counter(&gauge);
    gauge.setValues(10, 2, QStringLiteral("83%"));
    // A repaint request is only queued, so the event loop has to run before its absence means
    // anything.
    QTest::qWait(50);
    QCOMPARE(counter.count, 0);
    // The text stays the same although 9 of 12 is 75%, so the changed counts alone have to cause
    // the repaint.
    gauge.setValues(9, 3, QStringLiteral("83%"));
    QTRY_VERIFY(counter.count > 0);
}

void DashboardPageTest::datePillFormat() {
    // English names whatever the system's language.
    QCOMPARE(dashboardDateText(QDate(2025, 12, 25)), QStringLiteral("Thu, 25 Dec 2025"));
    QCOMPARE(dashboardDateText(QDate(2026, 3, 1)), QStringLiteral("Sun, 01 Mar 2026"));
    // The page takes its date while it is being built, so building must happen inside the callback
    // between the two recorded days. emplace constructs the harness in place, which keeps the
    // address its callbacks captured valid.
    std::optional<PageHarness> harness;
    const test::DaysAround days = test::daysAround([&] { harness.emplace(loadedInputs()); });
    const QString shown = harness->find<QLabel>("dashboardDate")->text();
    // If midnight passes during construction the page may show either day, so both are accepted.
    QVERIFY2(shown == dashboardDateText(days.before) || shown == dashboardDateText(days.after),
             qPrintable(shown));
}

void DashboardPageTest::screenshotStacked() {
    PageHarness harness(loadedInputs());
    harness.page->resize(700, 820);
    harness.page->show();
    QVERIFY(QTest::qWaitForWindowExposed(harness.page.get()));
    // The blocks are narrower than the page, which puts them well below the 900 and 960 limits.
    QCOMPARE(harness.page->blockWidth() < 700, true);
    QCOMPARE(lineCount({harness.find("attendanceTodayCard"), harness.find("feesCollectionCard"),
                        harness.find("quickActionsCard")}),
             3);
    // The whole column, so the stacked cards can be seen.
    auto* content = harness.find("dashboardContent");
    auto* scroll = harness.find<QScrollArea>("dashboardScroll");
    // The content's height depends on its width, so it is asked for the height at the viewport's
    // current width. Four extra pixels give some slack.
    harness.page->resize(700, content->heightForWidth(scroll->viewport()->width()) + 4);
    // Gives the resized page time to lay out and paint before it is captured.
    QTest::qWait(50);
    test::saveScreenshot(harness.page.get(), QStringLiteral("dashboard_700_stacked"));
}

QTEST_MAIN(DashboardPageTest)
#include "test_dashboard_page.moc"
