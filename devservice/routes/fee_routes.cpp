/*
 * Runs the fee counter: it maintains the fee heads, records payments with a receipt number and
 * shows the latest receipts beside today's total. Amounts are read and summed as whole paise and
 * turned into rupees with fromPaise for storing and replying. A payment keeps its own copy of the
 * student's name, admission number and fee head name, so the receipt list does not depend on those
 * rows surviving.
 */
#include "core/dates.h"
#include "http/api_error.h"
#include "http/input.h"
#include "http/router.h"
#include "routes/records.h"
#include "routes/routes.h"

#include <cmath>
#include <cstdio>

namespace devsvc {

namespace {

// Limits the receipt list only; today's total is summed over the whole table.
constexpr int kRecentReceipts = 100;

Reply counter(Call& call) {
    Database& db = call.db();
    Json heads = db.rows("SELECT id, name, fee_type AS category, amount FROM fee_heads"
                         " ORDER BY id");
    // The student's present name wins if the row still exists, otherwise the name copied at
    // payment time is shown. In SQLite a null in either name part makes the joined text null,
    // which leads to the copied name as well.
    Json receipts =
        db.rows("SELECT p.id, p.receipt_number, COALESCE(trim(s.first_name || ' ' || s.last_name),"
                " p.student_name) AS student_name, p.admission_number, p.fee_head, p.amount_paid,"
                " p.payment_mode, p.remarks, p.payment_date FROM fee_payments p"
                " LEFT JOIN students s ON s.id = p.student_id"
                " ORDER BY p.payment_date DESC, p.id DESC LIMIT ?",
                kRecentReceipts);
    const std::int64_t todayTotal = db.integer("SELECT " + paiseSum("amount_paid") +
                                                   " FROM fee_payments WHERE payment_date = ?",
                                               isoDate(today()));
    return dataReply(Json{{"fee_heads", std::move(heads)},
                          {"recent_payments", std::move(receipts)},
                          {"today_total", fromPaise(todayTotal)}});
}

struct HeadFields {
    std::string name;
    double amount = 0;
    std::string feeType;
};

// Shared by create and update. The id is the head being edited, left out of the duplicate check;
// createHead passes 0 so that no existing head is left out.
HeadFields readHead(Call& call, std::int64_t id) {
    FieldErrors errors;
    Input input(call.body(), errors);
    HeadFields f;
    f.name = input.text("name", Need::Required, 100);
    // The 0 merely fills the field when the amount was refused; errors.check() below ends the
    // request before it could be stored. An entered amount of zero is allowed for a head, unlike
    // for a payment.
    f.amount = fromPaise(input.money("amount", Need::Required, Floor::Zero).value_or(0));
    // Free text, but the dashboard counts a head as recurring only if its type is "monthly" in any
    // letter case.
    f.feeType = input.text("fee_type", Need::Optional, 50);
    // Names clash regardless of ASCII case, so "Tuition" and "tuition" cannot both exist. Without
    // the id condition, saving a head under its unchanged name would clash with itself.
    if (!f.name.empty() &&
        call.db().integer("SELECT COUNT(*) FROM fee_heads WHERE name = ? COLLATE NOCASE AND"
                          " id <> ?",
                          f.name, id) > 0)
        errors.add("name", "A fee head named " + f.name + " already exists.");
    errors.check();
    return f;
}

Reply createHead(Call& call) {
    const HeadFields f = readHead(call, 0);
    call.db().run("INSERT INTO fee_heads(name, fee_type, amount) VALUES(?, ?, ?)", f.name,
                  textOrNull(f.feeType), f.amount);
    return messageReply("Fee head " + f.name + " created.", Json{{"id", call.db().lastInsertId()}});
}

Reply updateHead(Call& call) {
    const std::int64_t id = call.pathId(1, "Fee head");
    if (call.db().integer("SELECT COUNT(*) FROM fee_heads WHERE id = ?", id) == 0)
        throw notFound("Fee head");
    const HeadFields f = readHead(call, id);
    call.db().run("UPDATE fee_heads SET name = ?, fee_type = ?, amount = ? WHERE id = ?", f.name,
                  textOrNull(f.feeType), f.amount, id);
    return messageReply("Fee head " + f.name + " updated.");
}

Reply deleteHead(Call& call) {
    const std::int64_t id = call.pathId(1, "Fee head");
    const auto head = call.db().row("SELECT name FROM fee_heads WHERE id = ?", id);
    if (!head)
        throw notFound("Fee head");
    // Earlier payments hold the head's name as text, so their receipts still show it after the
    // delete.
    call.db().run("DELETE FROM fee_heads WHERE id = ?", id);
    return messageReply("Fee head " + (*head)["name"].get<std::string>() + " deleted.");
}

// Whole amounts drop the decimals: 500 gives "₹ 500" and 500.5 gives "₹ 500.50".
std::string rupees(double amount) {
    char text[48];
    std::snprintf(text, sizeof text, std::fmod(amount, 1.0) == 0 ? "%.0f" : "%.2f", amount);
    return std::string("₹ ") + text;
}

Reply collect(Call& call) {
    FieldErrors errors;
    Input input(call.body(), errors);
    const auto studentId = input.integer("student_id", Need::Required, 1);
    const std::string feeHead = input.text("fee_head_name", Need::Required, 100);
    const auto paise = input.money("amount_paid", Need::Required, Floor::AboveZero);
    const std::string mode = input.oneOf(
        "payment_mode", {"Cash", "UPI", "Card", "Cheque", "Bank Transfer"}, Need::Required);
    const std::string remarks = input.text("remarks", Need::Optional, 255);
    Database& db = call.db();
    std::optional<Json> student;
    // Runs only for a readable id, so a missing one is reported once and not also as an unknown
    // student.
    if (studentId) {
        student = db.row("SELECT trim(first_name || ' ' || last_name) AS name, admission_number"
                         " FROM students WHERE id = ? AND deleted_at IS NULL",
                         *studentId);
        if (!student)
            errors.add("student_id", "The selected student does not exist.");
    }
    // From here on paise and student are both set, which the dereferences below rely on.
    errors.check();

    const double amount = fromPaise(*paise);
    // Taken once, so the year in the receipt number and the payment date agree even if midnight
    // passes in between.
    const Day day = today();
    // The next serial is one above the highest id and does not restart with the year, which is
    // today's: with 1234 as the highest id in 2025, the receipt is RCPT-2025-001235. As for
    // certificates, no other payment may be inserted between this read and the insert.
    const std::int64_t serial = db.integer("SELECT COALESCE(MAX(id), 0) + 1 FROM fee_payments");
    char receipt[32];
    std::snprintf(receipt, sizeof receipt, "RCPT-%04d-%06lld", static_cast<int>(day.year()),
                  static_cast<long long>(serial));
    const std::string name = (*student)["name"].get<std::string>();
    // The name and admission number come from the student's row, not from the request, so the
    // receipt cannot name someone other than the student it is booked to.
    db.run("INSERT INTO fee_payments(receipt_number, student_id, student_name, admission_number,"
           " fee_head, amount_paid, payment_mode, remarks, payment_date, created_at)"
           " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           receipt, *studentId, name, (*student)["admission_number"], feeHead, amount, mode,
           textOrNull(remarks), isoDate(day), nowTimestamp());
    return messageReply(std::string("Receipt ") + receipt + " recorded: " + rupees(amount) +
                            " from " + name + ".",
                        Json{{"receipt_number", receipt}, {"id", db.lastInsertId()}});
}

} // namespace

void registerFeeRoutes(Router& router) {
    router.get("/school/fees/counter", counter);
    router.post("/school/fees/heads", createHead);
    router.put(R"(/school/fees/heads/(\d+))", updateHead);
    router.del(R"(/school/fees/heads/(\d+))", deleteHead);
    router.post("/school/fees/collect", collect);
}

} // namespace devsvc
