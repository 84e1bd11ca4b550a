/*
 * Serves the staff endpoints over the users table: list, create, update, switch active or
 * inactive, and delete. Create and update share readStaff for the common fields, check the
 * gathered errors, hash any password and then write inside call.inTransaction. The handlers that
 * take an id look the member up through liveStaff, so a deleted row or one outside kStaffFilter
 * answers as not found. Deleting stamps deleted_at and leaves the row in place. Sign-ins live in
 * auth_tokens, and a handler that deactivates, deletes or sets a new password clears them in the
 * same handler as the change to the user.
 */
#include "core/crypto.h"
#include "core/dates.h"
#include "http/api_error.h"
#include "http/input.h"
#include "http/role_table.h"
#include "http/router.h"
#include "routes/records.h"
#include "routes/routes.h"

#include <cstdio>

namespace devsvc {

namespace {

Reply listStaff(Call& call) {
    // The hash itself stays in the database; the query yields whether one exists. employee_code
    // falls back to staff_id for a member whose metadata holds just the latter.
    Json staff = call.db().rows(
        std::string("SELECT id, name, email, phone, user_type,"
                    " json_extract(metadata, '$.department') AS department, is_active,"
                    " qualification, basic_salary,"
                    " COALESCE(json_extract(metadata, '$.employee_code'),"
                    " json_extract(metadata, '$.staff_id')) AS employee_code,"
                    " password_hash IS NOT NULL AS has_login"
                    " FROM users WHERE deleted_at IS NULL AND ") +
        kStaffFilter + " ORDER BY name, id");
    asBooleans(staff, {"is_active", "has_login"});
    // The directory is everyone's; the pay only the administrators' and the accountants'.
    if (!maySeeSalaries(call.user().role)) {
        // The key stays in the reply with a null value, so its shape is the same for each role.
        for (Json& member : staff)
            member["basic_salary"] = nullptr;
    }
    return dataReply(std::move(staff));
}

bool looksLikeEmail(const std::string& text) {
    const auto at = text.find('@');
    // The npos test has to come first: it ends the chain for text without an @, so back() is not
    // reached on an empty string, where it would be undefined.
    return at != std::string::npos && at > 0 && text.find('@', at + 1) == std::string::npos &&
           text.find('.', at) != std::string::npos && text.back() != '.' &&
           text.find(' ') == std::string::npos;
}

struct StaffFields {
    std::string name, phone, userType, department, qualification;
    // Empty when no amount was sent. An update then keeps the stored salary, so leaving the field
    // out is not the same as sending zero.
    std::optional<double> basicSalary;
};

// Problems are gathered in the FieldErrors behind the input, so the result is usable once the
// caller's errors.check() has passed. Callers add their own field errors first, to report them
// together with these.
StaffFields readStaff(Input& input) {
    StaffFields f;
    f.name = input.text("name", Need::Required, 100);
    f.phone = input.text("phone", Need::Optional, 20);
    f.userType = input.oneOf("user_type",
                             {"teacher", "staff", "accountant", "librarian", "receptionist",
                              "security_guard", "principal"},
                             Need::Required);
    f.department = input.text("department", Need::Optional, 100);
    f.qualification = input.text("qualification", Need::Optional, 150);
    if (const auto paise = input.money("basic_salary", Need::Optional, Floor::Zero))
        f.basicSalary = fromPaise(*paise);
    return f;
}

// Empty for an unknown id, a deleted user or a user outside kStaffFilter, which keeps the staff
// routes from changing accounts of other kinds.
std::optional<Json> liveStaff(Database& db, std::int64_t id) {
    return db.row(std::string("SELECT id, name, is_active FROM users"
                              " WHERE id = ? AND deleted_at IS NULL AND ") +
                      kStaffFilter,
                  id);
}

// Locks for itself: a password is hashed, slowly by design, before the lock is taken.
Reply createStaff(Call& call) {
    const Json& body = call.body();
    FieldErrors errors;
    Input input(body, errors);
    const StaffFields f = readStaff(input);
    const std::string email = lowerCase(input.text("email", Need::Required, 150));
    if (!email.empty() && !looksLikeEmail(email))
        errors.add("email", "The email must be a valid e-mail address.");
    // No password field: the account gets no login. A password is used exactly as typed.
    const auto password = newPasswordOf(body, "password", errors);
    // Checked before hashing, so that rejected input does not cost a slow hash.
    errors.check();
    const std::optional<std::string> passwordHash =
        password ? std::optional(hashPassword(*password)) : std::nullopt;

    return call.inTransaction([&](Database& db) {
        // Has no deleted_at condition, so the address of a deleted user still counts as taken. It
        // shares the transaction with the insert, so the answer still holds when the row is
        // written.
        if (db.integer("SELECT COUNT(*) FROM users WHERE email = ?", email))
            throw invalid("email", "The email has already been taken.");
        // Takes the highest number in use plus one: substr from position 5 drops "EMP-", so
        // "EMP-041" gives 41 and the next is 42. With no codes at all MAX is null, COALESCE makes
        // it 0 and the first code is 1. Deleted users are counted too, so their codes are not
        // handed out again while the rows exist.
        const std::int64_t code =
            db.integer("SELECT COALESCE(MAX(CAST(substr(json_extract(metadata,"
                       " '$.employee_code'), 5) AS INTEGER)), 0) + 1 FROM users");
        // Room for the 4 characters of "EMP-", the 19 digits of the largest 64-bit value and the
        // terminator.
        char employeeCode[24];
        // Pads to at least three digits: 7 becomes "EMP-007", while 1000 becomes "EMP-1000" and
        // simply grows longer.
        std::snprintf(employeeCode, sizeof employeeCode, "EMP-%03lld",
                      static_cast<long long>(code));
        Json metadata{{"employee_code", employeeCode}};
        if (!f.department.empty())
            metadata["department"] = f.department;
        // The new member joins the school with the lowest id and starts active. Without a password
        // the hash is null, which is what listStaff reports as has_login false.
        db.run("INSERT INTO users(school_id, name, email, phone, user_type, qualification,"
               " basic_salary, metadata, password_hash, is_active, created_at)"
               " VALUES((SELECT id FROM schools ORDER BY id LIMIT 1), ?, ?, ?, ?, ?, ?, ?, ?, 1,"
               " ?)",
               f.name, email, textOrNull(f.phone), f.userType, textOrNull(f.qualification),
               f.basicSalary, metadata.dump(), passwordHash, nowTimestamp());
        return messageReply(
            "Staff member " + f.name + " added" +
                (passwordHash ? " with a login (" + email + ")." : " without a login."),
            Json{{"id", db.lastInsertId()}, {"employee_code", employeeCode}});
    });
}

// Locks for itself: a new password is hashed, slowly by design, before the lock is taken.
Reply updateStaff(Call& call) {
    const std::int64_t id = call.pathId(1, "Staff member");
    const auto exists = [&](Database& db) { return liveStaff(db, id).has_value(); };
    // Looked up before the body is read, so an unknown id answers as not found rather than with
    // field errors.
    if (!call.locked(exists))
        throw notFound("Staff member");
    const Json& body = call.body();
    FieldErrors errors;
    Input input(body, errors);
    const StaffFields f = readStaff(input);
    // A password sent here replaces the member's; the e-mail, which is the login, stays.
    const auto password = newPasswordOf(body, "password", errors);
    errors.check();
    const std::optional<std::string> passwordHash =
        password ? std::optional(hashPassword(*password)) : std::nullopt;

    return call.inTransaction([&](Database& db) {
        // Asked again because the lock is not held while the password is hashed, and the member
        // may have been deleted in between.
        if (!exists(db))
            throw notFound("Staff member");
        // Absent values are treated differently: a missing salary or password keeps the stored
        // one, but an empty department is removed. json_set and json_remove touch that one key, so
        // employee_code and the rest of the metadata survive; a null metadata starts from '{}', as
        // json_set on null would give null. The department is bound twice, once for the test and
        // once for the value.
        db.run("UPDATE users SET name = ?, phone = ?, user_type = ?, qualification = ?,"
               " basic_salary = COALESCE(?, basic_salary),"
               " metadata = CASE WHEN ? IS NULL THEN json_remove(COALESCE(metadata, '{}'),"
               " '$.department') ELSE json_set(COALESCE(metadata, '{}'), '$.department', ?) END,"
               " password_hash = COALESCE(?, password_hash) WHERE id = ?",
               f.name, textOrNull(f.phone), f.userType, textOrNull(f.qualification), f.basicSalary,
               textOrNull(f.department), textOrNull(f.department), passwordHash, id);
        if (!passwordHash)
            return messageReply("Staff member " + f.name + " updated.");
        // Whoever signed in with the old password is signed out (all but this request).
        db.run("DELETE FROM auth_tokens WHERE user_id = ? AND token_hash <> ?", id,
               call.user().tokenHash);
        return messageReply("Staff member " + f.name +
                            " updated with a new password; every other sign-in of the member "
                            "has ended.");
    });
}

// Flips whatever state is stored, so sending the same request twice brings the member back to
// where they were. The reply carries the new state.
Reply toggleStatus(Call& call) {
    const std::int64_t id = call.pathId(1, "Staff member");
    Database& db = call.db();
    const auto member = liveStaff(db, id);
    if (!member)
        throw notFound("Staff member");
    // The row comes straight from the query, without asBooleans, so is_active is read as an
    // integer here.
    const bool activate = (*member)["is_active"].get<std::int64_t>() == 0;
    db.run("UPDATE users SET is_active = ? WHERE id = ?", activate, id);
    // A deactivated account is signed out everywhere.
    if (!activate)
        db.run("DELETE FROM auth_tokens WHERE user_id = ?", id);
    const std::string name = (*member)["name"].get<std::string>();
    return messageReply(name + (activate ? " activated." : " deactivated."),
                        Json{{"id", id}, {"is_active", activate}});
}

Reply deleteStaff(Call& call) {
    const std::int64_t id = call.pathId(1, "Staff member");
    Database& db = call.db();
    const auto member = liveStaff(db, id);
    if (!member)
        throw notFound("Staff member");
    db.run("UPDATE users SET deleted_at = ? WHERE id = ?", nowTimestamp(), id);
    // The user row remains after the deletion, so the member's sign-ins are removed explicitly.
    db.run("DELETE FROM auth_tokens WHERE user_id = ?", id);
    return messageReply((*member)["name"].get<std::string>() + " moved to the Recycle Bin.");
}

} // namespace

// The (\d+) group in a pattern is the one the handlers read with pathId(1). Create and update use
// the locking variants because they take the lock themselves; a handler moved between the two
// kinds must change how it locks.
void registerStaffRoutes(Router& router) {
    router.get("/school/staff", listStaff);
    router.postLocking("/school/staff", createStaff, Access::SignedIn);
    router.putLocking(R"(/school/staff/(\d+))", updateStaff);
    router.post(R"(/school/staff/(\d+)/toggle-status)", toggleStatus);
    router.del(R"(/school/staff/(\d+))", deleteStaff);
}

} // namespace devsvc
