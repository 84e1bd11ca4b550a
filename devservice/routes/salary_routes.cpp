/*
 * Lists, records and deletes salary payments. A new payment is checked field by field and against
 * the staff accounts before it is stored, and nobody but an administrator may record one to
 * themselves. The staff member's name is stored beside the id, which lets the list name the payee
 * even when the account is gone.
 */
#include "core/dates.h"
#include "http/api_error.h"
#include "http/input.h"
#include "http/role_table.h"
#include "http/router.h"
#include "routes/records.h"
#include "routes/routes.h"

namespace devsvc {

namespace {

// The account's present name wins over the stored one, so a renamed staff member shows under the
// new name in old payments too.
Reply listPayments(Call& call) {
    return dataReply(
        Json{{"payments",
              call.db().rows(
                  "SELECT p.id, p.user_id, COALESCE(u.name, p.staff_name) AS staff_name, p.month,"
                  " p.payment_type, p.amount, p.payment_mode, p.payment_date FROM salary_payments p"
                  " LEFT JOIN users u ON u.id = p.user_id"
                  " ORDER BY p.payment_date DESC, p.id DESC")}});
}

Reply createPayment(Call& call) {
    FieldErrors errors;
    Input input(call.body(), errors);
    const auto userId = input.integer("user_id", Need::Required, 1);
    const std::string month = input.text("month", Need::Required, 7);
    const std::string type = input.oneOf("payment_type", {"full", "partial"}, Need::Required);
    const auto amount = input.money("amount", Need::Required, Floor::AboveZero);
    const std::string mode =
        input.oneOf("payment_mode", {"Bank Transfer", "Cash", "UPI", "Cheque"}, Need::Required);
    const auto paidOn = input.date("payment_date", Need::Required);
    // An empty month has already been reported by the required field, so only a filled one is
    // checked for its form.
    if (!month.empty() && !isIsoMonth(month))
        errors.add("month", "The month must be written as YYYY-MM.");
    // Whoever records payments does not pay themselves: that is the administrators' to do.
    if (userId && *userId == call.user().id && !isAdministrator(call.user().role))
        throw ApiError(403, refusalText(call.user().role, "record a salary payment to themselves"));
    std::string name;
    if (userId) {
        // Administrators and deleted accounts are not found here, so a payment to either is
        // refused as an unknown staff member.
        const auto member = call.db().row(std::string("SELECT name FROM users WHERE id = ? AND"
                                                      " deleted_at IS NULL AND ") +
                                              kStaffFilter,
                                          *userId);
        if (member)
            name = (*member)["name"].get<std::string>();
        else
            errors.add("user_id", "The selected staff member does not exist.");
    }
    errors.check();
    // The amount is read in whole paise and stored in rupees: 150050 becomes 1500.5. The
    // dereferences rely on check() having passed.
    call.db().run("INSERT INTO salary_payments(user_id, staff_name, month, payment_type, amount,"
                  " payment_mode, payment_date, created_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
                  *userId, name, month, type, fromPaise(*amount), mode, isoDate(*paidOn),
                  nowTimestamp());
    return messageReply("Salary for " + month + " paid to " + name + ".",
                        Json{{"id", call.db().lastInsertId()}});
}

Reply deletePayment(Call& call) {
    const std::int64_t id = call.pathId(1, "Salary payment");
    // Tested first because deleting no row would still be answered as a success. The row is
    // removed for good and does not go to the Recycle Bin.
    if (call.db().integer("SELECT COUNT(*) FROM salary_payments WHERE id = ?", id) == 0)
        throw notFound("Salary payment");
    call.db().run("DELETE FROM salary_payments WHERE id = ?", id);
    return messageReply("Salary payment deleted.");
}

} // namespace

void registerSalaryRoutes(Router& router) {
    router.get("/school/salaries", listPayments);
    router.post("/school/salaries/payments", createPayment);
    router.del(R"(/school/salaries/payments/(\d+))", deletePayment);
}

} // namespace devsvc
