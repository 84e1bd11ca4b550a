/*
 * Lists, restores and finally deletes soft-deleted students, staff and notices. One table of types
 * drives it all: the type in the path picks an entry, and the entry supplies the table, columns
 * and filter from which the SQL is put together, while the id is bound. Restoring and erasing one
 * record first go through binnedRecord, so a live record cannot be reached from here.
 */
#include "http/api_error.h"
#include "http/router.h"
#include "routes/records.h"
#include "routes/routes.h"

#include <array>
#include <string_view>

namespace devsvc {

namespace {

// The collections that soft-delete into the bin, by the type names the bin answers.
struct BinType {
    // The word used in the path and as the key of the list's answer.
    const char* type;
    const char* table;
    const char* columns; // id, a display name and more, without deleted_at
    // An extra SQL condition on rows of this type, "1" for none. For staff it keeps administrator
    // accounts out of the listing, the restoring and the erasing.
    const char* filter;
    const char* label;
};

constexpr std::array<BinType, 3> kTypes{{
    {"students", "students",
     "id, trim(first_name || ' ' || last_name) AS full_name, admission_number, class_name", "1",
     "Student"},
    {"staff", "users", "id, name, email, user_type", "user_type <> 'school_admin'", "Staff member"},
    {"notices", "notices", "id, title, notice_type", "1", "Notice"},
}};

// The reference points into the constant table, so it stays valid after the call. An unknown type
// ends the request before any SQL is built from it.
const BinType& binType(const std::string& type) {
    for (const BinType& t : kTypes) {
        if (type == t.type)
            return t;
    }
    throw ApiError(404, "Unknown record type " + type + ".");
}

Reply listBin(Call& call) {
    Json bin = Json::object();
    for (const BinType& t : kTypes)
        bin[t.type] = call.db().rows(std::string("SELECT ") + t.columns + ", deleted_at FROM " +
                                     t.table + " WHERE deleted_at IS NOT NULL AND " + t.filter +
                                     " ORDER BY deleted_at DESC, id DESC");
    return dataReply(std::move(bin));
}

// Gives back the type and sets id. A record that is live, missing or outside the type's filter is
// answered alike as not found.
const BinType& binnedRecord(Call& call, std::int64_t& id) {
    const BinType& t = binType(call.pathPart(1));
    id = call.pathId(2, t.label);
    if (call.db().integer(std::string("SELECT COUNT(*) FROM ") + t.table +
                              " WHERE id = ? AND deleted_at IS NOT NULL AND " + t.filter,
                          id) == 0)
        throw notFound(std::string(t.label) + " in the Recycle Bin");
    return t;
}

// A student comes back into its class, which may have been deleted while the student was
// binned (a class with only binned students can be deleted).
void checkClassOfStudent(Database& db, std::int64_t id) {
    // The unchecked value() relies on binnedRecord having just found this row.
    const std::string className =
        db.row("SELECT class_name FROM students WHERE id = ?", id).value()["class_name"];
    if (!findClass(db, className))
        throw invalid("class_name", "The class " + className +
                                        " of this student no longer exists. Create the class "
                                        "again, then restore the student.");
}

Reply restore(Call& call) {
    std::int64_t id = 0;
    const BinType& t = binnedRecord(call, id);
    // The string_view makes this a comparison of the characters; two plain pointers would be
    // compared by address.
    if (t.table == std::string_view("students"))
        checkClassOfStudent(call.db(), id);
    call.db().run(std::string("UPDATE ") + t.table + " SET deleted_at = NULL WHERE id = ?", id);
    return messageReply(std::string(t.label) + " restored.");
}

Reply erase(Call& call) {
    std::int64_t id = 0;
    const BinType& t = binnedRecord(call, id);
    call.db().run(std::string("DELETE FROM ") + t.table + " WHERE id = ?", id);
    return messageReply(std::string(t.label) + " permanently deleted.");
}

Reply empty(Call& call) {
    int erased = 0;
    for (const BinType& t : kTypes) {
        // The condition on deleted_at is all that spares the live rows of the table.
        call.db().run(std::string("DELETE FROM ") + t.table + " WHERE deleted_at IS NOT NULL AND " +
                      t.filter);
        // Read straight after each delete, since changes() tells of the latest statement only.
        erased += call.db().changes();
    }
    return messageReply("Recycle Bin emptied: " + std::to_string(erased) +
                        (erased == 1 ? " record" : " records") + " permanently deleted.");
}

} // namespace

void registerRecycleBinRoutes(Router& router) {
    router.get("/school/recycle-bin", listBin);
    router.post(R"(/school/recycle-bin/([^/]+)/(\d+)/restore)", restore);
    router.del(R"(/school/recycle-bin/([^/]+)/(\d+))", erase);
    router.post("/school/recycle-bin/empty", empty);
}

} // namespace devsvc
