// The kit's form fields and page strips: the date field and its picker, the searchable choice,
// the counter grid and the filter strip.

#include "days_around.h"
#include "gui_fixture.h"
#include "kit/dialog/erp_overlay_dialog.h"
#include "kit/form/erp_date_field.h"
#include "kit/form/erp_search_choice.h"
#include "kit/widgets/erp_buttons.h"
#include "kit/widgets/erp_counter_grid.h"
#include "kit/widgets/erp_filter_strip.h"
#include "look/erp_theme.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace erp;

namespace {

// Both ends of the range fall on 1 January, so the last month has one selectable day. 1 January
// 2035 is also a Monday, which makes its month page take the one-week shift in cellOf.
const QDate kFirst(2020, 1, 1);
const QDate kLast(2035, 1, 1);

// `count` students: ten first names, ten last names, twelve classes and three sections, each
// cycling at its own pace, so how many match a query can be counted by hand.
QList<ErpSearchEntry> people(int count) {
    // The tables hold 10, 10, 12 and 3 entries. The last name moves on once per 10 students and
    // the section once per 12, so a first and last name pair returns every 100 students and a
    // class and section pair every 36. Changing a table's length or contents changes the expected
    // counts in searchChoiceFilters_data.
    static const char* const first[] = {"Aarav",  "Vivaan", "Aditya", "Ananya", "Diya",
                                        "Ishaan", "Kavya",  "Riya",   "Arjun",  "Saanvi"};
    static const char* const last[] = {"Sharma", "Verma", "Iyer",     "Reddy", "Nair",
                                       "Gupta",  "Singh", "Kulkarni", "Mehta", "Joshi"};
    static const char* const classes[] = {"Nursery", "LKG",     "UKG",     "Class 1",
                                          "Class 2", "Class 3", "Class 4", "Class 5",
                                          "Class 6", "Class 7", "Class 8", "Class 9"};
    QList<ErpSearchEntry> entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Index i gives the id 1000 + i and the admission number i + 1, padded to five digits.
        // Index 4320 is therefore id 5320 with ADM-2024-04321. The ids rise with the index, which
        // the order check in searchChoiceFilters relies on.
        entries.append({QString::number(1000 + i),
                        QStringLiteral("%1 %2 (ADM-2024-%3)")
                            .arg(QLatin1String(first[i % 10]), QLatin1String(last[(i / 10) % 10]))
                            .arg(i + 1, 5, 10, QLatin1Char('0')),
                        QStringLiteral("%1 - %2")
                            .arg(QLatin1String(classes[i % 12]))
                            .arg(QChar(u'A' + (i / 12) % 3))});
    }
    return entries;
}

// A shown, active window of the size people use, with the widget under test inside.
struct Window {
    // Declared before the layout because the layout's initializer takes its address. Being a plain
    // member, it destroys the layout and the content when the Window leaves scope.
    QWidget root;
    QVBoxLayout* layout = new QVBoxLayout(&root);

    // The content must come from new: addWidget makes it a child of root, which then deletes it.
    // The margins of 24 leave the content 48 pixels less than the window's width, and the stretch
    // takes the spare height below it.
    explicit Window(QWidget* content, QSize size = {900, 700}) {
        layout->setContentsMargins(24, 24, 24, 24);
        layout->addWidget(content);
        layout->addStretch();
        root.resize(size);
        root.show();
        root.activateWindow();
    }
    // Focus and key checks depend on the window being active, so the tests verify this before they
    // send input.
    bool ready() { return QTest::qWaitForWindowActive(&root); }
};

// Gives null both when no dialog is open over the window and when the open one has no calendar, so
// callers verify the result before using it.
QCalendarWidget* openCalendar(QWidget* window) {
    ErpOverlayDialog* dialog = ErpOverlayDialog::openDialog(window);
    return dialog ? dialog->findChild<QCalendarWidget*>() : nullptr;
}

// QCalendarWidget has no public access to its inner table, so it is found by the object name Qt
// gives it. The month arrows are looked up the same way in pickerShowsWholeMonthsInItsRange.
QTableView* gridOf(QCalendarWidget* calendar) {
    return calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
}

// The cell of `day` in a month page whose weeks start on Monday: the row of day names first,
// and always at least one day of the month before.
QModelIndex cellOf(QCalendarWidget* calendar, QDate day) {
    const QDate first(calendar->yearShown(), calendar->monthShown(), 1);
    // Counts the cells before the 1st of the month, with Monday as 0. When the 1st is a Monday the
    // count would be 0, but the page then begins with a whole week of the month before, hence 7.
    int offset = first.dayOfWeek() - 1;
    if (offset < 1)
        offset += 7;
    // January 2020 starts on a Wednesday, so its offset is 2; 31 December 2019 is one day earlier,
    // n is 1, and the cell is row 1, column 1. January 2035 starts on a Monday, so its offset is
    // 7; 2 January gives n = 8, row 2, column 1. A day before the page's first cell would make n
    // negative.
    const qint64 n = offset + first.daysTo(day);
    return gridOf(calendar)->model()->index(1 + int(n / 7), int(n % 7));
}

