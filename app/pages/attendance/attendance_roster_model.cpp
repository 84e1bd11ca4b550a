/*
 * Holds a register in memory and serves it to a table view, keeping statuses apart from the rows:
 * each row names a slot, and rows with the same slot show and change one status together. Row
 * numbers come in two kinds: roster rows index rows_, shown rows index shown_, which filter()
 * rebuilds from the search. data() and setData() get shown rows from the view and convert them
 * with rosterRowAt(). setRoster() also keeps copies of the statuses and fields, which hasChanges()
 * compares with later. A change of status is stamped from clock_, and the fade of the toggles is
 * worked out from that time.
 */
#include "pages/attendance/attendance_roster_model.h"

namespace erp {

// The three lists fix the column order for the model's life. With 3 columns, 4 statuses and 2
// fields, columns 0 to 2 are the roster's own, 3 to 6 the toggles and 7 to 8 the fields.
AttendanceRosterModel::AttendanceRosterModel(QList<AttendanceRosterColumn> columns,
                                             QString statusHeading,
                                             QList<AttendanceStatus> statuses,
                                             ToggleLook toggleLook,
                                             QList<AttendanceFieldColumn> fields, QObject* parent)
    : QAbstractTableModel(parent)
    , columns_(std::move(columns))
    , statusHeading_(std::move(statusHeading))
    , statuses_(std::move(statuses))
    , toggleLook_(toggleLook)
    , fields_(std::move(fields)) {
    // Started once and not restarted, so the times in the slots and in lastChange_ can be compared
    // with each other.
    clock_.start();
}

// Each row's slot must be an index into slotStatuses; one outside it makes status() throw from
// at(). The search text is kept, so a new roster comes up already filtered.
void AttendanceRosterModel::setRoster(std::vector<AttendanceRosterRow> rows,
                                      std::vector<QString> slotStatuses) {
    beginResetModel();
    rows_ = std::move(rows);
    // Copied before the loop below moves the strings out of slotStatuses.
    loadedStatuses_ = slotStatuses;
    loadedFields_.clear();
    loadedFields_.reserve(rows_.size());
    for (const AttendanceRosterRow& row : rows_)
        loadedFields_.push_back(row.fields);
    statusSlots_.clear();
    statusSlots_.reserve(slotStatuses.size());
    // A changedAt of -1 marks a slot as not changed since loading, so its toggles show at once
    // without a fade.
    for (QString& status : slotStatuses)
        statusSlots_.push_back(Slot{std::move(status), {}, -1});
    filter();
    endResetModel();
    emit statusesChanged();
}

// Goes through setRoster() so that the view resets, the counters fall to zero and hasChanges()
// turns false.
void AttendanceRosterModel::clear() {
    setRoster({}, {});
}

void AttendanceRosterModel::setSearch(const QString& text) {
    const QString needle = text.trimmed().toLower();
    // A reset makes the view drop its current cell and any open editor, so a text that differs
    // only in case or outer spaces must not cause one.
    if (needle == needle_)
        return;
    beginResetModel();
    needle_ = needle;
    filter();
    endResetModel();
}

// Keeps roster order. Callers wrap it in a model reset, because it changes the row count without
// announcing rows added or removed.
void AttendanceRosterModel::filter() {
    shown_.clear();
    shown_.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (needle_.isEmpty() || rows_[i].haystack.contains(needle_))
            shown_.push_back(static_cast<int>(i));
    }
}

QString AttendanceRosterModel::status(int row) const {
    return statusSlots_.at(static_cast<std::size_t>(rosterRow(row).slot)).status;
}

// Emits nothing; the callers do. An unchanged status keeps its old time, so marking it again does
// not replay the fade.
void AttendanceRosterModel::changeSlot(Slot& slot, const QString& code, qint64 now) {
    if (slot.status == code)
        return;
    slot.previous = slot.status;
    slot.status = code;
    slot.changedAt = now;
    lastChange_ = now;
}

// Takes a roster row, not a shown one. The change reaches every row that shares the slot.
void AttendanceRosterModel::setStatus(int row, const QString& code) {
    const int slot = rosterRow(row).slot;
    Slot& target = statusSlots_.at(static_cast<std::size_t>(slot));
    if (target.status == code)
        return;
    changeSlot(target, code, clock_.elapsed());
    // Every shown row of that slot repaints its toggles.
    for (std::size_t shown = 0; shown < shown_.size(); ++shown) {
        if (rows_[static_cast<std::size_t>(shown_[shown])].slot == slot)
            emit dataChanged(index(static_cast<int>(shown), toggleColumn(0)),
                             index(static_cast<int>(shown), toggleColumn(statuses_.size() - 1)));
    }
    emit statusesChanged();
}

