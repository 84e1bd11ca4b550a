#pragma once

// The people the command palette finds: students and staff, each with a search key made once
// (name, admission number, login and phone, case-folded and without accents), so a keystroke
// over ten thousand students is one pass of substring tests and allocates nothing per person.
//
//   ShellPalettePeople people(students, staff);
//   people.match(QStringLiteral("jose"), 50, found);   // "José Núñez" is found
//   people.at(found.front()).pageKey;                   // "students"

#include "models/json_value.h"

#include <QString>

#include <vector>

namespace erp {

struct ShellPalettePerson {
    // The sidebar key of the person's page: "students" or "staff".
    QString pageKey;
    QString name;
    // Class and section of a student, role and department of a staff member.
    QString detail;
    QString searchKey;
    JsonValue record;
};

// `text` case-folded with its accents dropped: "José" and "JOSE" both give "jose".
QString paletteSearchFold(const QString& text);

class ShellPalettePeople {
public:
    ShellPalettePeople() = default;
    ShellPalettePeople(const JsonList& students, const JsonList& staff);

    // Positions of the people whose key holds the query, trimmed and folded, in list order
    // (students first), at most `limit`; a blank query finds nobody. `found` is reused.
    // Returns whether more people matched than were given.
    bool match(const QString& query, int limit, std::vector<int>& found) const;

    const ShellPalettePerson& at(int index) const { return people_.at(std::size_t(index)); }
    int size() const { return int(people_.size()); }

private:
    std::vector<ShellPalettePerson> people_;
};

} // namespace erp
