#pragma once

// StaffAttendancePage: the day's command centre for the attendance of the school's staff: for
// one day and one scope (all staff, the teaching faculty or a department) the counters, one card
// per scope telling whether its register is taken, and the log of saved staff registers; from it
// the register of a scope opens and the day's attendance of the scope is exported as CSV.
//
//   auto* page = new StaffAttendancePage(service);
//
// The CSV describes what was loaded: it is refused until the figures of the selected day and
// scope are shown.

#include "models/json_value.h"
#include "pages/attendance/attendance_centre_page.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QPushButton;

namespace erp {

class StaffAttendancePage : public AttendanceCentrePage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StaffAttendancePage)

public:
    // Where the CSV is written; the user's download folder unless a test says otherwise.
    using Folder = std::function<QString()>;

    explicit StaffAttendancePage(ErpApiService& service,
                                 AttendanceClock clock = systemAttendanceClock(),
                                 Folder downloads = {}, QWidget* parent = nullptr);

    const QString& scope() const { return scope_; }
    const QStringList& departments() const { return departments_; }

    QComboBox* scopeChooser() const { return scopeChooser_; }
    QPushButton* csvButton() const { return csv_; }
    QPushButton* exportButton() const { return export_; }

protected:
    void _load() override;
    void render() override;
    void openChosenRegister() override;
    void openCard(int index) override;
    ErpCell logActions(const JsonValue& row) override;

private:
    struct Loaded {
        QDate day;
        QString scope;
        bool operator==(const Loaded&) const = default;
    };

    void showSummary(const JsonValue& summary, const Loaded& loaded);
    // All staff, teaching faculty, then a card per department known so far.
    QList<AttendanceMatrixCard::Look> scopeCards(const JsonValue& stats) const;
    void chooseScope(const QString& scope);
    void _openPopup(const QString& scope, QDate day);
    void _exportCsv();

    Folder downloads_;
    QString scope_ = QStringLiteral("all");
    // The day and scope of the summary shown; none before the first load.
    std::optional<Loaded> loaded_;
    std::optional<JsonValue> existingRegister_;
    QStringList departments_;
    JsonList staff_;
    JsonValue existingMap_;

    QComboBox* scopeChooser_;
    QPushButton* csv_;
    QPushButton* openPopupInMatrix_;
    QPushButton* export_;
};

} // namespace erp
