#pragma once

// The staff attendance CSV: its text, its file name and where it is written.
//
//   const QString text = staffAttendanceCsv(staff, existingMap);
//   const QString name = staffCsvFileName(QStringLiteral("2025-03-07"), scope);
//   const StaffCsvWrite written = writeStaffCsvFile(downloadsFolder(), name, text);
//   if (written.ok()) ... written.path ...; else ... written.error ...
//
// Every cell is enclosed in double quotes with its own quotes doubled; a cell taken from the
// data that a spreadsheet would read as a formula (a leading =, +, -, @, tab or carriage
// return) starts with a ' inside its quotes. Lines end with a line feed except the last; no
// byte-order mark. The folder and the writing are the list exports' (theme/erp_csv_export.h).

#include "models/json_value.h"

#include <QString>

namespace erp {

// One cell; `fromData` guards a formula start.
QString staffCsvCell(const QString& value, bool fromData);

// The header line and one line per staff object of `staff`, with the record saved for it in
// `existingMap` (keyed by the id in text form).
QString staffAttendanceCsv(const JsonList& staff, const JsonValue& existingMap);

// "Staff_Attendance_<date>_<scope>.csv", every character of the scope that a file name may not
// hold (\ / : * ? " < > |, control characters) replaced by "_", and the whole name kept within
// 255 bytes of UTF-8 by shortening the scope.
QString staffCsvFileName(const QString& dateIso, const QString& scope);

struct StaffCsvWrite {
    // The full path, in the platform's separators.
    QString path;
    // Empty on success.
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Writes `text` as UTF-8 to `fileName` in `folder`, by writeWholeFile's rules.
StaffCsvWrite writeStaffCsvFile(const QString& folder, const QString& fileName,
                                const QString& text);

} // namespace erp
