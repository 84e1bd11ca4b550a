/*
 * Lets the user choose one day from a calendar in a dialog and hands it to the waiting coroutine.
 * pickDate() opens the dialog and awaits its result; the OK button and the calendar itself both
 * end in closeWith(), and the result is empty when the dialog is cancelled.
 */
#include "theme/erp_date_picker.h"

#include "theme/erp_buttons.h"
#include "theme/erp_overlay_dialog.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QTextCharFormat>

namespace erp {

namespace {

class DatePickerDialog : public ErpResultDialog<std::optional<QDate>> {
public:
    DatePickerDialog(QWidget* context, QDate initial, QDate first, QDate last)
        : ErpResultDialog(context, QStringLiteral("Select Date"),
                          Options{.dismissOnBarrierClick = true,
                                  .contentWidth = 340,
                                  .enterTriggersPrimary = true,
                                  .titleSize = 17},
                          std::nullopt)
        , calendar_(new QCalendarWidget) {
        calendar_->setObjectName(QStringLiteral("datePickerCalendar"));
        calendar_->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        calendar_->setFirstDayOfWeek(Qt::Monday);
        calendar_->setDateRange(first, last);
        // A start date outside the range moves to the nearer end: with a range ending on 31
        // December, 5 March of the next year opens on 31 December. qBound() needs first to be no
        // later than last.
        calendar_->setSelectedDate(qBound(first, initial, last));
        calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar_->setGridVisible(false);
        calendar_->setAccessibleName(QStringLiteral("Calendar"));
        calendar_->setMinimumHeight(260);
        setContent(calendar_);
        addCancelButton();
        setPrimaryButton(ErpButtons::primary(QStringLiteral("OK")));
        connect(this, &ErpOverlayDialog::primaryTriggered, this,
                [this] { closeWith(calendar_->selectedDate()); });
        // The calendar emits activated on a double click or on Enter over a day, so that day is
        // taken without pressing OK.
        connect(calendar_, &QCalendarWidget::activated, this,
                [this](QDate day) { closeWith(day); });
    }

private:
    QCalendarWidget* calendar_;
};

} // namespace

QCoro::Task<std::optional<QDate>> pickDate(QWidget* context, QDate initial, QDate first,
                                           QDate last) {
    auto* dialog = new DatePickerDialog(context, initial, first, last);
    dialog->open();
    co_return co_await dialog->result();
}

} // namespace erp
