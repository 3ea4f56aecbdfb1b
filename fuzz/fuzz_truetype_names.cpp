// Reads arbitrary bytes as a TrueType font's naming table, from memory, as
// the DXF export reads the font files of its text styles: every outcome
// must be names found or the file refused, never a read outside the bytes.
#include <cstddef>
#include <cstdint>

#include "foundation/FontFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TrueTypeNames names;
    ReadTrueTypeNamesFromBytes(data, size, &names);
    return 0;
}
