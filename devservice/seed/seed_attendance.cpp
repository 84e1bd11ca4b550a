/*
 * Writes two weeks of attendance for students and staff, as one row per person and day plus
 * register rows that record when a day was saved. For students, a register takes planned counts or
 * random ones, statusesFor turns them into a shuffled list, and the list is paired with the roster
 * by position. For staff, staffDay draws each entry by itself. Both seeders need ctx filled
 * beforehand, with classes and students for one and staff for the other. They share ctx.rng, so
 * changing the order of calls or the number of draws changes the data that follows.
 */
#include "seed/seed_context.h"

#include <cmath>
#include <map>

namespace devsvc {

namespace {

constexpr int kDaysBack = 14;

struct Counts {
    int absent = 0;
    int late = 0;
    int halfDay = 0;
};

// Counts whose rate (present + late + half days / 2) / n comes closest to the target.
Counts countsForRate(int n, double target, int late) {
    // The result stays at everyone absent if no candidate qualifies, as with n = 1 and late = 2. n
    // must be above zero because the rate divides by it; the caller skips empty rosters.
    Counts best{n, 0, 0};
    // Rates and targets lie between 0 and 1, so an error of 2 loses to the first candidate that
    // qualifies.
    double bestError = 2.0;
    // One half day allows steps of half a student. With n = 229 and a target of 0.749 the closest
    // is 171 attended plus one half day, 171.5 / 229 = 0.7489, which leaves 57 absent.
    for (int half = 0; half <= 1; ++half) {
        for (int attended = 0; attended + half <= n; ++attended) {
            const double rate = (attended + 0.5 * half) / n;
            const double error = std::fabs(rate - target);
            // Late students count as attended, so there must be at least that many. The strict
            // comparison keeps the earlier candidate on a tie, which favours having no half day.
            if (error < bestError && attended >= late) {
                bestError = error;
                best = Counts{n - attended - half, late, half};
            }
        }
    }
    return best;
}

enum class SeedDay { Today, LastWorkingDay, Other };

// Registers chosen so the log shows every badge: rates of 74.9, 75, 89.96 and 90,
// a register with nobody absent, late students, and a saved "half_day".
std::optional<Counts> plannedCounts(SeedDay day, const std::string& cls, const std::string& section,
                                    int n) {
    // These counts are fixed whatever the roster size; statusesFor cuts them down if the roster is
    // smaller.
    if (day == SeedDay::Today && cls == "Class 1" && section == "A")
        return Counts{2, 0, 1};
    if (day == SeedDay::Today && cls == "Class 2" && section == "A")
        return countsForRate(n, 0.75, 2);
    if (day == SeedDay::Today && cls == "Class 3" && section == "A")
        return countsForRate(n, 0.90, 2);
    if (day == SeedDay::Today && cls == "Class 4" && section == "A")
        return Counts{0, 0, 0};
    // With 229 students this gives 206 attended and 23 absent, a rate of 0.89956 that stays just
    // under 90 percent.
    if (day == SeedDay::Today && cls == "Class 10")
        return countsForRate(n, 0.8996, 0);
    if (day == SeedDay::LastWorkingDay && cls == "Class 10")
        return countsForRate(n, 0.749, 0);
    // No plan for this register, so the caller falls back to its random counts.
    return std::nullopt;
}

// Classes not listed here get no register at all for today, which leaves them unmarked.
bool markedToday(const std::string& cls) {
    static const std::vector<std::string> marked{"Class 1", "Class 2", "Class 3",
                                                 "Class 4", "Class 5", "Class 10"};
    return std::find(marked.begin(), marked.end(), cls) != marked.end();
}

std::vector<std::string> statusesFor(Rng& rng, int n, Counts counts) {
    std::vector<std::string> statuses;
    statuses.insert(statuses.end(), static_cast<std::size_t>(counts.absent), "absent");
    statuses.insert(statuses.end(), static_cast<std::size_t>(counts.late), "late");
    statuses.insert(statuses.end(), static_cast<std::size_t>(counts.halfDay), "half_day");
    while (static_cast<int>(statuses.size()) < n)
        statuses.emplace_back("present");
    // Counts may add up to more than n. For n = 1 and two absent plus one half day, only the first
    // "absent" survives. The list must end up with exactly n entries because the caller indexes it
    // by roster position.
    statuses.resize(static_cast<std::size_t>(n));
    rng.shuffle(statuses);
    return statuses;
}

// The pointers refer to string literals, so entries can be copied freely. A null time or remark is
// stored as NULL.
struct StaffDay {
    const char* status;
    const char* checkIn;
    const char* checkOut;
    const char* remarks;
};

StaffDay staffDay(Rng& rng) {
    // The limits are cumulative, so out of 100 rolls 80 mean present, 7 late, 4 half day, 5 leave
    // and 4 absent.
    const int roll = rng.between(1, 100);
    if (roll <= 80)
        return {"present", rng.chance(0.5) ? "08:00 AM" : "07:55 AM", "03:30 PM", nullptr};
    if (roll <= 87)
        return {"late", "08:45 AM", "03:30 PM", rng.chance(0.5) ? "Traffic delay" : nullptr};
    if (roll <= 91)
        return {"half_day", "08:00 AM", "12:30 PM", "Medical appointment"};
    if (roll <= 96)
        return {"leave", nullptr, nullptr, "Approved leave"};
    return {"absent", nullptr, nullptr, nullptr};
}

} // namespace

void seedStudentAttendance(SeedContext& ctx) {
    // The rosters point into ctx.students, which must not grow or be reordered while they are in
    // use.
    std::map<std::pair<std::string, std::string>, std::vector<const SeedStudent*>> rosters;
    for (const SeedStudent& student : ctx.students) {
        if (student.active)
            rosters[{student.className, student.section}].push_back(&student);
    }
    Statement insertRegister = ctx.db.prepare(
        "INSERT INTO attendance_registers(attendance_date, class_name, section, saved_at)"
        " VALUES(?, ?, ?, ?)");
    Statement insertRecord =
        ctx.db.prepare("INSERT INTO attendance_records(register_id, student_id, name, roll_number,"
                       " admission_number, status) VALUES(?, ?, ?, ?, ?, ?)");
    const Day lastWorkingDay = workingDayBefore(ctx.today, 1);
    for (int offset = kDaysBack; offset >= 0; --offset) {
        const Day day = addDays(ctx.today, -offset);
        // Today is partly marked whatever its weekday: the dashboard and the attendance centre
        // open on today, and a school may hold classes on a Sunday.
        if (offset > 0 && isSunday(day))
            continue;
        const SeedDay which = offset == 0             ? SeedDay::Today
                              : day == lastWorkingDay ? SeedDay::LastWorkingDay
                                                      : SeedDay::Other;
        for (std::size_t k = 0; k < ctx.classes.size(); ++k) {
            const SeedClass& cls = ctx.classes[k];
            if (which == SeedDay::Today && !markedToday(cls.name))
                continue;
            // A class without sections still gets one register, under an empty section name. Its
            // students are found only if their own section is empty too.
            const std::vector<std::string> sections =
                cls.sections.empty() ? std::vector<std::string>{""} : cls.sections;
            for (const std::string& section : sections) {
                // Looking up a missing key adds an empty roster, which the check on n then skips.
                const auto& roster = rosters[{cls.name, section}];
                const int n = static_cast<int>(roster.size());
                if (n == 0)
                    continue;
                // The argument of value_or is evaluated even when a plan exists, so planned
                // registers use up the same random draws as the others. Making it lazy would shift
                // the data that comes after.
                const Counts counts =
                    plannedCounts(which, cls.name, section, n)
                        .value_or(Counts{ctx.rng.between(0, 3), ctx.rng.chance(0.3) ? 1 : 0, 0});
                // The large class is saved last, so it heads its day in the log.
                const int minute = cls.name == "Class 10" ? 59 : static_cast<int>(k) * 4;
                insertRegister.bindAll(isoDate(day), cls.name, section, stampOn(day, 9, minute));
                insertRegister.run();
                insertRegister.reset();
                // The id has to be read before the first record is inserted, since that insert
                // replaces the last id.
                const std::int64_t registerId = ctx.db.lastInsertId();
                const auto statuses = statusesFor(ctx.rng, n, counts);
                for (int i = 0; i < n; ++i) {
                    const SeedStudent& s = *roster[static_cast<std::size_t>(i)];
                    insertRecord.bindAll(registerId, s.id, s.fullName, s.rollNumber,
                                         s.admissionNumber, statuses[static_cast<std::size_t>(i)]);
                    insertRecord.run();
                    insertRecord.reset();
                }
            }
        }
    }
}

void seedStaffAttendance(SeedContext& ctx, bool legacyRegisters) {
    Statement insertRecord = ctx.db.prepare(
        "INSERT INTO staff_attendance(attendance_date, user_id, status, check_in, check_out,"
        " remarks) VALUES(?, ?, ?, ?, ?, ?)");
    Statement insertRegister = ctx.db.prepare(
        "INSERT INTO staff_attendance_registers(attendance_date, department, saved_at)"
        " VALUES(?, ?, ?)");
    // An empty scope is stored as a NULL department, which one of the legacy registers relies on.
    const auto addRegister = [&](const std::string& date, std::optional<std::string> scope,
                                 const std::string& savedAt) {
        insertRegister.bindAll(date, scope, savedAt);
        insertRegister.run();
        insertRegister.reset();
    };
    // A remark that a spreadsheet would read as a formula, with quotes, a comma and a line break.
    const std::string trickyRemark = "=Left early, \"family\" emergency\nwill return Monday";
    // The scoped registers and the tricky remark sit on the last working days, so the staff log
    // shows them on any weekday.
    const Day lastWorkingDay = workingDayBefore(ctx.today, 1);
    struct ScopedRegister {
        Day day;
        const char* scope;
        int minute;
    };
    const std::vector<ScopedRegister> scopedRegisters{
        {lastWorkingDay, "Science: Senior", 45},
        {workingDayBefore(ctx.today, 2), "faculty", 40},
        {workingDayBefore(ctx.today, 3), "R&D/Labs", 50},
    };
    // Stops at yesterday, so unlike the students, staff have no attendance for today.
    for (int offset = kDaysBack; offset >= 1; --offset) {
        const Day day = addDays(ctx.today, -offset);
        if (isSunday(day))
            continue;
        bool trickyUsed = false;
        for (const SeedStaff& member : ctx.staff) {
            if (!member.active)
                continue;
            // Drawn even for the member whose entry is replaced below, so the replacement doesn't
            // shift later draws.
            StaffDay entry = staffDay(ctx.rng);
            std::optional<std::string> remarks;
            if (entry.remarks)
                remarks = entry.remarks;
            // Goes to the first active member of that department on the last working day only.
            // Without such a member the remark isn't written. The text is put in remarks and not
            // in entry, which holds plain pointers.
            if (day == lastWorkingDay && !trickyUsed && member.department == "Science: Senior") {
                entry = {"half_day", "08:00 AM", "11:45 AM", nullptr};
                remarks = trickyRemark;
                trickyUsed = true;
            }
            insertRecord.bindAll(
                isoDate(day), member.id, entry.status,
                entry.checkIn ? std::optional<std::string>(entry.checkIn) : std::nullopt,
                entry.checkOut ? std::optional<std::string>(entry.checkOut) : std::nullopt,
                remarks);
            insertRecord.run();
            insertRecord.reset();
        }
        addRegister(isoDate(day), "all", stampOn(day, 10, 30));
        // Scoped registers come on top of the "all" register of the same day and are saved 10 to
        // 20 minutes after it.
        for (const ScopedRegister& scoped : scopedRegisters) {
            if (scoped.day == day)
                addRegister(isoDate(day), scoped.scope, stampOn(day, 10, scoped.minute));
        }
    }
    // Both days also have the "all" register written by the loop, so these are additional rows for
    // them.
    if (legacyRegisters) {
        // Older clients saved the day as a timestamp, and some registers without a scope.
        const Day older = workingDayBefore(ctx.today, 4);
        addRegister(isoDate(older) + "T09:15:00.000000Z", "all", stampOn(older, 9, 15));
        const Day oldest = workingDayBefore(ctx.today, 5);
        addRegister(isoDate(oldest), std::nullopt, stampOn(oldest, 9, 20));
    }
}

} // namespace devsvc
