// The paper receipt of one fee payment: the amount in figures and in Indian English words, the
// file name it is saved under, the one-page PDF and its picture.

#include "gui_fixture.h"
#include "models/api_errors.h"
#include "pages/money/fee_receipt.h"
#include "pages/money/rupee_amount.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace erp;

namespace {

// Pages of a PDF as Qt writes it: one "/Type /Page" object each, counted in "/Count".
int pdfPages(const QByteArray& pdf) {
    // The lookahead (?!s) leaves out the "/Type /Pages" node that holds the page tree. Without it
    // a one-page PDF would count as two.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    // Latin-1 maps each byte to one character, so the binary streams inside the PDF cannot upset
    // the search.
    return int(QString::fromLatin1(pdf).count(page));
}

// Shared by the PDF tests and the picture: long texts that must wrap or shrink, and a name that
// mixes right-to-left and left-to-right script. The receipt number has 25 characters, below the 60
// at which a file name is cut, so it appears whole in the saved name.
FeeReceipt longestReceipt() {
    FeeReceipt receipt;
    receipt.schoolName =
        QStringLiteral("Shree Saraswati Vidya Mandir Higher Secondary School and Junior College of "
                       "Science, Commerce and Arts, Kothrud Campus");
    receipt.schoolAddress = QStringLiteral(
        "Plot 42, Survey No. 118/2B, Behind Karve Road Bus Depot, Near Mrityunjay Temple, "
        "Kothrud, Pune, Maharashtra 411038, India");
    receipt.receiptNumber = QStringLiteral("RCPT-2025-26-000001234567");
    receipt.studentName = QStringLiteral("محمد عبد الرحمن بن عبد العزيز آل سعود Venkatanarasimha "
                                         "Rajuvaripeta Subrahmanya Lakshminarayana");
    receipt.admissionNumber = QStringLiteral("ADM-2026-00001");
    receipt.feeHead = QStringLiteral("Annual Development, Laboratory, Library, Sports and "
                                     "Co-curricular Activities Fee for Academic Session 2025-26");
    // Fifteen significant digits, which a double still holds to the paisa: as paise this is
    // 999999999999999, below 2^53.
    receipt.amount = 9999999999999.99;
    receipt.paymentMode = QStringLiteral("Bank Transfer");
    receipt.paymentDate = QStringLiteral("07 Mar 2025");
    return receipt;
}

} // namespace

// Qt Test runs a slot named like another with "_data" first, then calls the test once for each row
// it added.
class TestFeeReceipt : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initializeApplication(); }
    void amountInFiguresAndWords_data();
    void amountInFiguresAndWords();
    void fileNameOfSafeCharacters_data();
    void fileNameOfSafeCharacters();
    void readsTheReceiptRow();
    void savedPdfHasOnePage();
    void unwritableFolderSaysSo();
    void picture();
};

// The column types and names must match the QFETCH lines of the test, which looks them up by name
// while it runs.
void TestFeeReceipt::amountInFiguresAndWords_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("figures");
    QTest::addColumn<QString>("words");
    QTest::newRow("0") << 0.0 << QStringLiteral("₹ 0.00") << QStringLiteral("Rupees Zero Only");
    QTest::newRow("1") << 1.0 << QStringLiteral("₹ 1.00") << QStringLiteral("Rupees One Only");
    QTest::newRow("15") << 15.0 << QStringLiteral("₹ 15.00")
                        << QStringLiteral("Rupees Fifteen Only");
    QTest::newRow("100") << 100.0 << QStringLiteral("₹ 100.00")
                         << QStringLiteral("Rupees One Hundred Only");
    QTest::newRow("1,00,000") << 100000.0 << QStringLiteral("₹ 1,00,000.00")
                              << QStringLiteral("Rupees One Lakh Only");
    // Indian grouping takes three digits from the right and then pairs: 1234567 gives 567, 34 and
    // 12, so 12 lakh, 34 thousand, 567. The half rupee becomes 50 paise.
    QTest::newRow("12,34,567.50")
        << 1234567.5 << QStringLiteral("₹ 12,34,567.50")
        << QStringLiteral("Rupees Twelve Lakh Thirty Four Thousand Five Hundred Sixty Seven and "
                          "Fifty Paise Only");
    // With no whole rupee the words leave out "Rupees" altogether, while the figures keep their
    // leading zero.
    QTest::newRow("paise only") << 0.5 << QStringLiteral("₹ 0.50")
                                << QStringLiteral("Fifty Paise Only");
    // 1499.999 is 149999.9 paise and rounds to 150000, which carries into the rupees. Rounding the
    // paise after splitting them off would leave 1499 rupees and 100 paise.
    QTest::newRow("paise rounded into the rupees")
        << 1499.999 << QStringLiteral("₹ 1,500.00")
        << QStringLiteral("Rupees One Thousand Five Hundred Only");
    QTest::newRow("1 crore") << 10000000.0 << QStringLiteral("₹ 1,00,00,000.00")
                             << QStringLiteral("Rupees One Crore Only");
    // Above a crore there is no larger unit: 123456789012 is 12345 crore with 6789012 left over,
    // so the crore count itself is spelled out in thousands and hundreds.
    QTest::newRow("crores counted in lakh")
        << 123456789012.0 << QStringLiteral("₹ 1,23,45,67,89,012.00")
        << QStringLiteral("Rupees Twelve Thousand Three Hundred Forty Five Crore Sixty Seven Lakh "
                          "Eighty Nine Thousand Twelve Only");
    // The sign stands after the rupee symbol in figures, but in front of the whole phrase in
    // words.
    QTest::newRow("negative") << -5.0 << QStringLiteral("₹ -5.00")
                              << QStringLiteral("Minus Rupees Five Only");
    // Infinity has no digits to print, so it falls back to zero in both texts.
    QTest::newRow("not finite") << qInf() << QStringLiteral("₹ 0.00")
                                << QStringLiteral("Rupees Zero Only");
}

