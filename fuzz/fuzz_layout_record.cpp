// Reads arbitrary bytes as the reinforcement layout's record in a frame of
// two spans, as the frame file's results block reads it: every outcome must
// be a read layout or the archive exception, never a crash, a hang or an
// allocation beyond what the bytes can hold.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "defaults/DefaultItemFrame.h"
#include "design/OutDetrebar.h"
#include "document/DruxRegistry.h"
#include "document/frame/FrameDoc.h"
#include "platform/Archive.h"
#include "platform/Ports.h"

namespace {

void SetUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterProgramViews({});
    defitem::InstallItemFactories();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpOnce();
    plat::DefaultHeadlessUi().Reset();
    {
        // The record alone, on an item of a document without a frame: the
        // reshape of older versions reads no input and keeps its defaults.
        OutDetrebar item(nullptr);
        try {
            Archive ar(data, size, "fuzz.kpf", nullptr);
            item.Serialize(ar);
            // A layout read is one the reports can walk.
            for (int s = 0; s < item.layoutLayerCount.GetExtent(0); ++s)
                for (int i = 1; i <= item.layoutLayerCount.Get(s); ++i) (void)item.layoutLayers.Get(s, i);
        } catch (const std::exception&) {
            // A refused record.
        }
    }
    plat::DefaultHeadlessUi().Reset();
    return 0;
}
