#pragma once

// ErpCard: the white panel around one child, with a thin border, rounded corners and a faint
// shadow.
//
//   auto* card = new ErpCard(table, /*padding*/ 0);           // radius 14
//   auto* small = new ErpCard(content, 20, /*radius*/ 12);
//   card->setChild(other);                                    // replaces (and deletes) the child

#include <QFrame>

namespace erp {

class ErpCard : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpCard)

public:
    explicit ErpCard(QWidget* child = nullptr, int padding = 0, int radius = 14,
                     QWidget* parent = nullptr);

    QWidget* child() const { return child_; }
    void setChild(QWidget* child);
    int radius() const { return radius_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* child_ = nullptr;
    int radius_;
};

} // namespace erp