void TestFeeReceipt::amountInFiguresAndWords() {
    QFETCH(double, amount);
    QFETCH(QString, figures);
    QFETCH(QString, words);
    const RupeeAmount rupees = RupeeAmount::of(amount);
    QCOMPARE(rupees.figures(), figures);
    QCOMPARE(rupees.words(), words);
}

// The rule behind the rows: characters other than ASCII letters, digits and hyphens turn into
// hyphens, a run of them gives one, and none is left at either end.
void TestFeeReceipt::fileNameOfSafeCharacters_data() {
    QTest::addColumn<QString>("receiptNumber");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << QStringLiteral("RCPT-2025-0042")
                           << QStringLiteral("Fee-Receipt-RCPT-2025-0042.pdf");
    QTest::newRow("separators and spaces")
        << QStringLiteral("RCPT/2025:0042 A") << QStringLiteral("Fee-Receipt-RCPT-2025-0042-A.pdf");
    // The leading "../../" is one run and disappears, and the slash before "passwd" becomes a
    // hyphen, so no path separator remains.
    QTest::newRow("climbing out") << QStringLiteral("../../etc/passwd")
                                  << QStringLiteral("Fee-Receipt-etc-passwd.pdf");
    // The colon and the backslash together make one hyphen. The fixed prefix also keeps the result
    // from being the reserved name CON alone.
    QTest::newRow("a Windows device and a drive")
        << QStringLiteral("C:\\CON") << QStringLiteral("Fee-Receipt-C-CON.pdf");
    // These are digits in Unicode but not in ASCII. Nothing usable remains, and the hyphen after
    // "Receipt" goes too.
    QTest::newRow("right-to-left digits only")
        << QStringLiteral("إيصال ٤٢") << QStringLiteral("Fee-Receipt.pdf");
    // A lone hyphen is what a receipt shows for a missing value, so it must not end up as
    // "Fee-Receipt--.pdf".
    QTest::newRow("missing") << QStringLiteral("-") << QStringLiteral("Fee-Receipt.pdf");
    QTest::newRow("long") << QString(100, u'7')
                          << QStringLiteral("Fee-Receipt-") + QString(60, u'7') +
                                 QStringLiteral(".pdf");
}

void TestFeeReceipt::fileNameOfSafeCharacters() {
    QFETCH(QString, receiptNumber);
    QFETCH(QString, fileName);
    QCOMPARE(feeReceiptFileName(receiptNumber), fileName);
}

