#pragma once

#include "theme/erp_card.h"

class QLabel;

namespace erp {

class DashboardFitLabel;
class DashboardProgressBar;

// This month's fee collection: the amount, a bar filled to the collected share, and the
// collected and pending amounts.
class _FeesCollectionCard : public ErpCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(_FeesCollectionCard)

public:
    explicit _FeesCollectionCard(QWidget* parent = nullptr);
    void setValues(double collected, double pending, double share);

private:
    DashboardFitLabel* amount_;
    DashboardProgressBar* bar_;
    QLabel* collected_;
    QLabel* pending_;
};

} // namespace erp
