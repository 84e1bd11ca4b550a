/*
 * Fills the students and users tables with generated people and appends a matching record of each
 * to the seed context. seedStudents spreads each class over its sections through one
 * StudentWriter, then adds six students outside the active roll; seedStaff walks a table of plans,
 * then adds two older accounts. Both draw from the context's generator and write to its database,
 * and seedStudents needs ctx.classes filled beforehand. A row is inserted first, so that its new
 * id can go into the record.
 */
#include "seed/names.h"
#include "seed/seed_context.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdio>
#include <set>

namespace devsvc {

namespace {

// Zero padding keeps the number at ten digits while the draws stay in the given ranges: 12 and 345
// become 9001200345.
std::string phoneNumber(Rng& rng) {
    char text[16];
    std::snprintf(text, sizeof text, "9%04d%05d", rng.between(0, 9999), rng.between(0, 99999));
    return text;
}

// Year 2025 and serial 7 give ADM-2025-00007; a serial above 99999 prints wider instead of being
// cut.
std::string admissionNumber(int year, int serial) {
    char text[24];
    std::snprintf(text, sizeof text, "ADM-%04d-%05d", year, serial);
    return text;
}

// seedStudents fills this by position in braces, so a reordered or inserted field would shift the
// values there.
struct StudentDraft {
    std::string className;
    std::string section;
    int roll = 0;
    int admissionYear = 0;
    const char* status = "active";
    bool binned = false;
};

class StudentWriter {
public:
    explicit StudentWriter(SeedContext& ctx)
        : ctx_(ctx)
        , insert_(ctx.db.prepare(
              "INSERT INTO students(admission_number, first_name, last_name, class_name, section,"
              " roll_number, gender, guardian_name, guardian_phone, status, deleted_at,"
              " created_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")) {}

    void write(const StudentDraft& draft) {
        Rng& rng = ctx_.rng;
        const bool girl = rng.chance(0.5);
        const std::string first = rng.pick(girl ? girlNames() : boyNames());
        const std::string last = rng.pick(familyNames());
        const std::string guardian = rng.pick(boyNames()) + " " + last;
        SeedStudent student;
        student.fullName = first + " " + last;
        student.admissionNumber = admissionNumber(draft.admissionYear, ++serial_);
        student.className = draft.className;
        student.section = draft.section;
        student.rollNumber = std::to_string(draft.roll);
        student.guardianPhone = phoneNumber(rng);
        student.status = draft.status;
        student.active = student.status == "active" && !draft.binned;
        // The values follow the column list of the insert by position, so a change to one needs
        // the same change to the other. A student who is not binned gets a NULL deleted_at.
        insert_.bindAll(student.admissionNumber, first, last, student.className, student.section,
                        student.rollNumber, girl ? "Female" : "Male", guardian,
                        student.guardianPhone, draft.status,
                        draft.binned ? std::optional<std::string>(ctx_.now) : std::nullopt,
                        ctx_.now);
        insert_.run();
        insert_.reset();
        // Read before the next insert, which would replace the id.
        student.id = ctx_.db.lastInsertId();
        ctx_.students.push_back(std::move(student));
    }

private:
    SeedContext& ctx_;
    Statement insert_;
    // Runs on across classes and years, so two students admitted in the same year still get
    // different numbers.
    int serial_ = 0;
};

struct StaffPlan {
    const char* department;
    const char* userType;
    int count;
    const char* qualification;
    double salary;
};

// Keeps letters, digits and dots in lower case, then tries suffixes from 2 until the local part is
// new: three people called Asha Rao get asha.rao, asha.rao2 and asha.rao3. The set holds local
// parts, without the domain.
std::string emailFor(const std::string& first, const std::string& last,
                     std::set<std::string>& used) {
    std::string local;
    for (char c : first + "." + last) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '.')
            local += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    std::string candidate = local;
    for (int n = 2; used.count(candidate); ++n)
        candidate = local + std::to_string(n);
    used.insert(candidate);
    return candidate + "@brookfield.school";
}

} // namespace

