#pragma once

// The date picker: a calendar in an overlay dialog, limited to [first, last].
//
//   std::optional<QDate> day = co_await pickDate(this, selected, first, last);
//   if (!self) co_return;
//   if (day) { selected_ = *day; render(); }
//
// Day and month names are English whatever the system's language.

#include <QCoro/QCoroTask>
#include <QDate>

#include <optional>

class QWidget;

namespace erp {

QCoro::Task<std::optional<QDate>> pickDate(QWidget* context, QDate initial, QDate first,
                                           QDate last);

} // namespace erp