void TestFeeReceipt::readsTheReceiptRow() {
    // The amount comes as text, and the admission number and payment mode are left out, to reach
    // the conversion and the defaults checked below.
    const auto row = JsonValue::parse(
        R"({"receipt_number":"RCPT-9","student_name":"Asha Rao","amount_paid":"2500.50",)"
        R"("payment_date":"2025-03-07T09:30:00Z"})");
    SchoolInfo school;
    school.name = QStringLiteral("Green Valley School");
    school.address = QStringLiteral("12 MG Road, Pune");
    const FeeReceipt receipt = FeeReceipt::from(*row, school);
    QCOMPARE(receipt.schoolName, QStringLiteral("Green Valley School"));
    QCOMPARE(receipt.schoolAddress, QStringLiteral("12 MG Road, Pune"));
    QCOMPARE(receipt.amount, 2500.5);
    QCOMPARE(receipt.paymentMode, QStringLiteral("Cash"));
    QCOMPARE(receipt.paymentDate, QStringLiteral("07 Mar 2025"));
    QCOMPARE(receipt.admissionNumber, QStringLiteral("-"));
    // With no school the name stays empty, and a date that is not in ISO form is kept as received
    // instead of being dropped.
    const FeeReceipt withoutSchool =
        FeeReceipt::from(*JsonValue::parse(R"({"payment_date":"07/03/2025"})"), std::nullopt);
    QCOMPARE(withoutSchool.schoolName, QString());
    QCOMPARE(withoutSchool.paymentDate, QStringLiteral("07/03/2025"));
}

void TestFeeReceipt::savedPdfHasOnePage() {
    QTemporaryDir home;
    // Neither "Documents" nor "Receipts" exists yet, so saving has to create both levels.
    const QString folder = home.filePath(QStringLiteral("Documents/Receipts"));
    const FeeReceipt receipt = longestReceipt();
    const QString first = saveFeeReceiptPdf(receipt, folder);
    // The returned path may use the platform's own separators, so it is turned back before the
    // comparison.
    QCOMPARE(QDir::fromNativeSeparators(first),
             folder + QStringLiteral("/Fee-Receipt-RCPT-2025-26-000001234567.pdf"));
    QFile file(first);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF-"));
    // The longest values must fit the one page; an overflow onto a second would show here.
    QCOMPARE(pdfPages(pdf), 1);
    // A second copy never replaces the first.
    const QString second = saveFeeReceiptPdf(receipt, folder);
    QCOMPARE(QFileInfo(second).fileName(),
             QStringLiteral("Fee-Receipt-RCPT-2025-26-000001234567-2.pdf"));
    QVERIFY(QFileInfo::exists(first));
}

void TestFeeReceipt::unwritableFolderSaysSo() {
    QTemporaryDir home;
    // A file where the folder should be.
    QFile blocker(home.filePath(QStringLiteral("Documents")));
    // Opening for writing creates the file, which then stands where the folder would have to be
    // made.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY_THROWS_EXCEPTION(ErpError, saveFeeReceiptPdf(longestReceipt(), blocker.fileName()));
    // An empty folder name is refused with the same error instead of writing into the current
    // directory.
    QVERIFY_THROWS_EXCEPTION(ErpError, saveFeeReceiptPdf(longestReceipt(), QString()));
}

void TestFeeReceipt::picture() {
    // The receipt with the longest values on a taller canvas: it takes the top, as on a full A4
    // page, and nothing of it runs past the sheet.
    QImage image(1191, 1400, QImage::Format_ARGB32_Premultiplied);
    // Gray differs from the white sheet, so anything painted outside the sheet can be told from
    // untouched canvas.
    image.fill(Qt::gray);
    QPainter painter(&image);
    paintFeeReceipt(painter, QRectF(image.rect()), longestReceipt());
    // The painter must let go of the image before its pixels are read.
    painter.end();
    // The sheet is A5 landscape, 595.3 by 419.5 points, scaled to the canvas width. At about two
    // pixels a point it ends at row 839, and the 32 rows checked below are the 16 points.
    const int sheetBottom = qRound(1191 * 419.5 / 595.3);
    QLabel shown;
    shown.setPixmap(QPixmap::fromImage(image));
    shown.resize(image.size());
    erp::test::saveScreenshot(&shown, QStringLiteral("fee_receipt_longest"));
    // A blank strip of at least 16 points stays at the foot, for the printer's own margin.
    for (int y = sheetBottom - 32; y < sheetBottom - 1; y += 3) {
        for (int x = 0; x < image.width(); x += 7)
            QVERIFY2(image.pixelColor(x, y) == QColor(Qt::white),
                     qPrintable(QStringLiteral("drawn at %1, %2").arg(x).arg(y)));
    }
    // Starts one row below the edge, because the edge row itself may be blended from white and
    // gray.
    for (int y = sheetBottom + 1; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7)
            QVERIFY2(image.pixelColor(x, y) == QColor(Qt::gray),
                     qPrintable(QStringLiteral("drawn at %1, %2").arg(x).arg(y)));
    }
}

// The class with Q_OBJECT lives in this .cpp, so the moc output has to be included after it or its
// meta-object is missing at link time.
QTEST_MAIN(TestFeeReceipt)
#include "test_fee_receipt.moc"
