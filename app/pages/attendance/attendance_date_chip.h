#pragma once

// AttendanceDateChip: the selected day as "yyyy-MM-dd" with a calendar icon; a click opens the
// in-window date picker from 1 January 2020 to 1 January 2035 on that day (a day outside the
// range opens on the nearest end). A picked day is announced; cancelling changes nothing.
//
//   auto* chip = new AttendanceDateChip(QStringLiteral("Register Date"));
//   chip->setDay(selected);
//   connect(chip, &AttendanceDateChip::dayPicked, this, [this](QDate day) { _setDate(day); });

#include <QCoro/QCoroTask>
#include <QDate>
#include <QPushButton>

namespace erp {

class AttendanceDateChip : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AttendanceDateChip)

public:
    // `caption` names the chip for screen readers ("Register Date").
    explicit AttendanceDateChip(const QString& caption, QWidget* parent = nullptr);

    QDate day() const { return day_; }
    void setDay(QDate day);

signals:
    void dayPicked(QDate day);

private:
    QCoro::Task<> pick();

    QString caption_;
    QDate day_;
};

} // namespace erp
