#pragma once

// StudentsPage: the student register: a searchable table of the school's students, the form to
// enrol or edit one, and the delete that moves a student to the recycle bin. The cycle is the
// module page's; this page gives its values.

#include "kit/page/module_page.h"
#include "kit/page/record_opener.h"

#include <QtGlobal>

class QLineEdit;

namespace erp {

// "ADM-" + the milliseconds since 1970 modulo 100000, without leading zeros.
QString generatedAdmissionNumber(qint64 millisecondsSinceEpoch);

class StudentsPage : public ErpModulePage, public ErpRecordOpener {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StudentsPage)

public:
    explicit StudentsPage(ErpApiService& service, QWidget* parent = nullptr);
    // Opens the edit dialog of this record.
    void openRecord(const JsonValue& record) override;

    QLineEdit* searchField() const { return search_; }

protected:
    QCoro::Task<JsonList> fetchRows() override;

private:
    QList<ErpColumn> columns();
    void _openStudentForm(std::optional<JsonValue> student);
    void _deleteStudent(const JsonValue& student, std::int64_t id);

    QLineEdit* search_;
};

} // namespace erp
