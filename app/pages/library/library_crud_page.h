#pragma once

// LibraryCrudPage: the book catalogue and the books out on issue: add, edit and delete books,
// and mark an issued book as returned. A module page of two tables.

#include "kit/page/module_page.h"

#include <QtGlobal>

namespace erp {

// "BK-" + the milliseconds since 1970 modulo 10000, without leading zeros.
QString proposedAccessionNumber(qint64 millisecondsSinceEpoch);

class LibraryCrudPage : public ErpModulePage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LibraryCrudPage)

public:
    explicit LibraryCrudPage(ErpApiService& service, QWidget* parent = nullptr);

    ErpPageSection* booksSection() const { return books_; }
    ErpPageSection* issuesSection() const { return issues_; }

protected:
    QCoro::Task<JsonValue> fetchData() override;
    void dataShown(const JsonValue& data) override;

private:
    QList<ErpColumn> bookColumns();
    QList<ErpColumn> issueColumns();
    void _openBookForm(std::optional<JsonValue> book);
    void _deleteBook(const JsonValue& book, std::int64_t id);
    void _returnIssue(std::int64_t id);

    ErpPageSection* books_ = nullptr;
    ErpPageSection* issues_ = nullptr;
};

} // namespace erp
