#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace devsvc {

// The roles of staff accounts, by their "user_type", as flags. The school's administrator
// ("school_admin") and the principal may do everything and are no flag of their own.
enum RoleFlag : unsigned {
    kTeacher = 1u << 0,
    kStaff = 1u << 1,
    kAccountant = 1u << 2,
    kLibrarian = 1u << 3,
    kReceptionist = 1u << 4,
    kSecurityGuard = 1u << 5,
};
constexpr unsigned kEveryRole =
    kTeacher | kStaff | kAccountant | kLibrarian | kReceptionist | kSecurityGuard;
constexpr unsigned kAdministratorsOnly = 0;

// Who may call one route: the roles besides the administrators, and what the others may not
// do, for their refusal ("change the school settings").
struct RouteRule {
    std::string_view method;
    // As the route is registered, below /api/v1.
    std::string_view pattern;
    unsigned roles;
    std::string_view action;
};

// Every route that needs a signed-in member, with who may call it. The router refuses to
// register a route that is not in it.
const std::vector<RouteRule>& routeRules();
const RouteRule* ruleFor(std::string_view method, std::string_view pattern);

// "school_admin" and "principal".
bool isAdministrator(std::string_view role);
bool mayCall(const RouteRule& rule, std::string_view role);
// The salaries and basic pay of the staff: the administrators' and the accountants'.
bool maySeeSalaries(std::string_view role);
// "A teacher may not change the school settings."
std::string refusalText(std::string_view role, std::string_view action);

} // namespace devsvc
