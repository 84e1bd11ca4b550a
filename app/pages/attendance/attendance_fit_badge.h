#pragma once

// AttendanceFitBadge: a badge that fits the room it is given: its text is cut with an ellipsis
// when the badge would be wider, and its tooltip then holds the whole text.
//
//   auto* badge = new AttendanceFitBadge(ErpTone::Neutral, departmentName);

#include "look/erp_theme.h"

#include <QWidget>

namespace erp {

class AttendanceFitBadge : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AttendanceFitBadge)

public:
    AttendanceFitBadge(ErpTone tone, const QString& text, QWidget* parent = nullptr);

    ErpTone tone() const { return tone_; }
    QString text() const { return text_; }
    // The text as painted in the current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ErpTone tone_;
    QString text_;
};

} // namespace erp
