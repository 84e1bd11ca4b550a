/*
 * Shows one calendar day on a button-like field and lets the user change it in the date picker. A
 * click starts the _pick coroutine, which waits for the picker without blocking the event loop and
 * passes a chosen day to setDate. setDate is the one way to change the day after construction: it
 * bounds the day, stores it, has render refresh the button's text and accessible name, and then
 * emits dateChanged. The button holds no date of its own, only the text that render gives it.
 */
#include "kit/form/erp_date_field.h"

#include "kit/async/detached_task.h"
#include "kit/form/erp_date_picker.h"
#include "look/erp_theme.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QStyle>

namespace erp {

namespace {

constexpr int kIconSize = 18;
constexpr int kPaddingX = 12;
constexpr int kGap = 8;
constexpr int kHeight = 40;

// The field's face: a box in the look of a text field, the day's text and a calendar icon at
// its end. Enter presses it as Space does.
class DateButton : public QAbstractButton {
public:
    DateButton() {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // Has Qt repaint the button when the pointer enters or leaves, which paintEvent needs to
        // switch the edge colour for underMouse().
        setAttribute(Qt::WA_Hover);
        setFont(ErpTheme::font(14));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override {
        const int textWidth = fontMetrics().horizontalAdvance(text());
        return {kPaddingX + textWidth + kGap + kIconSize + kPaddingX, kHeight};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // The repeats of a held key are accepted too, though they do not click; otherwise they
            // would travel on to the parent widgets.
            event->accept();
            if (!event->isAutoRepeat())
                click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool focused = hasFocus();
        // Half the pen's width. The stroke is centred on its path, so without this inset its outer
        // half would fall outside the widget and be cut off.
        const qreal inset = focused ? 1.0 : 0.5;
        QColor edge = ErpTheme::fieldBorder();
        if (focused)
            edge = ErpTheme::focusBorder();
        else if (underMouse() && isEnabled())
            edge = ErpTheme::placeholderText();
        painter.setPen(QPen(edge, focused ? 2 : 1));
        painter.setBrush(ErpTheme::surface());
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 10, 10);

        const QRect inner = rect().adjusted(kPaddingX, 0, -kPaddingX, 0);
        // QRect::right() is the last pixel inside, hence the + 1. In a field 200 wide, inner spans
        // 12 to 187 and the icon 170 to 187; the text box ends at 161, which leaves the gap of 8.
        // visualRect mirrors both boxes for right-to-left layouts.
        const QRect iconBox(inner.right() + 1 - kIconSize, (height() - kIconSize) / 2, kIconSize,
                            kIconSize);
        const QRect textBox = inner.adjusted(0, 0, -(kIconSize + kGap), 0);
        painter.setPen(isEnabled() ? ErpTheme::bodyText() : ErpTheme::placeholderText());
        painter.setFont(font());
        painter.drawText(QStyle::visualRect(layoutDirection(), rect(), textBox),
                         Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine, text());
        ErpTheme::icon(QStringLiteral("calendar_today"), ErpTheme::mutedText())
            .paint(&painter, QStyle::visualRect(layoutDirection(), rect(), iconBox));
    }
};

QString withoutRequiredMark(QString label) {
    if (label.endsWith(QStringLiteral(" *")))
        label.chop(2);
    return label;
}

} // namespace

ErpDateField::ErpDateField(const QString& label, QDate initial, QDate first, QDate last,
                           QWidget* parent)
    : ErpFormField(label, new DateButton, parent)
    , name_(withoutRequiredMark(label))
    , first_(first)
    , last_(last)
    , date_(qBound(first, initial.isValid() ? initial : QDate::currentDate(), last)) {
    connect(button(), &QAbstractButton::clicked, this, [this] { startDetached(_pick()); });
    render();
}

QAbstractButton* ErpDateField::button() const {
    return static_cast<QAbstractButton*>(editor());
}

void ErpDateField::setDate(QDate date) {
    if (!date.isValid())
        return;
    const QDate bounded = qBound(first_, date, last_);
    // Compared after bounding, so a day beyond the range emits nothing when the field already
    // stands at that end.
    if (bounded == date_)
        return;
    date_ = bounded;
    render();
    emit dateChanged(date_);
}

QString ErpDateField::isoText() const {
    return date_.toString(Qt::ISODate);
}

QString ErpDateField::shownText() const {
    // The locale is fixed so that month names stay English on any system: 2025-03-07 shows as "07
    // Mar 2025".
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(date_, QStringLiteral("dd MMM yyyy"));
}

QCoro::Task<> ErpDateField::_pick() {
    if (picking_)
        co_return;
    picking_ = true;
    // The field can be destroyed while the picker is open, so no member may be touched after the
    // wait until this pointer has been checked.
    QPointer<ErpDateField> self(this);
    const std::optional<QDate> picked = co_await pickDate(this, date_, first_, last_);
    if (!self)
        co_return;
    // Cleared before setDate, so a slot on dateChanged finds the field ready to open the picker
    // again. A cancelled picker gives no value and leaves the day as it was.
    picking_ = false;
    if (picked)
        setDate(*picked);
}

void ErpDateField::render() {
    const QString shown = shownText();
    button()->setText(shown);
    button()->setAccessibleName(name_.isEmpty() ? shown : name_ + QStringLiteral(": ") + shown);
    button()->updateGeometry();
    button()->update();
}

} // namespace erp
