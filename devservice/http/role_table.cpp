/*
 * Holds the table of which roles may call which route, and answers the router's questions about
 * it. When a route is registered, ruleFor finds its entry; on a call, mayCall tests the caller's
 * role against the flags of that entry, and refusalText words the refusal from its action. A role
 * arrives as text and flagOf turns it into a single flag, while administrators are recognised by
 * their text alone. The table is built once and not changed afterwards, so pointers to its entries
 * stay good.
 */
#include "http/role_table.h"

#include <array>
#include <utility>

namespace devsvc {

namespace {

// The table names a kind of work rather than a role. To share one with a second role, add that
// role's flag here and each rule using the constant follows. maySeeSalaries tests kAccountant
// itself and does not follow a change of kAccounts.
constexpr unsigned kTeaching = kTeacher;
constexpr unsigned kFrontOffice = kReceptionist;
constexpr unsigned kAccounts = kAccountant;
constexpr unsigned kLibrary = kLibrarian;

// The names are matched exactly, case included. A new role needs a flag, a line here with the
// array size raised, and a place in kEveryRole, or it cannot reach even the routes open to all
// members.
constexpr std::array<std::pair<std::string_view, unsigned>, 6> kRoleFlags{{
    {"teacher", kTeacher},
    {"staff", kStaff},
    {"accountant", kAccountant},
    {"librarian", kLibrarian},
    {"receptionist", kReceptionist},
    {"security_guard", kSecurityGuard},
}};

// An unknown or empty role gives 0, which shares no bit with any rule, so such an account is
// refused even where kEveryRole is asked. The two administrator roles give 0 as well, which is why
// callers must also ask isAdministrator.
unsigned flagOf(std::string_view role) {
    for (const auto& [name, flag] : kRoleFlags) {
        if (name == role)
            return flag;
    }
    return 0;
}

// The role as a person is named in a sentence: "a teacher", "an accountant", "a security
// guard"; a role the table does not know is named by its value.
std::string personOf(std::string_view role) {
    // Answered before words.front() is reached below, which needs a text that is not empty.
    if (role.empty())
        return "An account without a role";
    std::string words(role);
    for (char& c : words) {
        if (c == '_')
            c = ' ';
    }
    // The article goes by the first letter: "accountant" gives "An accountant", "security_guard"
    // gives "A security guard". It has a capital because the result opens the sentence of
    // refusalText.
    const bool vowel = std::string_view("aeiou").find(words.front()) != std::string_view::npos;
    return (vowel ? "An " : "A ") + words;
}

} // namespace

// One path may have several entries, as the method is part of the key: every role may GET
// /school/notices, but POST asks for the front office. The action completes "may not ...", so it
// starts with a verb in lower case and has no full stop. A role missing from an entry is refused;
// plain staff and security guards reach only the kEveryRole entries.
const std::vector<RouteRule>& routeRules() {
    // Built on the first call and kept until the program ends. The routes hold pointers into this
    // vector, so it must not grow or be rebuilt; the texts are views of string literals, which
    // last as long.
    static const std::vector<RouteRule> rules{
        // Every member: their own sign-in, and what the whole school sees.
        {"GET", "/auth/user", kEveryRole, "see their own account"},
        {"POST", "/auth/logout", kEveryRole, "sign out"},
        {"POST", "/auth/password", kEveryRole, "change their own password"},
        {"GET", "/school/dashboard", kEveryRole, "see the dashboard"},
        {"GET", "/school/academics", kEveryRole, "see the sessions and classes"},
        {"GET", "/school/notices", kEveryRole, "read the notices"},
        {"GET", "/school/settings", kEveryRole, "see the school's profile"},
        // The staff directory; salaries only for those who may see them.
        {"GET", "/school/staff", kEveryRole, "see the staff list"},

        // Students' attendance: the teachers mark it, the front office looks it up.
        {"GET", "/school/attendance/summary", kTeaching | kFrontOffice,
         "see the students' attendance"},
        {"GET", "/school/attendance/register", kTeaching | kFrontOffice,
         "see the students' attendance"},
        {"POST", "/school/attendance", kTeaching, "mark the students' attendance"},
        {"POST", "/school/attendance/notify-absentees", kTeaching,
         "notify the parents of absent students"},
        {"DELETE", R"(/school/attendance/(\d+))", kAdministratorsOnly,
         "delete an attendance register"},

        // Staff attendance: the front office keeps it, the accounts read it for the payroll.
        {"GET", "/school/staff-attendance", kFrontOffice | kAccounts, "see the staff attendance"},
        {"POST", "/school/staff-attendance", kFrontOffice, "mark the staff attendance"},

        // Sessions and classes.
        {"POST", "/school/academics/sessions", kAdministratorsOnly, "change the academic sessions"},
        {"PUT", R"(/school/academics/sessions/(\d+))", kAdministratorsOnly,
         "change the academic sessions"},
        {"POST", R"(/school/academics/sessions/(\d+)/activate)", kAdministratorsOnly,
         "change the academic sessions"},
        {"DELETE", R"(/school/academics/sessions/(\d+))", kAdministratorsOnly,
         "change the academic sessions"},
        {"POST", "/school/academics/classes", kAdministratorsOnly, "change the classes"},
        {"PUT", R"(/school/academics/classes/(\d+))", kAdministratorsOnly, "change the classes"},
        {"DELETE", R"(/school/academics/classes/(\d+))", kAdministratorsOnly, "change the classes"},

        // Students: admissions are the front office's.
        {"GET", "/school/students", kTeaching | kAccounts | kLibrary | kFrontOffice,
         "see the students"},
        {"POST", "/school/students", kFrontOffice, "add students"},
        {"PUT", R"(/school/students/(\d+))", kFrontOffice, "change students' records"},
        {"DELETE", R"(/school/students/(\d+))", kFrontOffice, "delete students"},

        // The fee counter.
        {"GET", "/school/fees/counter", kAccounts, "use the fee counter"},
        {"POST", "/school/fees/heads", kAccounts, "change the fee heads"},
        {"PUT", R"(/school/fees/heads/(\d+))", kAccounts, "change the fee heads"},
        {"DELETE", R"(/school/fees/heads/(\d+))", kAccounts, "change the fee heads"},
        {"POST", "/school/fees/collect", kAccounts, "collect fees"},

        // Notices: everyone reads them, the front office publishes them.
        {"POST", "/school/notices", kFrontOffice, "publish notices"},
        {"PUT", R"(/school/notices/(\d+))", kFrontOffice, "change notices"},
        {"DELETE", R"(/school/notices/(\d+))", kFrontOffice, "delete notices"},
        {"POST", R"(/school/notices/(\d+)/toggle-pin)", kFrontOffice, "pin notices"},

        // Staff accounts: the administrators'.
        {"POST", "/school/staff", kAdministratorsOnly, "add staff members or logins"},
        {"PUT", R"(/school/staff/(\d+))", kAdministratorsOnly,
         "change a staff member's details, password, role or salary"},
        {"POST", R"(/school/staff/(\d+)/toggle-status)", kAdministratorsOnly,
         "activate or deactivate staff members"},
        {"DELETE", R"(/school/staff/(\d+))", kAdministratorsOnly, "delete staff members"},

        // Finance and salaries: the accounts'.
        {"GET", "/school/finance", kAccounts, "see the finances"},
        {"POST", "/school/finance/incomes", kAccounts, "record incomes"},
        {"POST", "/school/finance/expenses", kAccounts, "record expenses"},
        {"DELETE", R"(/school/finance/incomes/(\d+))", kAccounts, "delete incomes"},
        {"DELETE", R"(/school/finance/expenses/(\d+))", kAccounts, "delete expenses"},
        {"GET", "/school/salaries", kAccounts, "see the salary payments"},
        {"POST", "/school/salaries/payments", kAccounts, "record salary payments"},
        {"DELETE", R"(/school/salaries/payments/(\d+))", kAccounts, "delete salary payments"},

        // Examinations: the teachers read the timetable.
        {"GET", "/school/examinations", kTeaching, "see the examinations"},
        {"POST", "/school/examinations", kAdministratorsOnly, "schedule examinations"},
        {"PUT", R"(/school/examinations/(\d+))", kAdministratorsOnly, "change examinations"},
        {"DELETE", R"(/school/examinations/(\d+))", kAdministratorsOnly, "delete examinations"},

        // Leaves: teachers and the front office hand applications in; the administrators
        // decide.
        {"GET", "/school/leaves", kTeaching | kFrontOffice, "see the leave applications"},
        {"POST", "/school/leaves/staff", kTeaching | kFrontOffice, "apply for staff leaves"},
        {"POST", "/school/leaves/student", kTeaching | kFrontOffice, "apply for student leaves"},
        {"POST", R"(/school/leaves/(\d+)/approve)", kAdministratorsOnly, "approve leaves"},
        {"POST", R"(/school/leaves/(\d+)/reject)", kAdministratorsOnly, "reject leaves"},
        {"DELETE", R"(/school/leaves/(\d+))", kAdministratorsOnly, "delete leave applications"},

        // The library: the librarians'.
        {"GET", "/school/library", kLibrary, "use the library"},
        {"POST", "/school/library/books", kLibrary, "add books"},
        {"PUT", R"(/school/library/books/(\d+))", kLibrary, "change books"},
        {"DELETE", R"(/school/library/books/(\d+))", kLibrary, "delete books"},
        {"POST", R"(/school/library/issues/(\d+)/return)", kLibrary, "take books back"},

        // Transfer certificates: the front office issues them.
        {"GET", "/school/transfer-certificates", kFrontOffice, "see the transfer certificates"},
        {"POST", "/school/transfer-certificates", kFrontOffice, "issue transfer certificates"},

        // The school's own running: the administrators'.
        {"POST", "/school/settings", kAdministratorsOnly, "change the school settings"},
        {"GET", "/school/audit", kAdministratorsOnly, "read the audit log"},
        {"GET", "/school/backup", kAdministratorsOnly, "see the backups"},
        {"POST", "/school/backup/generate", kAdministratorsOnly, "make backups"},
        {"DELETE", R"(/school/backup/(.*))", kAdministratorsOnly, "delete backups"},
        {"GET", "/school/recycle-bin", kAdministratorsOnly, "see the recycle bin"},
        {"POST", R"(/school/recycle-bin/([^/]+)/(\d+)/restore)", kAdministratorsOnly,
         "restore records from the recycle bin"},
        {"DELETE", R"(/school/recycle-bin/([^/]+)/(\d+))", kAdministratorsOnly,
         "erase records from the recycle bin"},
        {"POST", "/school/recycle-bin/empty", kAdministratorsOnly, "empty the recycle bin"},
    };
    return rules;
}

// Compares the pattern as text and does not match it against a path: the pattern with (\d+) is
// found, "/school/leaves/12" is not. A pattern changed in the router must therefore be changed
// here to the letter. The first match wins, so a second entry for the same method and pattern
// would have no effect.
const RouteRule* ruleFor(std::string_view method, std::string_view pattern) {
    for (const RouteRule& rule : routeRules()) {
        if (rule.method == method && rule.pattern == pattern)
            return &rule;
    }
    return nullptr;
}

// An empty role gives false, so an account without a role gets no rights from here.
bool isAdministrator(std::string_view role) {
    return role == "school_admin" || role == "principal";
}

bool mayCall(const RouteRule& rule, std::string_view role) {
    // Under kAdministratorsOnly the flags are 0, so the bit test fails for everyone and the left
    // side alone decides. For kTeaching | kFrontOffice, 1 | 16 = 17, a receptionist (16) shares a
    // bit and passes, while a librarian (8) gives 0 and is refused.
    return isAdministrator(role) || (rule.roles & flagOf(role)) != 0;
}

bool maySeeSalaries(std::string_view role) {
    // Equality is enough because flagOf gives one flag at a time. This is a question apart from
    // mayCall, which decides about a whole route: the staff list is open to every role, its
    // salaries are not.
    return isAdministrator(role) || flagOf(role) == kAccountant;
}

std::string refusalText(std::string_view role, std::string_view action) {
    // A "librarian" and "collect fees" give "A librarian may not collect fees."
    return personOf(role) + " may not " + std::string(action) + ".";
}

} // namespace devsvc
