#pragma once

#include <QObject>
#include <QTimer>

#include <cstddef>
#include <functional>
#include <vector>

namespace erp {

// Work cut into steps run one per turn of the event loop, so that the window keeps drawing
// and taking input between them. It goes with its owner, and by itself after the last step,
// once `whenDone` has run.
class ErpTurnSteps : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpTurnSteps)

public:
    explicit ErpTurnSteps(QObject* owner, std::function<void()> whenDone = {});
    void add(std::function<void()> step);
    void start();

private:
    void runNext();

    QTimer turn_;
    std::vector<std::function<void()>> steps_;
    std::size_t next_ = 0;
    std::function<void()> whenDone_;
};

} // namespace erp
