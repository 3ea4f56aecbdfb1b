// Reads arbitrary bytes as a design-code file and as a materials file, the
// way opening a ".kdc" or ".kmc" file reads it, and reads their heads as
// the lists of defaults files do: every outcome must be a loaded document or
// a refused file, never a crash, a hang or an allocation beyond what the
// bytes can hold.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "defaults/DefaultItemFrame.h"
#include "defaults/documents/DefaultProvider.h"
#include "defaults/documents/DesignCodeDoc.h"
#include "defaults/documents/MaterialDoc.h"
#include "document/DruxRegistry.h"
#include "document/GridDataItem.h"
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

template <class Doc>
void ReadAs(const uint8_t* data, size_t size, const char* name) {
    Doc doc;
    doc.SetAutoDelete(false);
    try {
        Archive ar(data, size, name, &doc);
        doc.Serialize(ar);
    } catch (const std::exception&) {
        // A refused file.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpOnce();
    // The messages a read posts are kept by the headless port until reset;
    // each input starts with none, so that nothing grows from run to run.
    plat::DefaultHeadlessUi().Reset();
    ReadAs<CDesignCodeDoc>(data, size, "fuzz.kdc");
    ReadAs<CMaterialDoc>(data, size, "fuzz.kmc");
    uint32_t version = 0;
    int16_t code = 0;
    std::string country, description;
    ArchiveDateTime saved;
    Archive head(data, size, "fuzz.kds");
    CDefaultProvider::ReadDesignCodeHeaderFrom(head, version, code, country, description, saved);
    Archive materials(data, size, "fuzz.ksm");
    CDefaultProvider::ReadMaterialsHeaderFrom(materials, version, country, description, saved);
    EndInput();
    return 0;
}
