// Opens arbitrary bytes as a frame file, the way opening a ".kpf" file reads
// it: every outcome must be a loaded frame or a refused file, never a crash,
// a hang or an allocation beyond what the bytes can hold. A loaded frame's
// model is built by the read; its 3D solids are built from it as the 3D
// view builds them, so that odd steps, drops and elements reach them too.
//
// The file, not the defaults documents that happen to be open, brings the
// frame's copies of the default items: the items are made as the file names
// them.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "defaults/DefaultItemFrame.h"
#include "document/DruxRegistry.h"
#include "document/GridDataItem.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "model/FrameModel.h"
#include "model/FrameSolids.h"
#include "model/Shape3D.h"
#include "platform/Archive.h"
#include "platform/Ports.h"

namespace {

// What an input left in program-wide state is dropped before it ends: the
// messages it posted and the list texts kept for sharing. An input that
// left more allocated than it found was run a second time by the fuzzer,
// to look for a leak.
void EndInput() {
    plat::DefaultHeadlessUi().Reset();
    ForgetRecentChoiceTexts();
}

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
    // The messages a read posts are kept by the headless port until reset;
    // each input starts with none, so that nothing grows from run to run.
    plat::DefaultHeadlessUi().Reset();
    {
        // As File > Open has it: a new document, emptied, whose read makes
        // its container and output items once the file's head is read.
        CFrameDoc doc;
        doc.DeleteContents();
        try {
            Archive ar(data, size, "fuzz.kpf", &doc);
            doc.Serialize(ar);
            if (FrameDataSets* sets = doc.GetDataSets())
                if (FrameModel* model = sets->GetFrameModel()) {
                    CShape3DList solids;
                    Build3DModel(*model, &solids);
                }
        } catch (const std::exception&) {
            // A refused file: the document base reports it and empties the document.
        }
    }
    EndInput();
    return 0;
}
