// Reads arbitrary bytes as the user preferences file, from memory, the way
// the program reads default.kup: every outcome must be preferences read or
// damage found, never a crash or an allocation beyond what the bytes can
// hold. (After damage the program puts the defaults back; a read takes
// nothing from the preferences before it, so the target does not.)
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/ConfigSetting.h"
#include "platform/Archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Archive ar(data, size, "default.kup");
    ReadPreferenceArchive(ar);
    return 0;
}
