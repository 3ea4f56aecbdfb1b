// Opens arbitrary bytes as a frame file, the way opening a ".kpf" file reads
// it: every outcome must be a loaded frame or a refused file, never a crash,
// a hang or an allocation beyond what the bytes can hold.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "document/frame/FrameDoc.h"
#include "platform/Archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CFrameDoc doc;
    doc.EnsureDataSets(false);
    doc.CreateOutputItems();
    try {
        Archive ar(std::vector<uint8_t>(data, data + size), "fuzz.kpf", &doc);
        doc.Serialize(ar);
    } catch (const std::exception&) {
        // A refused file: the document base reports it and empties the document.
    }
    return 0;
}
