/*
 * Serves two admin tools from a single page class, the mode being picked by a constructor flag:
 * database archives or soft-deleted records. The flag decides the texts, the header button, the
 * columns and the request in fetchRows, so the columns and the rows they read must be changed
 * together. An answer is first brought into a flat list of rows, then the column lambdas turn each
 * row into cells and actions. Clicks end in small methods that wrap one service call: the
 * destructive ones hand deleteRow a title and a question, the others go straight to runRowAction.
 */
#include "pages/admin/backup_bin_crud_page.h"

#include "kit/async/erp_attempt.h"
#include "kit/table/erp_cell_text.h"
#include "kit/widgets/erp_buttons.h"
#include "look/erp_theme.h"
#include "models/erp_models.h"
#include "services/api_service.h"

#include <QPushButton>

#include <initializer_list>
#include <string_view>

namespace erp {

namespace {

// The first of `keys` that is present and not null, as text; else the fallback.
QString firstText(const JsonValue& row, std::initializer_list<std::string_view> keys,
                  const QString& fallback) {
    // The keys are tried in the caller's order, so the preferred one stands first. Only absent or
    // null moves on to the next key: {"name": "", "title": "Notice"} asked for name, then title,
    // gives the empty name and not "Notice".
    for (std::string_view key : keys) {
        if (!row[key].isAbsentOrNull())
            return row[key].textForm();
    }
    return fallback;
}

// The fallback is empty on purpose: a row with neither key then fails usableSegment in
// backupColumns and gets no delete action.
QString archiveName(const JsonValue& row) {
    return firstText(row, {"filename", "name"}, {});
}

// "_type" comes first because recycleBinRows writes it on the records it flattens; rows of a plain
// list answer may carry just "type". With neither, the record counts as one of the students, and
// _restore and _erase send that same text to the service.
QString recordType(const JsonValue& row) {
    return firstText(row, {"_type", "type"}, QStringLiteral("students"));
}

// A name the service can be asked about as one path segment; "", "." and ".." name none.
bool usableSegment(const QString& name) {
    // Dot segments are removed or climb a level when a URL path is resolved, and an empty one
    // leaves no name, so a request built from them could address something other than the chosen
    // item.
    return !name.isEmpty() && name != u"." && name != u"..";
}

// An object is read through "backups", or "files" when that is null or absent; any other answer
// goes through objectElementsOf, which is how a bare list becomes rows.
JsonList backupRows(const JsonValue& data) {
    if (data.isObject())
        return rowsByFirstNonNullKey(data, {"backups", "files"});
    return objectElementsOf(data);
}

} // namespace

JsonList recycleBinRows(const JsonValue& data) {
    if (!data.isObject())
        return objectElementsOf(data);
    // The flattened list is built as an ordered body and converted back at the end, so both kinds
    // of answer leave here as the same JsonList.
    JsonBody flattened = JsonBody::array();
    for (const auto& [type, records] : data.members()) {
        // An entry that is not a list, such as a total beside the records, is passed over without
        // failing the rest of the answer.
        if (!records.isArray())
            continue;
        for (const JsonValue& record : objectElementsOf(records)) {
            JsonBody copy = record.toOrdered();
            // {"students": [{"id": 4}], "staff": [{"id": 9, "type": "teacher"}]} becomes two rows:
            // id 4 with "_type" students, from the key, and id 9 with "_type" teacher, from the
            // record. A "_type" the record already had is overwritten.
            copy["_type"] =
                record.contains("type") ? record["type"].toOrdered() : JsonBody(std::string(type));
            flattened.push_back(std::move(copy));
        }
    }
    return JsonValue::fromOrdered(flattened).elements();
}

BackupBinCrudPage::BackupBinCrudPage(ErpApiService& service, bool recycleBin, QWidget* parent)
    : ErpModulePage(
          service,
          recycleBin
              ? Texts{QStringLiteral("Recycle Bin & Data Recovery"),
                      QStringLiteral("Restore or permanently erase soft-deleted institutional "
                                     "records"),
                      QStringLiteral("Recycle Bin is empty.")}
              : Texts{QStringLiteral("Database Backup & Cloud Archives"),
                      QStringLiteral("Generate and manage live SQL database snapshots on ") +
                          service.hostName(),
                      QStringLiteral("No backup archives yet.")},
          parent)
    , recycleBin_(recycleBin) {
    setObjectName(recycleBin ? QStringLiteral("recycleBinPage") : QStringLiteral("backupPage"));
    // Both branches assign it, so buildPage below gets a real button in either mode. The object
    // names differ too, which lets stylesheets and lookups tell the modes apart.
    QPushButton* action = nullptr;
    if (recycleBin) {
        action = ErpButtons::danger(QStringLiteral("Empty Bin"), QStringLiteral("delete_forever"));
        action->setObjectName(QStringLiteral("emptyBinButton"));
        connect(action, &QPushButton::clicked, this, &BackupBinCrudPage::_emptyBin);
    } else {
        action = ErpButtons::teal(QStringLiteral("Generate Backup"), QStringLiteral("storage"));
        action->setObjectName(QStringLiteral("generateBackupButton"));
        connect(action, &QPushButton::clicked, this, &BackupBinCrudPage::_generateBackup);
    }
    buildPage({action}, recycleBin ? binColumns() : backupColumns());
    initState();
}

QCoro::Task<JsonList> BackupBinCrudPage::fetchRows() {
    // The mode is read before the request starts. After the await just a free function runs on the
    // answer, and no member of the page is touched.
    if (recycleBin_)
        co_return recycleBinRows(co_await service().fetchRecycleBin());
    co_return backupRows(co_await service().fetchBackup());
}

QList<ErpColumn> BackupBinCrudPage::backupColumns() {
    return {
        {QStringLiteral("Archive Filename"),
         [](const JsonValue& row) { return ErpCell::bold(archiveName(row)); }},
        {QStringLiteral("Size"),
         [](const JsonValue& row) {
             // The readable size wins over the raw one: with size_human "12 MB" and size 12582912
             // the cell shows "12 MB". A raw size is shown in its text form, with no unit added.
             return ErpCell::plain(firstText(row, {"size_human", "size"}, QStringLiteral("-")));
         }},
        {QStringLiteral("Created At"),
         [](const JsonValue& row) {
             return ErpCell::plain(firstText(row, {"created_at", "date"}, QStringLiteral("-")));
         }},
        {QStringLiteral("Action"),
         [this](const JsonValue& row) {
             const QString name = archiveName(row);
             // Without a usable name there is nothing to ask the service to delete, so the cell
             // stays empty while the row itself is still listed.
             if (!usableSegment(name))
                 return ErpCell::actionList({});
             return ErpCell::actionList({ErpCellAction::icon(
                 QStringLiteral("delete"), QStringLiteral("Delete Backup"),
                 [this, name] { _deleteBackup(name); }, ErpTheme::danger())});
         }},
    };
}

QList<ErpColumn> BackupBinCrudPage::binColumns() {
    return {
        {QStringLiteral("Record"),
         [](const JsonValue& row) {
             // A record without any of the three names is shown by its number: {"id": 42} gives
             // "#42".
             return ErpCell::bold(
                 firstText(row, {"name", "title", "full_name"},
                           QStringLiteral("#") + QString::number(intOrZero(row["id"]))));
         }},
        {QStringLiteral("Type"),
         [](const JsonValue& row) { return ErpCell::badge(ErpTone::Danger, recordType(row)); }},
        {QStringLiteral("Deleted At"),
         [](const JsonValue& row) {
             return ErpCell::plain(firstText(row, {"deleted_at"}, QStringLiteral("-")));
         }},
        {QStringLiteral("Actions"),
         [this](const JsonValue& row) {
             const QString type = recordType(row);
             if (!usableSegment(type))
                 return ErpCell::actionList({});
             // rowActions supplies the id. The type is captured by value, because the row
             // reference belongs to this cell call while the actions run later, on a click.
             return rowActions(row, [this, type](std::int64_t id) {
                 return QList<ErpCellAction>{
                     ErpCellAction::text(QStringLiteral("Restore"),
                                         [this, type, id] { _restore(type, id); }),
                     ErpCellAction::icon(
                         QStringLiteral("delete_forever"), QStringLiteral("Permanent Delete"),
                         [this, type, id] { _erase(type, id); }, ErpTheme::danger()),
                 };
             });
         }},
    };
}

void BackupBinCrudPage::_generateBackup() {
    // Capturing this reference by reference binds the lambda to the service itself, not to the
    // local name, so it stays valid after the method returns. The service must outlive the
    // request.
    ErpApiService& api = service();
    runRowAction([&api] { return withoutAnswer(api.generateBackup()); },
                 ErpResultText::fixed(QStringLiteral("Database backup generated successfully.")));
}

// The name is copied into the lambda, since the call may run after this method has returned and
// the reference has ended.
void BackupBinCrudPage::_deleteBackup(const QString& name) {
    ErpApiService& api = service();
    deleteRow(
        QStringLiteral("Delete Backup"),
        QStringLiteral("Delete archive ") + isolate(name) + QStringLiteral("?"),
        [&api, name] { return withoutAnswer(api.deleteBackup(name)); },
        ErpResultText::fixed(QStringLiteral("Backup deleted.")));
}

// No ids are sent: what gets erased is decided by the service, not by the rows the table shows at
// that moment.
void BackupBinCrudPage::_emptyBin() {
    ErpApiService& api = service();
    deleteRow(
        QStringLiteral("Empty Recycle Bin"),
        QStringLiteral("Permanently delete all items in Recycle Bin?"),
        [&api] { return withoutAnswer(api.emptyRecycleBin()); },
        ErpResultText::fixed(QStringLiteral("Recycle Bin emptied.")));
}

// Type and id travel together because the bin mixes kinds of records and the id alone would not
// tell which kind is meant. Restoring destroys nothing, so it asks no question.
void BackupBinCrudPage::_restore(const QString& type, std::int64_t id) {
    ErpApiService& api = service();
    runRowAction([&api, type, id] { return withoutAnswer(api.restoreRecycleBinItem(type, id)); },
                 ErpResultText::fixed(QStringLiteral("Record restored.")));
}

// Takes the same type and id as _restore but goes through deleteRow, because the record cannot be
// brought back afterwards.
void BackupBinCrudPage::_erase(const QString& type, std::int64_t id) {
    ErpApiService& api = service();
    deleteRow(
        QStringLiteral("Permanent Delete"), QStringLiteral("Permanently erase this record?"),
        [&api, type, id] { return withoutAnswer(api.forceDeleteRecycleBinItem(type, id)); },
        ErpResultText::fixed(QStringLiteral("Record permanently deleted.")));
}

} // namespace erp
