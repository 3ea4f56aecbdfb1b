// Document files for the shell's tests, written by the document class that
// the registry has for the kind, so that they open as real documents.
#pragma once

#include <string>
#include <vector>

#include "document/DocTemplate.h"
#include "document/DruxDoc.h"
#include "document/DruxRegistry.h"
#include "platform/Files.h"

namespace shelltest {

// Writes a new document of the kind to the path; false when it could not.
inline bool WriteNewDocument(int kind, const std::string& path) {
    CDruxDocTemplate* t = CDruxRegistry::FindDocTemplate(kind, -1);
    if (!t) return false;
    CDruxDoc* doc = t->CreateNewDocument();
    if (!doc) return false;
    bool ok = doc->OnNewDocument() && doc->OnSaveDocument(path);
    if (ok && plat::FileSize(path) == 0) {
        // A kind that writes nothing for an empty document: give the file
        // some bytes to carry.
        plat::WriteFileAtomic(path, "DRUX", 4);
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
