// The rows with the longest values of a list, found on a pool thread as the table looks for
// them, against the same search here.

#include "kit/table/erp_longest_rows.h"
#include "models/json_value.h"

#include <QTest>

#include <algorithm>
#include <memory>
#include <string>

using namespace erp;

namespace {

std::string quoted(const std::string& text) {
    return '"' + text + '"';
}

// `count` rows of an id, a name and a class; the rows named in `wide` hold `value` as their
// name instead.
std::string listOf(int count, const QList<int>& wide, const std::string& value) {
    std::string json = "[";
    for (int row = 0; row < count; ++row) {
        json += row ? "," : "";
        const bool isWide = wide.contains(row);
        json += R"({"id":)" + std::to_string(row + 1) + R"(,"name":)" +
                quoted(isWide ? value : "Asha Rao") + R"(,"class":"Class 5"})";
    }
    return json + "]";
}

} // namespace

class TstLongestRows : public QObject {
    Q_OBJECT

private slots:
    void foundElsewhereAsHere_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QList<int>>("widest");

        QTest::newRow("three rows")
            << QByteArray(listOf(3, {1}, "Venkata Lakshmi Rao").c_str()) << QList<int>{1};
        QTest::newRow("20,000 rows, at both ends and between")
            << QByteArray(listOf(20000, {0, 8192, 19999}, std::string(60, 'W')).c_str())
            << QList<int>{0, 8192, 19999};
        // Measured by their bytes: an Arabic or Devanagari letter takes two or three.
        QTest::newRow("right-to-left values")
            << QByteArray(listOf(9000, {4321}, "محمد عبد الرحمن الشريف").c_str())
            << QList<int>{4321};
        QTest::newRow("multi-byte values")
            << QByteArray(listOf(9000, {17, 8999}, "वेंकट लक्ष्मी राव").c_str())
            << QList<int>{17, 8999};
        QTest::newRow("rows of other shapes")
            << QByteArray(R"([{"id":1},{"id":1234567890123,"name":null},7,{"id":2,"tags":["a"]},
                              {"name":"A much longer name","paid":true,"fee":12.5}])")
            << QList<int>{1, 4};
        QTest::newRow("no rows") << QByteArray("[]") << QList<int>{};
    }
    void foundElsewhereAsHere() {
        QFETCH(QByteArray, json);
        QFETCH(QList<int>, widest);
        const auto parsed = JsonValue::parse(json.toStdString());
        QVERIFY(parsed);
        const auto rows = std::make_shared<const JsonList>(parsed->elements());
        const int count = static_cast<int>(rows->size());

        ErpLongestRows here;
        here.scan(*rows, 0, count);
        QFuture<QList<int>> elsewhere = ErpLongestRows::findElsewhere(rows);
        elsewhere.waitForFinished();
        QCOMPARE(elsewhere.resultCount(), 1);
        const QList<int> found = here.rows();
        QCOMPARE(elsewhere.result(), found);
        for (int row : widest)
            QVERIFY2(found.contains(row), qPrintable(QString::number(row)));
        QVERIFY(std::is_sorted(found.begin(), found.end()));
        // A range at a time finds the same rows.
        ErpLongestRows inRanges;
        for (int from = 0; from < count; from += 1000)
            inRanges.scan(*rows, from, std::min(count, from + 1000));
        QCOMPARE(inRanges.rows(), found);
    }
};

QTEST_GUILESS_MAIN(TstLongestRows)
#include "tst_longest_rows.moc"
