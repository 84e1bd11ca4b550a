#pragma once

#include <QLayout>
#include <QList>

#include <functional>

namespace erp {

// Lays its widgets out in lines of equal-width cells, the number per line chosen from the
// width it is given; every cell of a line is as tall as the line's tallest. The dashboard's
// counter cards, middle row and bottom row are each one of these.
class DashboardResponsiveLayout : public QLayout {
public:
    using PerLineRule = std::function<int(int width)>;

    DashboardResponsiveLayout(PerLineRule perLine, int gap, QWidget* parent = nullptr);
    ~DashboardResponsiveLayout() override;
    Q_DISABLE_COPY_MOVE(DashboardResponsiveLayout)

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in `rect` (when `apply`) and returns the height used.
    int arrange(const QRect& rect, bool apply) const;
    static int itemHeight(QLayoutItem* item, int width);

    PerLineRule perLine_;
    int gap_;
    QList<QLayoutItem*> items_;
};

} // namespace erp
