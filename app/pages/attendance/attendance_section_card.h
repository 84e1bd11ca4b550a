#pragma once

// AttendanceSectionCard: a card of an attendance page: a header with an icon, a title and a
// subtitle at the left and the card's buttons at the right, a divider, then the body.
//
//   auto* matrix = new AttendanceSectionCard(QStringLiteral("grid_view"), title, subtitle,
//                                            {openButton}, body);
//   matrix->setTitle(QStringLiteral("Class Attendance Status Matrix • 07 Mar 2025"));

#include "kit/widgets/erp_card.h"

#include <QList>

class QLabel;

namespace erp {

class AttendanceSectionCard : public ErpCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AttendanceSectionCard)

public:
    AttendanceSectionCard(const QString& icon, const QString& title, const QString& subtitle,
                          const QList<QWidget*>& actions, QWidget* body, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return title_; }
    QLabel* subtitleLabel() const { return subtitle_; }
    QWidget* body() const { return body_; }
    void setTitle(const QString& title);

private:
    QLabel* title_;
    QLabel* subtitle_;
    QWidget* body_;
};

} // namespace erp
