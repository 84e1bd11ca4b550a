/*
 * Filters a list of entries by typed words and exposes the matches to Qt views. setEntries stores
 * the entries and builds one search key per entry at the same position, so entries_ and keys_ must
 * change together. setQuery leaves both alone and rebuilds shown_, a list of positions, and row
 * lookups go through shown_ to reach an entry. Row numbers therefore hold until the next reset,
 * while positions among the entries hold until setEntries runs again.
 */
#include "kit/form/erp_search_choice_model.h"

#include "look/erp_theme.h"

#include <QRegularExpression>

#include <algorithm>
#include <numeric>

namespace erp {

QString leftToRightLine(const QString& text) {
    return QChar(0x200E) + text;
}

ErpSearchChoiceModel::ErpSearchChoiceModel(QObject* parent)
    : QAbstractListModel(parent) {}

void ErpSearchChoiceModel::setEntries(QList<ErpSearchEntry> entries) {
    beginResetModel();
    entries_ = std::move(entries);
    keys_.clear();
    keys_.reserve(entries_.size());
    for (const ErpSearchEntry& entry : entries_)
        keys_.append((entry.label + QLatin1Char('\n') + entry.detail).toCaseFolded());
    // With the query emptied here, setting the previous text again filters the new entries instead
    // of returning early as unchanged.
    query_.clear();
    shown_.resize(entries_.size());
    std::iota(shown_.begin(), shown_.end(), 0);
    endResetModel();
}

void ErpSearchChoiceModel::setQuery(const QString& query) {
    // An unchanged query causes no reset, so attached views keep their current row.
    if (query == query_)
        return;
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    // The field's own direction mark is no part of what was typed.
    const QStringList words =
        QString(query).remove(QChar(0x200E)).toCaseFolded().split(spaces, Qt::SkipEmptyParts);
    beginResetModel();
    query_ = query;
    shown_.clear();
    for (int i = 0; i < keys_.size(); ++i) {
        const QString& key = keys_.at(i);
        // Words match anywhere in the key, so "5" finds "class 5" and "class 15" alike. With no
        // words, as after typing spaces, all_of is true and every entry is shown.
        const bool matches = std::all_of(words.cbegin(), words.cend(), [&key](const QString& word) {
            return key.contains(word);
        });
        if (matches)
            shown_.append(i);
    }
    endResetModel();
}

// The row must lie between 0 and rowCount() - 1; there is no range check.
const ErpSearchEntry& ErpSearchChoiceModel::entryAt(int row) const {
    return entries_.at(shown_.at(row));
}

// An entry that the query filters out gives -1 here, though indexOf still finds it. If values
// repeat, the first match wins.
int ErpSearchChoiceModel::rowOf(const QString& value) const {
    for (int row = 0; row < shown_.size(); ++row) {
        if (entries_.at(shown_.at(row)).value == value)
            return row;
    }
    return -1;
}

int ErpSearchChoiceModel::indexOf(const QString& value) const {
    for (int i = 0; i < entries_.size(); ++i) {
        if (entries_.at(i).value == value)
            return i;
    }
    return -1;
}

int ErpSearchChoiceModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(shown_.size());
}

QVariant ErpSearchChoiceModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shown_.size())
        return {};
    const ErpSearchEntry& entry = entryAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return entry.label;
    case DetailRole:
        return entry.detail;
    case Qt::ToolTipRole:
        return ErpTheme::plainToolTip(leftToRightLine(
            entry.detail.isEmpty() ? entry.label : entry.label + QLatin1Char('\n') + entry.detail));
    case Qt::AccessibleTextRole:
        return entry.detail.isEmpty() ? entry.label
                                      : entry.label + QStringLiteral(", ") + entry.detail;
    default:
        return {};
    }
}

} // namespace erp
