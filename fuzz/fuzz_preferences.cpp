// Reads arbitrary bytes as the user preferences file: every outcome must be
// preferences read, or damage reported and the defaults written back, never
// a crash or an allocation beyond what the bytes can hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ConfigSetting.h"
#include "platform/Files.h"
#include "platform/Ports.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = [] {
        char tmpl[] = "/tmp/drux-fuzz-prefs-XXXXXX";
        const char* made = ::mkdtemp(tmpl);
        return std::string(made ? made : "/tmp") + "/";
    }();
    const std::string path = folder + "default.kup";
    plat::WriteFileAtomic(path, data, size);
    plat::DefaultHeadlessUi().Reset();  // the damage message, once per input
    ReadPreferenceFile(path);
    return 0;
}
