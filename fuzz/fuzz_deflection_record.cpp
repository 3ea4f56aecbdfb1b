// Reads arbitrary bytes as the deflection item's record of a frame file's
// results block: every outcome must be a record read (in its present or
// its first form) or damage found, never a crash or an allocation beyond
// what the bytes can hold; after damage the item keeps the arrays it had.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "output/OutDeflect.h"
#include "platform/Archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OutDeflect item(nullptr);
    Archive ar(data, size, "frame.kpf");
    try {
        item.Serialize(ar);
    } catch (const std::exception&) {
        // Damage found: the results block drops the frame's results.
    }
    return 0;
}
