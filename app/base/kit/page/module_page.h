#pragma once

// ErpModulePage: the cycle every module page shares, written once. A page declares only its own
// values: its fetch, sections, columns, forms, requests and texts.
//
// A page of one table:
//
//   class NoticesPage : public ErpModulePage {
//   public:
//       explicit NoticesPage(ErpApiService& service, QWidget* parent = nullptr)
//           : ErpModulePage(service, {QStringLiteral("Notice Board"), QStringLiteral("..."),
//                                     QStringLiteral("No notices found.")}, parent) {
//           auto* add = ErpButtons::primary(QStringLiteral("New Notice"), QStringLiteral("add"));
//           connect(add, &QPushButton::clicked, this, [this] { _openNoticeForm({}); });
//           buildPage({add}, {ErpColumn::bold(QStringLiteral("Title"), "title"),
//                             ErpColumn::date(QStringLiteral("Published"), "publish_date")});
//           initState();
//       }
//
//   protected:
//       QCoro::Task<JsonList> fetchRows() override {
//           co_return rowsByListKey(co_await service().fetchNotices(), "notices");
//       }
//
//   private:
//       void _openNoticeForm(std::optional<JsonValue> notice);   // openForm(), below
//   };
//
// A page of sections fetches the whole answer and gives each table its rows from it:
//
//   class FeeCounterPage : public ErpModulePage {
//   public:
//       explicit FeeCounterPage(ErpApiService& service, QWidget* parent = nullptr)
//           : ErpModulePage(service, {QStringLiteral("Fee Counter"), QStringLiteral("..."), {}},
//                           parent) {
//           auto* figures = new FeeFigures;   // the page's own figure strip
//           buildPage({});
//           addTableSection({QStringLiteral("Fee Heads")},
//                           {ErpColumn::bold(QStringLiteral("Head"), "name"),
//                            ErpColumn::money(QStringLiteral("Amount"), "amount")},
//                           QStringLiteral("No fee heads."), [](const JsonValue& data) {
//                               return rowsByListKey(data, "fee_heads");
//                           });
//           addWidgetSection({QStringLiteral("Today")}, figures,
//                            [figures](const JsonValue& data) { figures->show(data); },
//                            ErpSectionFlag::KeepWhileBusy);
//           initState();
//       }
//
//   protected:
//       QCoro::Task<JsonValue> fetchData() override { return service().fetchFeeCounter(); }
//   };
//
// Forms, deletes and row actions are plain functions that return the request; the kit awaits
// it and shows the result text:
//
//   openForm({QStringLiteral("Edit Notice"), QStringLiteral("Update Notice"), 520}, row,
//            [](ErpForm& form) { form.addRow(form.text("title", QStringLiteral("Title *"))); },
//            [&api = service(), id](JsonBody body) {
//                return withoutAnswer(api.updateNotice(id, std::move(body)));
//            },
//            ErpResultText::messageOr(QStringLiteral("Notice saved.")));
//   deleteRow(QStringLiteral("Delete Notice"),
//             QStringLiteral("Delete ") + isolate(title) + QStringLiteral("?"),
//             [&api = service(), id] { return withoutAnswer(api.deleteNotice(id)); },
//             ErpResultText::fixed(QStringLiteral("Notice deleted.")));
//   runRowAction([&api = service(), id] { return withoutAnswer(api.togglePinNotice(id)); },
//                ErpResultText::messageOr(QStringLiteral("Updated.")));
//
// Open-at-once modes: initState([this] { _openIssueDialog(); }) opens the dialog after the first
// frame, while the first load runs.
//
// Layout: header (the page's actions, then "Export CSV" on a page with a table, then "Refresh"),
// flash banner, then the sections (cards); the whole page scrolls, and a table taller than the
// page's view scrolls its rows inside it, under its heading row (ErpDataTable).
//
// Cycles:
// - load(): busy on, load error off (the flash message stays), the fetch, then the data or the
//   error (what was shown stays), busy off. "Refresh" runs it, "Retry" after a failed load,
//   and so does the network's return after a load that failed for lack of it
//   (ErpReloadOnReturn).
// - openForm / openFormAfter: one dialog at a time (further calls are ignored while a form
//   flow runs); a result text becomes the flash message and a reload follows.
// - deleteRow: confirmation, then the request; its text becomes the flash message and a reload
//   follows; a failure shows in the red banner without a reload, and its "Retry" sends the
//   request again.
// - runRowAction: as deleteRow without the confirmation.
// - runQuietRowAction: as runRowAction, but the flash message stays as it was.
//
// The functions handed to these cycles run at once and return the service's task; they must not
// be coroutines that capture, and must not touch the page after they return.

