#include "core/dates.h"
#include "http/api_error.h"
#include "http/input.h"
#include "http/router.h"
#include "routes/records.h"
#include "routes/routes.h"

#include <cmath>

namespace devsvc {

namespace {

double total(Database& db, const char* table) {
    // Older vouchers hold their amount as numeric text.
    return db.real(std::string("SELECT COALESCE(SUM(CAST(amount AS REAL)), 0) FROM ") + table);
}

double rounded(double value) {
    return std::round(value * 100.0) / 100.0;
}

Reply finance(Call& call) {
    Database& db = call.db();
    const double inflow = total(db, "incomes");
    const double outflow = total(db, "expenses");
    const std::string columns = "SELECT id, title, category, amount, entry_date, payment_method"
                                " FROM ";
    const std::string order = " ORDER BY entry_date DESC, id DESC";
    return dataReply(Json{{"metrics",
                           {{"total_inflow", rounded(inflow)},
                            {"total_outflow", rounded(outflow)},
                            {"net_profit", rounded(inflow - outflow)}}},
                          {"incomes", db.rows(columns + "incomes" + order)},
                          {"expenses", db.rows(columns + "expenses" + order)}});
}

Reply createVoucher(Call& call, const char* table, const char* kind) {
    FieldErrors errors;
    Input input(call.body(), errors);
    const std::string title = input.text("title", Need::Required, 200);
    const std::string category = input.text("category", Need::Optional, 100);
    const auto amount = input.number("amount", Need::Required);
    const auto day = input.date("entry_date", Need::Required);
    const std::string method =
        input.oneOf("payment_method", {"Cash", "UPI", "Bank Transfer", "Cheque"}, Need::Required);
    if (amount && *amount <= 0)
        errors.add("amount", "The amount must be more than 0.");
    errors.check();
    call.db().run(std::string("INSERT INTO ") + table +
                      "(title, category, amount, entry_date, payment_method, created_at)"
                      " VALUES(?, ?, ?, ?, ?, ?)",
                  title, textOrNull(category), *amount, isoDate(*day), method, nowTimestamp());
    return messageReply(std::string(kind) + " voucher \"" + title + "\" recorded.",
                        Json{{"id", call.db().lastInsertId()}});
}

Reply deleteVoucher(Call& call, const char* table, const char* kind) {
    const std::int64_t id = call.pathId(1, std::string(kind) + " voucher");
    const auto voucher =
        call.db().row(std::string("SELECT title FROM ") + table + " WHERE id = ?", id);
    if (!voucher)
        throw notFound(std::string(kind) + " voucher");
    call.db().run(std::string("DELETE FROM ") + table + " WHERE id = ?", id);
    return messageReply(std::string(kind) + " voucher \"" + (*voucher)["title"].get<std::string>() +
                        "\" deleted.");
}

} // namespace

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
