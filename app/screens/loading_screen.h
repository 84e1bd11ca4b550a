#pragma once

#include <QWidget>

namespace erp {

// Shown while the stored session is checked: a spinner and "Connecting to HOST...".
class LoadingScreen : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoadingScreen)

public:
    explicit LoadingScreen(const QString& hostName, QWidget* parent = nullptr);
};

} // namespace erp
