// The searchable choice over 5,000 and 10,000 people in a 900 x 700 window (offscreen): one
// keystroke in its field, the list filtered and the window painted. Two strokes are timed: the
// first letter typed over the chosen label (nearly everyone matches, the largest list) and one
// more letter of a name (a few hundred match). Beside them, in the same run, the floor: a plain
// QStringList filter of the same labels and details for the same text, case-insensitive.

#include "bench_support.h"

#include "kit/form/erp_search_choice.h"
#include "main.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QStringList>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Volatile, so the writes to it have to happen and the compiler can't drop the floor's filtering
// as unused work.
volatile qsizetype sink = 0;

// Builds the same people on every run, since each value comes from the index alone. For i = 7: id
// 1007, label "Riya Verma (ADM-2024-00008)", detail "Class 8 - B".
QList<erp::ErpSearchEntry> people(int count) {
    static const char* const first[] = {"Aarav",  "Vivaan", "Aditya", "Ananya", "Diya",
                                        "Ishaan", "Kavya",  "Riya",   "Arjun",  "Saanvi"};
    static const char* const last[] = {"Sharma", "Verma", "Iyer",     "Reddy", "Nair",
                                       "Gupta",  "Singh", "Kulkarni", "Mehta", "Joshi"};
    QList<erp::ErpSearchEntry> entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        // First names turn over every 10 entries and last names step every 7, so the name pairs
        // repeat after 70; the zero-padded number keeps the labels distinct.
        entries.append({QString::number(1000 + i),
                        QStringLiteral("%1 %2 (ADM-2024-%3)")
                            .arg(QLatin1String(first[i % 10]), QLatin1String(last[(i / 7) % 10]))
                            .arg(i + 1, 5, 10, QLatin1Char('0')),
                        QStringLiteral("Class %1 - %2").arg(i % 12 + 1).arg(QChar(u'A' + i % 3))});
    }
    return entries;
}

// sendEvent runs the handlers before it returns, so the key falls wholly inside a timed block. The
// events can live on the stack because sendEvent takes no ownership of them.
void press(QWidget* target, Qt::Key key, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &up);
}

// Layout requests are posted, not run at once, so they are delivered first or the paint could show
// the old geometry. repaint() then paints before returning, where update() would only schedule it.
void paintNow(QWidget* window) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    window->repaint();
}

// The floor: the matches of one word among labels and details, ignoring case.
qsizetype plainFilter(const QStringList& labels, const QStringList& details, const QString& word) {
    // The matches are collected, not just counted, so the floor also pays for building a result
    // list. For "a" every label is kept, as each contains "ADM"; "aarav" keeps every tenth, 500 of
    // 5,000.
    QStringList kept;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        if (labels[i].contains(word, Qt::CaseInsensitive) ||
            details[i].contains(word, Qt::CaseInsensitive))
            kept.append(labels[i]);
    }
    return kept.size();
}

// Times are medians in milliseconds over all rounds; the row counts are those of the last round.
struct Figures {
    double firstLetter;
    double nextLetter;
    double floorFirst;
    double floorNext;
    int rowsFirst;
    int rowsNext;
};

// Leaves the list as the last "v" stroke left it, which main relies on when it checks that the
// list is open. `rounds` must be at least 1, or there are no samples to take a median of.
Figures measure(erp::ErpSearchChoiceField& field, QWidget& window, int count, int rounds) {
    field.setEntries(people(count));
    QStringList labels;
    QStringList details;
    for (const erp::ErpSearchEntry& entry : field.model()->entries()) {
        labels.append(entry.label);
        details.append(entry.detail);
    }
    QLineEdit* edit = field.lineEdit();
    std::vector<double> first, next, floorFirst, floorNext;
    Figures figures{};
    for (int i = 0; i < rounds; ++i) {
        // Escape closes the list and selects the chosen label again, as a user finds it.
        press(edit, Qt::Key_Escape);
        // Painted before the clock starts, so closing the list isn't charged to the first letter.
        paintNow(&window);
        first.push_back(erp::bench::timeMs([&] {
            press(edit, Qt::Key_A, QStringLiteral("a"));
            paintNow(&window);
        }));
        // Read before the next keys narrow the list.
        figures.rowsFirst = field.model()->rowCount();
        // These untimed strokes bring the text from "a" to "aara" and are painted, so the next
        // timing covers only the "v" that makes it "aarav".
        press(edit, Qt::Key_A, QStringLiteral("a"));
        press(edit, Qt::Key_R, QStringLiteral("r"));
        press(edit, Qt::Key_A, QStringLiteral("a"));
        paintNow(&window);
        next.push_back(erp::bench::timeMs([&] {
            press(edit, Qt::Key_V, QStringLiteral("v"));
            paintNow(&window);
        }));
        figures.rowsNext = field.model()->rowCount();
        // The floor is taken in the same round as the strokes, so slow spells of the machine weigh
        // on both.
        floorFirst.push_back(erp::bench::timeMs(
            [&] { sink = sink + plainFilter(labels, details, QStringLiteral("a")); }));
        floorNext.push_back(erp::bench::timeMs(
            [&] { sink = sink + plainFilter(labels, details, QStringLiteral("aarav")); }));
    }
    figures.firstLetter = erp::bench::medianMs(first);
    figures.nextLetter = erp::bench::medianMs(next);
    figures.floorFirst = erp::bench::medianMs(floorFirst);
    figures.floorNext = erp::bench::medianMs(floorNext);
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    erp::initializeApplication();
    const int rounds = 21;

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // The layout hands the field to the window as its child, so the window deletes it.
    auto* field = new erp::ErpSearchChoiceField(QStringLiteral("Student"), {});
    layout->addWidget(field);
    layout->addStretch();
    window.resize(900, 700);
    window.show();
    window.activateWindow();
    QCoreApplication::processEvents();
    field->lineEdit()->setFocus();
    QCoreApplication::processEvents();

    for (const int count : {5000, 10000}) {
        const Figures f = measure(*field, window, count, rounds);
        // A longer text can only narrow the matches, so more rows after "aarav" than after "a"
        // means the strokes didn't filter as expected. A failure at 10,000 comes after the 5,000
        // figures are printed.
        if (!field->isListOpen() || f.rowsNext == 0 || f.rowsFirst < f.rowsNext) {
            std::fprintf(stderr, "the list did not show the matches (%d, %d rows)\n", f.rowsFirst,
                         f.rowsNext);
            return 1;
        }
        const int k = count / 1000;
        std::printf("search_choice_%dk_first_letter_rows: %d rows\n", k, f.rowsFirst);
        std::printf("search_choice_%dk_next_letter_rows: %d rows\n", k, f.rowsNext);
        std::printf("qstringlist_filter_floor_%dk_first_letter: %.3f ms\n", k, f.floorFirst);
        std::printf("qstringlist_filter_floor_%dk_next_letter: %.3f ms\n", k, f.floorNext);
        std::printf("search_choice_%dk_first_letter_to_painted: %.3f ms\n", k, f.firstLetter);
        // Time over floor: 6 ms against a 2 ms floor prints 3.00.
        std::printf("search_choice_%dk_first_letter_to_painted ratio: %.2f\n", k,
                    f.firstLetter / f.floorFirst);
        std::printf("search_choice_%dk_next_letter_to_painted: %.3f ms\n", k, f.nextLetter);
        std::printf("search_choice_%dk_next_letter_to_painted ratio: %.2f\n", k,
                    f.nextLetter / f.floorNext);
    }
    return 0;
}
