/*
 * Draws one bar per class over a labelled axis and answers tooltip requests for the column under
 * the cursor. setPoints() stores the data, and everything else is computed from points_ and the
 * widget's width when needed, with no cached geometry. The chain runs from the scale's top value
 * to the axis width, the plot area, the columns and finally the bars. Painting and tooltips both
 * use columnRect(), so they agree on where a column lies.
 */
#include "pages/dashboard/dashboard_strength_chart.h"

#include "look/erp_theme.h"
#include "pages/dashboard/dashboard_chart_scale.h"
#include "pages/dashboard/dashboard_figures.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace erp {

namespace {

constexpr double kAxisGap = 12;
// The axis labels spread over the height less this at the bottom.
constexpr double kAxisBottom = 18;
// The grid's lowest line, where the bars stand, lies this far above the bottom.
constexpr double kGridBottom = 24;
// Heights and gaps are in the widget's logical pixels. The label height plus its gap, 16 + 8, must
// equal kGridBottom, or the bars would no longer stand on the lowest grid line.
constexpr double kLabelHeight = 16;
constexpr double kLabelGap = 8;
constexpr double kBarWidth = 28;
constexpr double kCountGap = 4;
constexpr double kCountHeight = 14;

// axisWidth() measures with this font and paintEvent() draws with it; using different fonts would
// let the labels outgrow their strip.
QFont axisFont() {
    return ErpTheme::font(11);
}

QFont labelFont() {
    return ErpTheme::font(11.5);
}

QFont countFont() {
    return ErpTheme::font(11.5, QFont::Bold);
}

} // namespace

DashboardStrengthChart::DashboardStrengthChart(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("classStrengthChart"));
    setAccessibleName(QStringLiteral("Student Strength (Class-wise)"));
    setFixedHeight(kHeight);
    setMinimumWidth(120);
    setMouseTracking(true);
}

// Replaces all points and rebuilds the accessible description from the tooltip texts, since a
// painted chart offers screen readers no text of its own.
void DashboardStrengthChart::setPoints(std::vector<ClassStrengthPoint> points) {
    points_ = std::move(points);
    QStringList description;
    for (std::size_t i = 0; i < points_.size(); ++i)
        description.append(columnHint(i));
    setAccessibleDescription(description.join(QStringLiteral("; ")));
    update();
}

std::int64_t DashboardStrengthChart::scaleTop() const {
    std::vector<std::int64_t> counts;
    counts.reserve(points_.size());
    for (const ClassStrengthPoint& point : points_)
        counts.push_back(point.count);
    return chartScaleTop(counts);
}

// The widest axis label decides the width, rounded up to a whole pixel. It depends on the data, so
// larger counts can move the plot area to the right.
double DashboardStrengthChart::axisWidth() const {
    const QFontMetricsF metrics(axisFont());
    double widest = 0;
    for (const QString& label : chartAxisLabels(scaleTop()))
        widest = std::max(widest, metrics.horizontalAdvance(label));
    return std::ceil(widest);
}

QRectF DashboardStrengthChart::plotRect() const {
    const double left = axisWidth() + kAxisGap;
    // A widget narrower than its axis gets a plot of width 0 instead of a negative one.
    return QRectF(left, 0, std::max(0.0, width() - left), kHeight);
}

// Splits the plot evenly and spans the full height. A plot 600 wide with six classes gives columns
// of 100, so index 2 starts 200 right of the plot's left edge. Without points the whole plot is
// one column, which avoids dividing by zero.
QRectF DashboardStrengthChart::columnRect(std::size_t index) const {
    const QRectF plot = plotRect();
    const double share = points_.empty() ? plot.width() : plot.width() / double(points_.size());
    return QRectF(plot.left() + share * double(index), 0, share, kHeight);
}