// Works on slots rather than rows, so rows hidden by the search are marked too. One time is read
// for all of them, which makes their fades run in step.
void AttendanceRosterModel::markAll(const QString& code) {
    const qint64 now = clock_.elapsed();
    for (Slot& slot : statusSlots_)
        changeSlot(slot, code, now);
    // With no row shown there is no valid index to report, but the counters must still hear of the
    // change.
    if (!shown_.empty())
        emit dataChanged(index(0, toggleColumn(0)),
                         index(shownCount() - 1, toggleColumn(statuses_.size() - 1)));
    emit statusesChanged();
}

// Two rows that share a slot count once: 30 rows over 28 slots give at most 28.
int AttendanceRosterModel::count(const QString& code) const {
    int total = 0;
    for (const Slot& slot : statusSlots_)
        total += slot.status == code ? 1 : 0;
    return total;
}

QString AttendanceRosterModel::field(int row, int field) const {
    return rosterRow(row).fields.value(field);
}

// Takes a roster row, and a field index that must not be negative. A row hidden by the search is
// still changed; it just has no cell to repaint.
void AttendanceRosterModel::setField(int row, int field, const QString& text) {
    AttendanceRosterRow& target = rows_.at(static_cast<std::size_t>(row));
    // A row may arrive with fewer texts than there are field columns; the gap is filled with empty
    // ones so that the index below exists.
    while (target.fields.size() <= field)
        target.fields.append(QString());
    if (target.fields[field] == text)
        return;
    target.fields[field] = text;
    for (std::size_t shown = 0; shown < shown_.size(); ++shown) {
        if (shown_[shown] == row) {
            const QModelIndex changed = index(static_cast<int>(shown), fieldColumn(field));
            emit dataChanged(changed, changed);
        }
    }
}

// Compares values instead of remembering that an edit took place, so a status set to another code
// and back again counts as unchanged.
bool AttendanceRosterModel::hasChanges() const {
    for (std::size_t slot = 0; slot < statusSlots_.size(); ++slot) {
        if (statusSlots_[slot].status != loadedStatuses_[slot])
            return true;
    }
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        const QStringList& now = rows_[row].fields;
        const QStringList& loaded = loadedFields_[row];
        // A field typed into and emptied again is as it was.
        for (qsizetype field = 0; field < qMax(now.size(), loaded.size()); ++field) {
            // value() gives an empty string past the end, so the padding added by setField() is
            // not taken for a change.
            if (now.value(field) != loaded.value(field))
                return true;
        }
    }
    return false;
}

// The roster's own columns translate their declared kind; past them, whatever is not a toggle is a
// field.
AttendanceRosterModel::CellKind AttendanceRosterModel::kindOf(int column) const {
    if (column < columns_.size()) {
        switch (columns_[column].kind) {
        case AttendanceRosterColumn::Kind::MutedBold:
            return CellKind::MutedBold;
        case AttendanceRosterColumn::Kind::Badge:
            return CellKind::Badge;
        case AttendanceRosterColumn::Kind::Person:
            return CellKind::Person;
        case AttendanceRosterColumn::Kind::Position:
            return CellKind::Position;
        }
    }
    return statusIndexOf(column) >= 0 ? CellKind::Toggle : CellKind::Field;
}

// With 3 own columns and 4 statuses, column 4 gives status 1, while columns 2 and 7 give -1.
int AttendanceRosterModel::statusIndexOf(int column) const {
    const int status = column - static_cast<int>(columns_.size());
    return status >= 0 && status < statuses_.size() ? status : -1;
}

int AttendanceRosterModel::fieldIndexOf(int column) const {
    const int field = column - static_cast<int>(columns_.size() + statuses_.size());
    return field >= 0 && field < fields_.size() ? field : -1;
}

int AttendanceRosterModel::fieldColumn(int field) const {
    return static_cast<int>(columns_.size() + statuses_.size()) + field;
}

// Toggle columns give -1 because their width depends on the label and font, which the delegate
// measures. The 0 of a column that takes the rest must not be mixed up with it.
int AttendanceRosterModel::columnWidth(int column) const {
    if (column < columns_.size())
        return columns_[column].width;
    if (const int field = fieldIndexOf(column); field >= 0)
        return fields_[field].width;
    return -1;
}

// If two statuses share a key, the first in the list wins.
int AttendanceRosterModel::statusForKey(int key) const {
    for (int i = 0; i < statuses_.size(); ++i) {
        if (statuses_[i].key == key)
            return i;
    }
    return -1;
}

// Linear in time: 30 ms after a change gives 30 / 120 = 0.25, and from 120 ms on it stays at 1.
qreal AttendanceRosterModel::changeProgress(int row) const {
    const Slot& slot = statusSlots_.at(static_cast<std::size_t>(rosterRow(row).slot));
    if (slot.changedAt < 0)
        return 1.0;
    return qBound<qreal>(0.0, qreal(clock_.elapsed() - slot.changedAt) / kChangeMs, 1.0);
}