#include "kit/async/erp_load_guard.h"
#include "kit/dialog/erp_form_dialog.h"
#include "kit/page/erp_result_text.h"
#include "kit/table/erp_table_cells.h"
#include "models/answer_rows.h"
#include "models/json_body.h"
#include "models/json_value.h"

#include <QCoro/QCoroTask>
#include <QFlags>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;

namespace erp {

class ErpApiService;
class ErpCard;
class ErpDataTable;
class ErpFlashBanner;
class ErpForm;
class ErpPageHeader;
class ErpReloadOnReturn;

enum class ErpSectionFlag {
    None = 0,
    // Keeps showing its content while a reload runs (money figures), instead of the busy
    // indicator.
    KeepWhileBusy = 1,
    // A table section without rows is not shown at all.
    HideWhenEmpty = 2,
};
Q_DECLARE_FLAGS(ErpSectionFlags, ErpSectionFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ErpSectionFlags)

struct ErpSectionTitle {
    // Empty: the card has no title row.
    QString title;
    // Widgets at the right end of the title row.
    QList<QWidget*> actions = {};
};

// One card of a page: a titled card holding a table, a form or a figure strip, with the busy
// indicator in place of its content while a load runs.
class ErpPageSection : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpPageSection)

public:
    using RowsOf = std::function<JsonList(const JsonValue& data)>;
    using Fill = std::function<void(const JsonValue& data)>;

    ErpPageSection(const ErpSectionTitle& title, QWidget* content, ErpSectionFlags flags,
                   QWidget* parent = nullptr);

    // The section's table; none for a form or figure section.
    ErpDataTable* table() const { return table_; }
    // The rows its table shows; none for a section without one.
    const JsonList& rows() const;
    QWidget* content() const { return content_; }
    ErpSectionFlags flags() const { return flags_; }
    QLabel* titleLabel() const { return title_; }

private:
    friend class ErpModulePage;
    void setBusy(bool busy);
    void setRows(JsonList rows);
    void render();

    ErpSectionFlags flags_;
    QWidget* content_;
    ErpDataTable* table_ = nullptr;
    QLabel* title_ = nullptr;
    QWidget* busyBox_;
    RowsOf rowsOf_;
    Fill fill_;
    bool busy_ = true;
    bool everFilled_ = false;
};

// The look of a form dialog: title, primary action label, content width, and the kind of its
// primary button (&ErpButtons::success for a green one).
struct ErpFormLook {
    QString title;
    QString primaryLabel;
    int width = 480;
    bool enterSubmits = true;
    ErpFormDialog::MakeButton makePrimary = nullptr;
};

class ErpModulePage : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpModulePage)

public:
    struct Texts {
        QString title;
        QString subtitle;
        QString emptyText;
        // The header's last button, which runs the load.
        QString refreshLabel = QStringLiteral("Refresh");
    };

    ~ErpModulePage() override;

    // Starts the load cycle.
    void load();
    // Ends a load with this answer: every section takes its part (a section whose rows cannot
    // be read makes it a failed load, and nothing changes).
    void showData(JsonValue data);
    // Ends a load of a one-table page with these rows.
    void showRows(JsonList rows);

    // The last answer shown (a one-table page: missing).
    const JsonValue& data() const { return data_; }
    // The rows of the first table.
    const JsonList& rows() const;
    bool busy() const { return busy_; }
    const std::optional<QString>& loadError() const { return loadError_; }
    // The technical text behind the load error (the red strip's tooltip).
    const QString& loadErrorDetail() const { return loadErrorDetail_; }
    const std::optional<QString>& flashMessage() const { return flash_; }
    bool dialogFlowRunning() const { return dialogFlowRunning_; }

    ErpPageHeader* header() const { return header_; }
    // "Export CSV": shown on pages with a table; writes the shown rows of each shown table.
    QPushButton* exportButton() const { return export_; }
    ErpFlashBanner* banner() const { return banner_; }
    // The first table.
    ErpDataTable* table() const;
    const std::vector<ErpPageSection*>& sections() const { return sections_; }
    QScrollArea* scrollArea() const { return scroll_; }

    // Moves the keyboard into the page, to its first field or table (keyboardStart). While the
    // first rows are still loading it goes on to them once they are shown, unless the user has
    // moved the focus meanwhile.
    void focusKeyboardStart();

