#pragma once

// AttendanceRosterView: the painted roster of a register dialog over an AttendanceRosterModel.
// It scrolls by itself (the dialog's roster area has a fixed height), paints the toggles and
// fields of every row, and is worked with the keyboard:
//   - Up / Down move between rows, Left / Right between cells;
//   - a status key (P, A, L for students; P, L, H, V, A for staff) sets the focused row's
//     status and moves down one row (not while a text field column has the focus: there a key
//     types);
//   - Space or Enter on a toggle selects it; Enter on a field edits it;
//   - Tab leaves the roster.
// A click on a toggle selects it; a click on a field edits it.

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

namespace erp {

class AttendanceRosterModel;

// The heading row: one heading may stand over several columns ("Attendance Status").
class AttendanceRosterHeader : public QHeaderView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AttendanceRosterHeader)

public:
    explicit AttendanceRosterHeader(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter*, const QRect&, int) const override {}
};

class AttendanceRosterDelegate : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AttendanceRosterDelegate)

public:
    static constexpr int kRowHeight = 58;
    static constexpr int kPadding = 14;

    explicit AttendanceRosterDelegate(AttendanceRosterModel* model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // Where a toggle or a field sits inside its cell.
    QRect toggleRect(const QRect& cell, const QModelIndex& index) const;
    QRect fieldRect(const QRect& cell) const;
    // The width a toggle column needs.
    int toggleColumnWidth(int status) const;

private:
    void paintToggle(QPainter* painter, const QRect& cell, const QModelIndex& index,
                     bool focused) const;
    void paintPerson(QPainter* painter, const QRect& content, const QModelIndex& index) const;
    void paintField(QPainter* painter, const QRect& cell, const QModelIndex& index,
                    bool focused) const;

    AttendanceRosterModel* model_;
    QFont textFont_;
    QFont boldFont_;
    QFont detailFont_;
    QFont toggleFont_;
};

class AttendanceRosterView : public QTableView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AttendanceRosterView)

public:
    explicit AttendanceRosterView(AttendanceRosterModel* model, QWidget* parent = nullptr);

    AttendanceRosterModel* rosterModel() const { return model_; }
    AttendanceRosterDelegate* rosterDelegate() const { return delegate_; }
    // Ends an edit in progress, keeping what was typed (before a save or a bulk change).
    void commitOpenEditor();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyColumnWidths();
    void selectToggle(const QModelIndex& index);
    void markFocusedRow(int status);

    AttendanceRosterModel* model_;
    AttendanceRosterDelegate* delegate_;
    QTimer animation_;
};

} // namespace erp
