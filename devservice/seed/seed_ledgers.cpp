/*
 * Writes salary payments for the two months before the current one, then a fixed set of income and
 * expense vouchers. The salary part walks ctx.staff, so staff must be seeded first, and it draws
 * from ctx.rng. The vouchers depend only on today's date and go through one shared lambda, since
 * both tables take the same columns.
 */
#include "seed/seed_context.h"

namespace devsvc {

void seedPayrollAndFinance(SeedContext& ctx) {
    Statement salary = ctx.db.prepare(
        "INSERT INTO salary_payments(user_id, staff_name, month, payment_type, amount,"
        " payment_mode, payment_date, created_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
    // Counting in year_month carries over the year and can't land on a day that the month lacks.
    // In January 2031 the two salary months are November and December 2030.
    const std::chrono::year_month current{ctx.today.year(), ctx.today.month()};
    for (int monthsAgo = 2; monthsAgo >= 1; --monthsAgo) {
        const auto month = current - std::chrono::months{monthsAgo};
        // Salaries are paid on the first of the following month.
        const auto next = month + std::chrono::months{1};
        // For the later month this is the first of the current month, so no payment is dated after
        // today.
        const Day paidOn{next.year(), next.month(), std::chrono::day{1}};
        const Day firstOfMonth{month.year(), month.month(), std::chrono::day{1}};
        for (const SeedStaff& member : ctx.staff) {
            if (!member.active)
                continue;
            // About one payment in twelve is half the salary, for example 22000 of 44000. No row
            // follows for the remainder.
            const bool partial = ctx.rng.chance(0.08);
            const double amount = partial ? member.basicSalary / 2 : member.basicSalary;
            salary.bindAll(member.id, member.name, isoMonth(firstOfMonth),
                           partial ? "partial" : "full", amount,
                           ctx.rng.chance(0.85) ? "Bank Transfer" : "Cheque", isoDate(paidOn),
                           stampOn(paidOn, 12, 0));
            salary.run();
            salary.reset();
        }
    }

    struct Voucher {
        const char* title;
        const char* category;
        const char* amount; // a few older vouchers hold the amount as text
        bool asText;
        int daysAgo;
        const char* method;
    };
    // Listed oldest first, as are the expenses, so rows are inserted in date order.
    const std::vector<Voucher> incomes{
        {"Alumni association donation", "Donations", "150000", false, 40, "Bank Transfer"},
        {"Canteen lease - quarter", "Lease", "45000", false, 35, "Cheque"},
        {"Science fair sponsorship", "Sponsorship", "25000.50", true, 28, "Bank Transfer"},
        {"Annual day ticket sales", "Events", "38750", false, 20, "Cash"},
        {"Old newspaper and scrap sale", "Miscellaneous", "1500.50", true, 15, "Cash"},
        {"State sports grant", "Grants", "60000", false, 12, "Bank Transfer"},
        {"Auditorium hire - weekend", "Lease", "12000", false, 6, "UPI"},
        {"Parent association contribution", "Donations", "20000", false, 2, "UPI"},
    };
    const std::vector<Voucher> expenses{
        {"Electricity bill", "Utilities", "84500", false, 38, "Bank Transfer"},
        {"Water tanker supply", "Utilities", "9600", false, 33, "Cash"},
        {"Bus diesel - month", "Transport", "112000", false, 30, "Bank Transfer"},
        {"Laboratory chemicals", "Academics", "23450.75", true, 26, "Cheque"},
        {"Classroom projector repair", "Maintenance", "7800", false, 22, "UPI"},
        {"Annual day stage and sound", "Events", "56000", false, 19, "Bank Transfer"},
        {"Stationery for office", "Office", "4320.50", true, 14, "Cash"},
        {"Internet and phone", "Utilities", "6500", false, 10, "UPI"},
        {"Housekeeping contract", "Maintenance", "42000", false, 7, "Bank Transfer"},
        {"Sports equipment", "Sports", "18900", false, 4, "Cheque"},
    };
    const auto write = [&](const char* table, const std::vector<Voucher>& vouchers) {
        // A placeholder can't stand for a table name, so the name is joined into the SQL. It must
        // stay a fixed name from the code, as in the two calls below.
        Statement insert = ctx.db.prepare(std::string("INSERT INTO ") + table +
                                          "(title, category, amount, entry_date, payment_method,"
                                          " created_at) VALUES(?, ?, ?, ?, ?, ?)");
        for (const Voucher& v : vouchers) {
            const Day day = addDays(ctx.today, -v.daysAgo);
            insert.bind(1, v.title).bind(2, v.category);
            // Text vouchers are bound as the characters written above, so "25000.50" keeps its
            // last zero, while the others are bound as a double. std::stod throws if the text
            // doesn't start with a number, so a new voucher needs a plain numeric amount.
            if (v.asText)
                insert.bind(3, v.amount);
            else
                insert.bind(3, std::stod(v.amount));
            insert.bind(4, isoDate(day)).bind(5, v.method).bind(6, stampOn(day, 15, 0));
            insert.run();
            insert.reset();
        }
    };
    write("incomes", incomes);
    write("expenses", expenses);
}

} // namespace devsvc
