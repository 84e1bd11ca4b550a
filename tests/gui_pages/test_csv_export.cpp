// CSV export: the cells a spreadsheet must not run, the file names that must stay in their
// folder, the file itself, and "Export CSV" on a page.

#include "days_around.h"
#include "kit/export/erp_csv_export.h"
#include "kit/widgets/erp_flash_banner.h"
#include "kit/widgets/erp_toast.h"
#include "page_harness.h"
#include "pages/people/students_page.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace erp;
using erp::test::FakeResponse;

namespace {

// The two rows put every export rule on the page at once: the first has a comma in the name, a
// guardian starting with an equals sign and a phone starting with a plus; the second has no
// section, right-to-left text and a roll number sent as the number -3. The last test spells out
// the whole expected file, so a change here must be made there too.
const QByteArray kStudents = R"({"data":[
{"id":101,"admission_number":"ADM-2024-001","full_name":"José Núñez, Jr.","class_name":"Class 5",
 "section":"A","roll_number":"12","guardian_name":"=2+5",
 "guardian_phone":"+91 98765 43210","status":"active"},
{"id":102,"admission_number":"ADM-2024-002","full_name":"محمد علي","class_name":"Class 7",
 "roll_number":-3,"guardian_name":"Meena, Iyer","guardian_phone":"98450 11223","status":"active"}
]})";

// A file that can't be opened reads as empty bytes, so a missing export fails the comparison in
// the calling test. Without the Text flag the bytes come back untranslated, which lets the tests
// check the leading mark and the line ends exactly.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestCsvExport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initializeApplication(); }

    void cells_data();
    void cells();
    void fileNames_data();
    void fileNames();
    void writesWholeFilesWithAMark();
    void refusesWhatItMustNot();
    void pageExportsTheRowsShown();
};

// Each cell is quoted, and quotes inside it are doubled. An apostrophe goes inside the opening
// quote when the text starts with =, +, -, @, a tab or a carriage return, unless the whole text is
// a signed number or a single dash.
void TestCsvExport::cells_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cell");
    QTest::newRow("plain") << QStringLiteral("Present") << QStringLiteral("\"Present\"");
    // An empty value still gives a pair of quotes, not nothing between two commas.
    QTest::newRow("empty") << QString() << QStringLiteral("\"\"");
    QTest::newRow("double quotes doubled")
        << QStringLiteral("said \"late\"") << QStringLiteral("\"said \"\"late\"\"\"");
    QTest::newRow("comma and line feed kept inside")
        << QStringLiteral("late, bus\nbroke") << QStringLiteral("\"late, bus\nbroke\"");
    QTest::newRow("department with slash")
        << QStringLiteral("R&D/Labs") << QStringLiteral("\"R&D/Labs\"");
    QTest::newRow("formula =") << QStringLiteral("=1+1") << QStringLiteral("\"'=1+1\"");
    // Both rules meet here: the apostrophe goes in front once, and each of the two inner quotes is
    // doubled.
    QTest::newRow("formula with quotes")
        << QStringLiteral("=HYPERLINK(\"x\")") << QStringLiteral("\"'=HYPERLINK(\"\"x\"\")\"");
    QTest::newRow("formula +") << QStringLiteral("+cmd|' /C calc'!A0")
                               << QStringLiteral("\"'+cmd|' /C calc'!A0\"");
    QTest::newRow("formula -") << QStringLiteral("-2+3") << QStringLiteral("\"'-2+3\"");
    QTest::newRow("formula @") << QStringLiteral("@SUM(A1)") << QStringLiteral("\"'@SUM(A1)\"");
    QTest::newRow("leading tab") << QStringLiteral("\t=1") << QStringLiteral("\"'\t=1\"");
    QTest::newRow("leading carriage return")
        << QStringLiteral("\r=1") << QStringLiteral("\"'\r=1\"");
    // The spaces keep this from being a number, so it gets the apostrophe, while "+12" below
    // doesn't.
    QTest::newRow("phone with plus is text")
        << QStringLiteral("+91 98765 43210") << QStringLiteral("\"'+91 98765 43210\"");
    QTest::newRow("negative number stays")
        << QStringLiteral("-250.50") << QStringLiteral("\"-250.50\"");
    QTest::newRow("signed integer stays") << QStringLiteral("+12") << QStringLiteral("\"+12\"");
    // The table shows a single dash for a missing value, so that one text is let through; two
    // dashes are neither that nor a number and get the apostrophe.
    QTest::newRow("lone dash of a missing value") << QStringLiteral("-") << QStringLiteral("\"-\"");
    QTest::newRow("double dash") << QStringLiteral("--") << QStringLiteral("\"'--\"");
    QTest::newRow("equals later is data") << QStringLiteral("a=b") << QStringLiteral("\"a=b\"");
}

