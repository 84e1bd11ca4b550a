#pragma once

// AttendanceCentrePage: what the day's attendance centres for students and staff share: the
// page that scrolls as a whole, its header with the breadcrumb "Home / Attendance" (none for an
// empty title), the green and red strips, the counters, the date controls, the matrix of
// register cards, the register log, "Open Attendance Popup", the selected calendar day, and the
// load cycle. A page declares its own values in a Look, lays out its own blocks above the
// matrix and answers what differs: the request, the cards, the log's actions and the register
// a card opens.
//
// The load cycle numbers its loads: only the answer of the latest one is shown, so that after
// quick changes of the day the page ends up with the figures of the day chosen last. A failed
// load sets the error text and leaves the figures shown before; the message stays through loads.
//
//   class StaffAttendancePage : public AttendanceCentrePage {
//       StaffAttendancePage(...) : AttendanceCentrePage(service, staffLook(), clock, parent) {
//           addBlock(dateBar);
//           addBlock(counters());
//           finishPage(openPopupInMatrix_, export_);
//       }
//       void _load() override {
//           startDetached(runLoad([&api = service(), day = isoDay(day()), scope = scope_] {
//               return api.fetchStaffAttendance(day, scope);
//           }, [this](const JsonValue& summary) { showSummary(summary); }));
//       }
//       void render() override { AttendanceCentrePage::render(); ... }
//   };

#include "kit/async/erp_load_guard.h"
#include "kit/table/erp_table_cells.h"
#include "kit/widgets/erp_counter_grid.h"
#include "models/json_value.h"
#include "pages/attendance/attendance_dates.h"
#include "pages/attendance/attendance_day_strip.h"
#include "pages/attendance/attendance_matrix_card.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>
#include <string_view>

class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace erp {

class AttendanceDateControls;
class AttendanceMatrix;
class AttendanceRegisterFrame;
class AttendanceSectionCard;
class ErpApiService;
class ErpDataTable;
class ErpReloadOnReturn;
class ErpFlashBanner;
class ErpPageHeader;

class AttendanceCentrePage : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AttendanceCentrePage)

public:
    // The matrix card or the register log, below the page's own blocks.
    struct SectionLook {
        // Of the matrix card; of the log's table.
        QString objectName;
        // The matrix's title is followed by the selected day.
        QString title;
        QString subtitle;
        // Shown when there is no card or no row.
        QString emptyText = {};
    };
    struct Look {
        // The header; none when empty.
        QString title = {};
        QString subtitle = {};
        // The scroll area's accessible name.
        QString name;
        AttendanceDayStrip::Shape dayStrip;
        // The "stats" member the first counter shows.
        std::string_view totalKey;
        QString totalCaption;
        QString absentCaption;
        // The fourth counter, after strength, presence and absence.
        ErpCounter lastCounter;
        SectionLook matrix;
        SectionLook log;
        // The log's columns before "Actions".
        QList<ErpColumn> logColumns;
    };

    QDate day() const { return day_; }
    // A load is under way.
    bool busy() const { return loads_.loading(); }
    const std::optional<QString>& flashMessage() const { return message_; }
    const std::optional<QString>& loadError() const { return loadError_; }
    const JsonList& recentRegisters() const { return registers_; }

    // None on a page without a title.
    ErpPageHeader* header() const { return header_; }
    ErpFlashBanner* banner() const { return banner_; }
    QScrollArea* scrollArea() const { return scroll_; }
    ErpCounterGrid* counters() const { return counters_; }
    AttendanceDateControls* dateControls() const { return date_; }
    // Opens the register of what the page has chosen.
    QPushButton* openPopupButton() const { return openPopup_; }
    AttendanceSectionCard* matrixCard() const { return matrixCard_; }
    AttendanceMatrix* matrix() const { return matrix_; }
    // The register log.
    ErpDataTable* table() const { return log_; }

protected:
    using Fetch = std::function<QCoro::Task<JsonValue>()>;
    // Takes a loaded answer; throws (ResponseTypeError) when a part of it cannot be read, and
    // then must have changed nothing.
    using Accept = std::function<void(const JsonValue& answer)>;

    AttendanceCentrePage(ErpApiService& service, const Look& look, AttendanceClock clock,
                         QWidget* parent = nullptr);

    ErpApiService& service() const { return service_; }
    // The summary's "stats" shown.
    const JsonValue& stats() const { return stats_; }
    // Below the strips, in order.
    void addBlock(QWidget* block);
    // Ends the page's layout with the matrix and the log, each with its button, shows the
    // state and starts the first load; the page's constructor ends with it.
    void finishPage(QWidget* matrixButton, QWidget* logButton);

    QCoro::Task<> runLoad(Fetch fetch, Accept accept);
    virtual void _load() = 0;
    // Shows a loaded day: its figures, the matrix's cards and the log's rows.
    void showDay(JsonValue stats, const QList<AttendanceMatrixCard::Look>& cards,
                 JsonList registers);

    // The register the open button stands for, and the one of matrix card `index`.
    virtual void openChosenRegister() = 0;
    virtual void openCard(int index) = 0;
    virtual ErpCell logActions(const JsonValue& row) = 0;
    // Opens the register dialog; a save shows its message and reloads the day.
    QCoro::Task<> openRegister(AttendanceRegisterFrame* modal);

    void setMessage(std::optional<QString> message);
    // Brings the page in line with its state; pages add their own parts.
    virtual void render();

private:
    void _setDate(QDate day);

    ErpApiService& service_;
    AttendanceClock clock_;
    QDate day_;
    ErpLoadGuard loads_;
    std::optional<QString> message_;
    std::optional<QString> loadError_;
    QString loadErrorDetail_;
    ErpReloadOnReturn* reloadOnReturn_ = nullptr;
    JsonValue stats_;
    JsonList registers_;
    std::string_view totalKey_;
    SectionLook matrixLook_;
    SectionLook logLook_;

    QScrollArea* scroll_;
    QVBoxLayout* blocks_;
    ErpPageHeader* header_;
    ErpFlashBanner* banner_;
    ErpCounterGrid* counters_;
    AttendanceDateControls* date_;
    QPushButton* openPopup_;
    AttendanceMatrix* matrix_;
    ErpDataTable* log_;
    // Made by finishPage.
    AttendanceSectionCard* matrixCard_ = nullptr;
};

} // namespace erp
