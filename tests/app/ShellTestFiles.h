// Document files for the shell's tests, written by the document class that
// the registry has for the kind, so that they open as real documents. A
// kind whose document class is not built yet gets the head of its files
// (version, signature, save time), which is what such a document checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/GenericDoc.h"
#include "document/DocTemplate.h"
#include "document/DruxDoc.h"
#include "document/DruxRegistry.h"
#include "document/Signature.h"
#include "foundation/MyUtil.h"
#include "platform/Archive.h"
#include "platform/Files.h"

namespace shelltest {

// The signature at the head of a kind's files.
inline std::string SignatureOfKind(int kind) {
    switch (kind) {
    case 229: return "KPFFILES";
    case 230:
    case 231: return "XSECTION";
    case 232: return "MATERIAL";
    case 259: return "DESIGNCO";
    case 952: return "COLUMNDO";
    default: return std::string();
    }
}

// The head of a file of the kind: u16 0, u32 version, the kind's signature
// and a save time.
inline std::vector<uint8_t> HeadBytes(int kind, uint32_t version = 0) {
    Archive ar(Archive::store);
    ar << uint16_t(0) << (version ? version : static_cast<uint32_t>(CMyUtil::GetProgramVersionNumber()));
    CSignature::Write(ar, SignatureOfKind(kind));
    ar << ArchiveDateTime{0, 45000.5};
    return ar.TakeBytes();
}

// Writes a new document of the kind to the path; false when it could not.
inline bool WriteNewDocument(int kind, const std::string& path) {
    CDruxDocTemplate* t = CDruxRegistry::FindDocTemplate(kind, -1);
    if (!t) return false;
    CDruxDoc* doc = t->CreateNewDocument();
    if (!doc) return false;
    bool ok = false;
    if (dynamic_cast<CGenericDoc*>(doc)) {
        std::vector<uint8_t> head = HeadBytes(kind);
        plat::WriteFileAtomic(path, head.data(), head.size());
        ok = true;
    } else {
        ok = doc->OnNewDocument() && doc->OnSaveDocument(path);
    }
    doc->SetModifiedFlag(false);
    doc->SetAutoDelete(true);
    doc->OnCloseDocument();
    return ok;
}

inline std::string KindOfName(const std::string& name) {
    static const std::vector<std::pair<std::string, int>> kinds = {
        {".kpf", 229}, {".kpx", 230}, {".kpg", 231}, {".kmc", 232}, {".kdc", 259}, {".kpo", 952}};
    for (const auto& [ext, kind] : kinds)
        if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
            return std::to_string(kind);
    return "0";
}

// A document file of the kind its extension names, in the folder.
inline std::string WriteDocument(const std::string& folder, const std::string& name) {
    std::string path = plat::JoinPath(folder, name);
    WriteNewDocument(std::stoi(KindOfName(name)), path);
    return path;
}

}  // namespace shelltest
