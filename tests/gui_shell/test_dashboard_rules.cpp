/*
 * Checks the dashboard's layout limits, number texts and chart arithmetic as plain functions, with
 * no widget involved. Each test slot reads rows from its _data partner and compares one or two
 * function results with them. The page tests cover the same rules through real widgets, so a limit
 * or rounding rule that changes has to be changed in both places.
 */
#include "pages/dashboard/dashboard_breakpoints.h"
#include "pages/dashboard/dashboard_chart_scale.h"
#include "pages/dashboard/dashboard_figures.h"

#include <QTest>

using namespace erp;

using Counts = std::vector<std::int64_t>;
// Test columns are stored as QVariant values, so the type has to be known to Qt's metatype system.
Q_DECLARE_METATYPE(Counts)

class DashboardRulesTest : public QObject {
    Q_OBJECT

private slots:
    void counterCardsPerLine_data();
    void counterCardsPerLine();
    void rowsSideBySide_data();
    void rowsSideBySide();
    void counts_data();
    void counts();
    void attendancePercent_data();
    void attendancePercent();
    void collectedShare_data();
    void collectedShare();
    void noticeRows_data();
    void noticeRows();
    void chartScale_data();
    void chartScale();
    void barHeights_data();
    void barHeights();
};

// Cards share what is left after gaps of 14: four cards have three gaps, so 1068 gives (1068 - 42)
// / 4 = 256.5, and two have one, so 560 gives (560 - 14) / 2 = 273. Fractions are kept here; whole
// pixels come later, in the layout.
void DashboardRulesTest::counterCardsPerLine_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("perLine");
    QTest::addColumn<double>("cardWidth");

    QTest::newRow("1068") << 1068 << 4 << (1068 - 42) / 4.0;
    QTest::newRow("980") << 980 << 4 << (980 - 42) / 4.0;
    QTest::newRow("979") << 979 << 2 << (979 - 14) / 2.0;
    QTest::newRow("560") << 560 << 2 << 273.0;
    QTest::newRow("559") << 559 << 1 << 559.0;
    QTest::newRow("320") << 320 << 1 << 320.0;
}

void DashboardRulesTest::counterCardsPerLine() {
    QFETCH(int, width);
    QFETCH(int, perLine);
    QFETCH(double, cardWidth);
    QCOMPARE(kpiCardsPerLine(width), perLine);
    QCOMPARE(kpiCardWidth(width, perLine), cardWidth);
}

// Narrowing the page stacks the middle row first, below 960, and the bottom row only below 900.
void DashboardRulesTest::rowsSideBySide_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("middle");
    QTest::addColumn<bool>("bottom");

    QTest::newRow("960") << 960 << true << true;
    QTest::newRow("959") << 959 << false << true;
    QTest::newRow("900") << 900 << false << true;
    QTest::newRow("899") << 899 << false << false;
}

void DashboardRulesTest::rowsSideBySide() {
    QFETCH(int, width);
    QFETCH(bool, middle);
    QFETCH(bool, bottom);
    QCOMPARE(middleRowSideBySide(width), middle);
    QCOMPARE(bottomRowSideBySide(width), bottom);
}

// Digits are grouped the Indian way, three at the end and then pairs. The sign stands outside the
// grouping, so -123456 becomes -1,23,456.
void DashboardRulesTest::counts_data() {
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("text");

    QTest::newRow("0") << qint64(0) << "0";
    QTest::newRow("999") << qint64(999) << "999";
    QTest::newRow("1250") << qint64(1250) << "1,250";
    QTest::newRow("1234567") << qint64(1234567) << "12,34,567";
    QTest::newRow("negative") << qint64(-123456) << "-1,23,456";
}

void DashboardRulesTest::counts() {
    QFETCH(qint64, count);
    QFETCH(QString, text);
    QCOMPARE(formatCount(count), text);
}

// 92.49 guards against rounding twice: going through one decimal would make it 92.5 and then 93.
void DashboardRulesTest::attendancePercent_data() {
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("text");

    QTest::newRow("87.5 rounds half up") << 87.5 << "88%";
    QTest::newRow("0.4 rounds down") << 0.4 << "0%";
    QTest::newRow("92.49") << 92.49 << "92%";
    QTest::newRow("100") << 100.0 << "100%";
    QTest::newRow("0") << 0.0 << "0%";
}

void DashboardRulesTest::attendancePercent() {
    QFETCH(double, rate);
    QFETCH(QString, text);
    QCOMPARE(attendancePercentText(rate), text);
}

