// The staff attendance export: cells and lines, file names, the folder and the safe write; and
// the figures the staff pages compute (a register's rate, a staff member's code and initials).

#include "kit/export/erp_csv_export.h"
#include "kit/table/erp_cell_text.h"
#include "models/json_value.h"
#include "pages/attendance/attendance_csv.h"
#include "pages/attendance/attendance_figures.h"
#include "pages/attendance/staff_profile.h"
#include "pages/attendance/staff_scope.h"
#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace erp;

namespace {

// The bytes must be valid JSON, because the parse result is dereferenced without a check. The view
// takes its length from size(), so it does not rely on a terminating zero.
JsonValue parsed(const QByteArray& json) {
    return *JsonValue::parse(std::string_view(json.constData(), std::size_t(json.size())));
}

// Goes through objectElementsOf, so an element that is not an object, such as the text "skipped"
// in one row of lines_data, is gone before the export sees the list.
JsonList staffOf(const QByteArray& json) {
    return objectElementsOf(parsed(json));
}

// Column names stand unquoted while every data cell is quoted. There is no line feed at the end:
// the expected texts put one in front of each staff line instead, which is why an empty list gives
// exactly this string.
const QString kHeader =
    QStringLiteral("Staff ID,Full Name,Role,Department,Status,Check-In,Check-Out,Remarks");

// A file that can't be opened reads as empty bytes, so a comparison with the non-empty expected
// content fails rather than passing by accident.
QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

class TestAttendanceCsv : public QObject {
    Q_OBJECT

private slots:
    void cells_data();
    void cells();
    void lines_data();
    void lines();
    void fileNames_data();
    void fileNames();
    void registerRate_data();
    void registerRate();
    void staffProfile_data();
    void staffProfile();
    void downloadsFolderFollowsThePlatform();
    void writeReplacesAFileAndRefusesTheRest();
};

// fromData tells the cell writer whether the value came from the records. Only such values get an
// apostrophe in front when they begin like a spreadsheet formula; quoting applies to both kinds.
void TestAttendanceCsv::cells_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("fromData");
    QTest::addColumn<QString>("cell");
    QTest::newRow("plain") << "Asha Rao" << true << "\"Asha Rao\"";
    QTest::newRow("quotes doubled") << "Ravi \"RK\" Kumar" << true << "\"Ravi \"\"RK\"\" Kumar\"";
    QTest::newRow("comma needs nothing more") << "Rao, Asha" << true << "\"Rao, Asha\"";
    QTest::newRow("newline kept inside")
        << "left early\nback Monday" << true << "\"left early\nback Monday\"";
    QTest::newRow("empty") << "" << true << "\"\"";
    // Tab and carriage return are in the list beside the four signs. The row is named by the
    // character's code, since those two would be unreadable in a test name: "=" gives "formula
    // start 61" and tab gives "formula start 9".
    for (const char* start : {"=", "+", "-", "@", "\t", "\r"}) {
        const QString value = QString::fromLatin1(start) + QStringLiteral("SUM(A1:A9)");
        QTest::addRow("formula start %d", int(start[0]))
            << value << true << QStringLiteral("\"'") + value + u'"';
    }
    // Both rules on one value: the apostrophe goes inside the opening quote, and the inner quotes
    // are still doubled, so =HYPERLINK("x") ends as "'=HYPERLINK(""x"")".
    QTest::newRow("formula with quotes")
        << "=HYPERLINK(\"x\")" << true << "\"'=HYPERLINK(\"\"x\"\")\"";
    // Begins with a minus sign, yet gets no apostrophe because fromData is false. Passing true for
    // the fallback would change every unmarked time in the export.
    QTest::newRow("a fixed fallback as it stands") << "--" << false << "\"--\"";
    // Only the first character decides; an equals sign further on is left alone.
    QTest::newRow("not a start") << "a=b" << true << "\"a=b\"";
}

void TestAttendanceCsv::cells() {
    QFETCH(QString, value);
    QFETCH(bool, fromData);
    QFETCH(QString, cell);
    QCOMPARE(staffCsvCell(value, fromData), cell);
}

