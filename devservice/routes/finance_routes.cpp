/*
 * Keeps income and expense vouchers in two tables of the same shape and reports them with their
 * totals. One create and one delete function serve both tables; the lambdas at registration choose
 * the table and the word used in messages. Sums are taken in paise and converted only for the
 * reply.
 */
#include "core/dates.h"
#include "http/api_error.h"
#include "http/input.h"
#include "http/router.h"
#include "routes/records.h"
#include "routes/routes.h"

namespace devsvc {

namespace {

// A table name cannot be bound as an SQL parameter, so it is joined into the statement. It must
// therefore stay a literal from this code and never come from a request; the same holds for the
// voucher functions below.
std::int64_t totalPaise(Database& db, const char* table) {
    return db.integer("SELECT " + paiseSum("amount") + " FROM " + table);
}

Reply finance(Call& call) {
    Database& db = call.db();
    const std::int64_t inflow = totalPaise(db, "incomes");
    const std::int64_t outflow = totalPaise(db, "expenses");
    // One column list and one order for both queries, so incomes and expenses reach the client in
    // the same shape, newest first.
    const std::string columns = "SELECT id, title, category, amount, entry_date, payment_method"
                                " FROM ";
    const std::string order = " ORDER BY entry_date DESC, id DESC";
    // The difference is taken on whole paise before conversion, which avoids rounding errors, and
    // it may be negative: 250000 in and 300050 out give -500.5.
    return dataReply(Json{{"metrics",
                           {{"total_inflow", fromPaise(inflow)},
                            {"total_outflow", fromPaise(outflow)},
                            {"net_profit", fromPaise(inflow - outflow)}}},
                          {"incomes", db.rows(columns + "incomes" + order)},
                          {"expenses", db.rows(columns + "expenses" + order)}});
}

// The table and kind must match, as the kind appears in the reply and nothing here compares the
// two.
Reply createVoucher(Call& call, const char* table, const char* kind) {
    FieldErrors errors;
    Input input(call.body(), errors);
    const std::string title = input.text("title", Need::Required, 200);
    const std::string category = input.text("category", Need::Optional, 100);
    const auto amount = input.money("amount", Need::Required, Floor::AboveZero);
    const auto day = input.date("entry_date", Need::Required);
    const std::string method =
        input.oneOf("payment_method", {"Cash", "UPI", "Bank Transfer", "Cheque"}, Need::Required);
    // amount and day are required, so they can be dereferenced once this has passed.
    errors.check();
    call.db().run(std::string("INSERT INTO ") + table +
                      "(title, category, amount, entry_date, payment_method, created_at)"
                      " VALUES(?, ?, ?, ?, ?, ?)",
                  title, textOrNull(category), fromPaise(*amount), isoDate(*day), method,
                  nowTimestamp());
    return messageReply(std::string(kind) + " voucher \"" + title + "\" recorded.",
                        Json{{"id", call.db().lastInsertId()}});
}

Reply deleteVoucher(Call& call, const char* table, const char* kind) {
    const std::int64_t id = call.pathId(1, std::string(kind) + " voucher");
    // Looks in the given table only, since ids are counted per table and income 5 is not expense
    // 5. The title is read now because the confirmation quotes it after the row is gone.
    const auto voucher =
        call.db().row(std::string("SELECT title FROM ") + table + " WHERE id = ?", id);
    if (!voucher)
        throw notFound(std::string(kind) + " voucher");
    call.db().run(std::string("DELETE FROM ") + table + " WHERE id = ?", id);
    return messageReply(std::string(kind) + " voucher \"" + (*voucher)["title"].get<std::string>() +
                        "\" deleted.");
}

} // namespace

// Each path is tied to its table here, so a new kind of voucher needs its routes, its table and a
// place in the finance reply.
void registerFinanceRoutes(Router& router) {
    router.get("/school/finance", finance);
    router.post("/school/finance/incomes",
                [](Call& call) { return createVoucher(call, "incomes", "Income"); });
    router.post("/school/finance/expenses",
                [](Call& call) { return createVoucher(call, "expenses", "Expense"); });
    router.del(R"(/school/finance/incomes/(\d+))",
               [](Call& call) { return deleteVoucher(call, "incomes", "Income"); });
    router.del(R"(/school/finance/expenses/(\d+))",
               [](Call& call) { return deleteVoucher(call, "expenses", "Expense"); });
}

} // namespace devsvc