// The right end of the text painted in a line edit, between its leading and trailing icons.
int inkEnd(QLineEdit* edit) {
    // Works on the painted pixels because the text and cursor position would not show on which
    // side a right-to-left name was drawn.
    const QImage shown = edit->grab().toImage();
    const int middle = shown.height() / 2;
    // Scans leftwards from the right, so the first dark pixel met is the end of the text. The 48
    // pixels left out at either side keep the icons from counting, and the band of 13 rows around
    // the middle keeps the top and bottom borders out.
    for (int x = shown.width() - 48; x > 48; --x) {
        for (int y = middle - 6; y <= middle + 6; ++y) {
            if (shown.pixelColor(x, y).lightness() < 160)
                return x;
        }
    }
    // Zero means no dark pixel was found. It is also below half the width, so a caller that
    // compares with an upper bound alone cannot tell an empty field from a short text.
    return 0;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills a
// table for the slot of the same name, which then runs once per row with QFETCH reading the
// columns by name, so a column and its QFETCH must agree in name and type. Nothing but the
// application setup is shared: the tests build their own widgets and signal spies.
class TestErpFields : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots, so the application setup is in place before
    // the first widget is built.
    void initTestCase() { initializeApplication(); }

    void dateFieldKeepsItsDayInRange_data();
    void dateFieldKeepsItsDayInRange();
    void dateFieldTextsAreTheCalendarDay_data();
    void dateFieldTextsAreTheCalendarDay();
    void dateFieldOpensThePicker_data();
    void dateFieldOpensThePicker();
    void pickerShowsWholeMonthsInItsRange_data();
    void pickerShowsWholeMonthsInItsRange();

    void searchChoiceFilters_data();
    void searchChoiceFilters();
    void searchChoiceStartsAtTheHeldEntry_data();
    void searchChoiceStartsAtTheHeldEntry();
    void searchChoiceHoldsNobodyOnlyWhenPicked();
    void searchChoicePicksWithKeysAndMouse();
    void searchChoiceKeysStayOutOfTheDialog();
    void searchChoiceShowsLongNamesWhole();

    void counterGridColumns_data();
    void counterGridColumns();

    void filterStripValues();
};

// The rows cover a day inside the range, both ends, one day past either end, and no day at all.
// The ends are inclusive: 1 January 2035 stays as it is, while 2 January 2035 is pulled back to
// it.
void TestErpFields::dateFieldKeepsItsDayInRange_data() {
    QTest::addColumn<QDate>("initial");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("inside") << QDate(2025, 3, 7) << kFirst << kLast << QDate(2025, 3, 7);
    QTest::newRow("first day") << kFirst << kFirst << kLast << kFirst;
    QTest::newRow("last day") << kLast << kFirst << kLast << kLast;
    QTest::newRow("before") << QDate(2019, 12, 31) << kFirst << kLast << kFirst;
    QTest::newRow("after") << QDate(2035, 1, 2) << kFirst << kLast << kLast;
    // An invalid expected day stands for today.
    QTest::newRow("invalid starts today") << QDate() << kFirst << kLast << QDate();
    // Today is the fallback for an invalid day but still has to obey the range. With a range that
    // ended in 2001, the result is its last day.
    QTest::newRow("invalid, range in the past")
        << QDate() << QDate(2001, 1, 1) << QDate(2001, 12, 31) << QDate(2001, 12, 31);
    QTest::newRow("one-day range")
        << QDate(2024, 1, 1) << QDate(2024, 2, 29) << QDate(2024, 2, 29) << QDate(2024, 2, 29);
}

void TestErpFields::dateFieldKeepsItsDayInRange() {
    QFETCH(QDate, initial);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QDate, expected);
    // The current date is read before and after the field is built, so a run that crosses midnight
    // still accepts whichever day the field took as today.
    const QDate before = QDate::currentDate();
    ErpDateField field(QStringLiteral("Admission Date *"), initial, first, last);
    const test::DaysAround days{before, QDate::currentDate()};
    if (expected.isValid())
        QCOMPARE(field.date(), expected);
    else
        QVERIFY(days.contains(field.date()));

    // setDate keeps the same rule and tells each change once.
    QSignalSpy changes(&field, &ErpDateField::dateChanged);
    // One year past the end is pulled back to the last day, and the day before the start is pulled
    // up to the first. The invalid day that follows is ignored, unlike in the constructor, where
    // it means today.
    field.setDate(last.addYears(1));
    QCOMPARE(field.date(), last);
    field.setDate(first.addDays(-1));
    QCOMPARE(field.date(), first);
    field.setDate(QDate());
    QCOMPARE(field.date(), first);
    field.setDate(first);
    // The signals are compared as a list of days, which checks their number, order and content at
    // once.
    QList<QDate> told;
    for (const QList<QVariant>& change : changes)
        told.append(change.at(0).toDate());
    QList<QDate> wanted;
    // A signal is expected only where the day really moved. The row "inside" tells the last day
    // and then the first; "last day" already stands on the last, so it tells just the first; the
    // one-day range tells nothing. The repeated setDate(first) adds no entry in any row.
    if (expected != last)
        wanted.append(last);
    if (first != last)
        wanted.append(first);
    QCOMPARE(told, wanted);
}

void TestErpFields::dateFieldTextsAreTheCalendarDay_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("iso");
    QTest::addColumn<QString>("shown");
    // Days next to clock changes in New York and Berlin, a leap day, the ends of the range.
    QTest::newRow("spring forward, Europe")
        << QDate(2025, 3, 30) << QStringLiteral("2025-03-30") << QStringLiteral("30 Mar 2025");
    QTest::newRow("spring forward, America")
        << QDate(2025, 3, 9) << QStringLiteral("2025-03-09") << QStringLiteral("09 Mar 2025");
    QTest::newRow("fall back, Europe")
        << QDate(2025, 10, 26) << QStringLiteral("2025-10-26") << QStringLiteral("26 Oct 2025");
    QTest::newRow("fall back, America")
        << QDate(2025, 11, 2) << QStringLiteral("2025-11-02") << QStringLiteral("02 Nov 2025");
    QTest::newRow("leap day") << QDate(2024, 2, 29) << QStringLiteral("2024-02-29")
                              << QStringLiteral("29 Feb 2024");
    QTest::newRow("first") << kFirst << QStringLiteral("2020-01-01")
                           << QStringLiteral("01 Jan 2020");
    QTest::newRow("last") << kLast << QStringLiteral("2035-01-01") << QStringLiteral("01 Jan 2035");
    // German writes this month as Dez, so a text formatted with the system's locale would fail
    // here on a German machine.
    QTest::newRow("month name that differs in German")
        << QDate(2026, 12, 24) << QStringLiteral("2026-12-24") << QStringLiteral("24 Dec 2026");
}

