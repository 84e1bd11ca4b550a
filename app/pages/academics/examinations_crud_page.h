#pragma once

// ExaminationsCrudPage: the school's examinations with their class, days, marks and status;
// create, edit and delete. The admit-card variant shows the same under its own title.

#include "kit/page/module_page.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace erp {

// The days a new examination starts at: today, lasting until seven calendar days later (not
// seven times 24 hours, which a change to or from summer time makes a day more or less).
struct ExamDays {
    QDate start;
    QDate end;
};
ExamDays defaultExamDays(const QDateTime& now);

class ExaminationsCrudPage : public ErpModulePage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExaminationsCrudPage)

public:
    // The status values the form offers, in their order.
    static const QStringList& statuses();

    ExaminationsCrudPage(ErpApiService& service, bool admitCards, QWidget* parent = nullptr);

    bool admitCards() const { return admitCards_; }

protected:
    QCoro::Task<JsonList> fetchRows() override;

private:
    QList<ErpColumn> columns();
    void _openExamForm(std::optional<JsonValue> exam);
    void _deleteExam(const JsonValue& exam, std::int64_t id);

    bool admitCards_;
};

} // namespace erp
