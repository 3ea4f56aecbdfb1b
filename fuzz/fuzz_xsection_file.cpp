// Opens arbitrary bytes as a cross-section file and as a column file, the
// way opening a ".kpx" or ".kpo" file reads it: every outcome must be a
// loaded document or a refused file, never a crash, a hang or an
// allocation beyond what the bytes can hold.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "defaults/DefaultItemFrame.h"
#include "document/DruxRegistry.h"
#include "document/GridDataItem.h"
#include "platform/Archive.h"
#include "platform/Ports.h"
#include "xsection/documents/ColumnDoc.h"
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
    {
        // The same bytes as a column: its design rotations, slenderness and
        // the rotation branches of its output tree follow what was read.
        CColumnDoc column;
        column.EnsureDataSets();
        try {
            Archive ar(data, size, "fuzz.kpo", &column);
            column.Serialize(ar);
            (void)column.SectionAreaText();
        } catch (const std::exception&) {
        }
    }
    EndInput();
    return 0;
}
