#pragma once

#include "kit/widgets/erp_card.h"
#include "models/erp_models.h"

#include <vector>

class QLabel;
class QStackedLayout;

namespace erp {

class DashboardStrengthChart;

// Student strength per class as a bar chart, or a note when no class is configured.
class DashboardStrengthCard : public ErpCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashboardStrengthCard)

public:
    explicit DashboardStrengthCard(QWidget* parent = nullptr);
    void setPoints(std::vector<ClassStrengthPoint> points);

private:
    QStackedLayout* area_;
    QLabel* empty_;
    DashboardStrengthChart* chart_;
};

} // namespace erp
