#pragma once

// ErpComboBox: a drop-down in the theme's field look, with a chevron at its end.
//
//   auto* box = new ErpComboBox;
//   box->addItem(QStringLiteral("ACTIVE"), QStringLiteral("active"));

#include <QComboBox>

class QPainter;

namespace erp {

class ErpComboBox : public QComboBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpComboBox)

public:
    explicit ErpComboBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The chevron at the end, for a subclass that paints the rest itself.
    void paintChevron(QPainter& painter) const;
};

} // namespace erp
