/*
 * Issues a transfer certificate to each student whose status is "transferred" and puts deleted
 * records in the recycle bin. It reads ctx.students and updates the students table, so the
 * students must be seeded first. The deleted user and notice are written straight to the database
 * and don't enter ctx, so seeders that walk ctx.staff don't see the user.
 */
#include "seed/seed_context.h"

#include <cstdio>

namespace devsvc {

void seedCertificatesAndBin(SeedContext& ctx) {
    Statement insert = ctx.db.prepare(
        "INSERT INTO transfer_certificates(tc_number, student_id, admission_number, student_name,"
        " class_leaving, issue_date, reason_for_leaving, created_at)"
        " VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
    const std::vector<std::string> reasons{"Parent transfer to another city",
                                           "Admission to a residential school"};
    int serial = 0;
    for (const SeedStudent& student : ctx.students) {
        if (student.status != "transferred")
            continue;
        // Uses serial before it is raised below, so the certificates are dated 20, 11 and 2 days
        // ago in turn.
        const Day issued = addDays(ctx.today, -20 + serial * 9);
        char number[24];
        std::snprintf(number, sizeof number, "TC-%04d-%04d", static_cast<int>(issued.year()),
                      ++serial);
        // By now serial counts from 1, hence the minus one: the first certificate takes the first
        // reason, and the reasons repeat after the second.
        insert.bindAll(number, student.id, student.admissionNumber, student.fullName,
                       student.className, isoDate(issued),
                       reasons[static_cast<std::size_t>(serial - 1) % reasons.size()],
                       stampOn(issued, 12, 15));
        insert.run();
        insert.reset();
    }

    // Records deleted earlier wait in the recycle bin, one of each kind.
    const std::string deletedAt = stampOn(addDays(ctx.today, -3), 16, 20);
    // is_active stays 1, so only deleted_at tells this row from a current user.
    ctx.db.run("INSERT INTO users(school_id, name, email, phone, user_type, qualification,"
               " basic_salary, metadata, is_active, deleted_at, created_at)"
               " VALUES(1, 'Vikram Sethi', 'vikram.sethi@brookfield.school', '9845012345',"
               " 'teacher', 'M.A. Geography, B.Ed.', 44000,"
               " '{\"employee_code\":\"EMP-090\",\"department\":\"Social Studies\"}', 1, ?, ?)",
               deletedAt, ctx.now);
    ctx.db.run("INSERT INTO notices(title, content, notice_type, target_audience, publish_date,"
               " is_pinned, deleted_at, created_at)"
               " VALUES('Picnic postponed', 'The Class 5 picnic is postponed because of rain.',"
               " 'Event', 'Parents', ?, 0, ?, ?)",
               isoDate(addDays(ctx.today, -10)), deletedAt, ctx.now);
    // Students already marked as deleted get the same deletion time as the other two records. No
    // further student is deleted here.
    ctx.db.run("UPDATE students SET deleted_at = ? WHERE deleted_at IS NOT NULL", deletedAt);
}

} // namespace devsvc
