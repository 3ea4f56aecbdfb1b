// Reads arbitrary bytes as a legacy frame text file (".dat") in both passes
// of the frame document, on a frame of the default settings: every outcome
// must be a read frame or a refused file, never a crash, a hang or an
// allocation beyond the frame's limits.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <vector>

#include "defaults/DefaultItemFrame.h"
#include "document/DruxRegistry.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "platform/Archive.h"
#include "platform/Ports.h"

namespace {

void SetUpLegacyOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterProgramViews({});
    defitem::InstallItemFactories();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpLegacyOnce();
    plat::DefaultHeadlessUi().Reset();
    // The document checks the four leading bytes before the container reads.
    if (size < 4 || std::memcmp(data, "\"Y\",", 4) != 0) return 0;
    CFrameDoc doc;
    doc.EnsureDataSets(false);
    doc.CreateOutputItems();
    for (int pass : {1, 0}) {
        try {
            Archive ar(std::vector<uint8_t>(data + 4, data + size), "fuzz.dat", &doc);
            doc.GetDataSets()->ReadLegacyFile(ar, pass);
        } catch (const std::exception&) {
            // A refused file: the document discards the frame.
            return 0;
        }
    }
    return 0;
}
