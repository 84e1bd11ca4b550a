// Signed-in members who try what their role may not do: every route against every role, the
// takeover of another account through its password, a member raising their own pay. The
// administrator and the principal may do everything; the others what their work needs.
#include "hostile_service.h"
#include "http/role_table.h"

#include <QDate>
#include <QFile>
#include <QTest>

#include <map>
#include <regex>
#include <set>

using namespace hostile;

namespace {

// Every role the service knows, the administrators first.
const std::vector<std::string> kRoles{"school_admin", "principal",     "teacher",
                                      "staff",        "accountant",    "librarian",
                                      "receptionist", "security_guard"};

// Who may call a route besides the administrators, by the first letters used below.
constexpr const char* kEveryone = "TSALRG";

// One row of the expected-access table. The rows fill it by position, so the field order is
// method, path, body, others, and a field put between them would shift each row's values.
struct RouteCase {
    std::string method;
    // With ids of records that do not exist, so that a call let through changes nothing.
    std::string path;
    // Empty in the GET and DELETE rows. The POST and PUT rows send a JSON object with no useful
    // values, so that a role let through ends at the route's own check of its input.
    std::string body;
    // T teacher, S staff, A accountant, L librarian, R receptionist, G security guard.
    std::string others;
};

// Local date as YYYY-MM-DD, the form used both in query strings and in JSON bodies.
std::string today() {
    return QDate::currentDate().toString(Qt::ISODate).toStdString();
}

// Written out by hand, apart from the service's own table, which it checks.
std::vector<RouteCase> routeCases() {
    // Taken once per table, so the rows that carry a date agree with each other even if midnight
    // passes while the table is built.
    const std::string day = today();
    // An empty last field means administrators only. Two tests use a row by its position and build
    // the table again to read it, so the rows must come out in the same order on each call.
    return {
        {"GET", "/api/v1/auth/user", "", kEveryone},
        {"GET", "/api/v1/school/dashboard", "", kEveryone},
        {"GET", "/api/v1/school/academics", "", kEveryone},
        {"GET", "/api/v1/school/notices", "", kEveryone},
        {"GET", "/api/v1/school/settings", "", kEveryone},
        {"GET", "/api/v1/school/staff", "", kEveryone},

        {"GET", "/api/v1/school/attendance/summary?date=" + day, "", "TR"},
        {"GET",
         "/api/v1/school/attendance/register?date=" + day + "&class_name=Class%201&section=A", "",
         "TR"},
        {"POST", "/api/v1/school/attendance", "{}", "T"},
        {"POST", "/api/v1/school/attendance/notify-absentees", "{}", "T"},
        {"DELETE", "/api/v1/school/attendance/999999", "", ""},

        {"GET", "/api/v1/school/staff-attendance?date=" + day, "", "RA"},
        {"POST", "/api/v1/school/staff-attendance", "{}", "R"},

        {"POST", "/api/v1/school/academics/sessions", "{}", ""},
        {"PUT", "/api/v1/school/academics/sessions/999999", "{}", ""},
        {"POST", "/api/v1/school/academics/sessions/999999/activate", "{}", ""},
        {"DELETE", "/api/v1/school/academics/sessions/999999", "", ""},
        {"POST", "/api/v1/school/academics/classes", "{}", ""},
        {"PUT", "/api/v1/school/academics/classes/999999", "{}", ""},
        {"DELETE", "/api/v1/school/academics/classes/999999", "", ""},

        {"GET", "/api/v1/school/students", "", "TALR"},
        {"POST", "/api/v1/school/students", "{}", "R"},
        {"PUT", "/api/v1/school/students/999999", "{}", "R"},
        {"DELETE", "/api/v1/school/students/999999", "", "R"},

        {"GET", "/api/v1/school/fees/counter", "", "A"},
        {"POST", "/api/v1/school/fees/heads", "{}", "A"},
        {"PUT", "/api/v1/school/fees/heads/999999", "{}", "A"},
        {"DELETE", "/api/v1/school/fees/heads/999999", "", "A"},
        {"POST", "/api/v1/school/fees/collect", "{}", "A"},

        {"POST", "/api/v1/school/notices", "{}", "R"},
        {"PUT", "/api/v1/school/notices/999999", "{}", "R"},
        {"DELETE", "/api/v1/school/notices/999999", "", "R"},
        {"POST", "/api/v1/school/notices/999999/toggle-pin", "{}", "R"},

        {"POST", "/api/v1/school/staff", "{}", ""},
        {"PUT", "/api/v1/school/staff/999999", "{}", ""},
        {"POST", "/api/v1/school/staff/999999/toggle-status", "{}", ""},
        {"DELETE", "/api/v1/school/staff/999999", "", ""},

        {"GET", "/api/v1/school/finance", "", "A"},
        {"POST", "/api/v1/school/finance/incomes", "{}", "A"},
        {"POST", "/api/v1/school/finance/expenses", "{}", "A"},
        {"DELETE", "/api/v1/school/finance/incomes/999999", "", "A"},
        {"DELETE", "/api/v1/school/finance/expenses/999999", "", "A"},
        {"GET", "/api/v1/school/salaries", "", "A"},
        {"POST", "/api/v1/school/salaries/payments", "{}", "A"},
        {"DELETE", "/api/v1/school/salaries/payments/999999", "", "A"},

        {"GET", "/api/v1/school/examinations", "", "T"},
        {"POST", "/api/v1/school/examinations", "{}", ""},
        {"PUT", "/api/v1/school/examinations/999999", "{}", ""},
        {"DELETE", "/api/v1/school/examinations/999999", "", ""},

        {"GET", "/api/v1/school/leaves", "", "TR"},
        {"POST", "/api/v1/school/leaves/staff", "{}", "TR"},
        {"POST", "/api/v1/school/leaves/student", "{}", "TR"},
        {"POST", "/api/v1/school/leaves/999999/approve", "{}", ""},
        {"POST", "/api/v1/school/leaves/999999/reject", "{}", ""},
        {"DELETE", "/api/v1/school/leaves/999999", "", ""},

        {"GET", "/api/v1/school/library", "", "L"},
        {"POST", "/api/v1/school/library/books", "{}", "L"},
        {"PUT", "/api/v1/school/library/books/999999", "{}", "L"},
        {"DELETE", "/api/v1/school/library/books/999999", "", "L"},
        {"POST", "/api/v1/school/library/issues/999999/return", "{}", "L"},

        {"GET", "/api/v1/school/transfer-certificates", "", "R"},
        {"POST", "/api/v1/school/transfer-certificates", "{}", "R"},

        {"POST", "/api/v1/school/settings", "{\"name\": \"\"}", ""},
        {"GET", "/api/v1/school/audit?limit=5", "", ""},
        {"GET", "/api/v1/school/backup", "", ""},
        {"POST", "/api/v1/school/backup/generate", "{}", ""},
        {"DELETE", "/api/v1/school/backup/no-such-backup.sqlite", "", ""},
        {"GET", "/api/v1/school/recycle-bin", "", ""},
        {"POST", "/api/v1/school/recycle-bin/students/999999/restore", "{}", ""},
        {"DELETE", "/api/v1/school/recycle-bin/students/999999", "", ""},
        {"POST", "/api/v1/school/recycle-bin/empty", "{}", ""},

        {"POST", "/api/v1/auth/password", "{}", kEveryone},
        {"POST", "/api/v1/auth/logout", "{}", kEveryone},
    };
}

// Turns a role into the letter used in RouteCase::others. The two administrator roles have no
// letter and give '?', which stands in no row. A role added to kRoles but not here would therefore
// be expected to be refused everywhere.
char letterOf(const std::string& role) {
    static const std::map<std::string, char> letters{
        {"teacher", 'T'},   {"staff", 'S'},        {"accountant", 'A'},
        {"librarian", 'L'}, {"receptionist", 'R'}, {"security_guard", 'G'}};
    const auto it = letters.find(role);
    return it == letters.end() ? '?' : it->second;
}

// The expected answer for one role on one route. Administrators pass before the letters are looked
// at; for the rest the letter must stand in the row. With "TR" a teacher (T) and a receptionist
// (R) pass and a librarian (L) does not; with "" no letter is found.
bool expectedToPass(const RouteCase& route, const std::string& role) {
    return role == "school_admin" || role == "principal" ||
           route.others.find(letterOf(role)) != std::string::npos;
}

// The role as its refusal names it: "A teacher", "An accountant", "A security guard".
std::string personOf(const std::string& role) {
    // A copy, since the underscores are replaced in place. "security_guard" becomes "security
    // guard" and, starting with s, takes "A "; "accountant" starts with a vowel and takes "An ".
    // The role must not be empty, because its first character is read.
    std::string words = role;
    std::replace(words.begin(), words.end(), '_', ' ');
    return (std::string("aeiou").find(words.front()) != std::string::npos ? "An " : "A ") + words;
}

// Filled by position in initTestCase, where the password comes before the email, unlike the
// columns of the login file.
struct RoleLogin {
    std::string loginId;
    std::string password;
    std::string email;
};

} // namespace

