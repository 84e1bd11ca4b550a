#pragma once

#include "kit/widgets/erp_card.h"

class QLabel;

namespace erp {

class DashboardFitLabel;
class DashboardProgressBar;

// This month's fee collection: the amount, a bar filled to the collected share, and the
// collected and pending amounts.
class DashboardFeesCard : public ErpCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashboardFeesCard)

public:
    explicit DashboardFeesCard(QWidget* parent = nullptr);
    void setValues(double collected, double pending, double share);

private:
    DashboardFitLabel* amount_;
    DashboardProgressBar* bar_;
    QLabel* collected_;
    QLabel* pending_;
};

} // namespace erp
