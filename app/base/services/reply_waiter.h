#pragma once

#include <QObject>

namespace erp {

// Awaited instead of a reply's own signal: it also fires when the reply is destroyed
// unfinished (its manager going away), so that no waiting task stays suspended for ever.
class ReplyWaiter : public QObject {
    Q_OBJECT

signals:
    void ended();
};

} // namespace erp
