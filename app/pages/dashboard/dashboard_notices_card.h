#pragma once

#include "kit/widgets/erp_card.h"
#include "models/erp_models.h"

#include <functional>
#include <vector>

class QVBoxLayout;

namespace erp {

// The first four of the service's recent notices, in the service's order, and "View All".
class DashboardNoticesCard : public ErpCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashboardNoticesCard)

public:
    explicit DashboardNoticesCard(std::function<void()> onViewAll, QWidget* parent = nullptr);
    // Rebuilds the rows.
    void setNotices(const std::vector<NoticeItem>& notices);

private:
    QWidget* noticeRow(const NoticeItem& notice, std::size_t position, bool rule) const;

    QVBoxLayout* rows_;
};

} // namespace erp