// One service is started for the whole class and its data carries over from test to test. The
// tests share one token per role, so a test that ends a token or needs a second one signs in
// afresh through signIn.
class HostileRolesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<HostileService> service_;
    // Keyed by role and read from the login file. The school_admin login is taken from the service
    // instead, so it need not be in here.
    std::map<std::string, RoleLogin> logins_;
    // Filled once in initTestCase and reused by the tests. Signing out with one of these would
    // make later tests of that role fail with the wrong status.
    std::map<std::string, std::string> tokens_;

    // A new sign-in of the role.
    std::string signIn(const std::string& role) {
        // The administrator's login and password are asked of the service at each sign-in, not
        // kept in logins_.
        if (role == "school_admin")
            return service_->signIn(service_->adminLogin(), service_->adminPassword());
        // Throws for a role that was not read from the file; initTestCase checks for the entry
        // before it calls this.
        const RoleLogin& login = logins_.at(role);
        return service_->signIn(login.loginId, login.password);
    }
    // The role's sign-in of the whole test.
    const std::string& tokenOf(const std::string& role) { return tokens_.at(role); }
    // Asks the service whose token this is, since the login file gives no ids. It needs the role's
    // token, so it works only after initTestCase.
    std::int64_t idOf(const std::string& role) {
        const Json me = jsonOf(service_->call({"GET", "/api/v1/auth/user", {}, tokenOf(role)}));
        return me["data"]["user"]["id"].get<std::int64_t>();
    }

