#pragma once

#include <QLayout>
#include <QList>

namespace erp {

// Two items on one line pushed to both ends while they fit; otherwise the second wraps under
// the first, both at the left.
class DashboardEndsLayout : public QLayout {
public:
    DashboardEndsLayout(int spacing, QWidget* parent = nullptr);
    ~DashboardEndsLayout() override;
    Q_DISABLE_COPY_MOVE(DashboardEndsLayout)

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

    // Whether both items fit on one line of this width.
    bool fitsOnOneLine(int width) const;

private:
    int arrange(const QRect& rect, bool apply) const;

    int gap_;
    QList<QLayoutItem*> items_;
};

} // namespace erp
