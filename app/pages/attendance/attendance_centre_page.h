#pragma once

// AttendanceCentrePage: what the day's attendance centres for students and staff share: the
// page that scrolls as a whole, its header with the breadcrumb "Home / Attendance" (none for an
// empty title), the green and red strips, the selected calendar day, and the load cycle.
//
// The load cycle numbers its loads: only the answer of the latest one is shown, so that after
// quick changes of the day the page ends up with the figures of the day chosen last. A failed
// load sets the error text and leaves the figures shown before; the message stays through loads.
//
//   class StaffAttendancePage : public AttendanceCentrePage {
//       void _load() {
//           runLoad([&api = service(), day = isoDay(day()), scope = scope_] {
//               return api.fetchStaffAttendance(day, scope);
//           }, [this](const JsonValue& summary) { showSummary(summary); });
//       }
//       void render() override { AttendanceCentrePage::render(); ... }
//   };

#include "models/json_value.h"
#include "pages/attendance/attendance_dates.h"
#include "kit/async/erp_load_guard.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace erp {

class ErpApiService;
class ErpFlashBanner;
class ErpPageHeader;

class AttendanceCentrePage : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AttendanceCentrePage)

public:
    QDate day() const { return day_; }
    // A load is under way.
    bool busy() const { return loads_.loading(); }
    const std::optional<QString>& flashMessage() const { return message_; }
    const std::optional<QString>& loadError() const { return loadError_; }
    // None on a page without a title.
    ErpPageHeader* header() const { return header_; }
    ErpFlashBanner* banner() const { return banner_; }
    QScrollArea* scrollArea() const { return scroll_; }

protected:
    using Fetch = std::function<QCoro::Task<JsonValue>()>;
    // Takes a loaded answer; throws (ResponseTypeError) when a part of it cannot be read, and
    // then must have changed nothing.
    using Accept = std::function<void(const JsonValue& answer)>;

    AttendanceCentrePage(ErpApiService& service, const QString& title, const QString& subtitle,
                         AttendanceClock clock, QWidget* parent = nullptr);

    ErpApiService& service() const { return service_; }
    const AttendanceClock& clock() const { return clock_; }
    void setDay(QDate day) { day_ = day; }
    // Below the strips, in order.
    void addBlock(QWidget* block);

    QCoro::Task<> runLoad(Fetch fetch, Accept accept);
    // Starts the first load once the page is complete.
    void startFirstLoad();
    virtual void _load() = 0;

    void setMessage(std::optional<QString> message);
    // Brings the page in line with its state; pages add their own parts.
    virtual void render();

private:
    ErpApiService& service_;
    AttendanceClock clock_;
    QDate day_;
    ErpLoadGuard loads_;
    std::optional<QString> message_;
    std::optional<QString> loadError_;

    QScrollArea* scroll_;
    QVBoxLayout* blocks_;
    ErpPageHeader* header_;
    ErpFlashBanner* banner_;
};

} // namespace erp
