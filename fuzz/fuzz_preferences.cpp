// Reads arbitrary bytes as the user preferences file, from memory, the way
// the program reads default.kup: every outcome must be preferences read or
// damage found (and the defaults restored), never a crash or an allocation
// beyond what the bytes can hold.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/ConfigSetting.h"
#include "platform/Archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Archive ar(std::vector<uint8_t>(data, data + size), "default.kup");
    if (!ReadPreferenceArchive(ar)) ResetUserPreferences();
    return 0;
}
