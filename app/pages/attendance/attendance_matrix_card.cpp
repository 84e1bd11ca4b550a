/*
 * Builds and paints one card from a Look, which the caller fills in beforehand. showTaken() and
 * showPending() set the parts of a Look that depend on the register's state, and the constructor
 * turns the result into labels, a badge and a button. The card keeps its own copy of the Look,
 * from which paintEvent() later reads `marked` for the bar's colour.
 */
#include "pages/attendance/attendance_matrix_card.h"

#include "kit/widgets/erp_buttons.h"
#include "kit/widgets/erp_elided_label.h"
#include "kit/widgets/erp_tinted_box.h"
#include "look/erp_theme.h"
#include "pages/attendance/attendance_buttons.h"
#include "pages/attendance/attendance_figures.h"
#include "pages/attendance/attendance_fit_badge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace erp {

namespace {

constexpr qreal kRadius = 12;
constexpr int kBarWidth = 4;

QWidget* chipOf(const QString& text) {
    auto* chip = new ErpTintedBox(ErpTheme::divider(), ErpTheme::border(), -1);
    chip->setObjectName(QStringLiteral("matrixCardChip"));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(8, 2, 8, 2);
    auto* label = ErpTheme::label(text, ErpTheme::text(11, ErpTheme::mutedText(), QFont::Bold));
    row->addWidget(label);
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

} // namespace

// Leaves icon, title, chip and figure alone, so the caller may set those before or after this
// call.
void AttendanceMatrixCard::Look::showTaken(const JsonValue& counts) {
    marked = true;
    badge = {ErpTone::Success, QStringLiteral("✓ Marked (") + countText(counts["present_count"]) +
                                   QStringLiteral(" P • ") + countText(counts["absent_count"]) +
                                   QStringLiteral(" A)")};
    buttonLabel = QStringLiteral("View / Edit in Popup");
    outlined = true;
}

// On a new Look `outlined` is still false, which gives the filled teal button.
void AttendanceMatrixCard::Look::showPending(const QString& pending) {
    marked = false;
    badge = {ErpTone::Warning, pending};
    buttonLabel = QStringLiteral("Take Attendance");
}

AttendanceMatrixCard::AttendanceMatrixCard(const Look& look, QWidget* parent)
    : QFrame(parent)
    , look_(look) {
    setObjectName(QStringLiteral("attendanceMatrixCard"));
    setAccessibleName(look.title);
    auto* column = new QVBoxLayout(this);
    // The left margin adds the bar's width to the usual 14, making 18, so that the content starts
    // beside the bar and not on it.
    column->setContentsMargins(kBarWidth + 14, 14, 14, 14);
    column->setSpacing(12);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(ErpTheme::iconLabel(look.icon, 20, ErpTheme::registerTeal()));
    auto* title = new ErpElidedLabel(look.title, ErpTheme::heading(15));
    title->setObjectName(QStringLiteral("matrixCardTitle"));
    title->setToolTip(ErpTheme::plainToolTip(look.title));
    top->addWidget(title, 1);
    top->addWidget(chipOf(look.chip));
    column->addLayout(top);

    auto* status = new QHBoxLayout;
    status->setSpacing(8);
    auto* badge = new AttendanceFitBadge(look.badge.tone, look.badge.text);
    badge->setObjectName(QStringLiteral("matrixCardBadge"));
    // The badge's cell takes the spare width, which pushes the figure to the right edge; aligned
    // left, the badge itself grows no wider than its size hint and is cut when the cell is
    // narrower.
    status->addWidget(badge, 1, Qt::AlignLeft);
    if (!look.figure.isEmpty()) {
        auto* figure = ErpTheme::label(
            look.figure, ErpTheme::heading(16, ErpTheme::successIcon(), QFont::ExtraBold));
        figure->setObjectName(QStringLiteral("matrixCardFigure"));
        status->addWidget(figure);
    }
    column->addLayout(status);

    button_ = look.outlined ? AttendanceButtons::outlined(look.buttonLabel,
                                                          ErpTheme::registerTeal(), look.buttonIcon)
                            : ErpButtons::teal(look.buttonLabel, look.buttonIcon);
    button_->setObjectName(QStringLiteral("matrixCardButton"));
    // Every card has the same button; its name says which register it opens.
    button_->setAccessibleName(look.buttonLabel + QStringLiteral(": ") + look.title);
    connect(button_, &QPushButton::clicked, this, &AttendanceMatrixCard::openRequested);
    column->addWidget(button_);
}

void AttendanceMatrixCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a unit in on each side puts the 1 wide outline on whole pixels: at width 300 the box
    // runs from 0.5 to 299.5, and the pen covers 0 to 1 and 299 to 300.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    painter.fillPath(shape, ErpTheme::surface());
    // The clip cuts the bar to the rounded corners. It is lifted again before the outline is
    // drawn, since it would take away the outer half of that line.
    painter.save();
    painter.setClipPath(shape);
    painter.fillRect(QRectF(box.left(), box.top(), kBarWidth, box.height()),
                     look_.marked ? ErpTheme::statusPresent() : ErpTheme::statusLate());
    painter.restore();
    painter.setPen(QPen(ErpTheme::border(), 1));
    painter.drawPath(shape);
}

} // namespace erp
