#pragma once

#include "look/erp_theme.h"

#include <QLabel>

namespace erp {

// A one-line plain-text label that cuts its text with an ellipsis when it is given less room
// than the text needs. text() and the accessible name stay the whole text; a cut text shows
// whole as the tooltip, unless the label has a tooltip of its own.
class ErpElidedLabel : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpElidedLabel)

public:
    ErpElidedLabel(const QString& text, const ErpTextStyle& style, QWidget* parent = nullptr);
    void setText(const QString& text);
    // The text as painted in the current width.
    QString shownText() const;

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace erp
