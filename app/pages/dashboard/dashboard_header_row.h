#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace erp {

class ErpSpinner;
class ErpElidedLabel;

// The greeting at the left; today's date and the refresh control at the right.
class DashboardHeaderRow : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashboardHeaderRow)

public:
    explicit DashboardHeaderRow(std::function<void()> onRefresh, QWidget* parent = nullptr);
    // The date is read from the local clock at each call.
    void render(const QString& userName, bool loading);

private:
    ErpElidedLabel* greeting_;
    QLabel* date_;
    QPushButton* refresh_;
    ErpSpinner* spinner_;
};

// Today as "EEE, dd MMM yyyy" in English, whatever the system's language.
QString dashboardDateText(const QDate& date);

} // namespace erp
