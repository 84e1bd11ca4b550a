/*
 * Turns staff records and their saved attendance into CSV text, builds a file name for it and
 * writes it to disk. Each row passes through one quoting function, which also decides whether a
 * leading apostrophe is needed, so callers must say which text comes from the data. The three
 * steps share no state, and the caller carries text and name from one to the next. A write failure
 * reported as an ErpError comes back in the result instead of being thrown.
 */
#include "pages/attendance/attendance_csv.h"

#include "kit/export/erp_csv_export.h"
#include "models/api_errors.h"
#include "models/erp_models.h"
#include "pages/attendance/staff_profile.h"

#include <QDir>
#include <QStringList>

namespace erp {

namespace {

constexpr qsizetype kMaxNameBytes = 255;

// A value of the data, or the fixed fallback when it is missing.
QString dataCell(const JsonValue& value, const QString& fallback) {
    // The fallback is fixed text of this program, so it skips the formula guard; without that,
    // "--" would come out as "'--".
    if (value.isAbsentOrNull())
        return staffCsvCell(fallback, false);
    return staffCsvCell(value.textForm(), true);
}

// `text` cut to at most `bytes` bytes of UTF-8, never inside a character.
QString withinUtf8Bytes(const QString& text, qsizetype bytes) {
    QString kept;
    qsizetype used = 0;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is taken as one step of two units, because half a pair cannot be
        // encoded to the character's real bytes.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        used += character.toUtf8().size();
        // The size is tested before appending, so a character that does not fit is dropped whole:
        // "aéb" in 3 bytes counts 1, 3, then 4, and keeps "aé".
        if (used > bytes)
            break;
        kept += character;
        i += length;
    }
    return kept;
}

} // namespace

QString staffCsvCell(const QString& value, bool fromData) {
    QString cell = value;
    cell.replace(u'"', QStringLiteral("\"\""));
    // The test looks at the raw value, and the apostrophe goes in before the outer quotes are
    // added: =1+2 from the data becomes "'=1+2".
    if (fromData && startsLikeFormula(value))
        cell.prepend(u'\'');
    return u'"' + cell + u'"';
}

QString staffAttendanceCsv(const JsonList& staff, const JsonValue& existingMap) {
    QStringList lines{
        QStringLiteral("Staff ID,Full Name,Role,Department,Status,Check-In,Check-Out,Remarks")};
    for (const JsonValue& member : staff) {
        const QString id = member["id"].textForm();
        const JsonValue saved = existingMap[id.toStdString()];
        // Anything but an object, such as a missing entry, becomes an empty object, so the lookups
        // below find nothing and the row shows "Not Marked" and "--".
        const JsonValue record = saved.isObject() ? saved : JsonValue::emptyObject();
        const JsonValue metadata =
            member["metadata"].isObject() ? member["metadata"] : JsonValue::emptyObject();
        // With neither field present, the text from staffCodeOf is quoted like fixed text, without
        // the formula guard.
        const bool hasCode =
            !metadata["employee_code"].isAbsentOrNull() || !metadata["staff_id"].isAbsentOrNull();
        // The order of the cells must match the header line above, column by column.
        const QStringList cells{
            staffCsvCell(staffCodeOf(member), hasCode),
            dataCell(member["name"], {}),
            dataCell(member["user_type"], QStringLiteral("Staff")),
            dataCell(metadata["department"], QStringLiteral("Academics")),
            dataCell(record["status"], QStringLiteral("Not Marked")),
            dataCell(record["check_in"], QStringLiteral("--")),
            dataCell(record["check_out"], QStringLiteral("--")),
            dataCell(record["remarks"], {}),
        };
        lines.append(cells.join(u','));
    }
    return lines.join(u'\n');
}

QString staffCsvFileName(const QString& dateIso, const QString& scope) {
    const QString safeScope = fileNameSafe(scope);
    const QString prefix = QStringLiteral("Staff_Attendance_") + dateIso + u'_';
    const QString suffix = QStringLiteral(".csv");
    // For the date 2025-03-07 the prefix takes 28 bytes and the suffix 4, which leaves 223 for the
    // scope.
    const qsizetype room = kMaxNameBytes - prefix.toUtf8().size() - suffix.toUtf8().size();
    return prefix + withinUtf8Bytes(safeScope, qMax<qsizetype>(0, room)) + suffix;
}

StaffCsvWrite writeStaffCsvFile(const QString& folder, const QString& fileName,
                                const QString& text) {
    // The path is filled in before the write, so it is set even when the write fails; test ok()
    // and not the path.
    StaffCsvWrite result{
        QDir::toNativeSeparators(QDir(QDir::fromNativeSeparators(folder)).filePath(fileName)), {}};
    try {
        writeWholeFile(folder, fileName, text.toUtf8());
    } catch (const ErpError& error) {
        result.error = error.text();
    }
    return result;
}

} // namespace erp
