#pragma once

#include "core/database.h"
#include "core/dates.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace devsvc {

// Fixed-seed random choices: every seeded school looks the same apart from its dates.
class Rng {
public:
    explicit Rng(unsigned seed)
        : engine_(seed) {}
    int between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(engine_);
    }
    bool chance(double probability) { return std::bernoulli_distribution(probability)(engine_); }
    template <class T> void shuffle(std::vector<T>& items) {
        std::shuffle(items.begin(), items.end(), engine_);
    }
    template <class T> const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(between(0, static_cast<int>(items.size()) - 1))];
    }

private:
    std::mt19937 engine_;
};

struct SeedClass {
    std::string name;
    std::vector<std::string> sections;
    // Active students in the class.
    int size = 0;
};

struct SeedStudent {
    std::int64_t id = 0;
    std::string fullName;
    std::string admissionNumber;
    std::string className;
    std::string section;
    std::string rollNumber;
    std::string guardianPhone;
    std::string status;
    bool active = true;
};

struct SeedStaff {
    std::int64_t id = 0;
    std::string name;
    std::string userType;
    std::string department;
    double basicSalary = 0;
    bool active = true;
};

struct SeedContext {
    SeedContext(Database& database, Day day, std::string stamp)
        : db(database)
        , today(day)
        , now(std::move(stamp)) {}

    Database& db;
    Rng rng{2041};
    Day today;
    std::string now;
    std::vector<SeedClass> classes;
    std::vector<SeedStudent> students;
    std::vector<SeedStaff> staff;
};

// A local date-time stamp on a given day.
std::string stampOn(Day day, int hour, int minute);
// The count-th day before `day` on which the school is open (every day but Sunday). Rows the
// pages need on a past day land on one of these, so they exist whatever today's weekday is.
Day workingDayBefore(Day day, int count);

void seedClassesAndSessions(SeedContext& ctx, int requestedStudents);
void seedStudents(SeedContext& ctx);
void seedStaff(SeedContext& ctx);
void seedStudentAttendance(SeedContext& ctx);
void seedStaffAttendance(SeedContext& ctx, bool legacyRegisters);
void seedFees(SeedContext& ctx);
void seedNotices(SeedContext& ctx);
void seedExamsAndLeaves(SeedContext& ctx);
void seedLibrary(SeedContext& ctx);
void seedPayrollAndFinance(SeedContext& ctx);
void seedCertificatesAndBin(SeedContext& ctx);

} // namespace devsvc