void TestErpFields::dateFieldTextsAreTheCalendarDay() {
    QFETCH(QDate, day);
    QFETCH(QString, iso);
    QFETCH(QString, shown);
    ErpDateField field(QStringLiteral("Date"), day, kFirst, kLast);
    // The field gives the day in two forms: the ISO text and the text people see. The button
    // repeats the second, and its accessible name puts the label in front, as in "Date: 29 Feb
    // 2024".
    QCOMPARE(field.isoText(), iso);
    QCOMPARE(field.shownText(), shown);
    QCOMPARE(field.button()->text(), shown);
    QCOMPARE(field.button()->accessibleName(), QStringLiteral("Date: ") + shown);
    // Reached by setDate, from another day, the texts are the same.
    ErpDateField moved(QStringLiteral("Date"), kFirst.addDays(1), kFirst, kLast);
    // The starting day, 2 January 2020, is not the day of any row, so setDate makes a real change
    // in each of them.
    moved.setDate(day);
    QCOMPARE(moved.isoText(), iso);
}

void TestErpFields::dateFieldOpensThePicker_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("keypad enter") << int(Qt::Key_Enter);
    // Zero stands for no key and selects the mouse branch in the test.
    QTest::newRow("mouse") << 0;
}

void TestErpFields::dateFieldOpensThePicker() {
    QFETCH(int, key);
    // Allocated with new because the Window takes ownership through its layout.
    auto* field = new ErpDateField(QStringLiteral("Exam Date"), QDate(2025, 3, 7), kFirst, kLast);
    Window window(field);
    QVERIFY(window.ready());
    QSignalSpy changes(field, &ErpDateField::dateChanged);
    field->button()->setFocus();
    if (key)
        QTest::keyClick(field->button(), Qt::Key(key));
    else
        QTest::mouseClick(field->button(), Qt::LeftButton);
    // The dialog is looked up straight after the click or key, without waiting, so the picker has
    // to open within the event itself.
    QCalendarWidget* calendar = openCalendar(&window.root);
    QVERIFY(calendar);
    QCOMPARE(calendar->selectedDate(), QDate(2025, 3, 7));
    QCOMPARE(calendar->minimumDate(), kFirst);
    QCOMPARE(calendar->maximumDate(), kLast);
    test::saveScreenshot(&window.root, QStringLiteral("erp_date_field_picker_900"));

    // Selecting a day in the calendar is not yet a choice; the primary button hands it to the
    // field. The chosen day is a clock change day in Europe, so a day lost in a time conversion
    // would show in the ISO text.
    calendar->setSelectedDate(QDate(2025, 3, 30));
    QTest::mouseClick(ErpOverlayDialog::openDialog(&window.root)->primaryButton(), Qt::LeftButton);
    // Waits for the value, since the dialog may deliver its result after the click has returned.
    // The single change counted below shows that opening the picker and selecting in it told
    // nothing extra.
    QTRY_COMPARE(field->date(), QDate(2025, 3, 30));
    QCOMPARE(field->isoText(), QStringLiteral("2025-03-30"));
    QCOMPARE(changes.size(), 1);

    // Escape leaves the day as it was.
    settle();
    // The first dialog took focus and may still have been closing, so the window is made active
    // again before the second round starts from the button.
    window.root.activateWindow();
    QVERIFY(window.ready());
    field->button()->setFocus();
    QTest::keyClick(field->button(), Qt::Key_Space);
    QVERIFY(openCalendar(&window.root));
    // The key goes to whichever widget has focus, as it would for a person at the keyboard, and so
    // checks that Escape works from where the dialog put the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!ErpOverlayDialog::openDialog(&window.root));
    QCOMPARE(field->date(), QDate(2025, 3, 30));
    QCOMPARE(changes.size(), 1);
    QVERIFY(controlsWithoutName(&window.root).isEmpty());
}

// An invalid day in the refused column means the row has no out-of-range day to try. The last two
// columns tell which month arrows must be enabled: at the first month only the forward one, at the
// last only the backward one.
void TestErpFields::pickerShowsWholeMonthsInItsRange_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QDate>("initial");
    QTest::addColumn<QDate>("refused");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<bool>("forwards");
    // March 2025 spans six weeks; the ends of the range show days beyond it.
    QTest::newRow("six-week month")
        << QSize(900, 700) << QDate(2025, 3, 7) << QDate() << true << true;
    QTest::newRow("six-week month, short window")
        << QSize(1366, 620) << QDate(2025, 3, 7) << QDate() << true << true;
    QTest::newRow("first month") << QSize(900, 700) << kFirst << QDate(2019, 12, 31) << false
                                 << true;
    QTest::newRow("last month") << QSize(1366, 820) << kLast << QDate(2035, 1, 2) << true << false;
}

