#pragma once

#include "look/erp_theme.h"
#include <QTimer>
#include <QWidget>

namespace erp {

// An indeterminate progress ring that turns while it is visible.
class ErpSpinner : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpSpinner)

public:
    ErpSpinner(ErpColor color, int diameter, QWidget* parent = nullptr);
    void setColor(ErpColor color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ErpColor color_;
    int diameter_;
    int angle_ = 0;
    QTimer timer_;
};

} // namespace erp
