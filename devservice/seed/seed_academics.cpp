/*
 * Fills the academic_sessions and classes tables and starts the class list that later seeding
 * works from. Fixed plans give each class its sections, subjects, capacity and standard size, and
 * the sizes are scaled when a total is requested. seedClassesAndSessions writes the rows and
 * appends the same classes, with their sizes, to ctx.classes in plan order. It has to run before
 * seeders that walk that list, such as seedStudentAttendance.
 */
#include "seed/seed_context.h"

#include <nlohmann/json.hpp>

namespace devsvc {

namespace {

struct ClassPlan {
    const char* name;
    std::vector<std::string> sections;
    std::vector<std::string> subjects;
    int capacity;
    int size;
};

std::vector<ClassPlan> classPlans() {
    const std::vector<std::string> primary{"English", "Hindi", "Mathematics",
                                           "Environmental Studies", "Art"};
    const std::vector<std::string> middle{"English",         "Hindi",          "Mathematics",
                                          "Science",         "Social Science", "Sanskrit",
                                          "Computer Science"};
    const std::vector<std::string> senior{"English",           "Mathematics", "Physics",
                                          "Chemistry",         "Biology",     "Computer Science",
                                          "Physical Education"};
    const std::vector<std::string> twelve{
        "English",   "Hindi",       "Mathematics",      "Physics",
        "Chemistry", "Biology",     "Computer Science", "Physical Education",
        "Economics", "Accountancy", "Business Studies", "Fine Arts"};
    const std::vector<std::string> ab{"A", "B"};
    return {
        {"Class 1", ab, primary, 70, 60}, {"Class 2", ab, primary, 70, 60},
        {"Class 3", ab, primary, 70, 60}, {"Class 4", ab, primary, 70, 60},
        {"Class 5", ab, primary, 70, 60}, {"Class 6", ab, middle, 70, 60},
        {"Class 7", ab, middle, 70, 60},  {"Class 8", ab, middle, 70, 60},
        {"Class 9", ab, middle, 70, 60},  {"Class 10", {"A"}, senior, 240, 229},
        {"Class 11", {}, twelve, 65, 60}, {"Class 12", ab, senior, 70, 60},
    };
}

// The standard sizes, or the requested total spread over the classes in the same shares.
std::vector<int> classSizes(const std::vector<ClassPlan>& plans, int requested) {
    std::vector<int> sizes;
    int standard = 0;
    for (const ClassPlan& plan : plans) {
        sizes.push_back(plan.size);
        standard += plan.size;
    }
    // Zero or a negative request keeps the standard sizes, which add up to 889.
    if (requested <= 0)
        return sizes;
    int assigned = 0;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        // The product is formed in long long so that a large request can't overflow int before the
        // division. Rounding down keeps the sum at or below the request: for 100 students a class
        // of 60 gets 6000 / 889 = 6 and the class of 229 gets 25, 91 in all.
        sizes[i] = static_cast<int>(static_cast<long long>(requested) * plans[i].size / standard);
        assigned += sizes[i];
    }
    // Each division loses less than one student, so fewer are left over than there are classes,
    // and they go one apiece to the first ones. In the example the 9 left raise Class 1 to Class 9
    // from 6 to 7.
    for (std::size_t i = 0; assigned < requested; i = (i + 1) % sizes.size(), ++assigned)
        ++sizes[i];
    return sizes;
}

void seedSessions(SeedContext& ctx) {
    const int year = static_cast<int>(ctx.today.year());
    // A session runs from April to March, so from January to March the current one began in the
    // year before.
    const int start = static_cast<unsigned>(ctx.today.month()) >= 4 ? year : year - 1;
    const auto name = [](int from) {
        // The second part has two digits: 2031 gives 2031-32, and 1999 gives 1999-00.
        const int to = (from + 1) % 100;
        return std::to_string(from) + "-" + (to < 10 ? "0" : "") + std::to_string(to);
    };
    // The older session carries the ISO date-times that older records were saved with.
    ctx.db.run("INSERT INTO academic_sessions(name, start_date, end_date, is_current)"
               " VALUES(?, ?, ?, 0)",
               name(start - 1), std::to_string(start - 1) + "-04-01T00:00:00.000000Z",
               std::to_string(start) + "-03-31T00:00:00.000000Z");
    ctx.db.run("INSERT INTO academic_sessions(name, start_date, end_date, is_current)"
               " VALUES(?, ?, ?, 1)",
               name(start), std::to_string(start) + "-04-01", std::to_string(start + 1) + "-03-31");
}

} // namespace

void seedClassesAndSessions(SeedContext& ctx, int requestedStudents) {
    seedSessions(ctx);
    const std::vector<ClassPlan> plans = classPlans();
    const std::vector<int> sizes = classSizes(plans, requestedStudents);
    Statement insert = ctx.db.prepare("INSERT INTO classes(name, sort_order, sections, subjects, "
                                      "capacity) VALUES(?, ?, ?, ?, ?)");
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const ClassPlan& plan = plans[i];
        // A class without sections, such as Class 11, is stored with an empty JSON array.
        insert.bindAll(plan.name, static_cast<int>(i + 1),
                       nlohmann::ordered_json(plan.sections).dump(),
                       nlohmann::ordered_json(plan.subjects).dump(), plan.capacity);
        insert.run();
        insert.reset();
        ctx.classes.push_back(SeedClass{plan.name, plan.sections, sizes[i]});
    }
}

} // namespace devsvc