void TestErpFields::pickerShowsWholeMonthsInItsRange() {
    QFETCH(QSize, window);
    QFETCH(QDate, initial);
    QFETCH(QDate, refused);
    QFETCH(bool, backwards);
    QFETCH(bool, forwards);
    auto* field = new ErpDateField(QStringLiteral("Date"), initial, kFirst, kLast);
    Window shown(field, window);
    QVERIFY(shown.ready());
    QTest::mouseClick(field->button(), Qt::LeftButton);
    QCalendarWidget* calendar = openCalendar(&shown.root);
    QVERIFY(calendar);
    QTRY_VERIFY(calendar->isVisible());

    // The day names and six weeks, all inside the view, and nothing to scroll.
    QTableView* grid = gridOf(calendar);
    // Seven rows are the day names and six weeks. March 2025 needs all six: it starts on a
    // Saturday, so 5 leading cells and 31 days make 36, one more than five weeks hold.
    QCOMPARE(grid->model()->rowCount(), 7);
    const int lastRow = grid->model()->rowCount() - 1;
    // The lower edge of the last week must lie inside the viewport, and the row must still be as
    // tall as a line of text. Without the second check, rows squeezed to fit a short window would
    // pass.
    QVERIFY(grid->rowViewportPosition(lastRow) + grid->rowHeight(lastRow) <=
            grid->viewport()->height());
    QVERIFY(grid->rowHeight(lastRow) >= grid->fontMetrics().height());
    QVERIFY(!grid->verticalScrollBar()->isVisible());
    auto* area = ErpOverlayDialog::openDialog(&shown.root)->findChild<QScrollArea*>();
    QVERIFY(area);
    // A hidden scroll bar does not prove that the content fits, as it can be hidden by policy. A
    // maximum of 0 shows there is nothing left to scroll.
    QVERIFY(!area->verticalScrollBar()->isVisible());
    QCOMPARE(area->verticalScrollBar()->maximum(), 0);
    // English day names whatever the system's language.
    QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("Mon"));
    QCOMPARE(grid->model()->index(0, 6).data().toString(), QStringLiteral("Sun"));

    // The month arrows are the theme's, named, and stop at the ends of the range.
    auto* previous = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth"));
    auto* next = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"));
    // Both pointers are checked before use, because the lookup by Qt's inner object names gives
    // null if those names change.
    QVERIFY(previous && next);
    QCOMPARE(previous->accessibleName(), QStringLiteral("Previous month"));
    QCOMPARE(next->accessibleName(), QStringLiteral("Next month"));
    QVERIFY(!previous->icon().isNull());
    QCOMPARE(previous->isEnabled(), backwards);
    QCOMPARE(next->isEnabled(), forwards);

    if (refused.isValid()) {
        const QModelIndex cell = cellOf(calendar, refused);
        // Makes sure cellOf found the intended cell. If it pointed at another one, the clicks
        // below could leave the selection alone for the wrong reason.
        QCOMPARE(cell.data().toInt(), refused.day());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        QCOMPARE(calendar->selectedDate(), initial);
        // A double click on a valid day can activate it in a QCalendarWidget, so it is tried as
        // well as a single one: the dialog has to stay open and the selection has to stay put.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        QVERIFY(ErpOverlayDialog::openDialog(&shown.root));
        QCOMPARE(calendar->selectedDate(), initial);
    }
    // The size and the day are both part of the name because two rows share the same day and would
    // otherwise write to the same picture.
    test::saveScreenshot(&shown.root, QStringLiteral("erp_date_picker_%1x%2_%3")
                                          .arg(window.width())
                                          .arg(window.height())
                                          .arg(initial.toString(Qt::ISODate)));
    // Dismissing is not a choice, so the field must still hold the day it started with.
    ErpOverlayDialog::openDialog(&shown.root)->dismiss();
    QCOMPARE(field->date(), initial);
}

void TestErpFields::searchChoiceFilters_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("matches");
    QTest::addColumn<QString>("firstValue");
    // Among 5000 students a first name occurs 500 times, and with a given last name 50 times, at
    // ids 1000, 1100, 1200 and so on.
    QTest::newRow("first name") << QStringLiteral("aarav") << 500 << QStringLiteral("1000");
    QTest::newRow("capitals and spaces")
        << QStringLiteral("  ANANYA  ") << 500 << QStringLiteral("1003");
    QTest::newRow("full name") << QStringLiteral("Aarav Sharma") << 50 << QStringLiteral("1000");
    QTest::newRow("words in any order")
        << QStringLiteral("sharma aarav") << 50 << QStringLiteral("1000");
    QTest::newRow("admission number")
        << QStringLiteral("ADM-2024-04321") << 1 << QStringLiteral("5320");
    QTest::newRow("part of a number") << QStringLiteral("04321") << 1 << QStringLiteral("5320");
    // Nursery is at the indexes divisible by 12, from 0 to 4992, which makes 417.
    QTest::newRow("class") << QStringLiteral("nursery") << 417 << QStringLiteral("1000");
    // LKG is index 1 of 12 and B is the second section, so the matches are the indexes 13, 49, 85
    // and so on in steps of 36, 139 in all. The dash and the b count as words of their own; the
    // dash is in every entry, and no first or last name in the tables contains a b.
    QTest::newRow("class and section")
        << QStringLiteral("lkg - b") << 139 << QStringLiteral("1013");
    // Diya needs an index ending in 4 and UKG a remainder of 2 by 12. Both hold at 14 and then
    // every 60, which gives 84 matches.
    QTest::newRow("name and class") << QStringLiteral("diya ukg") << 84 << QStringLiteral("1014");
    // Ananya sits at indexes ending in 3, which are odd, while UKG needs an even index, so the two
    // never meet.
    QTest::newRow("both exist, never together") << QStringLiteral("ananya ukg") << 0 << QString();
    QTest::newRow("nobody") << QStringLiteral("zzz") << 0 << QString();
}