// The share is collected / (collected + pending), kept within 0 and 1: 500 / 400 clamps to 1 and
// -100 / 400 to 0. In the last row the quotient is -300 / -200 = 1.5, which clamping alone would
// turn into 1, so a total that is not positive has to give 0 before any division.
void DashboardRulesTest::collectedShare_data() {
    QTest::addColumn<double>("collected");
    QTest::addColumn<double>("pending");
    QTest::addColumn<double>("share");

    QTest::newRow("nothing at all") << 0.0 << 0.0 << 0.0;
    QTest::newRow("a quarter") << 2500.0 << 7500.0 << 0.25;
    QTest::newRow("nothing pending") << 1200.0 << 0.0 << 1.0;
    QTest::newRow("nothing collected") << 0.0 << 400.0 << 0.0;
    QTest::newRow("negative pending clamps") << 500.0 << -100.0 << 1.0;
    QTest::newRow("negative collected clamps") << -100.0 << 500.0 << 0.0;
    QTest::newRow("refunds beyond dues") << -300.0 << 100.0 << 0.0;
}

void DashboardRulesTest::collectedShare() {
    QFETCH(double, collected);
    QFETCH(double, pending);
    QFETCH(double, share);
    // The prefix is needed because the test slot has the same name and would otherwise be found
    // first.
    QCOMPARE(erp::collectedShare(collected, pending), share);
}

// At most four notices are shown, and each shown row except the last has a line below it.
void DashboardRulesTest::noticeRows_data() {
    QTest::addColumn<int>("notices");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QList<bool>>("rules");

    QTest::newRow("none") << 0 << 0 << QList<bool>();
    QTest::newRow("one") << 1 << 1 << QList<bool>({false});
    QTest::newRow("three") << 3 << 3 << QList<bool>({true, true, false});
    QTest::newRow("seven show four") << 7 << 4 << QList<bool>({true, true, true, false});
}

void DashboardRulesTest::noticeRows() {
    QFETCH(int, notices);
    QFETCH(int, shown);
    QFETCH(QList<bool>, rules);
    QCOMPARE(int(shownNoticeCount(std::size_t(notices))), shown);
    QList<bool> actual;
    for (int row = 0; row < shown; ++row)
        actual.append(noticeRowHasRule(std::size_t(row), std::size_t(notices)));
    QCOMPARE(actual, rules);
}

// The scale ends at the highest count rounded up to a multiple of ten, and never below 10: 47
// gives 50, 50 stays, 51 gives 60, and an empty or negative list gives 10. The labels are quarters
// of that, halves rounded up: 50, 37.5, 25, 12.5 and 0 become 50, 38, 25, 13 and 0.
void DashboardRulesTest::chartScale_data() {
    QTest::addColumn<Counts>("counts");
    QTest::addColumn<qint64>("top");
    QTest::addColumn<QStringList>("axis");

    QTest::newRow("3, 7, 0") << Counts{3, 7, 0} << qint64(10)
                             << QStringList({"10", "8", "5", "3", "0"});
    QTest::newRow("no points") << Counts{} << qint64(10) << QStringList({"10", "8", "5", "3", "0"});
    QTest::newRow("47, 12") << Counts{47, 12} << qint64(50)
                            << QStringList({"50", "38", "25", "13", "0"});
    QTest::newRow("50 exactly") << Counts{50} << qint64(50)
                                << QStringList({"50", "38", "25", "13", "0"});
    QTest::newRow("51") << Counts{51, 2} << qint64(60)
                        << QStringList({"60", "45", "30", "15", "0"});
    QTest::newRow("negative counts")
        << Counts{-5} << qint64(10) << QStringList({"10", "8", "5", "3", "0"});
}

void DashboardRulesTest::chartScale() {
    QFETCH(Counts, counts);
    QFETCH(qint64, top);
    QFETCH(QStringList, axis);
    QCOMPARE(chartScaleTop(counts), top);
    // Uses the expected top rather than the calculated one, so the labels are tested
    // independently.
    QCOMPARE(chartAxisLabels(top), axis);
}

// The height is count / top * 170, so 47 of 50 gives 159.8. Counts of zero or less still get a bar
// of 6, which keeps the column visible.
void DashboardRulesTest::barHeights_data() {
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("top");
    QTest::addColumn<double>("height");

    QTest::newRow("47 of 50") << qint64(47) << qint64(50) << 159.8;
    QTest::newRow("12 of 50") << qint64(12) << qint64(50) << 40.8;
    QTest::newRow("7 of 10") << qint64(7) << qint64(10) << 119.0;
    QTest::newRow("0 keeps a 6-high bar") << qint64(0) << qint64(10) << 6.0;
    QTest::newRow("negative keeps a 6-high bar") << qint64(-4) << qint64(10) << 6.0;
    QTest::newRow("full") << qint64(50) << qint64(50) << 170.0;
}

void DashboardRulesTest::barHeights() {
    QFETCH(qint64, count);
    QFETCH(qint64, top);
    QFETCH(double, height);
    QCOMPARE(chartBarHeight(count, top), height);
}

// Only a QCoreApplication is created, so the functions tested here must not come to depend on
// widgets or fonts.
QTEST_GUILESS_MAIN(DashboardRulesTest)
#include "test_dashboard_rules.moc"
