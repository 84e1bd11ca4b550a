#pragma once

#include <QWidget>

namespace erp {

// A 10-high bar with rounded ends, green on light grey, filled to a share in 0..1.
class DashboardProgressBar : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashboardProgressBar)

public:
    explicit DashboardProgressBar(QWidget* parent = nullptr);
    void setShare(double share);
    double share() const { return share_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double share_ = 0;
};

} // namespace erp