protected:
    using Request = std::function<QCoro::Task<JsonValue>()>;
    using Send = std::function<QCoro::Task<JsonValue>(JsonBody body)>;
    using Fetch = std::function<QCoro::Task<JsonValue>()>;
    using BuildForm = std::function<void(ErpForm& form)>;
    using BuildFormFrom = std::function<void(ErpForm& form, const JsonValue& fetched)>;

    ErpModulePage(ErpApiService& service, Texts texts, QWidget* parent = nullptr);

    // A page of one table: the header with `actions` followed by "Refresh", the banner and one
    // untitled card with the table; its rows come from fetchRows().
    void buildPage(QList<QWidget*> actions, QList<ErpColumn> columns);
    // A page of sections: the header and the banner; add the sections after it. Its answer
    // comes from fetchData().
    void buildPage(QList<QWidget*> actions);
    ErpPageSection* addTableSection(const ErpSectionTitle& title, QList<ErpColumn> columns,
                                    const QString& emptyText, ErpPageSection::RowsOf rowsOf,
                                    ErpSectionFlags flags = ErpSectionFlag::None);
    ErpPageSection* addWidgetSection(const ErpSectionTitle& title, QWidget* content,
                                     ErpPageSection::Fill fill,
                                     ErpSectionFlags flags = ErpSectionFlag::None);

    // Starts the first load once control returns to the event loop; call it at the end of the
    // page's constructor. A page with an open-at-once mode passes its create dialog as
    // `afterFirstFrame`: it runs once, after the page is first shown, side by side with the load.
    void initState(std::function<void()> afterFirstFrame = {});

    // The fetch of a one-table page: the rows of one load.
    virtual QCoro::Task<JsonList> fetchRows();
    // The fetch of a page of sections: the answer of one load.
    virtual QCoro::Task<JsonValue> fetchData();
    // After a load's answer is shown (header texts that follow the data).
    virtual void dataShown(const JsonValue& data);
    // After every change of the cycle's state (busy, banner): for the page's own controls.
    virtual void cycleRendered() {}

    ErpApiService& service() const { return service_; }

    // A form dialog for `record` (missing: a new one): `build` makes and places the bound
    // fields, `send` returns the request made from the body.
    void openForm(ErpFormLook look, JsonValue record, BuildForm build, Send send,
                  ErpResultText resultText, std::function<bool()> precondition = {});
    // The same after a lookup: `fetch` runs first and `build` gets its answer; a failed lookup
    // shows in the red banner and opens nothing.
    void openFormAfter(Fetch fetch, ErpFormLook look, JsonValue record, BuildFormFrom build,
                       Send send, ErpResultText resultText,
                       std::function<bool()> precondition = {});
    void deleteRow(QString title, QString message, Request remove, ErpResultText resultText);
    void runRowAction(Request action, ErpResultText resultText);
    // A row action whose success shows nothing but the reloaded rows (a pin toggle).
    void runQuietRowAction(Request action);

    // An action cell for `row`: the actions that `make` builds from its id, or none when the row
    // has no usable id.
    static ErpCell rowActions(const JsonValue& row,
                              const std::function<QList<ErpCellAction>(std::int64_t id)>& make);

    void setFlashMessage(std::optional<QString> message);
    // The red strip's text, its technical `detail` for the tooltip; its "Retry" runs `retry`
    // (none: a reload), so that a failed save or row action is tried again instead of reloading
    // over what it would have sent.
    void setLoadError(std::optional<QString> error, QString detail = {},
                      std::function<void()> retry = {});
    void render();

    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> _load();
    // The red strip's "Retry".
    void retry();
    void buildFrame(QList<QWidget*> actions);
    ErpPageSection* addSection(ErpPageSection* section);
    void scheduleAfterFirstFrame();
    QCoro::Task<> runFormFlow(Fetch fetch, ErpFormLook look, JsonValue record, BuildFormFrom build,
                              Send send, ErpResultText resultText,
                              std::function<bool()> precondition);
    QCoro::Task<> runRowRequest(std::optional<std::pair<QString, QString>> confirmation,
                                Request request, std::optional<ErpResultText> resultText);
    void afterSuccess(const QString& message);
    void settleKeyboardStart();
    void exportCsv();

    ErpApiService& service_;
    Texts texts_;
    bool oneTable_ = false;
    JsonValue data_;
    bool busy_ = true;
    // Refresh, a reload after a save and a change of scope each start a newer load; only the
    // newest one's answer is shown, whenever the older ones land.
    ErpLoadGuard loads_;
    std::optional<QString> loadError_;
    QString loadErrorDetail_;
    std::function<void()> retry_;
    std::optional<QString> flash_;
    ErpReloadOnReturn* reloadOnReturn_;
    bool dialogFlowRunning_ = false;
    std::function<void()> afterFirstFrame_;
    // Where focusKeyboardStart put the focus while the rows were loading.
    QPointer<QWidget> waitingStart_;

    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    ErpPageHeader* header_ = nullptr;
    QPushButton* export_ = nullptr;
    ErpFlashBanner* banner_ = nullptr;
    std::vector<ErpPageSection*> sections_;
};

} // namespace erp