void seedStudents(SeedContext& ctx) {
    StudentWriter writer(ctx);
    const int year = static_cast<int>(ctx.today.year());
    for (std::size_t k = 0; k < ctx.classes.size(); ++k) {
        const SeedClass& cls = ctx.classes[k];
        // A class without sections is treated as one unnamed section, which also keeps count from
        // being zero in the division below.
        const std::vector<std::string> sections =
            cls.sections.empty() ? std::vector<std::string>{""} : cls.sections;
        const int count = static_cast<int>(sections.size());
        for (int j = 0; j < count; ++j) {
            // The first sections take the remainder, one student each: 65 students in 3 sections
            // become 22, 22 and 21.
            const int inSection = cls.size / count + (j < cls.size % count ? 1 : 0);
            // Rolls restart at 1 in each section, and admission goes back one year per class
            // position: with 2025 as the current year, the fourth class gets 2022.
            for (int roll = 1; roll <= inSection; ++roll)
                writer.write({cls.name, sections[static_cast<std::size_t>(j)], roll,
                              year - static_cast<int>(k)});
        }
    }
    // Students who left or were deleted stay on record but outside every register.
    writer.write({"Class 12", "A", 91, year - 11, "transferred"});
    writer.write({"Class 12", "B", 92, year - 11, "transferred"});
    writer.write({"Class 8", "A", 93, year - 7, "inactive"});
    writer.write({"Class 12", "A", 94, year - 12, "graduated"});
    // These two keep the active status; the binned flag alone gives them a deleted_at and clears
    // active in their record.
    writer.write({"Class 9", "B", 95, year - 8, "active", true});
    writer.write({"Class 3", "A", 96, year - 2, "active", true});
}

void seedStaff(SeedContext& ctx) {
    const std::vector<StaffPlan> plans{
        {"Administration", "principal", 1, "Ph.D., M.Ed.", 95000},
        {"Science: Senior", "teacher", 6, "M.Sc., B.Ed.", 52000},
        {"Mathematics", "teacher", 5, "M.Sc. Mathematics, B.Ed.", 50000},
        {"Languages", "teacher", 5, "M.A. English, B.Ed.", 46000},
        {"Social Studies", "teacher", 4, "M.A. History, B.Ed.", 45000},
        {"Primary Wing", "teacher", 5, "B.El.Ed.", 38000},
        {"R&D/Labs", "teacher", 2, "M.Tech.", 55000},
        {"R&D/Labs", "staff", 2, "Diploma, Lab Technology", 24000},
        {"Sports", "teacher", 2, "B.P.Ed.", 36000},
        {"Accounts", "accountant", 2, "M.Com.", 42000},
        {"Library", "librarian", 2, "M.Lib.I.Sc.", 34000},
        {"Front Office", "receptionist", 2, "B.A.", 26000},
        {"Security", "security_guard", 3, "", 18000},
        {"Transport", "staff", 2, "", 21000},
    };
    Statement insert = ctx.db.prepare(
        "INSERT INTO users(school_id, name, email, phone, user_type, qualification, basic_salary,"
        " metadata, password_hash, is_active, created_at)"
        " VALUES(1, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?)");
    // Outlives the single calls to add, so planned and older accounts cannot end up with the same
    // address.
    std::set<std::string> usedEmails;
    int code = 0;
    const auto add = [&](const std::string& first, const std::string& last, const char* userType,
                         const char* qualification, double salary,
                         std::optional<nlohmann::ordered_json> metadata, bool active,
                         const std::string& department) {
        // The title is part of the stored name but not of the email, which is built from first and
        // last alone.
        const std::string title = std::string(userType) == "principal" ? "Dr. " : "";
        SeedStaff member{0, title + first + " " + last, userType, department, salary, active};
        // An empty qualification and absent metadata are stored as NULL, not as empty text.
        insert.bindAll(
            member.name, emailFor(first, last, usedEmails), phoneNumber(ctx.rng), userType,
            *qualification ? std::optional<std::string>(qualification) : std::nullopt, salary,
            metadata ? std::optional<std::string>(metadata->dump()) : std::nullopt, active,
            ctx.now);
        insert.run();
        insert.reset();
        member.id = ctx.db.lastInsertId();
        ctx.staff.push_back(std::move(member));
    };
    for (const StaffPlan& plan : plans) {
        for (int i = 0; i < plan.count; ++i) {
            const bool woman = ctx.rng.chance(0.55);
            const std::string first = ctx.rng.pick(woman ? girlNames() : boyNames());
            const std::string last = ctx.rng.pick(familyNames());
            char employeeCode[16];
            // The counter runs over all plans, so the 43 planned people get EMP-001 to EMP-043.
            std::snprintf(employeeCode, sizeof employeeCode, "EMP-%03d", ++code);
            nlohmann::ordered_json metadata{{"employee_code", employeeCode},
                                            {"department", plan.department}};
            // One teacher has left for now: an inactive account.
            const bool active = !(std::string(plan.department) == "Social Studies" && i == 3);
            // The inactive account is the fourth of the four Social Studies teachers, so lowering
            // that count to 3 would lose it.
            add(first, last, plan.userType, plan.qualification, plan.salary, metadata, active,
                plan.department);
        }
    }
    // Older accounts: one never given metadata, one with only the old staff number.
    add("Ramesh", "Gowda", "staff", "", 19000, std::nullopt, true, "");
    add("Sunita", "Pawar", "staff", "", 19500, nlohmann::ordered_json{{"staff_id", "ST-2231"}},
        true, "");
}

} // namespace devsvc
