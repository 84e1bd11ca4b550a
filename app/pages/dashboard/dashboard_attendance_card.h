#pragma once

#include "kit/widgets/erp_card.h"

#include "look/erp_theme.h"
#include <QWidget>

#include <cstdint>

class QLabel;

namespace erp {

class DashboardGauge;

// One legend line: a colour square and a label at the left, the count at the right.
class DashboardLegendRow : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashboardLegendRow)

public:
    DashboardLegendRow(ErpColor color, const QString& label, QWidget* parent = nullptr);
    void setValue(const QString& value);
    QString value() const;

private:
    QString label_;
    QLabel* value_;
};

// Today's attendance: the ring gauge with the service's rate and the three counts.
class DashboardAttendanceCard : public ErpCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashboardAttendanceCard)

public:
    explicit DashboardAttendanceCard(QWidget* parent = nullptr);
    void setValues(double rate, std::int64_t present, std::int64_t absent, std::int64_t total,
                   bool marked);

private:
    QWidget* pending_;
    DashboardGauge* gauge_;
    DashboardLegendRow* present_;
    DashboardLegendRow* absent_;
    DashboardLegendRow* total_;
};

} // namespace erp
