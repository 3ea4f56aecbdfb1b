// Where a saved frame file keeps the time of its save: two saves of the same
// frame differ there and nowhere else, so the tests that compare saves blank
// it first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace savetime {

// After the version mark, the version and the signature.
constexpr size_t kOffset = 2 + 4 + 36;
constexpr size_t kSize = 12;

// The bytes with the save time blanked out.
inline std::vector<uint8_t> Blanked(std::vector<uint8_t> bytes) {
    for (size_t i = kOffset; i < kOffset + kSize && i < bytes.size(); ++i) bytes[i] = 0;
    return bytes;
}

}  // namespace savetime
