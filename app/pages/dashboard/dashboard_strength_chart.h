#pragma once

#include "models/erp_models.h"

#include <QWidget>

#include <vector>

namespace erp {

// The class-strength bar chart: a left axis, a light grid and one bar column per class,
// each bar under its count and over its label. Hovering a column names the class.
class DashboardStrengthChart : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashboardStrengthChart)

public:
    static constexpr int kHeight = 220;

    explicit DashboardStrengthChart(QWidget* parent = nullptr);
    void setPoints(std::vector<ClassStrengthPoint> points);

    // Layout, exposed for the chart's tests: the rectangle of each bar and of each column.
    QRectF barRect(std::size_t index) const;
    QRectF columnRect(std::size_t index) const;
    QString columnHint(std::size_t index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    double axisWidth() const;
    QRectF plotRect() const;
    std::int64_t scaleTop() const;
    int columnAt(QPointF position) const;

    std::vector<ClassStrengthPoint> points_;
};

} // namespace erp
