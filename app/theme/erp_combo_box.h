#pragma once

// ErpComboBox: a drop-down in the theme's field look, with a chevron at its end.
//
//   auto* box = new ErpComboBox;
//   box->addItem(QStringLiteral("ACTIVE"), QStringLiteral("active"));

#include <QComboBox>

namespace erp {

class ErpComboBox : public QComboBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpComboBox)

public:
    explicit ErpComboBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace erp