void TestCsvExport::cells() {
    QFETCH(QString, text);
    QFETCH(QString, cell);
    QCOMPARE(csvCell(text), cell);
}

void TestCsvExport::fileNames_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("page title") << QStringLiteral("Students List")
                                << QStringLiteral("Students_List_2026-03-07.csv");
    // Every forbidden character and every space becomes its own underscore, and runs aren't
    // merged: the space, backslash, space and quote before "A" give four. The ampersand is allowed
    // and stays. The five after "b" are four replaced characters and the one that joins the date.
    QTest::newRow("forbidden characters")
        << QStringLiteral("Dept: R&D/Labs \\ \"A\" <b>|*?")
        << QStringLiteral("Dept__R&D_Labs____A___b_____2026-03-07.csv");
    // A title of dots alone would name a folder, so the word "Export" takes its place, as it does
    // for a blank title.
    QTest::newRow("parent folder")
        << QStringLiteral("..") << QStringLiteral("Export_2026-03-07.csv");
    QTest::newRow("blank") << QStringLiteral("  ") << QStringLiteral("Export_2026-03-07.csv");
    QTest::newRow("control characters")
        << QStringLiteral("a\tb\nc\x01") << QStringLiteral("a_b_c__2026-03-07.csv");
    QTest::newRow("right-to-left kept")
        << QStringLiteral("محمد") << QStringLiteral("محمد_2026-03-07.csv");
}

void TestCsvExport::fileNames() {
    QFETCH(QString, title);
    QFETCH(QString, fileName);
    // The day is passed in, so the expected names don't depend on the clock.
    QCOMPARE(csvFileName(title, QDate(2026, 3, 7)), fileName);
}

void TestCsvExport::writesWholeFilesWithAMark() {
    QTemporaryDir folder;
    // Lines are joined by a line feed with none after the last, and the text itself carries no
    // mark; the mark is added when the file is written.
    const QString text = csvText({QStringLiteral("Name")}, {{QStringLiteral("José")}});
    QCOMPARE(text, QStringLiteral("\"Name\"\n\"José\""));
    const QString path = writeCsvFile(folder.path(), QStringLiteral("a.csv"), text);
    QCOMPARE(path, QDir::toNativeSeparators(folder.filePath(QStringLiteral("a.csv"))));
    // EF BB BF is the UTF-8 byte order mark, by which spreadsheet programs recognise the encoding
    // and show "José" correctly.
    QCOMPARE(readAll(path), QByteArray("\xEF\xBB\xBF") + text.toUtf8());
    // An existing file is replaced whole.
    writeCsvFile(folder.path(), QStringLiteral("a.csv"), QStringLiteral("\"x\""));
    // The second text is shorter than the first, so bytes left over from the old file would show
    // up here.
    QCOMPARE(readAll(path), QByteArray("\xEF\xBB\xBF\"x\""));
}

void TestCsvExport::refusesWhatItMustNot() {
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("elsewhere.txt"));
    QFile keep(target);
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.write("keep me");
    // Closing flushes the text to disk, so the later comparison reads what was really there before
    // the refused write.
    keep.close();
    // The link has the export's name and points at the other file; a writer that followed it would
    // overwrite "keep me".
    QVERIFY(QFile::link(target, folder.filePath(QStringLiteral("link.csv"))));
    QVERIFY_THROWS_EXCEPTION(
        ErpError, writeCsvFile(folder.path(), QStringLiteral("link.csv"), QStringLiteral("x")));
    QCOMPARE(readAll(target), QByteArray("keep me"));
    // A folder of that name is not replaced either.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("taken.csv")));
    QVERIFY_THROWS_EXCEPTION(
        ErpError, writeCsvFile(folder.path(), QStringLiteral("taken.csv"), QStringLiteral("x")));
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("taken.csv"))).isDir());

    // Written out as a try block because the message is checked too, not just the type of the
    // exception. If nothing is thrown, QFAIL ends the test.
    try {
        writeCsvFile(folder.filePath(QStringLiteral("missing")), QStringLiteral("a.csv"),
                     QStringLiteral("x"));
        QFAIL("a missing folder was written to");
    } catch (const ErpError& error) {
        QCOMPARE(error.text(),
                 QStringLiteral("The folder ") +
                     QDir::toNativeSeparators(folder.filePath(QStringLiteral("missing"))) +
                     QStringLiteral(" does not exist."));
    }
    // The refusal must not create the folder on the way.
    QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("missing"))));
}

