/*
 * Keeps one replaceable pointer and one built-in object for each of the window port, the services
 * and the document host. The accessors test the pointer on every call, so an installed object
 * takes effect at the next call, and null brings back the built-in one with the state it had.
 */
#include "document/DocumentPorts.h"
#include "document/DocumentHost.h"

#include "platform/Files.h"
#include "platform/Text.h"

namespace {
DocumentWindowPort g_defaultWindow;
DocumentWindowPort* g_window = nullptr;
DocumentServices g_defaultServices;
DocumentServices* g_services = nullptr;

std::string ExtensionOf(const std::string& path) {
    std::string p = plat::NormalizeSeparators(path);
    size_t slash = p.find_last_of('/');
    size_t dot = p.find_last_of('.');
    // A dot before the last slash belongs to a folder: "a.b/beam" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
    return p.substr(dot);
}
}  // namespace

DocumentWindowPort& DocWindow() { return g_window ? *g_window : g_defaultWindow; }
void SetDocWindow(DocumentWindowPort* port) { g_window = port; }
DocumentServices& DocServices() { return g_services ? *g_services : g_defaultServices; }
void SetDocServices(DocumentServices* services) { g_services = services; }

std::string DocumentServices::GetRuntimeDirectory() {
    // An empty folder counts as not set, so setting "" brings the documents folder back here.
    if (runtimeDir_.empty()) runtimeDir_ = plat::DocumentsFolder();
    return runtimeDir_;
}

void DocumentServices::SetRuntimeDirectory(const std::string& folder) {
    std::string f = plat::NormalizeSeparators(folder);
    if (!f.empty() && f.back() != '/') f += '/';
    runtimeDir_ = f;
}

bool DocumentServices::IsDefaultsFile(const std::string& path) {
    std::string ext = ExtensionOf(path);
    return EqualsNoCase(ext, ".kmc") || EqualsNoCase(ext, ".kdc");
}


// ------------------------------------------------------------ document host

CDruxDoc* BuiltinDocumentHost::GetCurrentDoc(int docKind) const {
    auto it = current_.find(docKind);
    return it == current_.end() ? nullptr : it->second;
}

bool BuiltinDocumentHost::SetCurrentDoc(int docKind, CDruxDoc* doc) {
    // Null erases the entry, so the map holds no null pointers.
    if (doc)
        current_[docKind] = doc;
    else
        current_.erase(docKind);
    return true;
}

namespace {
BuiltinDocumentHost g_builtinDocHost;
DocumentHost* g_docHost = nullptr;
}  // namespace

DocumentHost& DocHost() { return g_docHost ? *g_docHost : g_builtinDocHost; }

// Reset this before the installed host is destroyed: CDruxDoc's destructor still calls DocHost().
void SetDocHost(DocumentHost* host) { g_docHost = host; }