void TestErpFields::searchChoiceFilters() {
    QFETCH(QString, typed);
    QFETCH(int, matches);
    QFETCH(QString, firstValue);
    auto* field = new ErpSearchChoiceField(QStringLiteral("Student *"), people(5000));
    Window window(field);
    QVERIFY(window.ready());
    QSignalSpy changes(field, &ErpSearchChoiceField::valueChanged);
    field->lineEdit()->setFocus();
    // The field already shows the first person's label when the typing starts. The counts hold
    // only if the typed text replaces that label instead of being added to it.
    QTest::keyClicks(field->lineEdit(), typed);
    QVERIFY(field->isListOpen());
    const ErpSearchChoiceModel* model = field->model();
    QCOMPARE(model->rowCount(), matches);
    // Matches keep their order, and every word of the query is in each of them.
    const QStringList words = typed.toCaseFolded().split(u' ', Qt::SkipEmptyParts);
    int previous = -1;
    for (int row = 0; row < model->rowCount(); ++row) {
        const ErpSearchEntry& entry = model->entryAt(row);
        // Label and detail are joined before the search because a query may take one word from
        // each, as "diya ukg" does.
        const QString text = (entry.label + u' ' + entry.detail).toCaseFolded();
        for (const QString& word : words)
            QVERIFY2(text.contains(word), qPrintable(entry.label));
        // Strictly rising ids prove both that the order is kept and that no entry is listed twice.
        QVERIFY(entry.value.toInt() > previous);
        previous = entry.value.toInt();
    }
    // Typing only searches: the value stays the first person's id until a pick.
    QCOMPARE(field->value(), QStringLiteral("1000"));
    QVERIFY(changes.isEmpty());
    // No arrow key was pressed, so Enter has to take the first match.
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    // Enter over an empty list picks nothing and leaves the list telling so.
    QCOMPARE(field->isListOpen(), matches == 0);
    if (matches == 0) {
        // With no matches the list counts as open while its view is hidden, so isListOpen and the
        // view's visibility are not the same thing.
        QVERIFY(!field->listView()->isVisible());
        QCOMPARE(field->value(), QStringLiteral("1000"));
        return;
    }
    QCOMPARE(field->value(), firstValue);
    QCOMPARE(field->lineEdit()->text(), leftToRightLine(field->current()->label));
    // Picking the entry that is already held is no change. Three of the name queries and "nursery"
    // lead back to id 1000 and must stay silent.
    QCOMPARE(changes.size(), firstValue == QStringLiteral("1000") ? 0 : 1);
}

void TestErpFields::searchChoiceStartsAtTheHeldEntry_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing held") << 5000 << QString() << QStringLiteral("1000");
    QTest::newRow("held among them") << 5000 << QStringLiteral("3456") << QStringLiteral("3456");
    // An id that no entry has is dropped in favour of the first entry. With no entries there is
    // nothing to fall back on, and the value stays empty.
    QTest::newRow("held not among them") << 5000 << QStringLiteral("99") << QStringLiteral("1000");
    QTest::newRow("no entries") << 0 << QStringLiteral("1000") << QString();
}

void TestErpFields::searchChoiceStartsAtTheHeldEntry() {
    QFETCH(int, count);
    QFETCH(QString, held);
    QFETCH(QString, expected);
    ErpSearchChoiceField field(QStringLiteral("Student"), people(count), held);
    QCOMPARE(field.value(), expected);
    // An empty value and a missing current entry go together here, and the line edit is then empty
    // too.
    QCOMPARE(field.current().has_value(), !expected.isEmpty());
    QCOMPARE(field.lineEdit()->text(),
             field.current() ? leftToRightLine(field.current()->label) : QString());
    QCOMPARE(field.lineEdit()->accessibleName(), QStringLiteral("Student"));

    // New entries keep the value when it is still there, else the first is chosen and told.
    QSignalSpy changes(&field, &ErpSearchChoiceField::valueChanged);
    field.setEntries(people(5000));
    const QString kept = expected.isEmpty() ? QStringLiteral("1000") : expected;
    QCOMPARE(field.value(), kept);
    QCOMPARE(changes.size(), expected.isEmpty() ? 1 : 0);
    // Leaves the ids 3500 to 5999. The values held so far, 1000 or 3456 depending on the row, are
    // both gone, so the choice moves to the new first entry, 3500.
    field.setEntries(people(5000).mid(2500));
    QCOMPARE(field.value(), kept.toInt() >= 3500 ? kept : QStringLiteral("3500"));
}

void TestErpFields::searchChoiceHoldsNobodyOnlyWhenPicked() {
    // An entry without an id stands for nobody; holding nothing never chooses it over the first.
    const QList<ErpSearchEntry> entries = {{QStringLiteral("17"), QStringLiteral("Asha Rao"), {}},
                                           {QString(), QStringLiteral("No Id Kid"), {}}};
    // The held id is empty, just like the id of the second entry. A plain search by id would match
    // that entry, so the field has to treat an empty held id as nothing held.
    ErpSearchChoiceField held(QStringLiteral("Student"), entries, QString());
    QCOMPARE(held.value(), QStringLiteral("17"));
    ErpSearchChoiceField empty(QStringLiteral("Student"), {}, QString());
    QSignalSpy changes(&empty, &ErpSearchChoiceField::valueChanged);
    // The same trap reached through setEntries: the field held nothing before, so it must take the
    // first entry and tell the change once.
    empty.setEntries(entries);
    QCOMPARE(empty.value(), QStringLiteral("17"));
    QCOMPARE(changes.size(), 1);
}

