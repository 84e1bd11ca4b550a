#pragma once

#include <QWidget>

class QLabel;
class QSpacerItem;

namespace erp {

// Shown while the stored session is checked: a spinner and "Connecting to HOST...".
class LoadingScreen : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoadingScreen)

public:
    explicit LoadingScreen(const QString& hostName, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showText();

    QLabel* text_ = nullptr;
    QSpacerItem* textRoom_ = nullptr;
    bool painted_ = false;
};

} // namespace erp
