#pragma once

// ErpFlowLayout: lays its items out in a row and wraps them onto further lines when they do not
// fit; each line is aligned left or right.
//
//   auto* actions = new ErpFlowLayout(container, Qt::AlignRight, /*spacing*/ 10);
//   actions->addWidget(button);

#include <QLayout>
#include <QList>

namespace erp {

class ErpFlowLayout : public QLayout {
public:
    explicit ErpFlowLayout(QWidget* parent = nullptr, Qt::Alignment lineAlignment = Qt::AlignLeft,
                           int spacing = 10);
    ~ErpFlowLayout() override;
    Q_DISABLE_COPY_MOVE(ErpFlowLayout)

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
    Qt::Alignment lineAlignment_;
    int spacing_;
};

} // namespace erp
