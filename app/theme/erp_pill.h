#pragma once

#include <QColor>
#include <QWidget>

namespace erp {

// A fully rounded box with a thin border around its layout's contents: the header's search
// box and session selector, the dashboard's date.
class ErpPill : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpPill)

public:
    ErpPill(QColor fill, QColor border, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    QColor border_;
};

} // namespace erp
