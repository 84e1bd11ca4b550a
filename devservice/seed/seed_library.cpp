/*
 * Fills the books table and a set of book issues to go with it. The issues are worked out in
 * memory first, because each book row stores how many copies are still available. The books are
 * inserted next, and their new ids are then used to write the issues. Readers are the active
 * students in ctx.students; without them the books are still written, but no issues. No random
 * numbers are used, so the result depends only on the book list, the readers and today's date.
 */
#include "seed/seed_context.h"

#include <map>

namespace devsvc {

namespace {

struct Book {
    const char* title;
    const char* author;
    const char* category;
    int copies;
};

// The position in this list decides both the accession number and which issues a book gets, so
// inserting or moving a title changes the seeded loans.
const std::vector<Book>& books() {
    static const std::vector<Book> list{
        {"Wings of Fire", "A. P. J. Abdul Kalam", "Biography", 6},
        {"The Discovery of India", "Jawaharlal Nehru", "History", 3},
        {"Malgudi Days", "R. K. Narayan", "Fiction", 5},
        {"Gitanjali", "Rabindranath Tagore", "Poetry", 4},
        {"The Story of My Experiments with Truth", "M. K. Gandhi", "Biography", 4},
        {"Concepts of Physics Vol. 1", "H. C. Verma", "Science", 8},
        {"Concepts of Physics Vol. 2", "H. C. Verma", "Science", 8},
        {"Mathematics for Class 10", "R. D. Sharma", "Textbook", 10},
        {"Organic Chemistry", "Morrison and Boyd", "Science", 3},
        {"A Brief History of Time", "Stephen Hawking", "Science", 3},
        {"The Room on the Roof", "Ruskin Bond", "Fiction", 5},
        {"Panchatantra Tales", "Vishnu Sharma", "Children", 7},
        {"Godan", "Munshi Premchand", "Hindi Literature", 4},
        {"India After Gandhi", "Ramachandra Guha", "History", 2},
        {"The Guide", "R. K. Narayan", "Fiction", 3},
        {"Ignited Minds", "A. P. J. Abdul Kalam", "Motivation", 4},
        {"Computer Science with Python", "Sumita Arora", "Textbook", 9},
        {"Atlas of the World", "Oxford", "Reference", 2},
        {"Oxford Advanced Learner's Dictionary", "Oxford", "Reference", 5},
        {"Madhushala", "Harivansh Rai Bachchan", "Poetry", 3},
        {"The Jungle Book", "Rudyard Kipling", "Children", 6},
        {"Train to Pakistan", "Khushwant Singh", "Fiction", 2},
        {"Biology for Class 12", "Trueman", "Textbook", 6},
        {"Indian Polity", "M. Laxmikanth", "Civics", 3},
        {"Chess for Beginners", "Viswanathan Anand", "Sports", 2},
        {"Tales from Shakespeare", "Charles and Mary Lamb", "Classics", 4},
    };
    return list;
}

} // namespace

void seedLibrary(SeedContext& ctx) {
    std::vector<const SeedStudent*> readers;
    for (const SeedStudent& student : ctx.students) {
        if (student.active)
            readers.push_back(&student);
    }
    struct Issue {
        std::size_t book;
        int issuedDaysAgo;
        bool returned;
    };
    // Open issues due in the future, overdue ones, and returned ones.
    std::vector<Issue> issues;
    // Steps of 7 through 26 titles don't repeat within 22 issues, so no book is issued twice. For
    // i = 4 the book is 28 % 26 = 2, issued 3 + 20 = 23 days ago and still open, which makes it 9
    // days overdue.
    for (std::size_t i = 0; i < 22 && !readers.empty(); ++i)
        issues.push_back(
            Issue{(i * 7) % books().size(), static_cast<int>(3 + (i * 5) % 40), i % 3 == 2});
    // Counts open issues by position in books(). Positions without one are read as zero when the
    // books are inserted.
    std::map<std::size_t, int> open;
    for (const Issue& issue : issues) {
        if (!issue.returned)
            ++open[issue.book];
    }

    Statement insertBook =
        ctx.db.prepare("INSERT INTO books(accession_number, title, author, category, copies_total,"
                       " copies_available, status) VALUES(?, ?, ?, ?, ?, ?, 'Available')");
    std::vector<std::int64_t> bookIds;
    for (std::size_t i = 0; i < books().size(); ++i) {
        const Book& book = books()[i];
        // The limit at zero keeps the count from going negative if a title has more open issues
        // than copies.
        insertBook.bindAll("BK-" + std::to_string(1001 + i), book.title, book.author, book.category,
                           book.copies, std::max(0, book.copies - open[i]));
        insertBook.run();
        insertBook.reset();
        // Keeps the ids in the order of books(), so that issue.book can index them below.
        bookIds.push_back(ctx.db.lastInsertId());
    }

    Statement insertIssue = ctx.db.prepare(
        "INSERT INTO book_issues(book_id, student_id, student_name, issue_date, due_date,"
        " returned_on, status) VALUES(?, ?, ?, ?, ?, ?, ?)");
    for (std::size_t i = 0; i < issues.size(); ++i) {
        const Issue& issue = issues[i];
        // Spreads the issues over the readers: with 100 of them the first four go to positions 0,
        // 53, 6 and 59. The division is by a nonzero size, because issues is empty when there are
        // no readers.
        const SeedStudent& reader = *readers[(i * 53) % readers.size()];
        const Day issued = addDays(ctx.today, -issue.issuedDaysAgo);
        const Day due = addDays(issued, 14);
        // Stays empty for an open issue, so the row has a NULL return date along with the status
        // "Issued".
        std::optional<std::string> returnedOn;
        if (issue.returned)
            returnedOn = isoDate(addDays(issued, 10));
        insertIssue.bindAll(bookIds[issue.book], reader.id, reader.fullName, isoDate(issued),
                            isoDate(due), returnedOn, issue.returned ? "Returned" : "Issued");
        insertIssue.run();
        insertIssue.reset();
    }
}

} // namespace devsvc
