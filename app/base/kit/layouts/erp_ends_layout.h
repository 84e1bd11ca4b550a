#pragma once

// ErpEndsLayout: two items on one line, one at each end; when they do not fit side by side, the
// second goes onto a line of its own below the first (both then aligned left).
//
//   auto* row = new ErpEndsLayout(rememberCheckBox, forgotButton);
//   formLayout->addLayout(row);

#include <QLayout>

namespace erp {

class ErpEndsLayout : public QLayout {
public:
    ErpEndsLayout(QWidget* start, QWidget* end, int spacing = 12);
    ~ErpEndsLayout() override;
    Q_DISABLE_COPY_MOVE(ErpEndsLayout)

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    bool fitsOnOneLine(int width) const;

    QList<QLayoutItem*> items_;
    int spacing_;
};

} // namespace erp
