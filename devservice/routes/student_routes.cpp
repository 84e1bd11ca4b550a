/*
 * Serves the student endpoints over the students table: a searchable list, enrolment, editing and
 * deletion. Create and update both pass the body through readStudent, which settles defaults,
 * checks the class and the admission number against the database and lets no fields through while
 * an error stands. Deleting stamps deleted_at, and the list and the lookups by id skip such rows.
 */
#include "core/dates.h"
#include "http/api_error.h"
#include "http/input.h"
#include "http/router.h"
#include "routes/records.h"
#include "routes/routes.h"

namespace devsvc {

namespace {

// Shared by both list queries, which must therefore alias the students table as s. The trim drops
// the space left over when the last name is empty.
constexpr const char* kStudentColumns =
    "s.id, s.admission_number, trim(s.first_name || ' ' || s.last_name) AS full_name,"
    " s.first_name, s.last_name, s.class_name, s.section, s.roll_number, s.gender,"
    " s.guardian_name, s.guardian_phone, s.status";

// The text as a LIKE pattern that matches it anywhere, wildcards taken literally.
std::string containsPattern(const std::string& text) {
    // "50%_a" becomes "%50\%\_a%". The backslash is escaped as well, because the queries name it
    // as their ESCAPE character.
    std::string pattern = "%";
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    return pattern + "%";
}

Reply listStudents(Call& call) {
    const std::string q = trimmed(call.query("q"));
    // Roll numbers are stored as text, so the cast puts 9 before 10. The id settles ties and keeps
    // the order stable between requests.
    const std::string order =
        " ORDER BY c.sort_order, s.class_name, s.section, CAST(s.roll_number AS INTEGER), s.id";
    // The LEFT JOIN is there for the sort order alone; a student whose class name has no row in
    // classes is still listed.
    if (q.empty())
        return dataReply(
            call.db().rows(std::string("SELECT ") + kStudentColumns +
                           " FROM students s LEFT JOIN classes c ON c.name = s.class_name"
                           " WHERE s.deleted_at IS NULL" +
                           order));
    // Bound once and used by all four LIKE conditions through the numbered placeholder ?1.
    const std::string pattern = containsPattern(q);
    return dataReply(call.db().rows(
        std::string("SELECT ") + kStudentColumns +
            " FROM students s LEFT JOIN classes c ON c.name = s.class_name"
            " WHERE s.deleted_at IS NULL AND ("
            "trim(s.first_name || ' ' || s.last_name) LIKE ?1 ESCAPE '\\'"
            " OR s.admission_number LIKE ?1 ESCAPE '\\' OR s.guardian_phone LIKE ?1 ESCAPE '\\'"
            " OR s.guardian_name LIKE ?1 ESCAPE '\\')" +
            order,
        pattern));
}

// Empty text passes, since the loop has nothing to reject; that lets the optional guardian phone
// be left out.
bool isPhoneText(const std::string& text) {
    for (char c : text) {
        if (!(c >= '0' && c <= '9') && c != '+' && c != '-' && c != ' ' && c != '(' && c != ')')
            return false;
    }
    return true;
}

struct StudentFields {
    std::string admissionNumber, firstName, lastName, className, section, rollNumber, gender,
        guardianName, guardianPhone, status;
};

// The id is that of the student being edited, whose own admission number must not count as a
// clash. createStudent passes 0, as its student has no row yet.
StudentFields readStudent(Call& call, std::int64_t id) {
    FieldErrors errors;
    Input input(call.body(), errors);
    StudentFields f;
    f.admissionNumber = input.text("admission_number", Need::Required, 30);
    f.firstName = input.text("first_name", Need::Required, 60);
    f.lastName = input.text("last_name", Need::Optional, 60);
    // The section comes back through the last argument; nothing else here fills it.
    const ClassInfo cls = classAndSection(call.db(), input, "class_name", "section", f.section);
    f.className = cls.name;
    f.rollNumber = input.text("roll_number", Need::Optional, 10);
    f.gender = input.oneOf("gender", {"Male", "Female", "Other"}, Need::Optional);
    f.guardianName = input.text("guardian_name", Need::Optional, 100);
    f.guardianPhone = input.text("guardian_phone", Need::Optional, 20);
    f.status =
        input.oneOf("status", {"active", "inactive", "transferred", "graduated"}, Need::Optional);
    // An omitted status means active, also on an update: leaving it out sets a graduated student
    // back to active. A rejected status keeps its error and gets no default.
    if (f.status.empty() && !errors.has("status"))
        f.status = "active";
    if (!isPhoneText(f.guardianPhone))
        errors.add("guardian_phone", "The guardian phone may hold only digits, spaces, +, - and "
                                     "brackets.");
    // Unique over binned students too, so that restoring one never collides.
    if (!f.admissionNumber.empty() &&
        call.db().integer("SELECT COUNT(*) FROM students WHERE admission_number = ? AND id <> ?",
                          f.admissionNumber, id) > 0)
        errors.add("admission_number", "The admission number has already been taken.");
    errors.check();
    return f;
}

Reply createStudent(Call& call) {
    const StudentFields f = readStudent(call, 0);
    Database& db = call.db();
    // The last name is stored as empty text, not null: in SQL, joining a null with || makes the
    // whole full name null. The other optional texts pass through textOrNull.
    db.run("INSERT INTO students(admission_number, first_name, last_name, class_name, section,"
           " roll_number, gender, guardian_name, guardian_phone, status, created_at)"
           " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           f.admissionNumber, f.firstName, f.lastName, f.className, f.section,
           textOrNull(f.rollNumber), textOrNull(f.gender), textOrNull(f.guardianName),
           textOrNull(f.guardianPhone), f.status, nowTimestamp());
    return messageReply(trimmed(f.firstName + " " + f.lastName) + " enrolled in " +
                            classLabel(f.className, f.section) + ".",
                        Json{{"id", db.lastInsertId()}});
}

Reply updateStudent(Call& call) {
    const std::int64_t id = call.pathId(1, "Student");
    // Comes before readStudent, so a missing or deleted student is reported as such and not as a
    // list of field errors.
    if (!liveRecordExists(call.db(), "students", id))
        throw notFound("Student");
    const StudentFields f = readStudent(call, id);
    call.db().run("UPDATE students SET admission_number = ?, first_name = ?, last_name = ?,"
                  " class_name = ?, section = ?, roll_number = ?, gender = ?, guardian_name = ?,"
                  " guardian_phone = ?, status = ? WHERE id = ?",
                  f.admissionNumber, f.firstName, f.lastName, f.className, f.section,
                  textOrNull(f.rollNumber), textOrNull(f.gender), textOrNull(f.guardianName),
                  textOrNull(f.guardianPhone), f.status, id);
    return messageReply("Student " + trimmed(f.firstName + " " + f.lastName) + " updated.");
}

Reply deleteStudent(Call& call) {
    const std::int64_t id = call.pathId(1, "Student");
    Database& db = call.db();
    // The name is fetched along with the existence test because the reply needs it.
    const auto student = db.row("SELECT trim(first_name || ' ' || last_name) AS name FROM students"
                                " WHERE id = ? AND deleted_at IS NULL",
                                id);
    if (!student)
        throw notFound("Student");
    // The row keeps its admission number, which readStudent goes on treating as taken.
    db.run("UPDATE students SET deleted_at = ? WHERE id = ?", nowTimestamp(), id);
    return messageReply((*student)["name"].get<std::string>() + " moved to the Recycle Bin.");
}

} // namespace

void registerStudentRoutes(Router& router) {
    router.get("/school/students", listStudents);
    router.post("/school/students", createStudent);
    router.put(R"(/school/students/(\d+))", updateStudent);
    router.del(R"(/school/students/(\d+))", deleteStudent);
}

} // namespace devsvc
