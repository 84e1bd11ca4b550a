#pragma once

#include "look/erp_theme.h"
#include <QAbstractButton>

#include <functional>

namespace erp {

// A clickable tinted panel whose contents are child widgets: the base of the counter cards and
// the quick-action tiles. It takes the keyboard focus and is pressed with Space like a button.
class DashboardTile : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashboardTile)

public:
    DashboardTile(ErpColor background, ErpColor border, int radius, std::function<void()> onTap,
                  QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Children never take the mouse from the tile.
    void childEvent(QChildEvent* event) override;

private:
    ErpColor background_;
    ErpColor border_;
    int radius_;
};

} // namespace erp
