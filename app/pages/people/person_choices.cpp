/*
 * Turns the service's lists of staff and students into entries for the searchable person choice.
 * fetchPersonEntries is the way in: it loads one of the two lists and passes it to the matching
 * builder, after unwrapping the staff answer, which may be a bare list or an object. Both builders
 * share personName for the title and differ in the detail line beneath it.
 */
#include "pages/people/person_choices.h"

#include "models/erp_models.h"
#include "services/api_service.h"

#include <initializer_list>
#include <string_view>

namespace erp {

namespace {

// The present, non-empty values of `keys`, joined by " · ".
QString detailOf(const JsonValue& person, std::initializer_list<std::string_view> keys) {
    QStringList parts;
    for (std::string_view key : keys) {
        // Trimming comes before the emptiness test, so a value of blanks leaves no stray
        // separator. With "EMP-004", no user type and "Science", the line reads "EMP-004 ·
        // Science".
        const QString part = textOr(person[key]).trimmed();
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(QStringLiteral(" · "));
}

} // namespace

JsonList staffPeopleOf(const JsonValue& data) {
    if (data.isArray())
        return objectElementsOf(data);
    if (data.isObject())
        return objectElementsOf(data["staff"]);
    return {};
}

// The fallback keeps a nameless person selectable: an id of 12 shows as "#12".
QString personName(const JsonValue& person) {
    for (std::string_view key : {"full_name", "name"}) {
        if (!person[key].isAbsentOrNull())
            return person[key].textForm();
    }
    return QStringLiteral("#") + textOr(person["id"]);
}

QList<ErpSearchEntry> staffEntries(const JsonList& people) {
    QList<ErpSearchEntry> entries;
    entries.reserve(qsizetype(people.size()));
    for (const JsonValue& member : people)
        entries.append({textOr(member["id"]), personName(member),
                        detailOf(member, {"employee_code", "user_type", "department"})});
    return entries;
}

QList<ErpSearchEntry> studentEntries(const JsonList& people) {
    QList<ErpSearchEntry> entries;
    entries.reserve(qsizetype(people.size()));
    for (const JsonValue& student : people) {
        QString schoolClass = textOr(student["class_name"]).trimmed();
        const QString section = textOr(student["section"]).trimmed();
        // The section is added only to a class that exists. "Class 5" with "A" becomes "Class 5 -
        // A", "Class 5" alone stays as it is, and a section without a class is left out.
        if (!schoolClass.isEmpty() && !section.isEmpty())
            schoolClass += QStringLiteral(" - ") + section;
        const QString admission = textOr(student["admission_number"]).trimmed();
        QStringList parts;
        for (const QString& part : {admission, schoolClass}) {
            if (!part.isEmpty())
                parts.append(part);
        }
        entries.append(
            {textOr(student["id"]), personName(student), parts.join(QStringLiteral(" · "))});
    }
    return entries;
}

QCoro::Task<QList<ErpSearchEntry>> fetchPersonEntries(ErpApiService& api, bool students) {
    if (students)
        co_return studentEntries(co_await api.fetchStudents());
    co_return staffEntries(staffPeopleOf(co_await api.fetchStaff()));
}

} // namespace erp
