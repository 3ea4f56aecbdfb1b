// Reads arbitrary bytes as the punching shear item's block of a frame file:
// every outcome must be a block read or refused, never a crash, a hang or an
// allocation beyond what the bytes can hold; a refused block leaves the
// item's arrays as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>

#include "design/OutPunchShear.h"
#include "platform/Archive.h"
#include "platform/Ports.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::DefaultHeadlessUi().Reset();
    {
        OutPunchShear item(nullptr);
        item.SizeResults(3);
        item.tableValues.At(1, OutPunchShear::kPerimeter, 2) = 1234.0f;
        try {
            Archive ar(data, size, "fuzz.kpf", nullptr);
            item.Serialize(ar);
        } catch (const std::exception&) {
            // A refused block keeps the arrays the item had.
            if (item.tableValues.Get(1, OutPunchShear::kPerimeter, 2) != 1234.0f) std::abort();
        }
    }
    plat::DefaultHeadlessUi().Reset();
    return 0;
}
