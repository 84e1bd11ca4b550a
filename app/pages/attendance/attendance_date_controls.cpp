/*
 * Joins the date chip and the day strip into one row and turns their separate signals into a
 * single dayChosen. A choice is only announced; the day shown changes when the owner calls setDay,
 * which passes it on to both children. Today and yesterday are worked out from the clock at the
 * time of the click, while a step counts from the day being shown.
 */
#include "pages/attendance/attendance_date_controls.h"

#include "look/erp_theme.h"
#include "pages/attendance/attendance_date_chip.h"

#include <QHBoxLayout>
#include <QLabel>

namespace erp {

AttendanceDateControls::AttendanceDateControls(AttendanceDayStrip::Shape shape,
                                               AttendanceClock clock, QWidget* parent)
    : QWidget(parent)
    , clock_(std::move(clock))
    , chip_(new AttendanceDateChip(QStringLiteral("Register Date")))
    , strip_(new AttendanceDayStrip(shape)) {
    setObjectName(QStringLiteral("attendanceDateControls"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // The chip and the strip were created without a parent; adding them to this widget's layout
    // makes them its children, which settles who deletes them.
    row->addWidget(
        ErpTheme::iconLabel(QStringLiteral("calendar_month"), 20, ErpTheme::registerTeal()));
    row->addWidget(ErpTheme::label(QStringLiteral("Register Date:"),
                                   ErpTheme::text(13, ErpTheme::bodyText(), QFont::DemiBold)));
    chip_->setObjectName(QStringLiteral("registerDateChip"));
    row->addWidget(chip_);
    row->addSpacing(4);
    row->addWidget(strip_);

    connect(chip_, &AttendanceDateChip::dayPicked, this, &AttendanceDateControls::dayChosen);
    connect(strip_, &AttendanceDayStrip::todayRequested, this, [this] { emit dayChosen(today()); });
    connect(strip_, &AttendanceDayStrip::yesterdayRequested, this,
            [this] { emit dayChosen(today().addDays(-1)); });
    // Steps from the stored day: -1 on 2025-03-01 gives 2025-02-28.
    connect(strip_, &AttendanceDayStrip::stepRequested, this,
            [this](int days) { emit dayChosen(day_.addDays(days)); });
}

QDate AttendanceDateControls::today() const {
    return localDay(clock_());
}

void AttendanceDateControls::setDay(QDate day) {
    day_ = day;
    chip_->setDay(day);
    // The clock is read once, so both comparisons use the same date even around midnight, and at
    // most one segment lights up.
    const QDate now = today();
    strip_->setSelected(day == now, day == now.addDays(-1));
}

} // namespace erp
