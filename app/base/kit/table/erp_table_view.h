#pragma once

// The view and heading row of ErpDataTable. The view scrolls its rows under the heading row when
// they are taller than the table, and sideways when its columns are wider. Keyboard: arrows move
// between cells, and the current cell is scrolled into view; in an action cell Left/Right move
// between its actions and Enter or Space runs one. Mouse: a press never scrolls, and a click runs
// an action only when press and release fall on that same action.

#include <QHeaderView>
#include <QTableView>

namespace erp {

class ErpTableDelegate;
class ErpTableModel;

class ErpTableHeader : public QHeaderView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpTableHeader)

public:
    static constexpr int kHeight = 44;
    // The card around a table has a radius of 14 and a 1 px border.
    static constexpr qreal kCornerRadius = 13;

    explicit ErpTableHeader(QWidget* parent = nullptr);
    static QFont headingFont();
    static QString headingText(const QString& heading) { return heading.toUpper(); }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent* event) override;
};

class ErpTableView : public QTableView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpTableView)

public:
    ErpTableView(ErpTableModel* model, ErpTableDelegate* delegate, QWidget* parent = nullptr);

    // Runs the keyboard-focused action of the current cell; false when there is none.
    bool runFocusedAction();

signals:
    // The current cell moved (and the view scrolled it into its sight); the page scrolls it into
    // view too.
    void currentCellChanged(const QRect& viewportRect);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct ActionAt {
        QPersistentModelIndex index;
        int action = -1;
        bool operator==(const ActionAt&) const = default;
    };

    int actionCount(const QModelIndex& index) const;
    // The action under a point of the viewport; none when the point is off every action.
    ActionAt actionAt(const QPoint& position) const;
    void updateHover(const QPoint& position);

    ErpTableModel* model_;
    ErpTableDelegate* delegate_;
    // The action a left press went down on, run if the release falls on it too.
    ActionAt pressed_;
    // A press makes the cell under it current without scrolling it into view.
    bool pressing_ = false;
};

} // namespace erp