void TestErpFields::searchChoicePicksWithKeysAndMouse() {
    auto* field = new ErpSearchChoiceField(QStringLiteral("Student"), people(5000));
    Window window(field);
    QVERIFY(window.ready());
    QSignalSpy changes(field, &ErpSearchChoiceField::valueChanged);
    QLineEdit* edit = field->lineEdit();
    edit->setFocus();

    // Down opens the whole list at the chosen entry; Down, Down, Enter picks the third.
    QTest::keyClick(edit, Qt::Key_Down);
    QVERIFY(field->isListOpen());
    QCOMPARE(field->model()->rowCount(), 5000);
    // The list opens on the row of the held entry, which is row 0 here, so the next Down moves on
    // from there.
    QCOMPARE(field->listView()->currentIndex().row(), 0);
    // The matches are the ids 1000, 1100, 1200 and so on. From row 0 the keys Down, Down, Up, Down
    // go to rows 1, 2, 1 and 2, and Enter takes row 2, id 1200, whose admission number is 00201.
    QTest::keyClicks(edit, QStringLiteral("aarav sharma"));
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Up);
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Enter);
    QCOMPARE(field->value(), QStringLiteral("1200"));
    QCOMPARE(edit->text(), leftToRightLine(QStringLiteral("Aarav Sharma (ADM-2024-00201)")));
    QCOMPARE(changes.size(), 1);
    // Focus has to stay in the line edit after a pick, as the typing that follows assumes.
    QCOMPARE(QApplication::focusWidget(), edit);

    // Escape closes the list and shows the chosen entry again, unchanged.
    QTest::keyClicks(edit, QStringLiteral("kavya"));
    QVERIFY(field->isListOpen());
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!field->isListOpen());
    QCOMPARE(field->value(), QStringLiteral("1200"));
    QCOMPARE(edit->text(), leftToRightLine(QStringLiteral("Aarav Sharma (ADM-2024-00201)")));

    // The list lies in the window below the field, takes no focus, and a click picks.
    QTest::keyClicks(edit, QStringLiteral("04321"));
    QListView* list = field->listView();
    QWidget* panel = list->parentWidget();
    // The panel is a child of the window and not a window of its own, so it is placed in the
    // window's coordinates. The field's lower edge is mapped to the same coordinates to compare
    // the two.
    QCOMPARE(panel->parentWidget(), &window.root);
    QVERIFY(window.root.rect().contains(panel->geometry()));
    QVERIFY(panel->geometry().top() >= edit->mapTo(&window.root, QPoint(0, edit->height())).y());
    // A list that took focus would make the field lose it, and losing focus closes the list, as
    // the end of this test shows.
    QCOMPARE(list->focusPolicy(), Qt::NoFocus);
    test::saveScreenshot(&window.root, QStringLiteral("erp_search_choice_open_900"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 0)).center());
    QCOMPARE(field->value(), QStringLiteral("5320"));
    QVERIFY(!field->isListOpen());
    QCOMPARE(changes.size(), 2);

    // Leaving the field closes the list without a pick.
    auto* other = new QLineEdit;
    other->setAccessibleName(QStringLiteral("Other"));
    // Index 1 puts the new field between the one under test and the stretch.
    window.layout->insertWidget(1, other);
    other->show();
    QTest::keyClicks(edit, QStringLiteral("riya"));
    QVERIFY(field->isListOpen());
    other->setFocus();
    // Checked without waiting: the list has to close while the focus is changing.
    QVERIFY(!field->isListOpen());
    QCOMPARE(field->value(), QStringLiteral("5320"));
    QCOMPARE(changes.size(), 2);
    QVERIFY(controlsWithoutName(&window.root).isEmpty());
}

void TestErpFields::searchChoiceKeysStayOutOfTheDialog() {
    // A plain widget stands in for Window because the dialog lies over the whole window and needs
    // no content beneath it.
    QWidget window;
    window.resize(900, 700);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* dialog = new ErpOverlayDialog(&window, QStringLiteral("Issue Book"), {});
    auto* field = new ErpSearchChoiceField(QStringLiteral("Member"), people(5000));
    dialog->setContent(field);
    dialog->addCancelButton();
    dialog->setPrimaryButton(ErpButtons::primary(QStringLiteral("Issue")));
    // The two spies separate the dialog's own reactions to Enter and Escape from those of the
    // field.
    QSignalSpy primary(dialog, &ErpOverlayDialog::primaryTriggered);
    QSignalSpy dismissed(dialog, &ErpOverlayDialog::dismissed);
    dialog->open();
    // Opening the dialog gives focus to its content, so a person can type at once.
    QCOMPARE(QApplication::focusWidget(), field->lineEdit());

    // With the list open, Enter picks and Escape closes the list, not the dialog.
    QTest::keyClicks(field->lineEdit(), QStringLiteral("saanvi"));
    QVERIFY(field->isListOpen());
    // Over the dialog, beside the field and never over it.
    QWidget* list = field->listView()->parentWidget();
    const QRect edit(field->lineEdit()->mapTo(&window, QPoint(0, 0)), field->lineEdit()->size());
    QVERIFY(list->isVisible());
    QVERIFY(!list->geometry().intersects(edit));
    QVERIFY(window.rect().contains(list->geometry()));
    // Qt paints sibling widgets in the order of the parent's child list, so a later place means
    // the list lies above the dialog. Raising the dialog while the list is open would turn this
    // around.
    QVERIFY(window.children().indexOf(list) > window.children().indexOf(dialog));
    test::saveScreenshot(&window, QStringLiteral("erp_search_choice_in_dialog_900"));
    // The first match has index 9, hence id 1009. The primary spy stays at 0 because the open list
    // has to consume the key before the dialog sees it.
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    QCOMPARE(field->value(), QStringLiteral("1009"));
    QCOMPARE(primary.size(), 0);
    QTest::keyClicks(field->lineEdit(), QStringLiteral("saanvi"));
    QTest::keyClick(field->lineEdit(), Qt::Key_Escape);
    QVERIFY(!field->isListOpen());
    QVERIFY(dialog->isOpen());
    QCOMPARE(dismissed.size(), 0);

    // With it closed, they are the dialog's again.
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    QCOMPARE(primary.size(), 1);
    QTest::keyClick(field->lineEdit(), Qt::Key_Escape);
    QCOMPARE(dismissed.size(), 1);
}

