#pragma once

#include <QWidget>

class QLabel;
class QPainter;

namespace erp {

// Paints the attendance ring: a grey track, then a green arc for present and a rose arc for
// absent, clockwise from the top, in shares of present + absent.
class DashboardGaugePainter {
public:
    DashboardGaugePainter(double present = 0, double absent = 0)
        : present_(present)
        , absent_(absent) {}

    static constexpr int kSide = 122;
    static constexpr double kInset = 7;
    static constexpr double kStroke = 14;

    void paint(QPainter& painter, const QRectF& square) const;
    // Only a change of present or absent needs a new painting.
    bool shouldRepaint(const DashboardGaugePainter& previous) const;

private:
    double present_;
    double absent_;
};

// The 122 by 122 ring with its two-line centre label.
class DashboardGauge : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashboardGauge)

public:
    explicit DashboardGauge(QWidget* parent = nullptr);
    // Repaints the ring only when present or absent changed.
    void setValues(double present, double absent, const QString& percentText);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DashboardGaugePainter painter_;
    QLabel* percent_;
};

} // namespace erp
