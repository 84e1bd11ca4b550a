// Build tool: turns the square logo into the program's icons, a Windows icon file with every
// size in one group and one PNG per size for the Linux icon theme.
//   make_icons <logo.png> <output folder>

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdio>
#include <vector>

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};
// Icons of this size and larger are stored as PNG, smaller ones as bitmaps that every
// version of Windows reads.
constexpr int kPngFromSize = 256;

QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A 32-bit bitmap with alpha: the header with doubled height, the rows bottom-up, then an
// all-clear AND mask (the alpha channel decides transparency).
QByteArray bitmapOf(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int size = image.width();
    const int maskStride = ((size + 31) / 32) * 4;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint32(40) << qint32(size) << qint32(size * 2) << quint16(1) << quint16(32)
        << quint32(0) << quint32(size * size * 4 + maskStride * size) << qint32(0) << qint32(0)
        << quint32(0) << quint32(0);
    for (int y = size - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < size; ++x)
            out << quint8(qBlue(row[x])) << quint8(qGreen(row[x])) << quint8(qRed(row[x]))
                << quint8(qAlpha(row[x]));
    }
    bytes.append(QByteArray(maskStride * size, '\0'));
    return bytes;
}

QByteArray iconFileOf(const std::vector<QImage>& images) {
    std::vector<QByteArray> entries;
    for (const QImage& image : images)
        entries.push_back(image.width() >= kPngFromSize ? pngOf(image) : bitmapOf(image));
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size());
    quint32 offset = 6 + 16 * quint32(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = images[i].width();
        const quint8 stored = size >= 256 ? 0 : quint8(size);
        out << stored << stored << quint8(0) << quint8(0) << quint16(1) << quint16(32)
            << quint32(entries[i].size()) << offset;
        offset += quint32(entries[i].size());
    }
    for (const QByteArray& entry : entries)
        bytes.append(entry);
    return bytes;
}

bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: make_icons <logo.png> <output folder>\n", stderr);
        return 2;
    }
    const QImage logo(QString::fromLocal8Bit(argv[1]));
    if (logo.isNull() || logo.width() != logo.height()) {
        std::fprintf(stderr, "make_icons: %s is not a square image\n", argv[1]);
        return 1;
    }
    const QDir output(QString::fromLocal8Bit(argv[2]));
    if (!output.mkpath(QStringLiteral("png"))) {
        std::fprintf(stderr, "make_icons: cannot create %s\n", argv[2]);
        return 1;
    }
    std::vector<QImage> images;
    for (const int size : kSizes) {
        images.push_back(logo.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_ARGB32));
        if (!write(output.filePath(QStringLiteral("png/%1.png").arg(size)), pngOf(images.back())))
            return 1;
    }
    return write(output.filePath(QStringLiteral("campusline.ico")), iconFileOf(images)) ? 0 : 1;
}
