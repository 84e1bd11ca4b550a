#pragma once

// ErpDateField: a form field holding one calendar day, picked in the in-window date picker.
//
//   auto* joined = new ErpDateField(QStringLiteral("Admission Date"), QDate::currentDate(),
//                                   QDate(2020, 1, 1), QDate(2035, 1, 1));
//   connect(joined, &ErpDateField::dateChanged, this, [this](QDate) { render(); });
//   const QString sent = joined->isoText();   // "2025-03-07", as the service takes dates
//
// It shows the day as "dd MMM yyyy" in English with a calendar icon; a click, Space or Enter
// opens the picker. The day always lies in [first, last]: a day outside is moved to the nearer
// end, and an invalid initial day starts at today's.

#include "kit/form/erp_form.h"

#include <QCoro/QCoroTask>
#include <QDate>

class QAbstractButton;

namespace erp {

class ErpDateField : public ErpFormField {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpDateField)

public:
    // Expects first <= last.
    ErpDateField(const QString& label, QDate initial, QDate first, QDate last,
                 QWidget* parent = nullptr);

    QAbstractButton* button() const;
    QDate date() const { return date_; }
    // Moves an out-of-range day to the nearer end; an invalid day changes nothing.
    void setDate(QDate date);
    // "yyyy-MM-dd" of the calendar day.
    QString isoText() const;
    // "dd MMM yyyy" as shown.
    QString shownText() const;
    QDate first() const { return first_; }
    QDate last() const { return last_; }

signals:
    void dateChanged(QDate date);

private:
    QCoro::Task<> _pick();
    void render();

    QString name_;
    QDate first_;
    QDate last_;
    QDate date_;
    bool picking_ = false;
};

} // namespace erp
