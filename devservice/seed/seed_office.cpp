/*
 * Writes the school's notices, exams and leave requests, all dated relative to today so that past,
 * current and coming entries are present on whichever day it runs. The notices and exams need
 * nothing from ctx but the date and the database. The leaves look up people in ctx.staff and
 * ctx.students, so both lists must be filled first. A leave whose person can't be found is left
 * out. Nothing here draws from ctx.rng, so these seeders can move without changing random data
 * elsewhere.
 */
#include "seed/seed_context.h"

namespace devsvc {

namespace {

struct NoticePlan {
    int daysAgo;
    const char* title;
    const char* content;
    const char* type;
    const char* audience;
    bool pinned;
};

// Returns the active member of the given type that comes after skip others, in list order, or null
// if there are too few. The pointer refers into ctx.staff and is valid only while that list is
// unchanged.
const SeedStaff* firstStaff(const SeedContext& ctx, const std::string& userType, int skip = 0) {
    for (const SeedStaff& member : ctx.staff) {
        // The order of the tests matters: skip is lowered only for members that match both type
        // and active state. With skip = 1 the first match lowers it to 0 and the second is
        // returned.
        if (member.userType == userType && member.active && skip-- == 0)
            return &member;
    }
    return nullptr;
}

} // namespace

void seedNotices(SeedContext& ctx) {
    // Kept oldest first, so the rows are inserted in the order of their publish dates. The markup
    // in one title is part of the stored text.
    const std::vector<NoticePlan> plans{
        {28, "Admissions open for the new session",
         "Admission forms for Nursery to Class 9 are available at the front office and online. "
         "Last date for submission is the 30th of this month.",
         "Admission", "Parents", false},
        {21, "Inter-house football tournament",
         "The inter-house football tournament begins next Monday on the main ground. House "
         "captains must submit team lists to the sports department by Friday.",
         "Sports", "Students", false},
        {18, "Revised bus routes from next week",
         "Routes 4 and 7 are merged from next week. Pick-up times change by about ten minutes; "
         "the transport desk has the new timetable.",
         "General", "Parents", false},
        {14, "Circular: uniform guidelines",
         "All students must wear the winter uniform from the first of next month. Blazers are "
         "compulsory for assemblies and functions.",
         "Circular", "All", false},
        {12, "Science exhibition - call for projects",
         "Students of Classes 6 to 12 may register science projects for the annual exhibition. "
         "Each team may have up to three members. Projects are judged on originality, method and "
         "presentation. Registration closes in two weeks; mentors are assigned by the science "
         "department after registration. Materials up to a modest budget are reimbursed against "
         "bills. The best three projects represent the school at the district fair.",
         "Academic", "Students", false},
        {9, "Staff meeting on Saturday",
         "All teaching staff are requested to attend the staff meeting in the conference hall at "
         "10:00 AM on Saturday.",
         "General", "Teachers", false},
        {7, "Holiday on account of the festival",
         "The school remains closed on Friday on account of the festival. Classes resume on "
         "Monday as usual.",
         "Holiday", "All", true},
        {5, "<b>Results</b> of the unit tests",
         "Unit test results are now available in the parent portal. Parents may meet class "
         "teachers on Thursday between 2 and 4 PM.",
         "Examination", "Parents", false},
        {3, "Annual day rehearsals",
         "Rehearsals for the annual day start this week after school hours. Participants should "
         "carry their costumes on Wednesday.",
         "Event", "Students", false},
        {2, "Half-yearly examination timetable",
         "The half-yearly examinations begin on the date in the examination schedule. The "
         "detailed timetable has been shared with every class teacher.",
         "Examination", "All", true},
        {1, "Fee payment reminder",
         "Fees for the current quarter are due by the 10th. A late fee applies after the due "
         "date. Payments are accepted at the counter and by UPI.",
         "Urgent", "Parents", true},
        {0, "Water supply maintenance",
         "Drinking water will be supplied from the tanker point near Block B today while the "
         "main line is serviced.",
         "General", "Staff", false},
    };
    Statement insert = ctx.db.prepare(
        "INSERT INTO notices(title, content, notice_type, target_audience, publish_date,"
        " is_pinned, created_at) VALUES(?, ?, ?, ?, ?, ?, ?)");
    for (const NoticePlan& plan : plans) {
        const Day day = addDays(ctx.today, -plan.daysAgo);
        insert.bindAll(plan.title, plan.content, plan.type, plan.audience, isoDate(day),
                       plan.pinned, stampOn(day, 8, 30));
        insert.run();
        insert.reset();
    }
}

void seedExamsAndLeaves(SeedContext& ctx) {
    Statement exam = ctx.db.prepare(
        "INSERT INTO exams(name, class_name, start_date, end_date, max_marks, passing_marks,"
        " status) VALUES(?, ?, ?, ?, ?, ?, ?)");
    // The status is passed in and not worked out from the dates, so whoever moves an exam's dates
    // must check that its status still fits.
    const auto addExam = [&](const char* name, const char* cls, const std::string& start,
                             const std::string& end, int max, int pass, const char* status) {
        exam.bindAll(name, cls, start, end, max, pass, status);
        exam.run();
        exam.reset();
    };
    const Day t = ctx.today;
    addExam("Unit Test 1", "Class 6", isoDate(addDays(t, -40)), isoDate(addDays(t, -38)), 25, 9,
            "Published");
    addExam("Unit Test 1", "Class 10", isoDate(addDays(t, -35)), isoDate(addDays(t, -33)), 25, 9,
            "Completed");
    // The one exam whose dates are full date-times, while the others hold plain dates. Code that
    // reads exam dates meets both forms.
    addExam("Half-Yearly Examination", "", isoDate(addDays(t, 12)) + "T09:00:00.000000Z",
            isoDate(addDays(t, 24)) + "T13:00:00.000000Z", 100, 33, "Scheduled");
    // Runs from yesterday to the day after tomorrow, so that "Ongoing" is true on the day of
    // seeding.
    addExam("Science Practical", "Class 12", isoDate(addDays(t, -1)), isoDate(addDays(t, 2)), 30,
            10, "Ongoing");
    addExam("Mathematics Olympiad (Internal)", "Class 8", isoDate(addDays(t, 5)),
            isoDate(addDays(t, 5)), 50, 20, "Scheduled");
    addExam("Unit Test 2", "Class 3", isoDate(addDays(t, 20)), isoDate(addDays(t, 22)), 25, 9,
            "Scheduled");
    addExam("Pre-Board Examination", "Class 10", isoDate(addDays(t, 40)), isoDate(addDays(t, 52)),
            80, 26, "Scheduled");

    Statement leave = ctx.db.prepare(
        "INSERT INTO leaves(user_id, student_id, leave_type, start_date, end_date, reason, status,"
        " created_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
    // The two ids are optional because a leave belongs to either a staff member or a student, and
    // the other column is stored as NULL. from and to are day offsets from today, negative for the
    // past.
    const auto addLeave = [&](std::optional<std::int64_t> userId,
                              std::optional<std::int64_t> studentId, const char* type, int from,
                              int to, const char* reason, const char* status) {
        // The request is made two days before the leave starts or two days before today, whichever
        // is earlier, so it is never dated in the future. A leave from -12 was requested 14 days
        // ago, and one from 3 was requested 2 days ago.
        leave.bindAll(userId, studentId, type, isoDate(addDays(t, from)), isoDate(addDays(t, to)),
                      reason, status, stampOn(addDays(t, std::min(from, 0) - 2), 11, 0));
        leave.run();
        leave.reset();
    };
    // Turns a missing member into an empty id, which staffLeave takes as a sign to write nothing.
    const auto staffId = [&](const char* type, int skip) -> std::optional<std::int64_t> {
        const SeedStaff* member = firstStaff(ctx, type, skip);
        return member ? std::optional<std::int64_t>(member->id) : std::nullopt;
    };
    // Inactive students are left out, so the indexes below count active students only.
    std::vector<std::int64_t> enrolled;
    for (const SeedStudent& student : ctx.students) {
        if (student.active)
            enrolled.push_back(student.id);
    }
    const auto studentId = [&](std::size_t index) -> std::optional<std::int64_t> {
        // Without this check the remainder below would divide by zero.
        if (enrolled.empty())
            return std::nullopt;
        // The factor spreads nearby indexes over the school, and the remainder keeps them in range
        // for a small one. With 100 students, index 3 gives 111 % 100 = 11 and index 11 gives 407
        // % 100 = 7.
        return enrolled[(index * 37) % enrolled.size()];
    };
    const auto staffLeave = [&](const char* type, int skip, const char* kind, int from, int to,
                                const char* reason, const char* status) {
        if (auto id = staffId(type, skip))
            addLeave(id, std::nullopt, kind, from, to, reason, status);
    };
    const auto studentLeave = [&](std::size_t index, const char* kind, int from, int to,
                                  const char* reason, const char* status) {
        if (auto id = studentId(index))
            addLeave(std::nullopt, id, kind, from, to, reason, status);
    };
    // Statuses are stored exactly as written, so the table holds both "Pending" and "pending" as
    // well as "On Hold". Equal offsets mean that the leave starts and ends on the same date.
    staffLeave("teacher", 0, "Sick Leave", -12, -11, "Viral fever", "Approved");
    staffLeave("teacher", 3, "Casual Leave", -6, -6, "Family function", "Rejected");
    staffLeave("teacher", 5, "Earned Leave", 3, 7, "Travelling to hometown", "Pending");
    staffLeave("accountant", 0, "Sick Leave", 1, 1, "Dental surgery", "pending");
    staffLeave("librarian", 0, "Casual Leave", 8, 9, "Personal work", "On Hold");
    // Needs a second active security guard; with only one, this leave isn't written.
    staffLeave("security_guard", 1, "Sick Leave", -3, -2, "Back pain", "Approved");
    // Needs at least ten active teachers. It is the one long leave, ending 100 days from today.
    staffLeave("teacher", 9, "Maternity Leave", 14, 100, "Maternity leave as per policy",
               "Pending");
    // The first argument is an index into the active students and not a database id. Different
    // indexes can reach the same student when few are enrolled.
    studentLeave(3, "Sick Leave", -4, -2, "Chickenpox, doctor's certificate attached", "Approved");
    studentLeave(11, "Family Event", 2, 4, "Sister's wedding", "Pending");
    studentLeave(19, "Sports Event", 6, 8, "Selected for the state under-14 chess meet", "pending");
    studentLeave(27, "Sick Leave", -1, -1, "Fever", "Rejected");
    studentLeave(35, "Medical", 10, 12, "Scheduled eye surgery", "On Hold");
}

} // namespace devsvc
