/*
 * Does the costly first-time work of a list early, in two independent parts. A pool thread builds
 * and parses a large made-up answer, while the calling thread draws sample text into a throwaway
 * image. Both results are discarded; only what the parser and the font machinery retain afterwards
 * matters.
 */
#include "theme/erp_warm_up.h"

#include "models/json_value.h"
#include "theme/erp_theme.h"

#include <QImage>
#include <QPainter>
#include <QThreadPool>

#include <string>

namespace erp {

namespace {

// A students-like answer of `rows` rows: the shape decides which buffers get touched.
std::string sampleAnswer(int rows) {
    std::string text = R"({"data":[)";
    for (int i = 0; i < rows; ++i) {
        const std::string n = std::to_string(i);
        text += R"({"id":)" + n + R"(,"admission_number":"ADM-2026-)" + n +
                R"(","full_name":"Student )" + n +
                R"(","class_name":"Class 5","section":"A","roll_number":")" + n +
                R"(","guardian_phone":"98450)" + n + R"(","status":"active"})";
        // Two rows get "," after row 0 and "]}" after row 1. The closing is written inside the
        // loop, so rows must be at least 1 for valid JSON.
        text += i + 1 < rows ? "," : "]}";
    }
    return text;
}

} // namespace

void warmUpForFirstLoad() {
    QThreadPool::globalInstance()->start([] {
        const std::string text = sampleAnswer(10000);
        const auto parsed = JsonValue::parse(text);
        Q_UNUSED(parsed);
    });
    QImage canvas(16, 16, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    const QString sample = QStringLiteral(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -#/.,:()+@&'\u20B9");
    // Glyphs are prepared per font, so each weight and size pair is drawn separately: nine in all.
    for (const QFont::Weight weight : {QFont::Normal, QFont::DemiBold, QFont::Bold}) {
        for (const qreal px : {12.0, 13.0, 13.5}) {
            painter.setFont(ErpTheme::font(px, weight));
            painter.drawText(0, 12, sample);
        }
    }
}

} // namespace erp
