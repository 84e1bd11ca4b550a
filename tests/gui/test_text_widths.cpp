// Remembered text widths give what measuring and eliding each time gives.

#include "gui_fixture.h"
#include "kit/table/erp_text_widths.h"
#include "look/erp_theme.h"

#include <cmath>

using namespace erp;

// Holds ErpTextWidths to a QFontMetricsF built from the same font. Expected values are computed at
// run time, so no pixel count is tied to one machine's fonts.
class TestTextWidths : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initializeApplication(); }

    // Qt Test pairs this with the test of the same name by the _data suffix and runs that test
    // once per row, QFETCH reading the row's text.
    void fitsAsMeasuredEachTime_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("short") << QStringLiteral("Active");
        QTest::newRow("name") << QStringLiteral("Fatima Shetty");
        QTest::newRow("accents") << QStringLiteral("José Núñez Ålesund");
        QTest::newRow("right to left") << QStringLiteral("محمد عبد الرحمن الفلاني");
        QTest::newRow("mixed directions") << QStringLiteral("ADM-2026 محمد 00017");
        QTest::newRow("emoji") << QStringLiteral("Library \U0001F4DA overdue");
        QTest::newRow("long") << QStringLiteral(
            "Guardian of a student whose name is as long as the service allows");
    }

    // Every room around the text's own width, in each of the table's fonts, twice (measured,
    // then remembered).
    void fitsAsMeasuredEachTime() {
        QFETCH(QString, text);
        for (const QFont& font :
             {ErpTheme::font(13.5), ErpTheme::font(13.5, QFont::DemiBold), ErpTheme::font(12)}) {
            const ErpTextWidths widths(font);
            const QFontMetricsF metrics(font);
            // Rounded up, so an advance of 80.2 counts as 81 and the whole text fits in its own
            // width.
            const int exact = static_cast<int>(std::ceil(metrics.horizontalAdvance(text)));
            for (int pass = 0; pass < 2; ++pass) {
                QCOMPARE(widths.width(text), exact);
                // For the empty text exact is 0, so exact - 1 also tries a room of -1.
                for (const int room : {0, 1, exact / 2, exact - 1, exact, exact + 1, exact + 40})
                    QCOMPARE(widths.fitted(text, room),
                             metrics.elidedText(text, Qt::ElideRight, room));
            }
        }
    }

    // Past the texts it keeps, it starts afresh and still measures right.
    void staysRightPastWhatItKeeps() {
        const QFont font = ErpTheme::font(13.5);
        const ErpTextWidths widths(font);
        const QFontMetricsF metrics(font);
        // Each index gives a different text (0, 7919, 15838), so every call in the filling loop
        // brings a new one.
        const auto textOf = [](qsizetype i) { return QStringLiteral("Student %1").arg(i * 7919); };
        for (qsizetype i = 0; i < ErpTextWidths::kKept + 50; ++i)
            widths.width(textOf(i));
        // The first text, the last within kKept, and the last one asked for, at kKept + 49.
        for (const qsizetype i :
             {qsizetype(0), ErpTextWidths::kKept - 1, ErpTextWidths::kKept + 49})
            QCOMPARE(widths.width(textOf(i)),
                     static_cast<int>(std::ceil(metrics.horizontalAdvance(textOf(i)))));
    }
};

QTEST_MAIN(TestTextWidths)
#include "test_text_widths.moc"
