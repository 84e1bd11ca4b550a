/*
 * Answers the library page and changes its books and issues. The number of free copies is a stored
 * column of the book, so the handlers have to keep it in step with the issues: copies out plus
 * copies available may not exceed the total, a book with copies out cannot be deleted, and a
 * return both closes the issue and puts a copy back. Creating and updating share readBook for
 * their checks. The digits captured from a path become the id of the book or issue.
 */
#include "core/dates.h"
#include "http/api_error.h"
#include "http/input.h"
#include "http/router.h"
#include "routes/records.h"
#include "routes/routes.h"

namespace devsvc {

namespace {

// Overdue is worked out for this answer alone, and the stored status stays as it is. Due dates are
// compared as text, which follows the calendar as long as they are written year first. The left
// join keeps an issue whose student row is gone; the name stored with the issue is then shown.
Reply library(Call& call) {
    Database& db = call.db();
    Json books = db.rows("SELECT id, accession_number, title, author, category, copies_total,"
                         " copies_available, status FROM books ORDER BY accession_number, id");
    // An issue past its due date and not returned shows as overdue.
    Json issues = db.rows(
        "SELECT i.id, i.book_id, b.title AS book_title, COALESCE(trim(s.first_name || ' ' ||"
        " s.last_name), i.student_name) AS student_name, i.issue_date, i.due_date,"
        " i.returned_on, CASE WHEN i.status <> 'Returned' AND i.due_date < ? THEN 'Overdue'"
        " ELSE i.status END AS status FROM book_issues i JOIN books b ON b.id = i.book_id"
        " LEFT JOIN students s ON s.id = i.student_id"
        " ORDER BY i.status = 'Returned', i.due_date, i.id",
        isoDate(today()));
    return dataReply(Json{{"books", std::move(books)}, {"issues", std::move(issues)}});
}

// Takes every status but 'Returned' as a copy still out, so both the check of the totals and the
// refusal to delete rest on this count.
std::int64_t openIssues(Database& db, std::int64_t bookId) {
    return db.integer("SELECT COUNT(*) FROM book_issues WHERE book_id = ? AND status <> 'Returned'",
                      bookId);
}

struct BookFields {
    std::string accession, title, author, category, status;
    std::int64_t total = 0, available = 0;
};

// Reads a book for both writing handlers: id is 0 for a new book, else the id of the one being
// changed. Problems gather in errors and are answered together, so a caller that gets fields back
// may write them as they are.
BookFields readBook(Call& call, std::int64_t id) {
    FieldErrors errors;
    Input input(call.body(), errors);
    BookFields f;
    f.accession = input.text("accession_number", Need::Required, 30);
    f.title = input.text("title", Need::Required, 200);
    f.author = input.text("author", Need::Required, 150);
    f.category = input.text("category", Need::Optional, 60);
    f.status = input.text("status", Need::Optional, 30);
    if (f.status.empty())
        f.status = "Available";
    const auto total = input.integer("copies_total", Need::Required, 0, 10000);
    const auto available = input.integer("copies_available", Need::Required, 0, 10000);
    if (total && available && *available > *total)
        errors.add("copies_available", "The available copies may not exceed the total copies.");
    // A new book cannot have issues yet, so the count is asked for only on an update.
    const std::int64_t out = id ? openIssues(call.db(), id) : 0;
    // With a total of 10, 7 available and 4 out on issue, 7 + 4 = 11 exceeds 10 and the change is
    // refused; 6 available would pass.
    if (total && available && *available + out > *total)
        errors.add("copies_total", std::to_string(out) + " copies are out on issue: the total must "
                                                         "cover them and the available copies.");
    // The book's own row is left out of the search, otherwise an update that keeps its accession
    // number would collide with itself.
    if (!f.accession.empty() &&
        call.db().integer("SELECT COUNT(*) FROM books WHERE accession_number = ? AND id <> ?",
                          f.accession, id) > 0)
        errors.add("accession_number", "The accession number has already been taken.");
    // Has to come before the two dereferences: either number may be empty after a missing or
    // refused field, and check() then ends the request.
    errors.check();
    f.total = *total;
    f.available = *available;
    return f;
}

Reply createBook(Call& call) {
    const BookFields f = readBook(call, 0);
    call.db().run("INSERT INTO books(accession_number, title, author, category, copies_total,"
                  " copies_available, status) VALUES(?, ?, ?, ?, ?, ?, ?)",
                  f.accession, f.title, f.author, textOrNull(f.category), f.total, f.available,
                  f.status);
    return messageReply("Book \"" + f.title + "\" added to the catalogue.",
                        Json{{"id", call.db().lastInsertId()}});
}

Reply updateBook(Call& call) {
    const std::int64_t id = call.pathId(1, "Book");
    // Looked up before the body is read, so that an unknown id answers "not found" rather than a
    // list of field problems.
    if (call.db().integer("SELECT COUNT(*) FROM books WHERE id = ?", id) == 0)
        throw notFound("Book");
    const BookFields f = readBook(call, id);
    call.db().run("UPDATE books SET accession_number = ?, title = ?, author = ?, category = ?,"
                  " copies_total = ?, copies_available = ?, status = ? WHERE id = ?",
                  f.accession, f.title, f.author, textOrNull(f.category), f.total, f.available,
                  f.status, id);
    return messageReply("Book \"" + f.title + "\" updated.");
}

Reply deleteBook(Call& call) {
    const std::int64_t id = call.pathId(1, "Book");
    Database& db = call.db();
    const auto book = db.row("SELECT title FROM books WHERE id = ?", id);
    if (!book)
        throw notFound("Book");
    // Both the list of issues and returnIssue join to the book's row, so it has to stay while an
    // issue is open.
    if (const std::int64_t out = openIssues(db, id); out > 0)
        throw invalid("id", std::to_string(out) +
                                " copies of this book are still issued. Take them back first.");
    db.run("DELETE FROM books WHERE id = ?", id);
    return messageReply("Book \"" + (*book)["title"].get<std::string>() + "\" deleted.");
}

Reply returnIssue(Call& call) {
    const std::int64_t id = call.pathId(1, "Book issue");
    Database& db = call.db();
    const auto issue = db.row("SELECT i.book_id, i.status, b.title FROM book_issues i"
                              " JOIN books b ON b.id = i.book_id WHERE i.id = ?",
                              id);
    if (!issue)
        throw notFound("Book issue");
    // A second return of the same issue would add another copy to the book below.
    if ((*issue)["status"].get<std::string>() == "Returned")
        throw invalid("status", "This book has already been returned.");
    db.run("UPDATE book_issues SET status = 'Returned', returned_on = ? WHERE id = ?",
           isoDate(today()), id);
    // Capped at the total: of 5 copies, 3 available become 4, while 5 available stay 5.
    db.run("UPDATE books SET copies_available = MIN(copies_total, copies_available + 1)"
           " WHERE id = ?",
           (*issue)["book_id"]);
    // Appended, not prefixed: GCC 12 warns falsely about a prefix insert into a temporary.
    std::string message = "\"";
    message += (*issue)["title"].get<std::string>();
    message += "\" returned.";
    return messageReply(message);
}

} // namespace

void registerLibraryRoutes(Router& router) {
    router.get("/school/library", library);
    router.post("/school/library/books", createBook);
    router.put(R"(/school/library/books/(\d+))", updateBook);
    router.del(R"(/school/library/books/(\d+))", deleteBook);
    router.post(R"(/school/library/issues/(\d+)/return)", returnIssue);
}

} // namespace devsvc
