// Opens arbitrary bytes as a cross-section file, the way opening a ".kpx"
// file reads it: every outcome must be a loaded section or a refused file,
// never a crash, a hang or an allocation beyond what the bytes can hold.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "defaults/DefaultItemFrame.h"
#include "document/DruxRegistry.h"
#include "document/GridDataItem.h"
#include "platform/Archive.h"
#include "platform/Ports.h"
#include "xsection/documents/XSectionDoc.h"

namespace {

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
    plat::DefaultHeadlessUi().Reset();
    {
        CXSectionDoc doc;
        doc.EnsureDataSets();
        try {
            Archive ar(data, size, "fuzz.kpx", &doc);
            doc.Serialize(ar);
            // A section read whole is measured as its commands measure it.
            (void)doc.SectionAreaText();
            (void)doc.SectionPerimeterText();
            (void)doc.CheckShapesText();
        } catch (const std::exception&) {
            // A refused file.
        }
    }
    EndInput();
    return 0;
}
