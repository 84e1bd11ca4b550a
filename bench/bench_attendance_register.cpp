// The student register's roster for a class of 400 in a 1220 x 640 window (offscreen): the
// answer's bytes read, the roster built, the model filled and the view painted; then one status
// changed from the keyboard and the view painted again. Beside them, in the same run, the floor:
// the bare parse of the same bytes.

#include "bench_support.h"

#include "look/erp_theme.h"
#include "main.h"
#include "models/json_value.h"
#include "pages/attendance/attendance_roster_model.h"
#include "pages/attendance/attendance_roster_view.h"
#include "pages/attendance/student_roster.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <cstdio>
#include <string_view>

namespace {

// Volatile writes count as visible effects, so the compiler cannot drop the parse whose size ends
// up here.
volatile std::size_t sink = 0;

// Builds the answer as JSON text with students numbered from 1. Student 11, for example, is
// "Vihaan Gupta", Male, phone "98450 10011", admission number "ADM-2024-00011" and absent, since
// 11 % 11 is 0; students whose number is not a multiple of 11 have a null status.
QByteArray registerAnswer(int size) {
    static const char* const names[] = {"Aarav Sharma", "Diya Patel",  "Vihaan Gupta",
                                        "Ananya Iyer",  "Kabir Nair",  "Saanvi Reddy",
                                        "Ishaan Mehta", "Kavya Joshi", "Arjun Verma"};
    QByteArray students;
    for (int i = 1; i <= size; ++i) {
        if (i > 1)
            students += ',';
        // Each arg() fills every occurrence of the lowest marker left, so the first one sets both
        // id and roll_number, and the calls must stay in marker order.
        students += QStringLiteral(R"({"id":%1,"full_name":"%2","gender":"%3",)"
                                   R"("guardian_phone":"98450 %4","roll_number":"%1",)"
                                   R"("admission_number":"ADM-2024-%5","status":%6})")
                        .arg(i)
                        .arg(QLatin1String(names[i % 9]))
                        .arg(i % 2 ? QStringLiteral("Male") : QStringLiteral("Female"))
                        .arg(10000 + i)
                        .arg(i, 5, 10, QChar(u'0'))
                        .arg(i % 11 == 0 ? QStringLiteral("\"absent\"") : QStringLiteral("null"))
                        .toUtf8();
    }
    return R"({"data":{"students":[)" + students + R"(],"has_existing":false}})";
}

erp::AttendanceRosterModel* studentModel() {
    return new erp::AttendanceRosterModel(
        {
            {QStringLiteral("Roll"), erp::AttendanceRosterColumn::Kind::MutedBold, 86},
            {QStringLiteral("Admission No"), erp::AttendanceRosterColumn::Kind::Badge, 170},
            {QStringLiteral("Student Details"), erp::AttendanceRosterColumn::Kind::Person, 0},
        },
        QStringLiteral("Attendance Status"),
        {
            {QStringLiteral("present"), QStringLiteral("P"), QStringLiteral("Present"),
             erp::ErpTheme::statusPresent(), Qt::Key_P},
            {QStringLiteral("absent"), QStringLiteral("A"), QStringLiteral("Absent"),
             erp::ErpTheme::statusAbsent(), Qt::Key_A},
            {QStringLiteral("late"), QStringLiteral("L"), QStringLiteral("Late"),
             erp::ErpTheme::statusLate(), Qt::Key_L},
        },
        erp::AttendanceRosterModel::ToggleLook::Outlined, {});
}

// Makes layout and painting happen before it returns, so that a timer around it covers them.
// Pending layout requests are delivered first, or the paint would use old geometry; repaint() then
// paints at once, where update() would only schedule it.
void paintNow(QWidget* window) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    window->repaint();
}

// sendEvent delivers synchronously, so the view has handled the key by the time this returns and
// the events can live on the stack.
void press(QWidget* target, Qt::Key key, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &up);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    erp::initializeApplication();
    const int rounds = 21;
    const int size = 400;
    const QByteArray bytes = registerAnswer(size);
    // A view into bytes, not a copy: bytes must stay alive and unchanged through all rounds. It
    // also gives both timed parses the very same memory.
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* model = studentModel();
    auto* view = new erp::AttendanceRosterView(model);
    layout->addWidget(view);
    window.resize(1220, 640);
    window.show();
    // Handles the events of the first show before any timing, so that their cost does not land in
    // round one.
    QCoreApplication::processEvents();
    view->setFocus();

    std::vector<double> opened, marked, floor;
    for (int i = 0; i < rounds; ++i) {
        // Emptying and painting outside the timers makes each round open a roster into an already
        // painted empty table, rather than replace the previous round's rows.
        model->clear();
        paintNow(&window);
        // The parsed value is also destroyed inside the timed block, here and in the next one, so
        // both spans include that cost.
        floor.push_back(erp::bench::timeMs([&] {
            const auto parsed = erp::JsonValue::parse(text);
            sink = sink + (parsed ? parsed->size() : 0);
        }));
        // This span repeats the floor's parse and adds the extraction, the model reset and the
        // paint. Its ratio to the floor therefore tells what those steps cost on top: 3.00 would
        // mean two further parses' worth of time.
        opened.push_back(erp::bench::timeMs([&] {
            const auto parsed = erp::JsonValue::parse(text);
            erp::StudentRoster roster = erp::studentRosterFrom((*parsed)["data"]);
            model->setRoster(std::move(roster.rows), std::move(roster.slotStatuses));
            paintNow(&window);
        }));
        // The row is chosen after setRoster, since the model was empty before, and outside the
        // timer, so that only the key press and its repaint are measured. i % 10 moves through
        // rows 0 to 9, giving successive rounds different rows.
        view->setCurrentIndex(model->index(i % 10, 0));
        marked.push_back(erp::bench::timeMs([&] {
            press(view, Qt::Key_A, QStringLiteral("a"));
            paintNow(&window);
        }));
    }
    // Guards against reporting times for work that did not happen. 400 / 11 is 36 in integer
    // division, exactly the number of students registerAnswer marks absent; the test is a lower
    // bound because a key press may add another.
    if (model->rosterSize() != size || model->count(QStringLiteral("absent")) < size / 11) {
        std::fprintf(stderr, "the roster was not built (%d rows)\n", model->rosterSize());
        return 1;
    }
    // Medians keep a few slow rounds from distorting the result, and with 21 rounds there is a
    // single middle sample.
    const double parse = erp::bench::medianMs(floor);
    const double open = erp::bench::medianMs(opened);
    const double mark = erp::bench::medianMs(marked);
    std::printf("register_%d_bare_parse_floor: %.3f ms\n", size, parse);
    std::printf("register_%d_answer_to_painted: %.3f ms\n", size, open);
    std::printf("register_%d_answer_to_painted ratio: %.2f\n", size, open / parse);
    std::printf("register_%d_status_change_to_repainted: %.3f ms\n", size, mark);
    std::printf("register_%d_status_change_to_repainted ratio: %.2f\n", size, mark / parse);
    return 0;
}
