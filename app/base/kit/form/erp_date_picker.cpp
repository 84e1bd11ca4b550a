/*
 * Asks the user for a day in a modal dialog that shows one month at a time. pickDate opens a
 * DatePickerDialog and awaits its result; the dialog wraps a MonthCalendar, which limits selection
 * and paging to the given range. OK closes with the selected day and activating a day closes with
 * that day, while closing in another way resolves to no value. The calendar restyles parts that
 * QCalendarWidget builds for itself, so it has to find them by object name and set its arrows
 * again whenever Qt resets them.
 */
#include "kit/form/erp_date_picker.h"

#include "kit/dialog/erp_overlay_dialog.h"
#include "kit/widgets/erp_buttons.h"
#include "look/erp_theme.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>

namespace erp {

namespace {

// A month grid always has a row of day names and six week rows.
constexpr int kGridRows = 7;
constexpr int kGridColumns = 7;

// A calendar that asks for room for the whole month, pages with the theme's chevrons and never
// pages beyond its range.
class MonthCalendar : public QCalendarWidget {
public:
    // The base constructor has already built the navigation bar and the grid when these lookups
    // run. The names are the ones Qt gives its own child widgets, and the code below relies on all
    // three being found.
    MonthCalendar(QDate initial, QDate first, QDate last)
        : previous_(findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")))
        , next_(findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth")))
        , grid_(findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"))) {
        setObjectName(QStringLiteral("datePickerCalendar"));
        setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        setFirstDayOfWeek(Qt::Monday);
        setDateRange(first, last);
        // An initial day outside the range is moved to the nearer end, so the calendar opens on a
        // month that has a selectable day.
        setSelectedDate(qBound(first, initial, last));
        setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
        setGridVisible(false);
        setAccessibleName(QStringLiteral("Calendar"));
        ErpTheme::follow(this, [this] { applyFormats(); });
        previous_->setAccessibleName(QStringLiteral("Previous month"));
        previous_->setToolTip(QStringLiteral("Previous month"));
        next_->setAccessibleName(QStringLiteral("Next month"));
        next_->setToolTip(QStringLiteral("Next month"));
        for (QToolButton* arrow : {previous_, next_})
            arrow->setIconSize(QSize(22, 22));
        // The grid shows every row at once; a scroll bar would hide part of the month.
        grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Rows and columns share the grid's space evenly, so all of them fit without the scroll
        // bars switched off above.
        grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        // The first page was set before the connection below exists, so its arrows are set here by
        // hand.
        applyArrows();
        connect(this, &QCalendarWidget::currentPageChanged, this, [this] { applyArrows(); });
    }

    QSize sizeHint() const override {
        // With a font 17 pixels high, 17 + 16 = 33 is raised to the minimum of 36, which makes the
        // month 7 * 36 = 252 wide and 252 plus the navigation bar high. At 24 the cell grows to 40
        // and the width to 280.
        const int cell = cellSide();
        const QWidget* bar = findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
        const int barHeight = bar ? bar->sizeHint().height() : cell;
        return {kGridColumns * cell, barHeight + kGridRows * cell};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent* event) override {
        // The base class runs first, because its handling is what puts the stock arrows back; set
        // earlier, the theme's icons would be overwritten.
        QCalendarWidget::changeEvent(event);
        // The calendar puts its stock arrows back when the style or the direction changes.
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::LayoutDirectionChange)
            applyArrows();
    }

private:
    int cellSide() const { return qMax(36, fontMetrics().height() + 16); }

    void applyFormats() {
        // Weekends in the colour of every other day (the stock format paints them red).
        for (Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday})
            setWeekdayTextFormat(day, QTextCharFormat());
        QTextCharFormat names;
        names.setForeground(ErpTheme::mutedText());
        names.setFontWeight(QFont::DemiBold);
        setHeaderTextFormat(names);
    }

    void applyArrows() {
        // In a right-to-left layout the previous button sits on the right, so the two chevrons
        // trade places to keep pointing outwards.
        const bool rtl = isRightToLeft();
        previous_->setIcon(
            ErpTheme::icon(rtl ? QStringLiteral("chevron_right") : QStringLiteral("chevron_left"),
                           ErpTheme::headingText()));
        next_->setIcon(
            ErpTheme::icon(rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                           ErpTheme::headingText()));
        // No paging to a month that has no selectable day.
        const QDate shown(yearShown(), monthShown(), 1);
        // Both tests use the first of the shown month. With a range from 2020-01-15 to 2035-01-01,
        // January 2020 has no way back since 01-01 is not after 01-15, and February has. December
        // 2034 can still page on because 2035-01-01 is the last day itself; January 2035 cannot.
        previous_->setEnabled(shown > minimumDate());
        next_->setEnabled(shown.addMonths(1) <= maximumDate());
    }

    QToolButton* previous_;
    QToolButton* next_;
    QTableView* grid_;
};

class DatePickerDialog : public ErpResultDialog<std::optional<QDate>> {
public:
    DatePickerDialog(QWidget* context, QDate initial, QDate first, QDate last)
        : ErpResultDialog(context, QStringLiteral("Select Date"),
                          Options{.dismissOnBarrierClick = true,
                                  .contentWidth = 340,
                                  .enterTriggersPrimary = true,
                                  .titleSize = 17},
                          std::nullopt)
        , calendar_(new MonthCalendar(initial, first, last)) {
        setContent(calendar_);
        addCancelButton();
        setPrimaryButton(ErpButtons::primary(QStringLiteral("OK")));
        // The OK button and the dialog's Enter handling both arrive through this signal, so both
        // take the day selected at that moment.
        connect(this, &ErpOverlayDialog::primaryTriggered, this,
                [this] { closeWith(calendar_->selectedDate()); });
        // Activating a day, by a double click or by Enter in the grid, picks it without a press on
        // OK.
        connect(calendar_, &QCalendarWidget::activated, this,
                [this](QDate day) { closeWith(day); });
    }

private:
    MonthCalendar* calendar_;
};

} // namespace

QCoro::Task<std::optional<QDate>> pickDate(QWidget* context, QDate initial, QDate first,
                                           QDate last) {
    // Not deleted here, as the dialog deletes itself once closed. For that reason the pointer must
    // not be used after the wait; the awaited outcome carries the value on its own.
    auto* dialog = new DatePickerDialog(context, initial, first, last);
    dialog->open();
    co_return co_await dialog->result();
}

} // namespace erp
