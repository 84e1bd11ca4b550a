/*
 * Serves the school's academic sessions and classes: one listing of both, and handlers that
 * create, change, activate and delete them. Request bodies go through readSession or readClass,
 * which collect field errors and hand back checked values, while updates and deletes first look up
 * the row named by the path. Which session is current is a flag that makeCurrent alone turns on,
 * clearing it elsewhere in the same statement. Students and registers refer to a class by name,
 * not by id, so renaming or deleting a class touches their tables too.
 */
#include "http/api_error.h"
#include "http/input.h"
#include "http/router.h"
#include "routes/records.h"
#include "routes/routes.h"

namespace devsvc {

namespace {

Reply academics(Call& call) {
    Database& db = call.db();
    Json sessions = db.rows("SELECT id, name, start_date, end_date, is_current"
                            " FROM academic_sessions ORDER BY start_date DESC, id DESC");
    asBooleans(sessions, {"is_current"});
    // The count is a subquery matched on the class name, so a class without enrolled students is
    // still listed, with 0. The students table keeps the alias s wherever kEnrolled is appended.
    Json classes = db.rows(std::string("SELECT c.id, c.name, c.sort_order, c.sections, c.subjects,"
                                       " c.capacity, (SELECT COUNT(*) FROM students s"
                                       " WHERE s.class_name = c.name AND ") +
                           kEnrolled +
                           ") AS students_count FROM classes c"
                           " ORDER BY c.sort_order, c.id");
    // Both lists are stored as dumped JSON text; without this step the reply would carry them as
    // strings.
    asJsonValues(classes, {"sections", "subjects"});
    return dataReply(Json{{"sessions", std::move(sessions)}, {"classes", std::move(classes)}});
}

struct SessionFields {
    std::string name;
    std::string startDate;
    std::string endDate;
    // Empty when the body leaves the flag out, which updateSession must tell apart from an
    // explicit false.
    std::optional<bool> isCurrent;
};

// The id exempts the edited session from the check for duplicate names, so it may keep its own; a
// new session passes 0.
SessionFields readSession(Call& call, std::int64_t id) {
    FieldErrors errors;
    Input input(call.body(), errors);
    SessionFields f;
    f.name = input.text("name", Need::Required, 50);
    const auto start = input.date("start_date", Need::Required, true);
    const auto end = input.date("end_date", Need::Required, true);
    f.isCurrent = input.boolean("is_current", Need::Optional);
    if (start && end && *end < *start)
        errors.add("end_date", "The end date must not be before the start date.");
    if (!f.name.empty() &&
        call.db().integer("SELECT COUNT(*) FROM academic_sessions WHERE name = ? AND id <> ?",
                          f.name, id) > 0)
        errors.add("name", "A session named " + f.name + " already exists.");
    // The dates are dereferenced below without a test, so this call has to come first to stop a
    // request that lacks a valid one.
    errors.check();
    f.startDate = isoDate(*start);
    f.endDate = isoDate(*end);
    return f;
}

// One statement rewrites the flag on every row: with sessions 1, 2 and 3 and id 2 the flags become
// 0, 1, 0. An id matching no row would clear them all, so callers pass one they have just inserted
// or looked up.
void makeCurrent(Database& db, std::int64_t id) {
    db.run("UPDATE academic_sessions SET is_current = (id = ?)", id);
}

std::optional<Json> session(Database& db, std::int64_t id) {
    return db.row("SELECT id, name, is_current FROM academic_sessions WHERE id = ?", id);
}

Reply createSession(Call& call) {
    const SessionFields f = readSession(call, 0);
    Database& db = call.db();
    // Goes in as not current even if the body asks otherwise, so that two rows never hold the
    // flag; makeCurrent moves it afterwards. The first session in an empty table becomes current
    // whatever the body says.
    db.run("INSERT INTO academic_sessions(name, start_date, end_date, is_current)"
           " VALUES(?, ?, ?, 0)",
           f.name, f.startDate, f.endDate);
    const std::int64_t id = db.lastInsertId();
    // There is always exactly one current session.
    if (f.isCurrent.value_or(false) ||
        db.integer("SELECT COUNT(*) FROM academic_sessions WHERE is_current = 1") == 0)
        makeCurrent(db, id);
    return messageReply("Academic session " + f.name + " created.", Json{{"id", id}});
}

Reply updateSession(Call& call) {
    const std::int64_t id = call.pathId(1, "Academic session");
    Database& db = call.db();
    const auto existing = session(db, id);
    if (!existing)
        throw notFound("Academic session");
    const SessionFields f = readSession(call, id);
    // An omitted flag passes, because an empty optional does not equal false. Only an explicit
    // false on the current session is refused, as it would leave no session current.
    if ((*existing)["is_current"].get<std::int64_t>() == 1 && f.isCurrent == false)
        throw invalid("is_current",
                      "The current session stays current until another session is activated.");
    db.run("UPDATE academic_sessions SET name = ?, start_date = ?, end_date = ? WHERE id = ?",
           f.name, f.startDate, f.endDate, id);
    if (f.isCurrent.value_or(false))
        makeCurrent(db, id);
    return messageReply("Academic session " + f.name + " updated.");
}

Reply activateSession(Call& call) {
    const std::int64_t id = call.pathId(1, "Academic session");
    const auto existing = session(call.db(), id);
    if (!existing)
        throw notFound("Academic session");
    makeCurrent(call.db(), id);
    return messageReply("Academic session " + (*existing)["name"].get<std::string>() +
                        " is now the current session.");
}

Reply deleteSession(Call& call) {
    const std::int64_t id = call.pathId(1, "Academic session");
    const auto existing = session(call.db(), id);
    if (!existing)
        throw notFound("Academic session");
    if ((*existing)["is_current"].get<std::int64_t>() == 1)
        throw invalid("id", "The current session cannot be deleted. Activate another session "
                            "first.");
    call.db().run("DELETE FROM academic_sessions WHERE id = ?", id);
    return messageReply("Academic session " + (*existing)["name"].get<std::string>() + " deleted.");
}

struct ClassFields {
    std::string name;
    std::vector<std::string> sections;
    std::vector<std::string> subjects;
    std::int64_t capacity = 40;
};

// Fields left out of the body take defaults, not the stored values: an update that sends only a
// name empties both lists and sets the capacity to 40.
ClassFields readClass(Call& call, std::int64_t id) {
    FieldErrors errors;
    Input input(call.body(), errors);
    ClassFields f;
    f.name = input.text("name", Need::Required, 50);
    f.sections = input.textList("sections", Need::Optional).value_or(std::vector<std::string>{});
    f.subjects = input.textList("subjects", Need::Optional).value_or(std::vector<std::string>{});
    f.capacity = input.integer("capacity", Need::Optional, 1, 10000).value_or(40);
    if (!f.name.empty() &&
        call.db().integer("SELECT COUNT(*) FROM classes WHERE name = ? AND id <> ?", f.name, id) >
            0)
        errors.add("name", "A class named " + f.name + " already exists.");
    errors.check();
    return f;
}

Reply createClass(Call& call) {
    const ClassFields f = readClass(call, 0);
    Database& db = call.db();
    // A new class goes last in the listing: after a highest sort_order of 7 it gets 8, and in an
    // empty table COALESCE turns the null maximum into 0, which gives 1.
    db.run("INSERT INTO classes(name, sort_order, sections, subjects, capacity)"
           " VALUES(?, (SELECT COALESCE(MAX(sort_order), 0) + 1 FROM classes), ?, ?, ?)",
           f.name, Json(f.sections).dump(), Json(f.subjects).dump(), f.capacity);
    return messageReply("Class " + f.name + " created.", Json{{"id", db.lastInsertId()}});
}

Reply updateClass(Call& call) {
    const std::int64_t id = call.pathId(1, "Class");
    Database& db = call.db();
    const auto existing = db.row("SELECT name FROM classes WHERE id = ?", id);
    if (!existing)
        throw notFound("Class");
    const ClassFields f = readClass(call, id);
    // Taken from the row read before the update, since the old name is the key that finds the rows
    // to rename.
    const std::string oldName = (*existing)["name"].get<std::string>();
    db.run("UPDATE classes SET name = ?, sections = ?, subjects = ?, capacity = ? WHERE id = ?",
           f.name, Json(f.sections).dump(), Json(f.subjects).dump(), f.capacity, id);
    if (oldName != f.name) {
        // Students, registers and exams name their class: a rename carries over to them.
        for (const char* table : {"students", "attendance_registers", "exams"})
            db.run(std::string("UPDATE ") + table + " SET class_name = ? WHERE class_name = ?",
                   f.name, oldName);
    }
    return messageReply("Class " + f.name + " updated.");
}

Reply deleteClass(Call& call) {
    const std::int64_t id = call.pathId(1, "Class");
    Database& db = call.db();
    const auto existing = db.row("SELECT name FROM classes WHERE id = ?", id);
    if (!existing)
        throw notFound("Class");
    const std::string name = (*existing)["name"].get<std::string>();
    const std::int64_t students = db.integer(
        "SELECT COUNT(*) FROM students WHERE class_name = ? AND deleted_at IS NULL", name);
    if (students > 0)
        throw invalid("id", name + " still has " + std::to_string(students) +
                                " students. Move or delete them first.");
    // Registers hold only the class name, so any left behind would attach themselves to a later
    // class created under that name.
    db.run("DELETE FROM attendance_registers WHERE class_name = ?", name);
    db.run("DELETE FROM classes WHERE id = ?", id);
    return messageReply("Class " + name + " deleted.");
}

} // namespace

// The capture group in a pattern is the id that its handler reads with pathId(1, ...).
void registerAcademicsRoutes(Router& router) {
    router.get("/school/academics", academics);
    router.post("/school/academics/sessions", createSession);
    router.put(R"(/school/academics/sessions/(\d+))", updateSession);
    router.post(R"(/school/academics/sessions/(\d+)/activate)", activateSession);
    router.del(R"(/school/academics/sessions/(\d+))", deleteSession);
    router.post("/school/academics/classes", createClass);
    router.put(R"(/school/academics/classes/(\d+))", updateClass);
    router.del(R"(/school/academics/classes/(\d+))", deleteClass);
}

} // namespace devsvc