QString AttendanceRosterModel::previousStatus(int row) const {
    return statusSlots_.at(static_cast<std::size_t>(rosterRow(row).slot)).previous;
}

// lastChange_ is the latest change of any slot, so once this is false every slot's fade has ended.
bool AttendanceRosterModel::animating() const {
    return lastChange_ >= 0 && clock_.elapsed() - lastChange_ < kChangeMs;
}

int AttendanceRosterModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownCount();
}

int AttendanceRosterModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0
                            : static_cast<int>(columns_.size() + statuses_.size() + fields_.size());
}

QString AttendanceRosterModel::statusNameOf(const QString& code) const {
    for (const AttendanceStatus& status : statuses_) {
        if (status.code == code)
            return status.name;
    }
    return code;
}

// Answers for the shown row that the view asks about; the status and texts come from the roster
// row behind it.
QVariant AttendanceRosterModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shownCount())
        return {};
    const int row = rosterRowAt(index.row());
    const AttendanceRosterRow& entry = rosterRow(row);
    const int column = index.column();
    const CellKind kind = kindOf(column);
    if (role == KindRole)
        return static_cast<int>(kind);
    switch (kind) {
    case CellKind::MutedBold:
    case CellKind::Badge:
        if (role == Qt::DisplayRole)
            return entry.cells.value(column);
        break;
    case CellKind::Position:
        // Counted over the shown rows, so the numbers run from 1 without gaps during a search.
        if (role == Qt::DisplayRole)
            return QString::number(index.row() + 1);
        break;
    case CellKind::Person:
        if (role == Qt::DisplayRole)
            return entry.cells.value(column);
        if (role == DetailRole)
            return entry.detail;
        if (role == AvatarRole)
            return entry.avatar;
        // A long name or line is cut in its cell; the tooltip has it whole.
        if (role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
            return entry.detail.isEmpty()
                       ? entry.cells.value(column)
                       : entry.cells.value(column) + QStringLiteral(", ") + entry.detail;
        break;
    case CellKind::Toggle: {
        const AttendanceStatus& status = statuses_[statusIndexOf(column)];
        // A code that no toggle has leaves all of the row's toggles unselected.
        const bool selected = this->status(row) == status.code;
        if (role == Qt::DisplayRole)
            return status.label;
        if (role == SelectedRole)
            return selected;
        if (role == ColorRole)
            return status.color.current();
        if (role == Qt::AccessibleTextRole)
            return entry.name + QStringLiteral(" – ") + status.name +
                   (selected ? QStringLiteral(", selected") : QString());
        break;
    }
    case CellKind::Field: {
        const int field = fieldIndexOf(column);
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return entry.fields.value(field);
        if (role == HintRole)
            return fields_[field].hint;
        if (role == Qt::ToolTipRole)
            return entry.fields.value(field).isEmpty() ? QVariant() : entry.fields.value(field);
        if (role == Qt::AccessibleTextRole)
            return entry.name + QStringLiteral(" – ") + fields_[field].name + QStringLiteral(": ") +
                   entry.fields.value(field);
        break;
    }
    }
    return {};
}

// Only field columns are written this way; a toggle is refused here and changes through
// setStatus().
bool AttendanceRosterModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || fieldIndexOf(index.column()) < 0)
        return false;
    setField(rosterRowAt(index.row()), fieldIndexOf(index.column()), value.toString());
    return true;
}

// The editable flag is what lets the view open an editor, so toggles and the roster's own columns
// do not get one.
Qt::ItemFlags AttendanceRosterModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (index.isValid() && fieldIndexOf(index.column()) >= 0)
        result |= Qt::ItemIsEditable;
    return result;
}

QString AttendanceRosterModel::headingOf(int column) const {
    if (column < columns_.size())
        return columns_[column].heading;
    // The status heading belongs to the first toggle; the empty ones after it let its span grow
    // over the others.
    if (statusIndexOf(column) >= 0)
        return statusIndexOf(column) == 0 ? statusHeading_ : QString();
    // Relies on a column within range, which headerData() checks first.
    return fields_[fieldIndexOf(column)].heading;
}

QVariant AttendanceRosterModel::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return headingOf(section);
    if (role == SpanRole) {
        if (headingOf(section).isEmpty())
            return 0;
        int span = 1;
        // Counts the empty headings that follow. A heading at column 3 with empty ones at 4 and 5
        // gives 3, and columns 4 and 5 themselves give 0.
        while (section + span < columnCount() && headingOf(section + span).isEmpty())
            ++span;
        return span;
    }
    return {};
}

} // namespace erp