void TestAttendanceCsv::lines_data() {
    QTest::addColumn<QByteArray>("staff");
    QTest::addColumn<QByteArray>("existing");
    QTest::addColumn<QString>("csv");
    QTest::newRow("no staff: the header alone, no line feed")
        << QByteArray("[]") << QByteArray("{}") << kHeader;
    // With no metadata and no saved record, each column shows its default. The code is built from
    // the id padded to three digits, 42 becoming EMP-042, and the remarks default to an empty cell
    // rather than to dashes.
    QTest::newRow("every fallback")
        << QByteArray(R"([{"id":42,"name":"Meera Iyer"}])") << QByteArray("{}")
        << kHeader +
               QStringLiteral("\n\"EMP-042\",\"Meera Iyer\",\"Staff\",\"Academics\",\"Not Marked\","
                              "\"--\",\"--\",\"\"");
    // The record is found by the id written as text, "7". The number 1230 is exported as its text,
    // and the remark meets three rules at once: apostrophe for the leading equals sign, doubled
    // quotes, and a line feed kept inside the cell.
    QTest::newRow("saved record, employee code, numbers in text form")
        << QByteArray(R"([{"id":7,"name":"Anita Rao","user_type":"teacher",
            "metadata":{"employee_code":"T-0007","department":"Science: Senior"}}])")
        << QByteArray(R"({"7":{"status":"half_day","check_in":"08:00 AM","check_out":1230,
            "remarks":"=Left early, \"family\" emergency\nwill return Monday"}})")
        << kHeader + QStringLiteral("\n\"T-0007\",\"Anita Rao\",\"teacher\",\"Science: Senior\","
                                    "\"half_day\",\"08:00 AM\",\"1230\",\"'=Left early, "
                                    "\"\"family\"\" emergency\nwill return Monday\"");
    // A null record counts as no record, and metadata that is a text counts as no metadata. A null
    // name gives an empty cell, and a null check-in falls back to dashes. Lines keep the order of
    // the list, so id 5 comes before id 3.
    QTest::newRow("staff id, null record, non-object metadata, two lines")
        << QByteArray(R"([{"id":5,"name":"-5 Kumar","metadata":{"staff_id":"S-5"}},
            {"id":3,"name":null,"metadata":"none"},"skipped"])")
        << QByteArray(R"({"5":null,"3":{"status":"absent","check_in":null}})")
        << kHeader +
               QStringLiteral("\n\"S-5\",\"'-5 Kumar\",\"Staff\",\"Academics\",\"Not Marked\","
                              "\"--\",\"--\",\"\"\n\"EMP-003\",\"\",\"Staff\",\"Academics\","
                              "\"absent\",\"--\",\"--\",\"\"");
    // Codes come from the records too, so they get the same apostrophe as names and remarks. The
    // id 1000 plays no part once an employee code is present.
    QTest::newRow("a code that is a formula")
        << QByteArray(R"([{"id":1000,"metadata":{"employee_code":"@cmd"}}])") << QByteArray("{}")
        << kHeader + QStringLiteral("\n\"'@cmd\",\"\",\"Staff\",\"Academics\",\"Not Marked\","
                                    "\"--\",\"--\",\"\"");
}

void TestAttendanceCsv::lines() {
    QFETCH(QByteArray, staff);
    QFETCH(QByteArray, existing);
    QFETCH(QString, csv);
    const QString text = staffAttendanceCsv(staffOf(staff), parsed(existing));
    QCOMPARE(text, csv);
    // This and the next check follow from the comparison for correct rows, but they also catch a
    // row whose expected text was itself written with a closing line feed or a byte order mark.
    QVERIFY(!text.endsWith(u'\n'));
    QVERIFY(!text.startsWith(QChar(0xFEFF)));
}

void TestAttendanceCsv::fileNames_data() {
    QTest::addColumn<QString>("scope");
    QTest::addColumn<QString>("name");
    QTest::newRow("all") << "all"
                         << "Staff_Attendance_2025-03-07_all.csv";
    // The slash would start a new path component, so it becomes an underscore; the ampersand is
    // kept.
    QTest::newRow("slash") << "R&D/Labs"
                           << "Staff_Attendance_2025-03-07_R&D_Labs.csv";
    // Only the colon is replaced. The space after it stays, which gives "Science_ Senior".
    QTest::newRow("colon") << "Science: Senior"
                           << "Staff_Attendance_2025-03-07_Science_ Senior.csv";
    // Nine reserved characters between ten letters, each replaced one for one.
    QTest::newRow("every reserved character")
        << "a\\b/c:d*e?f\"g<h>i|j"
        << "Staff_Attendance_2025-03-07_a_b_c_d_e_f_g_h_i_j.csv";
    // Line feed, tab and the delete character (0x7F) become one underscore each, including the one
    // at the end, which is not trimmed.
    QTest::newRow("control characters")
        << QStringLiteral("x\ny\tz\x7f") << "Staff_Attendance_2025-03-07_x_y_z_.csv";
    // The two dots of the scope are followed by the dot of the extension, hence three. They can't
    // climb to a parent folder because the prefix makes them part of a longer name.
    QTest::newRow("dots stay inside the name") << ".."
                                               << "Staff_Attendance_2025-03-07_...csv";
    QTest::newRow("right-to-left") << "العلوم"
                                   << "Staff_Attendance_2025-03-07_العلوم.csv";
    // 255 bytes in all: 28 before the scope and 4 after leave it 223.
    QTest::newRow("long scope cut to 255 bytes")
        << QString(300, u'x')
        << QStringLiteral("Staff_Attendance_2025-03-07_") + QString(223, u'x') + ".csv";
    // Each é takes two bytes in UTF-8, so the 223 free bytes hold 111 of them and one byte stays
    // unused: 28 + 222 + 4 = 254.
    QTest::newRow("never inside a character")
        << QString(200, u'é')
        << QStringLiteral("Staff_Attendance_2025-03-07_") + QString(111, u'é') + ".csv";
}

