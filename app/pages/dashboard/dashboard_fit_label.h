#pragma once

#include "look/erp_theme.h"

#include <QLabel>

namespace erp {

// A one-line plain-text label for a large figure: the text is drawn smaller when the width
// given is narrower than the text at its own size.
class DashboardFitLabel : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashboardFitLabel)

public:
    DashboardFitLabel(const ErpTextStyle& style, QWidget* parent = nullptr);
    void setText(const QString& text);
    // The factor (at most 1) the text is drawn at in the current width.
    qreal fitScale() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace erp
