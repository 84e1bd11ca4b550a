#pragma once

// AttendanceDateControls: how an attendance page picks its day: a calendar icon, "Register
// Date:", the date chip with the picker, and the day strip ("Today" / "Yesterday", with the
// staff page's chevrons). Every choice is a calendar day: today is the local date of the clock,
// yesterday the day before it, a chevron one day away (never a step of 24 hours).
//
//   auto* date = new AttendanceDateControls(AttendanceDayStrip::TodayAndYesterday, clock);
//   connect(date, &AttendanceDateControls::dayChosen, this, [this](QDate day) { _setDate(day); });
//   date->setDay(selected);      // the chip shows it; "Today" or "Yesterday" lights up

#include "pages/attendance/attendance_dates.h"
#include "pages/attendance/attendance_day_strip.h"

#include <QDate>
#include <QWidget>

namespace erp {

class AttendanceDateChip;

class AttendanceDateControls : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AttendanceDateControls)

public:
    AttendanceDateControls(AttendanceDayStrip::Shape shape, AttendanceClock clock,
                           QWidget* parent = nullptr);

    AttendanceDateChip* chip() const { return chip_; }
    AttendanceDayStrip* strip() const { return strip_; }
    QDate day() const { return day_; }
    // Shows `day`; the segments are lit against today's date as the clock tells it now.
    void setDay(QDate day);

signals:
    void dayChosen(QDate day);

private:
    QDate today() const;

    AttendanceClock clock_;
    QDate day_;
    AttendanceDateChip* chip_;
    AttendanceDayStrip* strip_;
};

} // namespace erp
