/*
 * Lists, publishes, edits, pins and soft-deletes the school's notices. A delete only stamps
 * deleted_at, and the list and the handlers that change a notice then treat the row as absent.
 * Those handlers start with liveNotice, which turns the path's id into a notice that is still live
 * or ends the request. Creating and updating share readNotice, whose problems are answered by the
 * caller's check() before anything is written.
 */
#include "core/dates.h"
#include "http/api_error.h"
#include "http/input.h"
#include "http/router.h"
#include "routes/records.h"
#include "routes/routes.h"

namespace devsvc {

namespace {

Reply listNotices(Call& call) {
    Json notices = call.db().rows(
        "SELECT id, title, content, notice_type, target_audience, publish_date, is_pinned"
        " FROM notices WHERE deleted_at IS NULL ORDER BY publish_date DESC, id DESC");
    asBooleans(notices, {"is_pinned"});
    return dataReply(std::move(notices));
}

struct NoticeFields {
    std::string title, content, type, audience;
};

// Leaves its problems in the input's errors and does not check them, so that createNotice can add
// the publish date's problem to the same answer. The caller has to call check() before it uses the
// fields.
NoticeFields readNotice(Input& input) {
    NoticeFields f;
    f.title = input.text("title", Need::Required, 200);
    f.content = input.text("content", Need::Required, 5000);
    f.audience = input.oneOf("target_audience", {"All", "Students", "Parents", "Teachers", "Staff"},
                             Need::Optional);
    // Only an audience that was left out gets the default; an empty one with a message stands for
    // a refused value, which must not pass as "All".
    if (f.audience.empty() && !input.errors().has("target_audience"))
        f.audience = "All";
    f.type = input.text("notice_type", Need::Optional, 50);
    if (f.type.empty())
        f.type = "General";
    return f;
}

Reply createNotice(Call& call) {
    FieldErrors errors;
    Input input(call.body(), errors);
    const NoticeFields f = readNotice(input);
    const auto published = input.date("publish_date", Need::Optional);
    errors.check();
    // A notice starts unpinned, and without a publish date it takes today's.
    call.db().run("INSERT INTO notices(title, content, notice_type, target_audience, publish_date,"
                  " is_pinned, created_at) VALUES(?, ?, ?, ?, ?, 0, ?)",
                  f.title, f.content, f.type, f.audience, isoDate(published.value_or(today())),
                  nowTimestamp());
    return messageReply("Notice published.", Json{{"id", call.db().lastInsertId()}});
}

std::int64_t liveNotice(Call& call) {
    const std::int64_t id = call.pathId(1, "Notice");
    if (!liveRecordExists(call.db(), "notices", id))
        throw notFound("Notice");
    return id;
}

Reply updateNotice(Call& call) {
    const std::int64_t id = liveNotice(call);
    FieldErrors errors;
    Input input(call.body(), errors);
    const NoticeFields f = readNotice(input);
    errors.check();
    // The publish date and the pin are not touched by an edit: togglePin changes the pin, and a
    // publish date in the body is not read.
    call.db().run("UPDATE notices SET title = ?, content = ?, notice_type = ?, target_audience = ?"
                  " WHERE id = ?",
                  f.title, f.content, f.type, f.audience, id);
    return messageReply("Notice updated.");
}

Reply deleteNotice(Call& call) {
    const std::int64_t id = liveNotice(call);
    call.db().run("UPDATE notices SET deleted_at = ? WHERE id = ?", nowTimestamp(), id);
    return messageReply("Notice moved to the Recycle Bin.");
}

Reply togglePin(Call& call) {
    const std::int64_t id = liveNotice(call);
    // Flipped within SQL: 1 - 0 pins and 1 - 1 unpins. The new value is then read back for the
    // answer.
    call.db().run("UPDATE notices SET is_pinned = 1 - is_pinned WHERE id = ?", id);
    const bool pinned = call.db().integer("SELECT is_pinned FROM notices WHERE id = ?", id) == 1;
    return messageReply(pinned ? "Notice pinned." : "Notice unpinned.",
                        Json{{"id", id}, {"is_pinned", pinned}});
}

} // namespace

void registerNoticeRoutes(Router& router) {
    router.get("/school/notices", listNotices);
    router.post("/school/notices", createNotice);
    router.put(R"(/school/notices/(\d+))", updateNotice);
    router.del(R"(/school/notices/(\d+))", deleteNotice);
    router.post(R"(/school/notices/(\d+)/toggle-pin)", togglePin);
}

} // namespace devsvc
