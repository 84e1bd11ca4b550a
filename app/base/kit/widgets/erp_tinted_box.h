#pragma once

// ErpTintedBox: a rounded box in a tint with a thin border, for message strips and pills.
//
//   auto* box = new ErpTintedBox(ErpTheme::toneBackground(ErpTone::Danger),
//                                ErpTheme::toneBorder(ErpTone::Danger));
//   auto* row = new QHBoxLayout(box);   // its content

#include "look/erp_theme.h"
#include <QWidget>

namespace erp {

class ErpTintedBox : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpTintedBox)

public:
    // A negative radius rounds the ends fully (a pill).
    ErpTintedBox(ErpColor background, ErpColor border, qreal radius = 10,
                 QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ErpColor background_;
    ErpColor border_;
    qreal radius_;
};

} // namespace erp