// The bar is centred in its column and grows upwards from y = 220 - 16 - 8 = 196. In a column 100
// wide it runs from 36 to 64. The index must be valid, as at() throws otherwise.
QRectF DashboardStrengthChart::barRect(std::size_t index) const {
    const QRectF column = columnRect(index);
    const double height = chartBarHeight(points_.at(index).count, scaleTop());
    const double bottom = kHeight - kLabelHeight - kLabelGap;
    return QRectF(column.center().x() - kBarWidth / 2, bottom - height, kBarWidth, height);
}

QString DashboardStrengthChart::columnHint(std::size_t index) const {
    const ClassStrengthPoint& point = points_.at(index);
    return point.fullName + QStringLiteral(": ") + QString::number(point.count) +
           QStringLiteral(" students");
}

// Returns the index of the column containing the position, or -1, for instance over the axis
// labels. On an edge shared by two columns the left one wins, being tested first.
int DashboardStrengthChart::columnAt(QPointF position) const {
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (columnRect(i).contains(position))
            return int(i);
    }
    return -1;
}

bool DashboardStrengthChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int column = columnAt(help->pos());
        // Passing the column's rectangle makes Qt hide the tip once the cursor leaves that column,
        // so the text cannot linger over a neighbour.
        if (column >= 0)
            QToolTip::showText(help->globalPos(), ErpTheme::plainToolTip(columnHint(column)), this,
                               columnRect(std::size_t(column)).toRect());
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void DashboardStrengthChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const std::int64_t top = scaleTop();

    // Axis labels, right-aligned, spread evenly over the height less the bottom strip.
    const QStringList labels = chartAxisLabels(top);
    const double axis = axisWidth();
    // The distance between the tops of two label boxes, leaving room for the last box above the
    // bottom strip. With five labels it is (220 - 18 - 14) / 4 = 47.
    const double labelStep = (kHeight - kAxisBottom - kCountHeight) / double(labels.size() - 1);
    painter.setFont(axisFont());
    painter.setPen(ErpTheme::mutedText());
    for (qsizetype i = 0; i < labels.size(); ++i)
        painter.drawText(QRectF(0, double(i) * labelStep, axis, kCountHeight),
                         Qt::AlignRight | Qt::AlignVCenter, labels.at(i));

    // Grid lines from the top down to where the bars stand.
    const QRectF plot = plotRect();
    painter.setPen(QPen(ErpTheme::divider(), 1));
    const double gridStep = (kHeight - kGridBottom) / 4.0;
    for (int i = 0; i < 5; ++i) {
        // The step is (220 - 24) / 4 = 49, giving lines at 0.5, 49.5 and so on to 196.5. The half
        // pixel centres a 1-wide line on one pixel row, so antialiasing does not smear it over
        // two.
        const double y = std::round(double(i) * gridStep) + 0.5;
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }

    for (std::size_t i = 0; i < points_.size(); ++i) {
        const ClassStrengthPoint& point = points_.at(i);
        const QRectF column = columnRect(i);
        const QRectF bar = barRect(i);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ErpTheme::accent(ErpAccent::Purple));
        painter.drawRoundedRect(bar, 6, 6);

        painter.setFont(countFont());
        painter.setPen(ErpTheme::headingText());
        // The count sits 4 above the bar in a box 14 high. With the bar's foot at 196, a bar
        // taller than 178 would push that box past the widget's top edge.
        painter.drawText(QRectF(column.left(), bar.top() - kCountGap - kCountHeight, column.width(),
                                kCountHeight),
                         Qt::AlignCenter, formatCount(point.count));

        painter.setFont(labelFont());
        painter.setPen(ErpTheme::mutedText());
        // Insetting by 2 on each side keeps neighbouring labels at least 4 apart. A label that
        // does not fit is cut with an ellipsis, while the tooltip still gives the full name.
        const QRectF labelRect(column.left() + 2, kHeight - kLabelHeight, column.width() - 4,
                               kLabelHeight);
        const QString label =
            QFontMetricsF(labelFont()).elidedText(point.label, Qt::ElideRight, labelRect.width());
        painter.drawText(labelRect, Qt::AlignCenter, label);
    }
}

} // namespace erp
