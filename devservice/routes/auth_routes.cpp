/*
 * Handles sign-in, sign-out, the signed-in user's record and password changes on top of the
 * auth_tokens table. Login and changePassword take the lock only around their database work,
 * because both hash passwords in between; the other two handlers use call.db() directly. Both
 * password paths share the brake in call.state(): begin() comes before the password is verified
 * and succeeded() after it, with the same key and client address. A sign-in issues a token,
 * sign-out deletes that one token, and a password change deletes the user's others.
 */
#include "core/auth_tokens.h"
#include "core/crypto.h"
#include "core/data_folder.h"
#include "core/dates.h"
#include "http/api_error.h"
#include "http/input.h"
#include "http/router.h"
#include "http/sign_in_brake.h"
#include "routes/records.h"
#include "routes/routes.h"

namespace devsvc {

namespace {

// One wording for an unknown login, an account without a password and a wrong password, so the
// answer does not tell which it was.
const std::string kRefused = "These credentials do not match our records.";

// Checked when the login names nobody, so that a wrong name costs as long as a wrong password.
const std::string& decoyHash() {
    // A local static is initialised once, on first use, and threads arriving together wait for
    // that one value. The random password is not kept anywhere.
    static const std::string hash = hashPassword(randomHex(16));
    return hash;
}

// Retry-After carries the bare count of wait, and HTTP reads a bare number there as seconds, so
// wait has to be counted in seconds.
ApiError tooManyAttempts(const SignInBrake::Attempt& attempt) {
    return ApiError(429, "Too many failed sign-in attempts for this login. " +
                             tryAgainText(attempt.wait))
        .withHeader("Retry-After", std::to_string(attempt.wait.count()));
}

// Locks for itself: the password check takes a tenth of a second by design and must not
// hold every other request up.
Reply login(Call& call) {
    const Json& body = call.body();
    FieldErrors errors;
    Input input(body, errors);
    const std::string loginText = input.text("login", Need::Required);
    std::string password;
    // Read straight from the JSON so that the string is verified exactly as it was sent. A
    // missing, non-string or empty value gets the same message.
    const auto it = body.find("password");
    if (it == body.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        errors.add("password", fieldLabel("password") + " is required.");
    else
        password = it->get<std::string>();
    const std::string device = input.text("device_name", Need::Optional);
    errors.check();

    // The lock covers just this lookup and is free again before the slow hash check.
    const auto user = call.locked([&](Database& db) {
        return db.row("SELECT id, password_hash, is_active FROM users"
                      " WHERE (email = ? OR login_id = ?) AND deleted_at IS NULL",
                      loginText, loginText);
    });
    // An account is braked as one whichever of its logins is typed; a login that names nobody
    // is braked by its text, exactly alike.
    const std::string brakeKey = user ? "user " + std::to_string((*user)["id"].get<std::int64_t>())
                                      : "login " + lowerCase(loginText);
    SignInBrake& brake = call.state().brake;
    // A positive wait ends the request before any password is hashed, so braked attempts stay
    // cheap.
    const SignInBrake::Attempt attempt = brake.begin(brakeKey, call.clientAddress());
    if (attempt.wait.count() > 0)
        throw tooManyAttempts(attempt);
    // An unknown login and an account whose password_hash is null both go on to the decoy.
    // verifyPassword must run in either case; returning early here would make the reply measurably
    // faster and give away that the login has no password behind it.
    const bool hasLogin = user && (*user)["password_hash"].is_string();
    const bool matches = verifyPassword(
        password, hasLogin ? (*user)["password_hash"].get<std::string>() : decoyHash());
    if (!hasLogin || !matches)
        throw invalid("login", kRefused);
    // Comes before the is_active test, so a right password ends well for the brake even on a
    // deactivated account, and only someone who knew the password learns that the account is
    // deactivated.
    brake.succeeded(brakeKey, call.clientAddress(), attempt);
    if ((*user)["is_active"].get<std::int64_t>() == 0)
        throw invalid("login", "This account has been deactivated. Please contact the school "
                               "office.");

    const std::int64_t userId = (*user)["id"].get<std::int64_t>();
    call.writesBy(userId);
    // The token is issued in the same transaction that reads the user and school for the reply.
    return call.inTransaction([&](Database& db) {
        const std::string token =
            issueToken(db, userId, device.empty() ? "Unknown device" : device);
        return messageReply("Signed in successfully.", Json{{"token", token},
                                                            {"token_type", "Bearer"},
                                                            {"user", userRecord(db, userId)},
                                                            {"school", schoolRecord(db)}});
    });
}

// Locks for itself: both passwords are hashed, slowly by design, outside the lock. A wrong
// current password counts on the sign-in brake as a wrong sign-in would.
Reply changePassword(Call& call) {
    const Json& body = call.body();
    FieldErrors errors;
    std::string current;
    const auto it = body.find("current_password");
    if (it == body.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        errors.add("current_password", "The current password is required.");
    else
        current = it->get<std::string>();
    // No value and no error means the field was absent; if newPasswordOf has already reported a
    // problem, its message stands and no second one is added.
    const auto password = newPasswordOf(body, "password", errors);
    if (!password && !errors.has("password"))
        errors.add("password", "The password field is required.");
    errors.check();

    const std::int64_t userId = call.user().id;
    const auto user = call.locked([&](Database& db) {
        return db.row("SELECT password_hash, user_type FROM users WHERE id = ?", userId);
    });
    // The same key that login builds for a known user, such as "user 7", so failures here and at
    // sign-in count together.
    const std::string brakeKey = "user " + std::to_string(userId);
    SignInBrake& brake = call.state().brake;
    const SignInBrake::Attempt attempt = brake.begin(brakeKey, call.clientAddress());
    if (attempt.wait.count() > 0)
        throw tooManyAttempts(attempt);
    // A missing row or hash is refused without a decoy check: the caller is already signed in, so
    // there is no login name to conceal.
    if (!user || !(*user)["password_hash"].is_string() ||
        !verifyPassword(current, (*user)["password_hash"].get<std::string>()))
        throw invalid("current_password", "The current password is not right.");
    brake.succeeded(brakeKey, call.clientAddress(), attempt);
    // Hashed before the transaction opens, since nothing slow should run while the database is
    // held.
    const std::string hash = hashPassword(*password);

    // The new hash and the removal of the other tokens belong together: with the first alone, old
    // sign-ins would outlive the password they came from. The token of this request is spared by
    // its hash, so the caller stays signed in.
    Reply reply = call.inTransaction([&](Database& db) {
        db.run("UPDATE users SET password_hash = ? WHERE id = ?", hash, userId);
        db.run("DELETE FROM auth_tokens WHERE user_id = ? AND token_hash <> ?", userId,
               call.user().tokenHash);
        return messageReply("Password changed; every other sign-in of the account has ended.");
    });
    // Done after the transaction has returned, so a file error cannot undo the password change.
    if ((*user)["user_type"] == "school_admin") {
        try {
            markPasswordChanged(call.state().dataDir / "admin-login.txt", nowTimestamp());
        } catch (const std::exception&) {
            // The password is changed all the same; the file only showed the first one.
        }
    }
    return reply;
}

Reply currentUser(Call& call) {
    return dataReply(
        Json{{"user", userRecord(call.db(), call.user().id)}, {"school", schoolRecord(call.db())}});
}

// Only the token this request came with is deleted; the user's other devices stay signed in.
Reply logout(Call& call) {
    call.db().run("DELETE FROM auth_tokens WHERE token_hash = ?", call.user().tokenHash);
    return messageReply("Signed out.");
}

} // namespace

// postLocking goes with handlers that call call.locked or call.inTransaction themselves. A handler
// that uses call.db() directly, such as logout, belongs under get or post instead.
void registerAuthRoutes(Router& router) {
    router.postLocking("/auth/login", login, Access::Public);
    router.get("/auth/user", currentUser);
    router.post("/auth/logout", logout);
    router.postLocking("/auth/password", changePassword, Access::SignedIn);
}

} // namespace devsvc
