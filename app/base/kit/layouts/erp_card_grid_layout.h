#pragma once

// ErpCardGridLayout: lines of equal-width cards, the number per line chosen from the width the
// layout is given; every card of a line is as tall as the line's tallest, and lines never
// overlap because the layout reports its height for each width.
//
//   auto* grid = new ErpCardGridLayout([](int width) { return width >= 960 ? 4 : 2; }, 14, box);
//   grid->addWidget(card);
//
// For n cards per line in a width W each card is (W - gap * (n - 1)) / n wide.

#include <QLayout>
#include <QList>

#include <functional>

namespace erp {

class ErpCardGridLayout : public QLayout {
public:
    using PerLineRule = std::function<int(int width)>;

    ErpCardGridLayout(PerLineRule perLine, int gap, QWidget* parent = nullptr);
    ~ErpCardGridLayout() override;
    Q_DISABLE_COPY_MOVE(ErpCardGridLayout)

    // Cards per line in `width`.
    int perLine(int width) const;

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

private:
    // Places the items in `rect` (when `apply`) and returns the height used.
    int arrange(const QRect& rect, bool apply) const;

    PerLineRule perLine_;
    int gap_;
    QList<QLayoutItem*> items_;
};

} // namespace erp
