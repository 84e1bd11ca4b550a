#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wine_test {

// Writes `pixels` (0x00RRGGBB, row by row) as an RGB PNG file; false when it cannot be
// written. The image data is stored uncompressed, which every PNG reader takes.
bool writePng(const std::wstring& path, int width, int height,
              const std::vector<std::uint32_t>& pixels);

} // namespace wine_test
