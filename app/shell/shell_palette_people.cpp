/*
 * Builds a searchable list of students and staff and matches palette queries against it. The
 * constructor folds each person's name and contact fields into one key with paletteSearchFold();
 * match() folds the query the same way, so a plain substring test ignores case and accents.
 * Changing the fold changes both sides together.
 */
#include "shell/shell_palette_people.h"

#include "models/erp_models.h"
#include "pages/page_keys.h"
#include "pages/people/person_choices.h"

#include <initializer_list>
#include <string_view>

namespace erp {

namespace {

// The present, non-empty values of `parts`, joined by `separator`.
QString joined(std::initializer_list<QString> parts, const QString& separator) {
    // Blank parts are dropped with their separator: class "5" with no section gives "5", not "5 -
    // ".
    QStringList present;
    for (const QString& part : parts) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            present.append(trimmed);
    }
    return present.join(separator);
}

QString keyOf(const JsonValue& person, const QString& name,
              std::initializer_list<std::string_view> keys) {
    QString key = name;
    for (std::string_view field : keys) {
        // The line break never occurs in a trimmed query, so no match spans two values.
        key += QLatin1Char('\n');
        key += textOr(person[field]);
    }
    return paletteSearchFold(key);
}

QString studentDetail(const JsonValue& student) {
    return joined({textOr(student["class_name"]), textOr(student["section"])},
                  QStringLiteral(" - "));
}

QString staffDetail(const JsonValue& member) {
    return joined(
        {textOr(member["user_type"], QStringLiteral("Staff")), textOr(member["department"])},
        QStringLiteral(" · "));
}

} // namespace

QString paletteSearchFold(const QString& text) {
    // Compatibility decomposition splits "é" into "e" and a combining accent, a non-spacing mark
    // that the loop then leaves out.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            folded.append(c);
    }
    return folded.toCaseFolded();
}

ShellPalettePeople::ShellPalettePeople(const JsonList& students, const JsonList& staff) {
    // Students go in before staff, and match() reports positions in this order.
    people_.reserve(students.size() + staff.size());
    for (const JsonValue& student : students) {
        const QString name = personName(student);
        people_.push_back({QString::fromLatin1(page_key::kStudents), name, studentDetail(student),
                           keyOf(student, name,
                                 {"admission_number", "roll_number", "email", "username", "phone",
                                  "guardian_phone"}),
                           student});
    }
    for (const JsonValue& member : staff) {
        const QString name = personName(member);
        people_.push_back(
            {QString::fromLatin1(page_key::kStaff), name, staffDetail(member),
             keyOf(member, name, {"employee_code", "staff_id", "email", "username", "phone"}),
             member});
    }
}

bool ShellPalettePeople::match(const QString& query, int limit, std::vector<int>& found) const {
    found.clear();
    const QString needle = paletteSearchFold(query.trimmed());
    // Needed because every string contains the empty string, so a blank query would match
    // everyone.
    if (needle.isEmpty())
        return false;
    for (int index = 0; index < size(); ++index) {
        if (!people_[std::size_t(index)].searchKey.contains(needle))
            continue;
        // Tested before adding: with a limit of 50, the 51st match returns true, while exactly 50
        // matches run to the end and return false.
        if (int(found.size()) == limit)
            return true;
        found.push_back(index);
    }
    return false;
}

} // namespace erp
