// Reads arbitrary bytes as a bitmap file, the way a logo picture is opened:
// every outcome must be a checked bitmap or a refused file, never a crash
// or a read beyond the bytes; a bitmap taken is converted to pixels and
// written back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/Dib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> file(data, data + size);
    DibRefusal reason = DibRefusal::none;
    std::optional<PackedDib> dib = ParseDibFile(file, &reason);
    if (!dib) return 0;
    const DeviceImage image = DibToImage(*dib);
    (void)CreateDIBPalette(*dib);
    if (image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) __builtin_trap();
    (void)SaveDIB(*dib);
    return 0;
}
