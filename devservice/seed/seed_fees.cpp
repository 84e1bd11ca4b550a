#include "seed/seed_context.h"

#include <cstdio>

namespace devsvc {

namespace {

struct FeeHead {
    const char* name;
    const char* type;
    double amount;
};

const std::vector<FeeHead>& feeHeads() {
    static const std::vector<FeeHead> heads{
        {"Tuition Fee", "Monthly", 2500},       {"Transport Fee", "Monthly", 1200},
        {"Computer Lab Fee", "Monthly", 450.5}, {"Examination Fee", "Term", 750},
        {"Annual Charges", "Annual", 5000},     {"Library Fee", "Annual", 300},
        {"Admission Fee", "One-Time", 10000},
    };
    return heads;
}

} // namespace

void seedFees(SeedContext& ctx) {
    Statement insertHead =
        ctx.db.prepare("INSERT INTO fee_heads(name, fee_type, amount) VALUES(?, ?, ?)");
    for (const FeeHead& head : feeHeads()) {
        insertHead.bindAll(head.name, head.type, head.amount);
        insertHead.run();
        insertHead.reset();
    }

    std::vector<const SeedStudent*> payers;
    for (const SeedStudent& student : ctx.students) {
        if (student.active)
            payers.push_back(&student);
    }
    if (payers.empty())
        return;
    Statement insert = ctx.db.prepare(
        "INSERT INTO fee_payments(receipt_number, student_id, student_name, admission_number,"
        " fee_head, amount_paid, payment_mode, remarks, payment_date, created_at)"
        " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const std::vector<std::string> modes{"Cash", "UPI", "UPI", "Card", "Cheque", "Bank Transfer"};
    int serial = 0;
    // About four receipts a day over ten weeks, oldest first so receipt numbers rise with time.
    // The counter is open today whatever the weekday (a school takes fees on a Sunday before a
    // due date), so the counter's day total and today's receipts always show.
    for (int offset = 70; offset >= 0; --offset) {
        const Day day = addDays(ctx.today, -offset);
        if (offset > 0 && isSunday(day))
            continue;
        const int count = offset == 0 ? 7 : ctx.rng.between(2, 6);
        for (int i = 0; i < count; ++i) {
            const SeedStudent& student = *ctx.rng.pick(payers);
            const FeeHead& head = feeHeads()[static_cast<std::size_t>(
                ctx.rng.between(0, static_cast<int>(feeHeads().size()) - 1))];
            double amount = head.amount;
            std::optional<std::string> remarks;
            if (ctx.rng.chance(0.15)) {
                amount += 12.5;
                remarks = "Includes late fee";
            } else if (ctx.rng.chance(0.1)) {
                amount = head.amount / 2;
                remarks = "Part payment";
            }
            char receipt[32];
            // Numbered in the year it was paid in, as the counter numbers a new receipt.
            std::snprintf(receipt, sizeof receipt, "RCPT-%04d-%06d", static_cast<int>(day.year()),
                          ++serial);
            insert.bindAll(receipt, student.id, student.fullName, student.admissionNumber,
                           head.name, amount, ctx.rng.pick(modes), remarks, isoDate(day),
                           stampOn(day, 9 + i, ctx.rng.between(0, 59)));
            insert.run();
            insert.reset();
        }
    }
}

} // namespace devsvc