void TestCsvExport::pageExportsTheRowsShown() {
    // The platform's Downloads folder, inside a temporary home.
    QTemporaryDir home;
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Downloads")));
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toUtf8());
    // On Linux, Qt looks in this folder for the user's own choice of Downloads; an empty place
    // inside the temporary home keeps that choice from applying.
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    // The guard runs on every way out, including the skip below and a failed check, so later code
    // in this process sees the old home again.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);
    });
    const QString downloads = home.filePath(QStringLiteral("Downloads"));
    // This has to come before the click: if the platform ignores HOME, the export would land in
    // the real Downloads folder.
    if (QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) != downloads)
        QSKIP("the platform's Downloads folder does not follow HOME here");

    PageHarness<StudentsPage> harness(
        {{"GET", QStringLiteral("/school/students"), FakeResponse::json(200, kStudents)}});
    auto* button = findNamed<QPushButton>(harness.page.get(), "exportCsvButton");
    QVERIFY(button && button->isVisible());
    QCOMPARE(button->text(), QStringLiteral("Export CSV"));
    // The click may straddle midnight, so the days before and after it are both kept as candidates
    // for the file name.
    const test::DaysAround days =
        test::daysAround([&] { QTest::mouseClick(button, Qt::LeftButton); });

    // The file is named for the day it was written on.
    const auto pathOn = [&](QDate day) {
        return QDir::toNativeSeparators(
            QDir(downloads).filePath(csvFileName(QStringLiteral("Students List"), day)));
    };
    const QString written = harness.page->flashMessage().value_or(QString());
    // This only picks which of the two days to expect; the comparison after it is the real check,
    // and a wrong message fails there against the later day.
    const QString path = written == QStringLiteral("CSV exported to: ") + pathOn(days.before)
                             ? pathOn(days.before)
                             : pathOn(days.after);
    QCOMPARE(harness.page->flashMessage(), QStringLiteral("CSV exported to: ") + path);
    QVERIFY(harness.page->banner()->successBox()->isVisible());
    // The visible columns in order, without the actions; each row as the table shows it.
    QCOMPARE(readAll(path),
             QByteArray("\xEF\xBB\xBF") +
                 QStringLiteral("\"Admission #\",\"Student Name\",\"Class / Section\",\"Roll #\","
                                "\"Guardian\",\"Phone\",\"Status\"\n"
                                "\"ADM-2024-001\",\"José Núñez, Jr.\",\"Class 5 A\",\"12\","
                                "\"'=2+5\",\"'+91 98765 43210\",\"Active\"\n"
                                "\"ADM-2024-002\",\"محمد علي\",\"Class 7\",\"-3\",\"Meena, Iyer\","
                                "\"98450 11223\",\"Active\"")
                     .toUtf8());
    test::saveScreenshot(harness.page.get(), QStringLiteral("csv_export_banner"));

    // A folder that went away: a message, and the banner keeps its last text.
    QVERIFY(QDir(downloads).removeRecursively());
    // The toast is looked up straight after the click with no wait, so the export has to finish,
    // or fail, inside the click itself.
    QTest::mouseClick(button, Qt::LeftButton);
    ErpToast* toast = ErpToast::current(harness.page.get());
    QVERIFY(toast);
    // Only the start is compared, since the rest is the text of the failure.
    QVERIFY(toast->text().startsWith(QStringLiteral("CSV Export failed: ")));
    QCOMPARE(harness.page->flashMessage(), QStringLiteral("CSV exported to: ") + path);
}

QTEST_MAIN(TestCsvExport)
#include "test_csv_export.moc"
