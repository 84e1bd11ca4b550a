#pragma once

#include <QByteArray>
#include <QIODevice>

namespace erp {

// A request body that can be read once only. Qt's HTTP layer silently sends a request again
// when the connection closes before an answer; with a body it cannot rewind, it reports the
// failure instead, so that a write the server may already have applied is never repeated.
class SingleUseBody : public QIODevice {
    Q_OBJECT

public:
    explicit SingleUseBody(QByteArray bytes, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    // It cannot start again. Qt asks before it would send the body once more (a 307 or 308
    // answer); QIODevice's own answer would also print a warning.
    bool reset() override { return false; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    QByteArray bytes_;
    qint64 position_ = 0;
};

} // namespace erp
