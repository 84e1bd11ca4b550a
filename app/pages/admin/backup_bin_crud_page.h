#pragma once

// BackupBinCrudPage: two tools on one page. Backup mode lists the school's database archives,
// generates one and deletes them; recycle-bin mode lists soft-deleted records of every kind,
// restores them, erases one for good or empties the bin.

#include "kit/page/module_page.h"

namespace erp {

// The rows of a recycle-bin answer: a list as it is; an object of record type -> records, as
// one list in the object's order, each record copied with "_type" (its own "type" when it has
// one, else the entry's key); anything else none.
JsonList recycleBinRows(const JsonValue& data);

class BackupBinCrudPage : public ErpModulePage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BackupBinCrudPage)

public:
    BackupBinCrudPage(ErpApiService& service, bool recycleBin, QWidget* parent = nullptr);

    bool recycleBin() const { return recycleBin_; }

protected:
    QCoro::Task<JsonList> fetchRows() override;

private:
    QList<ErpColumn> backupColumns();
    QList<ErpColumn> binColumns();
    void _generateBackup();
    void _deleteBackup(const QString& name);
    void _emptyBin();
    void _restore(const QString& type, std::int64_t id);
    void _erase(const QString& type, std::int64_t id);

    bool recycleBin_;
};

} // namespace erp
