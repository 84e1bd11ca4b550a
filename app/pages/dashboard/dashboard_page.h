#pragma once

#include "models/erp_models.h"

#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QStackedLayout;

namespace erp {

class DashboardHeaderRow;
class ErpFlashBanner;
class DashboardAttendanceCard;
class DashboardStrengthCard;
class DashboardFeesCard;
class DashboardKpiCard;
class DashboardNoticesCard;

// What the shell gives the dashboard at each rendering.
struct DashboardInputs {
    UserInfo user;
    std::optional<DashboardPayload> payload;
    bool loading = false;
    std::optional<QString> errorText;
    // The technical text behind errorText (the red strip's tooltip).
    QString errorDetail;
    // A note in the green strip (the network came back and the dashboard was loaded again).
    std::optional<QString> notice;
};

// The landing page: counters, attendance, fees, quick actions, recent notices and class
// strength, all from the dashboard the shell loaded. It keeps nothing but its inputs and never
// calls the service.
class DashboardPage : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashboardPage)

public:
    DashboardPage(DashboardInputs inputs, std::function<void()> refresh,
                  std::function<void(const QString&)> navigate, QWidget* parent = nullptr);

    // New inputs from the shell; the page renders them in place.
    void setInputs(DashboardInputs inputs);
    const DashboardInputs& inputs() const { return inputs_; }

    // Width the counter cards and the rows are given.
    int blockWidth() const;

private:
    void render();
    QWidget* buildContent();

    DashboardInputs inputs_;
    std::function<void()> refresh_;
    std::function<void(const QString&)> navigate_;

    QStackedLayout* stack_;
    QWidget* loadingView_;
    QScrollArea* scroll_;
    ErpFlashBanner* banner_ = nullptr;
    DashboardHeaderRow* header_ = nullptr;
    DashboardKpiCard* students_ = nullptr;
    DashboardKpiCard* staff_ = nullptr;
    DashboardKpiCard* classes_ = nullptr;
    DashboardKpiCard* sections_ = nullptr;
    DashboardAttendanceCard* attendance_ = nullptr;
    DashboardFeesCard* fees_ = nullptr;
    DashboardNoticesCard* notices_ = nullptr;
    DashboardStrengthCard* strength_ = nullptr;
    QWidget* kpiBlock_ = nullptr;
};

} // namespace erp
