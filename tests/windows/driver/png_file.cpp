/*
 * Builds a complete PNG in memory and writes it to disk in one call. The pixels become raw RGB
 * rows, zlibStored wraps these in a zlib stream, and putChunk frames each part with its length and
 * checksum. PNG and zlib both store their numbers and checksums big-endian, while the block
 * lengths inside deflate are little-endian.
 */
#include "png_file.h"

#include <algorithm>
#include <cstdio>

namespace wine_test {

namespace {

using Bytes = std::vector<unsigned char>;

std::uint32_t crc32(const unsigned char* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The subtraction turns the low bit into a mask: all ones when it is 1, so the polynomial
        // is applied, and zero otherwise.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

// The length counts the data alone, whereas the checksum covers the four type letters and the
// data, hence the start mark after the length.
void putChunk(Bytes& out, const char* type, const Bytes& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored (uncompressed) deflate blocks.
Bytes zlibStored(const Bytes& raw) {
    Bytes out{0x78, 0x01};
    // The two Adler-32 sums over the uncompressed bytes; reducing them at each step keeps them
    // from overflowing.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const unsigned char byte : raw) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    std::size_t offset = 0;
    // The body runs at least once, so empty input still gets the final block a deflate stream
    // needs.
    do {
        // A stored block holds at most 65535 bytes: 70000 bytes become one block of 65535 and a
        // last one of 4465.
        const std::size_t length = std::min<std::size_t>(raw.size() - offset, 65535);
        const bool last = offset + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<unsigned char>(length));
        out.push_back(static_cast<unsigned char>(length >> 8));
        // The length is repeated with its bits inverted, as the format demands.
        out.push_back(static_cast<unsigned char>(~length));
        out.push_back(static_cast<unsigned char>(~length >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                   raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < raw.size());
    putBigEndian(out, (b << 16) | a);
    return out;
}

} // namespace

bool writePng(const std::wstring& path, int width, int height,
              const std::vector<std::uint32_t>& pixels) {
    Bytes header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, no interlace
    Bytes raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // no filter
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = pixels[static_cast<std::size_t>(y) * width + x];
            raw.insert(raw.end(),
                       {static_cast<unsigned char>(pixel >> 16),
                        static_cast<unsigned char>(pixel >> 8), static_cast<unsigned char>(pixel)});
        }
    }
    Bytes file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", zlibStored(raw));
    putChunk(file, "IEND", {});
    FILE* out = _wfopen(path.c_str(), L"wb");
    if (!out)
        return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose comes first so that the file is closed even after a short write; its result matters
    // too, since buffered data may fail only then.
    return std::fclose(out) == 0 && written;
}

} // namespace wine_test
