#pragma once

// ErpModulePage: the cycle every module page shares, written once. A page declares only its own
// values: its fetch, columns, texts, dialogs and banner texts.
//
//   class NoticesPage : public ErpModulePage {
//   public:
//       explicit NoticesPage(ErpApiService& service, QWidget* parent = nullptr)
//           : ErpModulePage(service, {QStringLiteral("Notice Board"), subtitle,
//                                     QStringLiteral("No notices found.")}, parent) {
//           auto* add = ErpButtons::primary(QStringLiteral("New Notice"), QStringLiteral("add"));
//           connect(add, &QPushButton::clicked, this, [this] { openDialog([this] { return form({});
//           }); }); buildPage({add}, columns());          // header actions (Refresh is added) and
//           table initState();                          // the first load
//       }
//   protected:
//       QCoro::Task<JsonList> fetchRows() override {
//           co_return rowsByFirstNonNullKey(co_await service().fetchNotices(), {"notices"});
//       }
//   };
//
// Open-at-once modes: initState([this] { _openIssueDialog(); }) opens the dialog after the first
// frame, while the first load runs.
//
// Layout: header (the page's actions, then "Refresh"), flash banner, a card with the busy
// indicator or the table; the whole page scrolls.
//
// Cycles:
// - load(): busy on, load error off (the flash message stays), fetchRows(), rows or the error
//   (the old rows stay), busy off. "Refresh" and "Retry" run it.
// - openDialog(flow): the flow may fetch first, then opens a dialog and yields its result text;
//   a text becomes the flash message and a reload follows. While a flow runs, further
//   openDialog calls are ignored, so one dialog is open at a time.
// - deleteRow(title, message, remove): confirmation, then the request; its text becomes the flash
//   message and a reload follows; a failure shows in the red banner without a reload.
// - runRowAction(action): as deleteRow without the confirmation.
//
// Coroutines handed to these cycles, and fetchRows(), must read everything they need from the
// page before their first await and touch no page member after it: the page may be gone.

#include "models/json_value.h"
#include "theme/erp_table_cells.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

class QLabel;
class QScrollArea;

namespace erp {

class ErpApiService;
class ErpCard;
class ErpDataTable;
class ErpFlashBanner;
class ErpPageHeader;

// Row extraction, rule A: a list is the source; of an object, the value under the first of
// `keys` that is not null (an empty list when all are null or missing), which must be a list
// (ResponseTypeError otherwise); anything else gives no rows. Only object elements become rows.
JsonList rowsByFirstNonNullKey(const JsonValue& data, std::initializer_list<std::string_view> keys);
// Row extraction, rule B: the list under `key` of an object, else the value itself when it is a
// list, else no rows. Only object elements become rows.
JsonList rowsByListKey(const JsonValue& data, std::string_view key);

// A row's "id" usable in a request: a whole number from 1 up, sent as an integer, a real without
// fraction, or a text of decimal digits. Anything else: none (the row shows no actions).
std::optional<std::int64_t> rowActionId(const JsonValue& row);

// Typed form numbers: the trimmed text parsed as a finite decimal (no "nan", "inf", hex or
// out-of-range values), else the fallback. A whole number is decimal digits after an optional
// sign.
std::int64_t typedInteger(const QString& text, std::int64_t fallback);
double typedReal(const QString& text, double fallback = 0.0);

// The answer's "message" as text, or the fallback when it has none (missing or null).
QString resultMessage(const JsonValue& answer, const QString& fallback);

class ErpModulePage : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpModulePage)

public:
    struct Texts {
        QString title;
        QString subtitle;
        QString emptyText;
    };

    ~ErpModulePage() override;

    // Starts the load cycle.
    void load();
    // Ends a load with these rows (what a successful load does with its answer).
    void showRows(JsonList rows);

    const JsonList& rows() const { return rows_; }
    bool busy() const { return busy_; }
    const std::optional<QString>& loadError() const { return loadError_; }
    const std::optional<QString>& flashMessage() const { return flash_; }
    bool dialogFlowRunning() const { return dialogFlowRunning_; }

    ErpPageHeader* header() const { return header_; }
    ErpFlashBanner* banner() const { return banner_; }
    ErpDataTable* table() const { return table_; }
    QScrollArea* scrollArea() const { return scroll_; }

protected:
    using DialogFlow = std::function<QCoro::Task<std::optional<QString>>()>;
    using RowRequest = std::function<QCoro::Task<QString>()>;

    ErpModulePage(ErpApiService& service, Texts texts, QWidget* parent = nullptr);

    // Builds the header with `actions` followed by "Refresh", the banner and the table.
    void buildPage(QList<QWidget*> actions, QList<ErpColumn> columns);
    // Starts the first load once control returns to the event loop; call it at the end of the
    // page's constructor. A page with an open-at-once mode passes its create dialog as
    // `afterFirstFrame`: it runs once, after the page is first shown, side by side with the load.
    void initState(std::function<void()> afterFirstFrame = {});

    // The page's fetch: the rows of one load.
    virtual QCoro::Task<JsonList> fetchRows() = 0;

    ErpApiService& service() const { return service_; }

    void openDialog(DialogFlow flow);
    void deleteRow(QString title, QString message, RowRequest remove);
    void runRowAction(RowRequest action);

    // An action cell for `row`: the actions that `make` builds from its id, or none when the row
    // has no usable id.
    static ErpCell rowActions(const JsonValue& row,
                              const std::function<QList<ErpCellAction>(std::int64_t id)>& make);

    void setFlashMessage(std::optional<QString> message);
    void setLoadError(std::optional<QString> error);
    void render();

    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> _load();
    void scheduleAfterFirstFrame();
    QCoro::Task<> runDialogFlow(DialogFlow flow);
    QCoro::Task<> runRowRequest(std::optional<std::pair<QString, QString>> confirmation,
                                RowRequest request);
    void afterSuccess(const QString& message);

    ErpApiService& service_;
    Texts texts_;
    JsonList rows_;
    bool busy_ = true;
    std::optional<QString> loadError_;
    std::optional<QString> flash_;
    bool dialogFlowRunning_ = false;
    std::function<void()> afterFirstFrame_;

    QScrollArea* scroll_ = nullptr;
    ErpPageHeader* header_ = nullptr;
    ErpFlashBanner* banner_ = nullptr;
    ErpCard* card_ = nullptr;
    QWidget* busyBox_ = nullptr;
    ErpDataTable* table_ = nullptr;
};

} // namespace erp