void TestAttendanceCsv::fileNames() {
    QFETCH(QString, scope);
    QFETCH(QString, name);
    const QString made = staffCsvFileName(QStringLiteral("2025-03-07"), scope);
    QCOMPARE(made, name);
    // The limit is in UTF-8 bytes, not in QString characters: the row of é has only 143 characters
    // but 254 bytes.
    QVERIFY(made.toUtf8().size() <= 255);
}

// The counts stand in the order present, absent, late, half day, leave, which is also the argument
// order of staffRegisterRate.
void TestAttendanceCsv::registerRate_data() {
    QTest::addColumn<QList<qint64>>("counts");
    QTest::addColumn<QString>("text");
    QTest::addColumn<ErpTone>("tone");
    // 8 present, 1 late and 2 half days at a half each make 10 out of 12 people, so 83.3%. The one
    // absent person counts only in the total.
    QTest::newRow("late as present, half day as half")
        << QList<qint64>{8, 1, 1, 2, 0} << "83.3%" << ErpTone::Primary;
    // The total is zero here, so the rate has to be settled without dividing by it.
    QTest::newRow("nobody counted") << QList<qint64>{0, 0, 0, 0, 0} << "0.0%" << ErpTone::Warning;
    // Leave adds to the total but not to the attended part: 9 of 10.
    QTest::newRow("leave counts against")
        << QList<qint64>{9, 0, 0, 0, 1} << "90.0%" << ErpTone::Success;
    QTest::newRow("all present") << QList<qint64>{12, 0, 0, 0, 0} << "100.0%" << ErpTone::Success;
    QTest::newRow("just under 75") << QList<qint64>{2, 1, 0, 0, 0} << "66.7%" << ErpTone::Warning;
}

void TestAttendanceCsv::registerRate() {
    QFETCH(QList<qint64>, counts);
    QFETCH(QString, text);
    QFETCH(ErpTone, tone);
    // The same unrounded rate feeds both the text and the tone. These rows place the change from
    // Warning to Primary between 66.7% and 83.3%, and the one to Success between 83.3% and 90%.
    const double rate = staffRegisterRate(counts[0], counts[1], counts[2], counts[3], counts[4]);
    QCOMPARE(rateText(rate), text);
    QCOMPARE(rateTone(rate), tone);
}

void TestAttendanceCsv::staffProfile_data() {
    QTest::addColumn<QByteArray>("staff");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("department");
    QTest::addColumn<QString>("initials");
    // The initials are the first two letters of the name in upper case, not the first letter of
    // each word: "anita rao" gives AN, not AR.
    QTest::newRow("no metadata") << QByteArray(R"({"id":5,"name":"anita rao"})") << "EMP-005"
                                 << "Academics"
                                 << "AN";
    // The employee code wins over both the staff id and the record's id. A one-letter name gives a
    // single initial, without padding.
    QTest::newRow("employee code first")
        << QByteArray(R"({"id":1234,"name":"K","metadata":{"employee_code":"T-1","staff_id":"S-1",
            "department":"R&D/Labs"}})")
        << "T-1"
        << "R&D/Labs"
        << "K";
    // A numeric staff id is taken as its text, "9", without the prefix or padding used for the
    // record's id. The name is trimmed before its letters are taken.
    QTest::newRow("staff id") << QByteArray(R"({"id":5,"name":"  li  ","metadata":{"staff_id":9}})")
                              << "9"
                              << "Academics"
                              << "LI";
    // A name of blanks alone is empty once trimmed, so the fixed initials ST stand in.
    QTest::newRow("empty name") << QByteArray(R"({"id":77,"name":"   "})") << "EMP-077"
                                << "Academics"
                                << "ST";
    QTest::newRow("right-to-left") << QByteArray(R"({"id":8,"name":"سارة"})") << "EMP-008"
                                   << "Academics"
                                   << "سا";
}

