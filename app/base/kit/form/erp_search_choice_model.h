#pragma once

// ErpSearchChoiceModel: the entries of a searchable choice and the ones that match what was
// typed. Each entry's search key (label and detail, case-folded) is made once, when the
// entries are set, so a keystroke over ten thousand people costs one pass of substring tests.
//
//   ErpSearchChoiceModel model;
//   model.setEntries({{"17", "Aarav Sharma (ADM-2024-001)", "Class 5 - A"},
//                     {"18", "Diya Nair (ADM-2024-002)", "Class 6 - B"}});
//   model.setQuery(QStringLiteral("aarav class 5"));   // every word must occur
//   const QString found = model.entryAt(0).value;       // "17"

#include <QAbstractListModel>
#include <QList>
#include <QString>

namespace erp {

// `text` after a left-to-right mark: shown as one left-to-right line whatever script it starts
// with, so "محمد שלום (ADM-2024-001)" keeps the name before the number in the English interface.
QString leftToRightLine(const QString& text);

struct ErpSearchEntry {
    // What the choice holds: the record's id as text.
    QString value;
    // What the list and the field show: "Aarav Sharma (ADM-2024-001)".
    QString label;
    // A second, muted line: "Class 5 - A", a role.
    QString detail;
};

class ErpSearchChoiceModel : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpSearchChoiceModel)

public:
    // The detail line of a row; Qt::DisplayRole is the label.
    static constexpr int DetailRole = Qt::UserRole + 1;

    explicit ErpSearchChoiceModel(QObject* parent = nullptr);

    // Replaces the entries and shows all of them.
    void setEntries(QList<ErpSearchEntry> entries);
    const QList<ErpSearchEntry>& entries() const { return entries_; }
    // Keeps the entries whose label or detail holds every word of `query`, ignoring case, in
    // their given order; an empty query keeps all.
    void setQuery(const QString& query);
    QString query() const { return query_; }

    // The entry shown in `row`.
    const ErpSearchEntry& entryAt(int row) const;
    // The position among all entries of the entry shown in `row`.
    int entryIndexAt(int row) const { return shown_.at(row); }
    // The row showing the entry with `value`, or -1.
    int rowOf(const QString& value) const;
    // The position of the entry with `value` among all entries, or -1.
    int indexOf(const QString& value) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<ErpSearchEntry> entries_;
    // "label\ndetail", case-folded; a typed word never holds the line break.
    QList<QString> keys_;
    QString query_;
    // Positions in entries_ of the rows shown.
    QList<int> shown_;
};

} // namespace erp
