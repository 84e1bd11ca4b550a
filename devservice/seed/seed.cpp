/*
 * Fills a database with a demo school in one transaction and returns the sign-ins it made.
 * seedDatabase creates the schema and then runs the seeding steps one after another on a shared
 * SeedContext, which carries the database, the day, the timestamp and what earlier steps recorded,
 * such as the staff. Passwords are generated here and stored as hashes, so the returned logins are
 * where their plain text can be read.
 */
#include "seed/seed.h"

#include "core/crypto.h"
#include "core/schema.h"
#include "seed/seed_context.h"

#include <cctype>
#include <cstdio>
#include <future>

namespace devsvc {

namespace {

constexpr const char* kAdminEmail = "admin@brookfield.school";
constexpr const char* kAdminLoginId = "BIS-ADMIN";
constexpr const char* kAdminName = "Anjali Deshpande";

// The id is fixed at 1 because the administrator's row refers to the school by that number.
void seedSchoolProfile(SeedContext& ctx) {
    ctx.db.run("INSERT INTO schools(id, name, slug, code, logo_url, address, city, state, pincode,"
               " phone, email, affiliation_number, udise_code, principal_name)"
               " VALUES(1, ?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               "Brookfield International School", "brookfield-international", "BIS-1047",
               "14 Lake View Road, Koramangala", "Bengaluru", "Karnataka",
               static_cast<std::int64_t>(560034), "+91 80 4123 9876", "office@brookfield.school",
               "CBSE/AFF/830417", "29200812345", "Dr. Kavita Menon");
}

AdminLogin seedAdministrator(SeedContext& ctx) {
    AdminLogin login{"school_admin", kAdminName, kAdminEmail, kAdminLoginId, generatePassword()};
    ctx.db.run("INSERT INTO users(school_id, name, email, login_id, phone, user_type, metadata,"
               " password_hash, is_active, created_at)"
               " VALUES(1, ?, ?, ?, ?, 'school_admin', NULL, ?, 1, ?)",
               login.name, login.email, login.loginId, "+91 98450 11223",
               hashPassword(login.password), ctx.now);
    return login;
}

// The first active member of each role gets a login ID ("BIS-TEACHER") and a password of
// their own; the passwords are hashed side by side.
std::vector<SeedLogin> seedRoleLogins(SeedContext& ctx) {
    std::vector<SeedLogin> logins;
    // A role without an active member is passed over, so the result can hold fewer logins than
    // there are roles.
    for (const char* role : kSeededRoles) {
        for (const SeedStaff& member : ctx.staff) {
            if (member.userType != role || !member.active)
                continue;
            // Upper-cases the role and turns underscores into hyphens: "security_guard" gives
            // "BIS-SECURITY-GUARD".
            std::string loginId = "BIS-";
            for (const char* c = role; *c; ++c)
                loginId += *c == '_' ? '-' : static_cast<char>(std::toupper(*c));
            const auto email = ctx.db.row("SELECT email FROM users WHERE id = ?", member.id);
            logins.push_back(SeedLogin{role, member.name, (*email)["email"].get<std::string>(),
                                       loginId, generatePassword()});
            break;
        }
    }
    // Kept in the order of logins, so that hashes[i] belongs to logins[i]. The tasks do nothing
    // but hash; the database is used from this thread alone.
    std::vector<std::future<std::string>> hashes;
    for (const SeedLogin& login : logins)
        hashes.push_back(std::async(std::launch::async, hashPassword, login.password));
    // get() waits for its hash and rethrows an exception from the task, which would end the
    // seeding before the commit.
    for (std::size_t i = 0; i < logins.size(); ++i)
        ctx.db.run("UPDATE users SET login_id = ?, password_hash = ? WHERE email = ?",
                   logins[i].loginId, hashes[i].get(), logins[i].email);
    return logins;
}

} // namespace

// Pads both parts to two digits: hour 9 and minute 5 append " 09:05:00" to the date.
std::string stampOn(Day day, int hour, int minute) {
    char time[16];
    std::snprintf(time, sizeof time, " %02d:%02d:00", hour, minute);
    return isoDate(day) + time;
}

// Counts back over days other than Sundays. From a Monday with count 1 it steps to Sunday, which
// does not count, and returns Saturday. With count 0 the day itself comes back, even a Sunday.
Day workingDayBefore(Day day, int count) {
    while (count > 0) {
        day = addDays(day, -1);
        if (!isSunday(day))
            --count;
    }
    return day;
}

SeededLogins seedDatabase(Database& db, const SeedOptions& options) {
    Transaction transaction(db);
    createSchema(db);
    // Day and timestamp come from the same instant, so the steps agree on "today" even if midnight
    // passes while seeding.
    SeedContext ctx(db, localDay(options.now), localTimestamp(options.now));
    seedSchoolProfile(ctx);
    SeededLogins logins{seedAdministrator(ctx), {}};
    seedClassesAndSessions(ctx, options.students);
    seedStudents(ctx);
    seedStaff(ctx);
    // Has to follow seedStaff, since it picks its members from ctx.staff. When switched off, roles
    // stays empty and just the administrator is returned.
    if (options.roleLogins)
        logins.roles = seedRoleLogins(ctx);
    seedStudentAttendance(ctx);
    seedStaffAttendance(ctx, options.legacyRegisters);
    seedFees(ctx);
    seedNotices(ctx);
    seedExamsAndLeaves(ctx);
    seedLibrary(ctx);
    seedPayrollAndFinance(ctx);
    seedCertificatesAndBin(ctx);
    db.run("INSERT INTO service_meta(key, value) VALUES('seeded_at', ?)", ctx.now);
    transaction.commit();
    return logins;
}

} // namespace devsvc
