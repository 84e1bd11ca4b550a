/*
 * A push button that shows one day and lets the user pick another. A click starts the pick
 * coroutine detached, which awaits the date picker and emits dayPicked with the choice. Picking
 * does not change the chip itself: the owner has to answer the signal with setDay, which updates
 * the stored day, the text and the accessible name together.
 */
#include "pages/attendance/attendance_date_chip.h"

#include "kit/async/detached_task.h"
#include "kit/form/erp_date_picker.h"
#include "look/erp_theme.h"
#include "pages/attendance/attendance_dates.h"

#include <QPointer>

namespace erp {

AttendanceDateChip::AttendanceDateChip(const QString& caption, QWidget* parent)
    : QPushButton(parent)
    , caption_(caption) {
    setProperty("erpKind", QStringLiteral("attendance"));
    setCursor(Qt::PointingHandCursor);
    setAutoDefault(false);
    setIcon(ErpTheme::icon(QStringLiteral("calendar_month"), ErpTheme::registerTeal()));
    setIconSize(QSize(22, 18));
    ErpTheme::follow(this, [this] {
        // The focus rule trades one pixel of padding for the thicker border (1 + 6 = 2 + 5), so
        // the chip keeps its size when it gains the focus.
        setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; "
                           "border-radius: 8px; padding: 6px 12px; font-weight: 700; "
                           "font-size: 13px; }"
                           "QPushButton:hover { border-color: %4; }"
                           "QPushButton:focus { border: 2px solid %5; padding: 5px 11px; }")
                .arg(ErpTheme::cssColor(ErpTheme::surface()),
                     ErpTheme::cssColor(ErpTheme::headingText()),
                     ErpTheme::cssColor(ErpTheme::fieldBorder()),
                     ErpTheme::cssColor(ErpTheme::registerTeal()),
                     ErpTheme::cssColor(ErpTheme::focusBorder())));
    });
    connect(this, &QPushButton::clicked, this, [this] { startDetached(pick()); });
}

void AttendanceDateChip::setDay(QDate day) {
    day_ = day;
    setText(isoDay(day));
    // Reads text(), so it must follow setText to announce the new day.
    setAccessibleName(caption_ + QStringLiteral(": ") + text());
}

QCoro::Task<> AttendanceDateChip::pick() {
    // The chip may be destroyed while the picker is open, so the guard is taken before the await
    // and checked before any member is used again.
    QPointer<AttendanceDateChip> self(this);
    const std::optional<QDate> picked =
        co_await pickDate(this, pickerStartDay(day_), pickerFirstDay(), pickerLastDay());
    if (!self || !picked)
        co_return;
    emit dayPicked(*picked);
}

} // namespace erp
