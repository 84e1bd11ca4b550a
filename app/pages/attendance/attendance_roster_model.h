#pragma once

// AttendanceRosterModel: the roster of a register dialog as a table model, so that a class of
// hundreds is one model and one painted view, not a widget per student. Its columns are the
// roster's own (roll, badge, person, position), one column per status toggle, then editable
// text fields (the staff register's times and remarks).
//
//   auto* model = new AttendanceRosterModel(
//       {{QStringLiteral("Roll"), AttendanceRosterColumn::Kind::MutedBold, 80}, ...},
//       QStringLiteral("Attendance Status"), studentStatuses(),
//       AttendanceRosterModel::ToggleLook::Outlined, {});
//   model->setRoster(rows, slotStatuses);     // rows of one person share a status slot
//   model->setSearch(QStringLiteral("asha"));  // only the rows shown change
//   model->markAll(QStringLiteral("absent"));  // every row, shown or not
//   model->count(QStringLiteral("absent"));    // over the whole roster
//
// A status code the toggles do not know stays as it is, selects no toggle and is counted
// nowhere.

#include "look/erp_theme.h"
#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace erp {

struct AttendanceStatus {
    QString code;
    // On the toggle ("P").
    QString label;
    // For screen readers ("Present").
    QString name;
    ErpColor color;
    // The key that sets it on the focused row.
    Qt::Key key;
};

// A column before the toggles.
struct AttendanceRosterColumn {
    enum class Kind {
        // Bold grey text (the roll number).
        MutedBold,
        // A neutral badge (the admission number).
        Badge,
        // An avatar, the name in bold and a line under it.
        Person,
        // The row's place among the shown rows, from 1.
        Position,
    };
    QString heading;
    Kind kind;
    // 0: the column takes the width that is left.
    int width;
};

// An editable text after the toggles.
struct AttendanceFieldColumn {
    // Empty: the previous column's heading also stands over this one.
    QString heading;
    // Shown while the field is empty.
    QString hint;
    // Names the field for screen readers ("Check-in").
    QString name;
    int width;
};

struct AttendanceRosterRow {
    // One text per column before the toggles (a Position column's is unused).
    QStringList cells;
    // For a Person column: the avatar's letters and the line under the name.
    QString avatar;
    QString detail;
    // Names the row's toggles and fields for screen readers.
    QString name;
    // Lower-case text that the search looks in.
    QString haystack;
    // The status slot of the row; rows of one person share one.
    int slot = 0;
    // One text per field column.
    QStringList fields;
};

class AttendanceRosterModel : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AttendanceRosterModel)

public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        DetailRole,
        AvatarRole,
        SelectedRole,
        ColorRole,
        HintRole,
        // Of a heading: how many columns it stands over (0 under another's heading).
        SpanRole,
    };
    enum class CellKind { MutedBold, Badge, Person, Position, Toggle, Field };
    enum class ToggleLook {
        // A 44 × 30 box outlined in its colour (the student register).
        Outlined,
        // A small chip outlined in grey (the staff register).
        Chip,
    };

    AttendanceRosterModel(QList<AttendanceRosterColumn> columns, QString statusHeading,
                          QList<AttendanceStatus> statuses, ToggleLook toggleLook,
                          QList<AttendanceFieldColumn> fields, QObject* parent = nullptr);

    void setRoster(std::vector<AttendanceRosterRow> rows, std::vector<QString> slotStatuses);
    void clear();
    // Trimmed; empty shows every row; otherwise its lower-case form must occur in a row's
    // haystack.
    void setSearch(const QString& text);

    int rosterSize() const { return static_cast<int>(rows_.size()); }
    int shownCount() const { return static_cast<int>(shown_.size()); }
    int rosterRowAt(int shownRow) const { return shown_.at(static_cast<std::size_t>(shownRow)); }
    const AttendanceRosterRow& rosterRow(int row) const {
        return rows_.at(static_cast<std::size_t>(row));
    }

    QString status(int row) const;
    void setStatus(int row, const QString& code);
    void markAll(const QString& code);
    // Status slots holding `code`, over the whole roster.
    int count(const QString& code) const;
    QString field(int row, int field) const;
    void setField(int row, int field, const QString& text);
    // A status or a field differs from what the roster was set with.
    bool hasChanges() const;

    const QList<AttendanceStatus>& statuses() const { return statuses_; }
    ToggleLook toggleLook() const { return toggleLook_; }
    CellKind kindOf(int column) const;
    // The status a toggle column sets, or -1.
    int statusIndexOf(int column) const;
    // The field an editable column holds, or -1.
    int fieldIndexOf(int column) const;
    int toggleColumn(int status) const { return static_cast<int>(columns_.size()) + status; }
    int fieldColumn(int field) const;
    // 0: takes what is left.
    int columnWidth(int column) const;
    // The status a key sets, or -1.
    int statusForKey(int key) const;

    // How far (0 to 1) a row's last change of status has animated, and what it changed from.
    qreal changeProgress(int row) const;
    QString previousStatus(int row) const;
    static constexpr int kChangeMs = 120;
    bool animating() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // A status changed, or the roster was replaced: the counters follow.
    void statusesChanged();

private:
    struct Slot {
        QString status;
        QString previous;
        qint64 changedAt = -1;
    };
    void filter();
    void changeSlot(Slot& slot, const QString& code, qint64 now);
    QString headingOf(int column) const;
    QString statusNameOf(const QString& code) const;

    QList<AttendanceRosterColumn> columns_;
    QString statusHeading_;
    QList<AttendanceStatus> statuses_;
    ToggleLook toggleLook_;
    QList<AttendanceFieldColumn> fields_;
    std::vector<AttendanceRosterRow> rows_;
    std::vector<Slot> statusSlots_;
    std::vector<QString> loadedStatuses_;
    std::vector<QStringList> loadedFields_;
    std::vector<int> shown_;
    QString needle_;
    QElapsedTimer clock_;
    qint64 lastChange_ = -1;
};

} // namespace erp
