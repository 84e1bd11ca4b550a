#pragma once

#include "look/erp_theme.h"
#include <QWidget>

namespace erp {

// A fully rounded box with a thin border around its layout's contents: the header's search
// box and session selector, the dashboard's date.
class ErpPill : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpPill)

public:
    ErpPill(ErpColor fill, ErpColor border, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ErpColor fill_;
    ErpColor border_;
};

} // namespace erp
