/*
 * Turns the service's answer into three lists in one pass: the students for saving, the rows for
 * display and the statuses. Students and rows grow together, one each per entry, while statuses
 * grow only for a new id and are reached through the slot of a row. Missing values stay empty in
 * the student record but get a placeholder in the row.
 */
#include "pages/attendance/student_roster.h"

#include "models/api_errors.h"
#include "pages/attendance/attendance_figures.h"

#include <QHash>
#include <QStringList>

namespace erp {

namespace {

// The first character of the name in upper case (a whole surrogate pair), "S" for none.
QString avatarOf(const QString& name) {
    if (name.isEmpty())
        return QStringLiteral("S");
    const int length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(length).toUpper();
}

QString presentText(const JsonValue& value) {
    return value.isAbsentOrNull() ? QString() : value.textForm();
}

// Only an absent or null value takes the fallback; an empty string from the service stays empty.
QString notMissing(const JsonValue& value, const QString& fallback) {
    return value.isAbsentOrNull() ? fallback : value.textForm();
}

} // namespace

StudentRoster studentRosterFrom(const JsonValue& answer) {
    StudentRoster roster;
    // Maps an id to its index in slotStatuses: ids 7, 9, 7 give the slots 0, 1, 0, hence three
    // rows but two statuses.
    QHash<std::int64_t, int> slotOfId;
    for (const JsonValue& entry : listMember(answer, "students")) {
        // An id is required because it keys the slot and is sent back on saving; one bad entry
        // rejects the whole answer.
        if (!entry["id"].isNumber())
            throw ResponseTypeError(QStringLiteral("A student of the register has no numeric id."));
        const std::int64_t id = entry["id"].integer();
        const QString status = notMissing(entry["status"], QStringLiteral("present"));
        auto slot = slotOfId.find(id);
        if (slot == slotOfId.end()) {
            slot = slotOfId.insert(id, static_cast<int>(roster.slotStatuses.size()));
            roster.slotStatuses.push_back(status);
        } else {
            // One id, one entry: the later status of the same student wins.
            roster.slotStatuses[static_cast<std::size_t>(*slot)] = status;
        }
        const QString fullName = presentText(entry["full_name"]);
        const QString roll = presentText(entry["roll_number"]);
        const QString admission = presentText(entry["admission_number"]);
        roster.students.push_back({id, fullName, roll, admission});

        const QString shownName = notMissing(entry["full_name"], QStringLiteral("Student"));
        QStringList details;
        if (const QString gender = presentText(entry["gender"]); !gender.isEmpty())
            details.append(gender);
        if (const QString phone = presentText(entry["guardian_phone"]); !phone.isEmpty())
            details.append(QStringLiteral("📞 ") + phone);
        AttendanceRosterRow row;
        row.cells = {roll.isEmpty() ? QStringLiteral("—") : roll,
                     notMissing(entry["admission_number"], QStringLiteral("-")), shownName};
        row.avatar = avatarOf(shownName);
        row.detail = details.join(QStringLiteral(" • "));
        row.name = shownName;
        // Lower-cased for searching. The newlines keep the end of one field from running into the
        // start of the next, and a missing name adds nothing.
        row.haystack = fullName.toLower() + u'\n' + roll.toLower() + u'\n' + admission.toLower();
        row.slot = *slot;
        roster.rows.push_back(std::move(row));
    }
    return roster;
}

} // namespace erp
