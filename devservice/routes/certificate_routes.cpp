/*
 * Lists the transfer certificates, newest first, and issues new ones with a printed number.
 * Issuing gathers the field errors, matches the admission number to an undeleted student, then
 * builds the number from the issue date and the next id before inserting the row.
 */
#include "core/dates.h"
#include "http/api_error.h"
#include "http/input.h"
#include "http/router.h"
#include "routes/records.h"
#include "routes/routes.h"

#include <cstdio>

namespace devsvc {

namespace {

Reply listCertificates(Call& call) {
    return dataReply(Json{
        {"certificates",
         call.db().rows(
             "SELECT id, tc_number, student_name, admission_number, class_leaving, issue_date,"
             " reason_for_leaving FROM transfer_certificates ORDER BY issue_date DESC, id DESC")}});
}

Reply issue(Call& call) {
    FieldErrors errors;
    Input input(call.body(), errors);
    const std::string admission = input.text("admission_number", Need::Required, 30);
    const std::string name = input.text("student_name", Need::Required, 120);
    const std::string classLeaving = input.text("class_leaving", Need::Required, 50);
    const auto issued = input.date("issue_date", Need::Required);
    const std::string reason = input.text("reason_for_leaving", Need::Required, 500);
    std::optional<std::int64_t> studentId;
    // Looked up only when a number was given, so an empty field yields just its own "required"
    // error. An id of 0 is taken to mean that no student matched.
    if (!admission.empty()) {
        const std::int64_t id = call.db().integer(
            "SELECT id FROM students WHERE admission_number = ? AND deleted_at IS NULL", admission);
        if (id)
            studentId = id;
        else
            errors.add("admission_number",
                       "No student has the admission number " + admission + ".");
    }
    // Past this point issued and studentId both hold values.
    errors.check();
    Database& db = call.db();
    // The serial follows the highest id in the whole table and does not restart each year; an
    // empty table gives 1. The year is that of the issue date, not of today: with 41 as the
    // highest id and an issue date in 2025, the number is TC-2025-0042. Nothing else may insert a
    // certificate between this read and the insert below, or two would share a number.
    const std::int64_t serial =
        db.integer("SELECT COALESCE(MAX(id), 0) + 1 FROM transfer_certificates");
    char number[32];
    std::snprintf(number, sizeof number, "TC-%04d-%04lld", static_cast<int>(issued->year()),
                  static_cast<long long>(serial));
    // Name and class are stored as typed on the form, not copied from the student's row, so later
    // edits to the student leave the certificate as issued.
    db.run("INSERT INTO transfer_certificates(tc_number, student_id, admission_number,"
           " student_name, class_leaving, issue_date, reason_for_leaving, created_at)"
           " VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
           number, studentId, admission, name, classLeaving, isoDate(*issued), reason,
           nowTimestamp());
    return messageReply(std::string("Transfer certificate ") + number + " issued to " + name + ".",
                        Json{{"tc_number", number}, {"id", db.lastInsertId()}});
}

} // namespace

void registerCertificateRoutes(Router& router) {
    router.get("/school/transfer-certificates", listCertificates);
    router.post("/school/transfer-certificates", issue);
}

} // namespace devsvc
