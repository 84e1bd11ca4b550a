#pragma once

#include <QWidget>

namespace erp {

// One line under the page: the rights notice for the current year at the left, the
// environment and version at the right.
class ShellFooter : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShellFooter)

public:
    explicit ShellFooter(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// "© YEAR Aulora. All rights reserved."
QString footerRightsNotice(int year);

} // namespace erp
