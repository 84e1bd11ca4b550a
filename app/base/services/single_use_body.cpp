/*
 * Hands out a byte array from front to back as a read-only device that is open from construction;
 * position_ only moves forward.
 */
#include "services/single_use_body.h"

#include <cstring>

namespace erp {

SingleUseBody::SingleUseBody(QByteArray bytes, QObject* parent)
    : QIODevice(parent)
    , bytes_(std::move(bytes)) {
    open(QIODevice::ReadOnly);
}

qint64 SingleUseBody::bytesAvailable() const {
    // The base class adds bytes it has already buffered, which position_ counts as read.
    return bytes_.size() - position_ + QIODevice::bytesAvailable();
}

qint64 SingleUseBody::readData(char* data, qint64 maxSize) {
    const qint64 count = qMin(maxSize, bytes_.size() - position_);
    // At the end this returns -1; a zero-length request before it returns 0.
    if (count <= 0)
        return position_ >= bytes_.size() ? -1 : 0;
    std::memcpy(data, bytes_.constData() + position_, static_cast<size_t>(count));
    position_ += count;
    return count;
}

qint64 SingleUseBody::writeData(const char*, qint64) {
    return -1;
}

} // namespace erp