private slots:
    // Qt Test runs this before the other slots and skips them if it fails. The start error is
    // checked first because the data folder and the sign-ins below need a running service.
    void initTestCase() {
        service_ = std::make_unique<HostileService>();
        QVERIFY2(service_->startError().isEmpty(), qPrintable(service_->startError()));
        QFile file(QString::fromStdString(service_->dataDir()) +
                   QStringLiteral("/role-logins.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        for (const QByteArray& line : file.readAll().split('\n')) {
            // Splitting at line ends leaves an empty last piece when the file ends with one; lines
            // that start with # are remarks.
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const QList<QByteArray> fields = line.split('\t');
            // Checked before the fields are read by index, so a line of another shape fails the
            // test instead of reading past the list.
            QCOMPARE(fields.size(), 5);
            // The columns are role, login, email, password and a fifth that is not used here.
            // Fields 3 and 2 are swapped to fit the order of RoleLogin. If a role came twice, the
            // later line would win.
            logins_[fields[0].toStdString()] = {fields[1].toStdString(), fields[3].toStdString(),
                                                fields[2].toStdString()};
        }
        for (const std::string& role : kRoles) {
            // Without this a missing role would surface as an exception from signIn, not as a
            // failure that names the role.
            if (role != "school_admin")
                QVERIFY2(logins_.count(role), role.c_str());
            tokens_[role] = signIn(role);
            QVERIFY2(!tokens_[role].empty(), role.c_str());
        }
    }

    // The table above covers every route of the service's own role table.
    void everyRouteIsInTheTable() {
        const std::vector<RouteCase> cases = routeCases();
        for (const devsvc::RouteRule& rule : devsvc::routeRules()) {
            // The rule patterns are regular expressions relative to /api/v1. The match must take
            // in the whole path, so a row for /school/staff/999999 does not cover the rule for
            // /school/staff.
            const std::regex pattern("/api/v1" + std::string(rule.pattern));
            // The query is cut off before matching: "/api/v1/school/audit?limit=5" is compared as
            // "/api/v1/school/audit". In a path without '?' find gives npos and substr keeps the
            // whole path.
            const bool covered = std::any_of(cases.begin(), cases.end(), [&](const RouteCase& c) {
                return c.method == rule.method &&
                       std::regex_match(c.path.substr(0, c.path.find('?')), pattern);
            });
            QVERIFY2(covered, (std::string(rule.method) + " " + std::string(rule.pattern)).c_str());
        }
    }

    // Every route against every role: a role may call it (200 for a read; a write of records
    // that do not exist is let through to its own refusal, 404 or 422) or is refused with 403
    // and what it may not do, before anything else is looked at.
    void everyRouteAgainstEveryRole_data() {
        // Only the position of the route is handed over; the test fetches the row from a table
        // built anew. The method and path serve as the row's name in the output.
        QTest::addColumn<int>("index");
        const std::vector<RouteCase> cases = routeCases();
        for (std::size_t i = 0; i < cases.size(); ++i)
            QTest::addRow("%s %s", cases[i].method.c_str(), cases[i].path.c_str()) << int(i);
    }
    void everyRouteAgainstEveryRole() {
        QFETCH(int, index);
        const RouteCase route = routeCases()[static_cast<std::size_t>(index)];
        for (const std::string& role : kRoles) {
            // A sign-out ends the token it is sent with.
            const std::string token =
                route.path == "/api/v1/auth/logout" ? signIn(role) : tokenOf(role);
            QVERIFY2(!token.empty(), role.c_str());
            const auto answer = service_->call({route.method, route.path, route.body, token});
            QVERIFY2(answer, role.c_str());
            // An answer without a message gives an empty text here, which then fails the check of
            // the refusal's wording with the role and status shown.
            const std::string message = jsonOf(answer).value("message", "");
            const std::string what = role + ": " + std::to_string(answer->status) + " " + message;
            // The ids do not exist and the bodies are empty or nearly so, hence a service that
            // looked at the record or the input first would answer 404 or 422. Insisting on 403
            // proves that the role is checked before them.
            if (!expectedToPass(route, role)) {
                QVERIFY2(answer->status == 403, what.c_str());
                QVERIFY2(message.starts_with(personOf(role) + " may not ") &&
                             message.ends_with("."),
                         what.c_str());
            } else if (route.method == "GET") {
                QVERIFY2(answer->status == 200, what.c_str());
            } else {
                // 200 is for writes that need nothing more, such as the sign-out; 404 is for the
                // missing record and 422 for the empty body. A 403 here means the service is
                // stricter than the table.
                QVERIFY2(answer->status == 200 || answer->status == 404 || answer->status == 422,
                         what.c_str());
            }
        }
    }

    // The takeover: a teacher who sends another member's update with a password is refused,
    // and the member's password and sign-ins stay as they were.
    void aTeacherCannotTakeOverAnAccount() {
        const RoleLogin& accountant = logins_.at("accountant");
        // A second sign-in beside the shared one, taken before the attempt, to show afterwards
        // that the refused call ended no token.
        const std::string accountantToken = signIn("accountant");
        const std::int64_t accountantId = idOf("accountant");
        const std::string teacherToken = tokenOf("teacher");
        const Json body{{"name", "Taken Over"},
                        {"user_type", "principal"},
                        {"basic_salary", 999999},
                        {"password", "Taken#Over1"}};
        const auto answer =
            service_->call({"PUT", "/api/v1/school/staff/" + std::to_string(accountantId),
                            body.dump(), teacherToken});
        QVERIFY(answer);
        QCOMPARE(answer->status, 403);
        QCOMPARE(jsonOf(answer)["message"].get<std::string>(),
                 std::string("A teacher may not change a staff member's details, password, role "
                             "or salary."));
        // A password change ends the member's tokens, so a token that still works is a sign that
        // none took place.
        QCOMPARE(service_->call({"GET", "/api/v1/auth/user", {}, accountantToken})->status, 200);
        // The new password must fail and the old one work. The single failed try stays below the
        // five that lock a login, so the right password after it is not held up.
        QVERIFY(service_->signIn(accountant.loginId, "Taken#Over1").empty());
        QVERIFY(!service_->signIn(accountant.loginId, accountant.password).empty());
        const Json staff =
            jsonOf(service_->call({"GET", "/api/v1/school/staff", {}, service_->adminToken()}));
        for (const Json& member : staff["data"]) {
            if (member["id"].get<std::int64_t>() == accountantId)
                QVERIFY(member["name"].get<std::string>() != "Taken Over");
        }
    }

    // Nobody but the administrators raises their own role or pay, or activates themselves.
    void membersCannotRaiseThemselves_data() {
        QTest::addColumn<QString>("role");
        for (const std::string& role : kRoles) {
            if (role != "school_admin" && role != "principal")
                QTest::newRow(role.c_str()) << QString::fromStdString(role);
        }
    }
    void membersCannotRaiseThemselves() {
        QFETCH(QString, role);
        const std::string token = tokenOf(role.toStdString());
        const std::string path = "/api/v1/school/staff/" + std::to_string(idOf(role.toStdString()));
        const Json body{{"name", "Raised"}, {"user_type", "principal"}, {"basic_salary", 500000}};
        QCOMPARE(service_->call({"PUT", path, body.dump(), token})->status, 403);
        QCOMPARE(service_->call({"POST", path + "/toggle-status", "{}", token})->status, 403);
        // The way round the first two refusals: creating a fresh principal account with a known
        // password. The role is part of the email, so each row asks for a different address.
        QCOMPARE(service_
                     ->call({"POST", "/api/v1/school/staff",
                             Json{{"name", "New Principal"},
                                  {"email",
                                   "new.principal." + role.toStdString() + "@brookfield.school"},
                                  {"user_type", "principal"},
                                  {"password", "Principal#1"}}
                                 .dump(),
                             token})
                     ->status,
                 403);
    }

    // The accountant records salary payments, but not to their own account.
    void anAccountantDoesNotPayThemselves() {
        const std::string token = tokenOf("accountant");
        // Not const, because the payee is exchanged below while the rest of the payment stays the
        // same.
        Json payment{{"user_id", idOf("accountant")},   {"month", "2025-03"},
                     {"payment_type", "full"},          {"amount", 42000},
                     {"payment_mode", "Bank Transfer"}, {"payment_date", today()}};
        const auto own =
            service_->call({"POST", "/api/v1/school/salaries/payments", payment.dump(), token});
        QVERIFY(own);
        QCOMPARE(own->status, 403);
        QCOMPARE(jsonOf(own)["message"].get<std::string>(),
                 std::string("An accountant may not record a salary payment to themselves."));
        // Only the payee differs from the refused payment, so the 200 shows that the refusal hung
        // on the payee and not on the other fields. This payment is really recorded and stays in
        // the service's data.
        payment["user_id"] = idOf("teacher");
        QCOMPARE(service_->call({"POST", "/api/v1/school/salaries/payments", payment.dump(), token})
                     ->status,
                 200);
    }

    // The staff list is everyone's; the pay in it only the administrators' and accountants'.
    void salariesAreShownToThoseWhoPayThem_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("shown");
        for (const std::string& role : kRoles)
            QTest::newRow(role.c_str())
                << QString::fromStdString(role)
                << (role == "school_admin" || role == "principal" || role == "accountant");
    }
    void salariesAreShownToThoseWhoPayThem() {
        QFETCH(QString, role);
        QFETCH(bool, shown);
        const Json staff = jsonOf(
            service_->call({"GET", "/api/v1/school/staff", {}, tokenOf(role.toStdString())}));
        QVERIFY(staff["data"].is_array() && !staff["data"].empty());
        int withPay = 0;
        for (const Json& member : staff["data"]) {
            // The key must be there for each role; pay that is withheld shows as a value that is
            // not a number, such as null.
            QVERIFY(member.contains("basic_salary"));
            withPay += member["basic_salary"].is_number();
        }
        // For a role that may not see pay, a single number in the list is enough to fail; for the
        // others at least one member must have a number.
        QCOMPARE(withPay > 0, shown);
    }

    // A teacher marks a class's register: a real write of the role goes through.
    void aTeacherMarksAttendance() {
        const std::string token = tokenOf("teacher");
        // The register is read first because the write needs the ids of the students in that
        // class. "Class%202" in the query is the "Class 2" of the body below, and the two must
        // name the same class and section.
        const Json roster =
            jsonOf(service_->call({"GET",
                                   "/api/v1/school/attendance/register?date=" + today() +
                                       "&class_name=Class%202&section=A",
                                   {},
                                   token}));
        Json records = Json::array();
        const Json& data = roster["data"];
        // The list is accepted under either name, and below the student's id likewise, so the test
        // depends on the write going through and not on the shape of the register.
        const Json& students = data.contains("students") ? data["students"] : data["records"];
        QVERIFY2(students.is_array() && !students.empty(), roster.dump().c_str());
        for (const Json& student : students)
            records.push_back({{"student_id", student.contains("student_id") ? student["student_id"]
                                                                             : student["id"]},
                               {"status", "present"}});
        const Json body{
            {"date", today()}, {"class_name", "Class 2"}, {"section", "A"}, {"records", records}};
        const auto saved =
            service_->call({"POST", "/api/v1/school/attendance", body.dump(), token});
        QVERIFY(saved);
        QCOMPARE(saved->status, 200);
    }
};

// Runs the tests with an event loop but no display. The .moc include after it is needed because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(HostileRolesTest)
#include "tst_hostile_roles.moc"
