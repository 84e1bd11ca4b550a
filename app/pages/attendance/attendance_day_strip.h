#pragma once

// AttendanceDayStrip: joined segments that pick the day: "Today" and "Yesterday", and on the
// staff page a chevron on each side that steps one calendar day back or forward. A segment
// shows as selected only when the page says so.
//
//   auto* strip = new AttendanceDayStrip(AttendanceDayStrip::WithChevrons);
//   connect(strip, &AttendanceDayStrip::stepRequested, this, [this](int days) { ... });
//   strip->setSelected(isToday, isYesterday);

#include <QAbstractButton>
#include <QWidget>

namespace erp {

// One segment: a label or an icon, rounded on the sides that end the strip.
class AttendanceDaySegment : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AttendanceDaySegment)

public:
    // `iconName` is used when `label` is empty; `toolTip` then names it.
    AttendanceDaySegment(const QString& label, const QString& iconName, const QString& toolTip,
                         Qt::Edges roundedEdges, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return isChecked(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The page decides what is selected; a click does not flip it.
    void nextCheckState() override {}

private:
    QString iconName_;
    Qt::Edges rounded_;
};

class AttendanceDayStrip : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AttendanceDayStrip)

public:
    enum Shape { TodayAndYesterday, WithChevrons };

    explicit AttendanceDayStrip(Shape shape, QWidget* parent = nullptr);

    void setSelected(bool today, bool yesterday);
    AttendanceDaySegment* todaySegment() const { return today_; }
    AttendanceDaySegment* yesterdaySegment() const { return yesterday_; }

signals:
    void todayRequested();
    void yesterdayRequested();
    // One calendar day back (-1) or forward (+1).
    void stepRequested(int days);

private:
    AttendanceDaySegment* today_;
    AttendanceDaySegment* yesterday_;
};

} // namespace erp