void TestErpFields::searchChoiceShowsLongNamesWhole() {
    // The service allows 60 characters for each name part.
    const QString longName = QString(60, u'W') + u' ' + QString(60, u'M');
    const QString rightToLeft = QStringLiteral("محمد שלום");
    QList<ErpSearchEntry> entries{
        {QStringLiteral("7"), longName + QStringLiteral(" (ADM-2026-00001)"),
         QStringLiteral("Class 10 - A")},
        {QStringLiteral("8"), rightToLeft + QStringLiteral(" (ADM-2026-00002)"),
         QStringLiteral("Class 2 - A")},
    };
    // The generated ids start at 1000 and do not clash with 7 and 8. The two special entries stay
    // in rows 0 and 1, so the long name is the one chosen at the start.
    entries.append(people(40));
    auto* field = new ErpSearchChoiceField(QStringLiteral("Student"), entries);
    Window window(field);
    QVERIFY(window.ready());
    QLineEdit* edit = field->lineEdit();
    // The chosen label is the whole text, and its tooltip holds it where the field cuts it.
    QCOMPARE(edit->text(), leftToRightLine(entries[0].label));
    // Proves that the label really is wider than the field; otherwise the tooltip would not be
    // tested on a cut text.
    QVERIFY(edit->fontMetrics().horizontalAdvance(edit->text()) > edit->width());
    QVERIFY(edit->toolTip().contains(longName));
    QVERIFY(edit->toolTip().contains(QStringLiteral("Class 10 - A")));
    test::saveScreenshot(&window.root, QStringLiteral("erp_search_choice_long_900"));

    // A list row cut by the panel has the whole entry as its tooltip.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Down);
    QVERIFY(field->isListOpen());
    QVERIFY(field->model()->index(0).data(Qt::ToolTipRole).toString().contains(longName));
    test::saveScreenshot(&window.root, QStringLiteral("erp_search_choice_long_open_900"));

    // A right-to-left name keeps the label's order: the name, then its number.
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(field->value(), QStringLiteral("8"));
    QCOMPARE(edit->text(), leftToRightLine(entries[1].label));
    // Without focus the line edit draws no text cursor, so inkEnd measures the text alone. The
    // label is short, so its end in the left half shows that it starts at the left like the
    // others.
    edit->clearFocus();
    QVERIFY(inkEnd(edit) < edit->width() / 2);
    test::saveScreenshot(&window.root, QStringLiteral("erp_search_choice_rtl_900"));
}

// The column count steps from 1 to 2 at 560 and from 2 to 4 at 960, with three columns never
// expected. The rows on both sides of a limit catch an error of one pixel.
void TestErpFields::counterGridColumns_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("phone") << 400 << 1;
    QTest::newRow("just below two") << 559 << 1;
    QTest::newRow("two") << 560 << 2;
    QTest::newRow("narrow window") << 852 << 2;
    QTest::newRow("just below four") << 959 << 2;
    QTest::newRow("four") << 960 << 4;
    QTest::newRow("wide window") << 1318 << 4;
}

void TestErpFields::counterGridColumns() {
    QFETCH(int, width);
    QFETCH(int, columns);
    auto* grid = new ErpCounterGrid;
    const QString longTitle = QStringLiteral("PRESENT (SELECTED DATE) ACROSS EVERY SECTION TODAY");
    grid->setCards({
        ErpCounter::neutral(QStringLiteral("TOTAL STRENGTH"), QStringLiteral("1284"),
                            QStringLiteral("Enrolled Active Students"), QStringLiteral("groups"),
                            ErpTheme::secondary()),
        ErpCounter::tinted(longTitle, QStringLiteral("1190"),
                           QStringLiteral("92.7% attendance rate"), QStringLiteral("how_to_reg"),
                           ErpTheme::successIcon(), true),
        ErpCounter::tinted(QStringLiteral("ABSENT"), QStringLiteral("94"),
                           QStringLiteral("Absent Students"), QStringLiteral("person_off"),
                           ErpTheme::dangerIcon()),
        ErpCounter::tinted(QStringLiteral("ABSENCE ALERTS"), QStringLiteral("94"),
                           QStringLiteral("Parental SMS/WhatsApp Queue"),
                           QStringLiteral("notifications_active"), ErpTheme::warningIcon()),
    });
    // The rule is checked by itself first, then through the real layout below.
    QCOMPARE(ErpCounterGrid::columnsFor(width), columns);
    // The 48 added pixels are the window's two margins of 24, so the grid gets exactly the width
    // of the row.
    Window window(grid, {width + 48, 700});
    QVERIFY(window.ready());
    QTRY_COMPARE(grid->width(), width);

    // Cards per line, equal widths with gaps of 14, lines that never overlap, and the grid as
    // tall as it reports for its width.
    const double cardWidth = (width - 14.0 * (columns - 1)) / columns;
    int bottom = 0;
    for (int i = 0; i < grid->count(); ++i) {
        const QRect box = grid->card(i)->geometry();
        QVERIFY2(std::abs(box.width() - cardWidth) <= 1.0, qPrintable(QString::number(i)));
        // A card touches the left edge exactly when it is the first of its line. With one column
        // that holds for all four.
        QCOMPARE(box.x() == 0, i % columns == 0);
        if (i % columns > 0)
            QCOMPARE(box.left() - grid->card(i - 1)->geometry().right() - 1, 14);
        // Compares with the card directly above, one line back in the same column. QRect's right
        // and bottom are the last pixel inside, so one is added to get the true edge.
        if (i >= columns)
            QVERIFY(box.top() >= grid->card(i - columns)->geometry().bottom() + 1 + 14);
        bottom = std::max(bottom, box.bottom() + 1);
    }
    // The layout reserves the height that the grid reports, so a smaller figure would cut off the
    // lowest card.
    QCOMPARE(grid->heightForWidth(width), bottom);
    QVERIFY(grid->height() >= bottom);
    QCOMPARE(grid->card(1)->title(), longTitle);
    QCOMPARE(grid->card(2)->accessibleName(), QStringLiteral("ABSENT: 94"));

    // A new value shows in place.
    grid->card(0)->setValue(QStringLiteral("1301"));
    QCOMPARE(grid->card(0)->value(), QStringLiteral("1301"));
    QCOMPARE(grid->card(0)->accessibleName(), QStringLiteral("TOTAL STRENGTH: 1301"));
    // A title cut by a narrow card has its full text as tooltip.
    auto* title = grid->card(1)->findChildren<QLabel*>().at(0);
    QCOMPARE(title->text(), longTitle);
    // Whether the title is cut depends on the font and on the width of the row, so it is measured
    // here. The check below works both ways: a tooltip when the title is cut, none when it fits.
    const bool cut =
        title->fontMetrics().horizontalAdvance(longTitle) > title->contentsRect().width();
    QCOMPARE(!title->toolTip().isEmpty(), cut);
    test::saveScreenshot(&window.root, QStringLiteral("erp_counter_grid_%1").arg(width));
}

