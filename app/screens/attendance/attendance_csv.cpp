/*
 * Turns the staff list and the saved attendance records into CSV text, and saves such text in a
 * folder. staffAttendanceCsv builds one line per staff member and passes each data cell through
 * staffCsvCell, which does the quoting. staffCsvFileName and staffCsvFolder supply the name and
 * the place that writeStaffCsvFile takes together with the text. The functions share no state; a
 * failed write comes back as an error text in the result.
 */
#include "screens/attendance/attendance_csv.h"

#include "models/erp_models.h"
#include "screens/attendance/staff_profile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace erp {

namespace {

constexpr qsizetype kMaxNameBytes = 255;

// Spreadsheet programs may evaluate a cell that begins with one of these characters, even when it
// is quoted in the CSV.
bool startsLikeFormula(const QString& value) {
    if (value.isEmpty())
        return false;
    const QChar first = value.front();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' ||
           first == u'\r';
}

// A value of the data, or the fixed fallback when it is missing.
QString dataCell(const JsonValue& value, const QString& fallback) {
    // The fallback is passed as not from the data: "--" starts with a minus and would otherwise be
    // written as '--.
    if (value.isAbsentOrNull())
        return staffCsvCell(fallback, false);
    return staffCsvCell(value.textForm(), true);
}

bool unfitForFileName(QChar c) {
    static const QString reserved = QStringLiteral("\\/:*?\"<>|");
    return c.unicode() < 0x20 || c.unicode() == 0x7F || reserved.contains(c);
}

// `text` cut to at most `bytes` bytes of UTF-8, never inside a character.
QString withinUtf8Bytes(const QString& text, qsizetype bytes) {
    QString kept;
    qsizetype used = 0;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is taken as one character of two QChars, so the cut cannot leave half
        // of it behind.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        used += character.toUtf8().size();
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
    // The data value =1+1 becomes "'=1+1", which a spreadsheet shows as text. The test reads the
    // untouched value, before quotes were doubled.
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
        // A member without a saved record gets an empty object, so the lookups below yield "Not
        // Marked" and "--".
        const JsonValue record = saved.isObject() ? saved : JsonValue::emptyObject();
        const JsonValue metadata =
            member["metadata"].isObject() ? member["metadata"] : JsonValue::emptyObject();
        // The code counts as data only if the metadata holds one of these two keys; otherwise
        // staffCodeOf's result is written without the formula check.
        const bool hasCode =
            !metadata["employee_code"].isAbsentOrNull() || !metadata["staff_id"].isAbsentOrNull();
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
    QString safeScope = scope;
    for (QChar& c : safeScope) {
        if (unfitForFileName(c))
            c = u'_';
    }
    const QString prefix = QStringLiteral("Staff_Attendance_") + dateIso + u'_';
    const QString suffix = QStringLiteral(".csv");
    // With a ten-character date the prefix takes 28 bytes and the suffix 4, which leaves 223 for
    // the scope. Only the scope is shortened, so the extension survives.
    const qsizetype room = kMaxNameBytes - prefix.toUtf8().size() - suffix.toUtf8().size();
    return prefix + withinUtf8Bytes(safeScope, qMax<qsizetype>(0, room)) + suffix;
}

QString staffCsvFolder() {
#ifdef Q_OS_WIN
    const QString profile = qEnvironmentVariable("USERPROFILE");
    if (!profile.isEmpty())
        return QDir::toNativeSeparators(profile + QStringLiteral("/Downloads"));
#endif
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return QDir::toNativeSeparators(downloads.isEmpty() ? QDir::homePath() : downloads);
}

StaffCsvWrite writeStaffCsvFile(const QString& folder, const QString& fileName,
                                const QString& text) {
    const QString path = QDir(QDir::fromNativeSeparators(folder)).filePath(fileName);
    StaffCsvWrite result{QDir::toNativeSeparators(path), {}};
    if (!QFileInfo(QDir::fromNativeSeparators(folder)).isDir()) {
        result.error = QStringLiteral("The folder %1 does not exist.").arg(folder);
        return result;
    }
    // isFile() follows links, so a link to a regular file needs the separate isSymLink() test.
    const QFileInfo target(path);
    if (target.isSymLink() || (target.exists() && !target.isFile())) {
        result.error =
            QStringLiteral("%1 is not a regular file; nothing was written.").arg(result.path);
        return result;
    }
    // QSaveFile writes to a temporary file and puts it in place on commit(). A short write skips
    // the commit, and an earlier export of the same name stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = file.errorString();
        return result;
    }
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit())
        result.error = file.errorString();
    return result;
}

} // namespace erp
