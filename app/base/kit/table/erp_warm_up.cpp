#include "kit/table/erp_warm_up.h"

#include "kit/async/erp_turn_steps.h"
#include "kit/table/erp_cell_text.h"
#include "kit/table/erp_data_table.h"
#include "look/erp_theme.h"
#include "models/json_value.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTableView>
#include <QThreadPool>

#include <memory>
#include <string>

namespace erp {

namespace {

// A students-like answer of `rows` rows, about as long a row as the service's: the shape and
// size decide which buffers get touched, and how much room they keep for the first list.
std::string sampleAnswer(int rows) {
    std::string text = R"({"data":[)";
    for (int i = 0; i < rows; ++i) {
        const std::string n = std::to_string(i);
        text += R"({"id":)" + n + R"(,"admission_number":"ADM-2026-)" + n +
                R"(","full_name":"Student Name )" + n +
                R"(","first_name":"Student","last_name":"Name )" + n +
                R"(","class_name":"Class 5","section":"A","roll_number":")" + n +
                R"(","gender":"Female","guardian_name":"Guardian Name )" + n +
                R"(","guardian_phone":"98450)" + n + R"(","status":"active"})";
        text += i + 1 < rows ? "," : "]}";
    }
    return text;
}

QList<ErpColumn> sampleColumns() {
    const auto actions = [](const JsonValue&) {
        return ErpCell::actionList(
            {ErpCellAction::icon(QStringLiteral("edit"), QStringLiteral("Edit"), {}),
             ErpCellAction::icon(QStringLiteral("delete"), QStringLiteral("Delete"), {},
                                 ErpTheme::danger()),
             ErpCellAction::text(QStringLiteral("View"), {})});
    };
    return {
        ErpColumn::bold(QStringLiteral("Admission #"), "n"),
        {QStringLiteral("Student"),
         [](const JsonValue& row) {
             return ErpCell::twoLine(cellText(row["name"]), QStringLiteral("Class 5 A"));
         }},
        {QStringLiteral("Class"),
         [](const JsonValue&) {
             return ErpCell::badge(ErpTone::Primary, QStringLiteral("Class 5 - A"));
         }},
        {QStringLiteral("Status"),
         [](const JsonValue&) {
             return ErpCell::badgeList({{ErpTone::Success, QStringLiteral("Active")},
                                        {ErpTone::Neutral, QStringLiteral("inactive")}});
         }},
        {QStringLiteral("Actions"), actions},
    };
}

class WarmUpSteps : public ErpTurnSteps {
public:
    using ErpTurnSteps::ErpTurnSteps;
    // The table drawn by the last steps, gone before those steps end.
    std::unique_ptr<ErpDataTable> table;
};

// Draws every character of a typical row in one of the table's fonts.
void drawCharacters(qreal px, QFont::Weight weight) {
    QImage canvas(16, 16, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    painter.setFont(ErpTheme::font(px, weight));
    painter.drawText(0, 12,
                     QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                    "0123456789 -#/.,:()+@&'\u20B9"));
}

void drawOffscreen(QWidget* widget) {
    QImage canvas(widget->size(), QImage::Format_ARGB32_Premultiplied);
    widget->render(&canvas);
}

} // namespace

void warmUpForFirstLoad(QObject* owner, std::function<void()> whenDone) {
    QThreadPool::globalInstance()->start([] {
        const std::string text = sampleAnswer(10000);
        const auto parsed = JsonValue::parse(text);
        Q_UNUSED(parsed);
    });
    auto* steps = new WarmUpSteps(owner, std::move(whenDone));
    // The first text drawn pays for reading the system's fonts, then for the first font's
    // engine: a step each, so that neither lands in the same turn as another.
    steps->add([] { QFontDatabase::families(); });
    steps->add([] {
        QFontMetricsF(ErpTheme::font(12.0, QFont::Normal)).horizontalAdvance(QLatin1Char('A'));
    });
    for (const QFont::Weight weight : {QFont::Normal, QFont::DemiBold, QFont::Bold}) {
        for (const qreal px : {12.0, 13.0, 13.5})
            steps->add([px, weight] { drawCharacters(px, weight); });
    }
    // The icon font's engine, on its own turn: it is the slowest to start.
    steps->add([] { ErpTheme::icon(QStringLiteral("edit"), ErpTheme::primary()).pixmap(16, 16); });
    // A table with a cell of every kind, drawn once offscreen: the heading's and badges' fonts,
    // the styling of its view, heading row and scroll bars, and the badges a list repeats are
    // then ready when the first list is drawn. Its heading and its rows are drawn first on
    // turns of their own, then the whole.
    steps->add([steps] {
        steps->table = std::make_unique<ErpDataTable>(sampleColumns(), QString());
        steps->table->setRows(JsonValue::parse(R"([{"n":"ADM-2026-00001","name":"Asha Rao"},
                                                   {"n":"ADM-2026-00002","name":"Ravi Kumar"}])")
                                  ->elements());
        steps->table->resize(900, 240);
    });
    steps->add([steps] { steps->table->ensurePolished(); });
    steps->add([steps] { drawOffscreen(steps->table->view()->horizontalHeader()); });
    steps->add([steps] { drawOffscreen(steps->table->view()->viewport()); });
    steps->add([steps] {
        drawOffscreen(steps->table.get());
        steps->table.reset();
    });
    steps->start();
}

} // namespace erp