// Follows one strip through its start values, the user's picks and a replacement of entries. The
// change count runs on through the whole test, so a step added in the middle shifts the later
// numbers.
void TestErpFields::filterStripValues() {
    auto* strip = new ErpFilterStrip;
    const QList<ErpChoice> classes{{QStringLiteral("5"), QStringLiteral("Class 5")},
                                   {QStringLiteral("6"), QStringLiteral("Class 6")},
                                   {QStringLiteral("7"), QString(60, u'W')}};
    QComboBox* klass =
        strip->addChoice(QStringLiteral("class"), QStringLiteral("Class"), classes, "6");
    QComboBox* section = strip->addChoice(QStringLiteral("section"), QStringLiteral("Section"),
                                          {{"A", "A"}, {"B", "B"}}, QStringLiteral("Z"));
    strip->addChoice(QStringLiteral("empty"), QStringLiteral("Term"), {}, QStringLiteral("1"));
    Window window(strip);
    QVERIFY(window.ready());
    QCOMPARE(strip->value(QStringLiteral("class")), QStringLiteral("6"));
    QCOMPARE(klass->currentText(), QStringLiteral("Class 6"));
    // A value that is not among the entries shows the first.
    QCOMPARE(strip->value(QStringLiteral("section")), QStringLiteral("A"));
    // A choice without entries and a key that was never added both give an empty value, so the
    // caller cannot tell them apart by value.
    QCOMPARE(strip->value(QStringLiteral("empty")), QString());
    QCOMPARE(strip->value(QStringLiteral("unknown")), QString());
    QCOMPARE(klass->accessibleName(), QStringLiteral("Class"));
    QCOMPARE(strip->comboBox(QStringLiteral("section")), section);

    // The user's picks are told with their key; picking the shown entry again is no change.
    QSignalSpy changes(strip, &ErpFilterStrip::changed);
    klass->setFocus();
    // Down on a closed combo box moves to the next entry, from 6 to 7, and counts as a pick by the
    // user. Section goes from A to B in the same way.
    QTest::keyClick(klass, Qt::Key_Down);
    QCOMPARE(strip->value(QStringLiteral("class")), QStringLiteral("7"));
    QTest::keyClick(section, Qt::Key_Down);
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes.at(0), (QList<QVariant>{QStringLiteral("class"), QStringLiteral("7")}));
    QCOMPARE(changes.at(1), (QList<QVariant>{QStringLiteral("section"), QStringLiteral("B")}));
    // Imitates a person opening the drop-down and picking the entry already shown: QComboBox sends
    // activated even when the index stays the same, and the strip has to filter that out.
    emit klass->activated(klass->currentIndex());
    QCOMPARE(changes.size(), 2);
    // A long entry is cut at the drop-down's cap and whole in its tooltip.
    QVERIFY(klass->width() <= 280);
    QVERIFY(klass->toolTip().contains(QString(60, u'W')));

    // New entries from the page replace the old ones without a change signal.
    strip->setChoices(
        QStringLiteral("section"),
        {{QStringLiteral("C"), QStringLiteral("C")}, {QStringLiteral("D"), QStringLiteral("D")}},
        QStringLiteral("D"));
    QCOMPARE(strip->value(QStringLiteral("section")), QStringLiteral("D"));
    QCOMPARE(section->count(), 2);
    QCOMPARE(changes.size(), 2);
    QTest::keyClick(section, Qt::Key_Up);
    QCOMPARE(changes.size(), 3);
    QCOMPARE(changes.at(2), (QList<QVariant>{QStringLiteral("section"), QStringLiteral("C")}));
    QVERIFY(controlsWithoutName(&window.root).isEmpty());
    test::saveScreenshot(&window.root, QStringLiteral("erp_filter_strip_900"));
}

// Builds the main function with a QApplication and runs the slots. The class is defined in this
// .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestErpFields)
#include "test_erp_fields.moc"
