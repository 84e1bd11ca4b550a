#pragma once

// ErpCheckBox: a check box drawn in one accent colour (a filled rounded square with a white tick
// when checked). A click on its text flips it too.
//
//   auto* remember = new ErpCheckBox(QStringLiteral("Remember this workstation"),
//                                    ErpTheme::secondary());

#include "look/erp_theme.h"
#include <QCheckBox>

namespace erp {

class ErpCheckBox : public QCheckBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpCheckBox)

public:
    ErpCheckBox(const QString& text, ErpColor accent, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    ErpColor accent_;
};

} // namespace erp