void TestAttendanceCsv::staffProfile() {
    QFETCH(QByteArray, staff);
    QFETCH(QString, code);
    QFETCH(QString, department);
    QFETCH(QString, initials);
    const JsonValue member = parsed(staff);
    QCOMPARE(staffCodeOf(member), code);
    QCOMPARE(staffDepartmentOf(member), department);
    QCOMPARE(staffInitials(member["name"].textForm()), initials);
    QCOMPARE(staffScopeTitle(QStringLiteral("all")), QStringLiteral("All Staff & Teachers"));
    QCOMPARE(staffScopeTitle(QStringLiteral("faculty")), QStringLiteral("Teaching Faculty"));
    // The expected title passes the department through isolate() as well, so what this pins is the
    // prefix and that the name itself is unchanged: "R&D/Labs" keeps its slash here, unlike in a
    // file name.
    QCOMPARE(staffScopeTitle(department), QStringLiteral("Dept: ") + isolate(department));
}

void TestAttendanceCsv::downloadsFolderFollowsThePlatform() {
    QTemporaryDir home;
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("config")));
    // The folder is deliberately not called Downloads, so a path put together from the home folder
    // and the usual name would not pass.
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Fetched")));
    QFile dirs(home.filePath(QStringLiteral("config/user-dirs.dirs")));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOWNLOAD_DIR=\"$HOME/Fetched\"\n");
    // Closed before the lookup so that the line is on disk when the platform's settings are read.
    dirs.close();
    // Both variables are needed before the first call: XDG_CONFIG_HOME leads to user-dirs.dirs,
    // and HOME is what $HOME in its line stands for.
    erp::test::ScopedEnv homeVariable("HOME", home.path());
    erp::test::ScopedEnv config("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")));
    // The platform's download folder, never the temporary one.
    QCOMPARE(downloadsFolder(), QDir::toNativeSeparators(home.filePath(QStringLiteral("Fetched"))));
    // The fake home itself lies under the temporary folder, so the check can't refuse that whole
    // folder; it refuses only a Downloads folder directly inside it.
    QVERIFY(!downloadsFolder().startsWith(QDir::toNativeSeparators(QDir::tempPath()) +
                                          QDir::separator() + QStringLiteral("Downloads")));
}

void TestAttendanceCsv::writeReplacesAFileAndRefusesTheRest() {
    QTemporaryDir folder;
    const QString name = QStringLiteral("Staff_Attendance_2025-03-07_all.csv");
    const QString path = folder.filePath(name);
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older export that is longer than the new one");
    old.close();

    // The ë makes the encoding visible: the file must hold it as UTF-8, byte for byte the same as
    // toUtf8(), with nothing put in front.
    const QString text = kHeader + QStringLiteral("\n\"EMP-042\",\"Zoë\"");
    const StaffCsvWrite written = writeStaffCsvFile(folder.path(), name, text);
    QVERIFY2(written.ok(), qPrintable(written.error));
    QCOMPARE(written.path, QDir::toNativeSeparators(path));
    QCOMPARE(readAll(path), text.toUtf8());
    // Only the export is left behind: no temporary file of the write.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});

    // The folder is not created on demand. A missing one is an error with a readable reason, and
    // the check after it confirms that the attempt left no folder behind.
    const StaffCsvWrite missing =
        writeStaffCsvFile(folder.filePath(QStringLiteral("Downloads")), name, text);
    QVERIFY(!missing.ok());
    QVERIFY(missing.error.contains(QStringLiteral("does not exist")));
    QVERIFY(!QDir(folder.filePath(QStringLiteral("Downloads"))).exists());

    // The name is already taken by a directory, so the write has to fail instead of replacing it.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("a folder.csv")));
    QVERIFY(!writeStaffCsvFile(folder.path(), QStringLiteral("a folder.csv"), text).ok());

    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("target.txt"));
    QFile precious(target);
    QVERIFY(precious.open(QIODevice::WriteOnly));
    precious.write("keep me");
    precious.close();
    // The link sits in the export folder but points outside it. Writing through it would overwrite
    // a file the user never chose.
    QVERIFY(QFile::link(target, folder.filePath(QStringLiteral("link.csv"))));
    const StaffCsvWrite linked = writeStaffCsvFile(folder.path(), QStringLiteral("link.csv"), text);
    QVERIFY(!linked.ok());
    QVERIFY(linked.error.contains(QStringLiteral("not a regular file")));
    // The refusal has to come before anything is written, so the target's content is checked as
    // well as the error.
    QCOMPARE(readAll(target), QByteArray("keep me"));
}

QTEST_GUILESS_MAIN(TestAttendanceCsv)
#include "tst_attendance_csv.moc"
