#include "core/auth_tokens.h"
#include "core/crypto.h"
#include "http/api_error.h"
#include "http/input.h"
#include "http/router.h"
#include "http/sign_in_brake.h"
#include "routes/records.h"
#include "routes/routes.h"

namespace devsvc {

namespace {

const std::string kRefused = "These credentials do not match our records.";

// Checked when the login names nobody, so that a wrong name costs as long as a wrong password.
const std::string& decoyHash() {
    static const std::string hash = hashPassword(randomHex(16));
    return hash;
}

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
    const auto it = body.find("password");
    if (it == body.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        errors.add("password", fieldLabel("password") + " is required.");
    else
        password = it->get<std::string>();
    const std::string device = input.text("device_name", Need::Optional);
    errors.check();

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
    const SignInBrake::Attempt attempt = brake.begin(brakeKey, call.clientAddress());
    if (attempt.wait.count() > 0)
        throw tooManyAttempts(attempt);
    const bool hasLogin = user && (*user)["password_hash"].is_string();
    const bool matches = verifyPassword(
        password, hasLogin ? (*user)["password_hash"].get<std::string>() : decoyHash());
    if (!hasLogin || !matches)
        throw invalid("login", kRefused);
    brake.succeeded(brakeKey, call.clientAddress(), attempt);
    if ((*user)["is_active"].get<std::int64_t>() == 0)
        throw invalid("login", "This account has been deactivated. Please contact the school "
                               "office.");

    const std::int64_t userId = (*user)["id"].get<std::int64_t>();
    call.writesBy(userId);
    return call.inTransaction([&](Database& db) {
        const std::string token =
            issueToken(db, userId, device.empty() ? "Unknown device" : device);
        return messageReply("Signed in successfully.", Json{{"token", token},
                                                            {"token_type", "Bearer"},
                                                            {"user", userRecord(db, userId)},
                                                            {"school", schoolRecord(db)}});
    });
}

Reply currentUser(Call& call) {
    return dataReply(
        Json{{"user", userRecord(call.db(), call.user().id)}, {"school", schoolRecord(call.db())}});
}

Reply logout(Call& call) {
    call.db().run("DELETE FROM auth_tokens WHERE token_hash = ?", call.user().tokenHash);
    return messageReply("Signed out.");
}

} // namespace

void registerAuthRoutes(Router& router) {
    router.postLocking("/auth/login", login, Access::Public);
    router.get("/auth/user", currentUser);
    router.post("/auth/logout", logout);
}

} // namespace devsvc
