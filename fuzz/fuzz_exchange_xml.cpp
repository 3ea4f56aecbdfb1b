// Reads arbitrary bytes as an exchange document (outside XML): every outcome
// must be a read document, a refused file or a content error, never a crash,
// a hang or an entity expansion.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "foundation/ExchangeReader.h"
#include "foundation/XmlDom.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    XmlDocument xml;
    if (!xml.LoadText(std::string(reinterpret_cast<const char*>(data), size))) return 0;
    ExchangeDocument doc;
    try {
        ReadExchangeRoot(xml.GetDocumentNode(), doc);
    } catch (const std::exception&) {
        // Content that breaks the document's rules.
    }
    return 0;
}
