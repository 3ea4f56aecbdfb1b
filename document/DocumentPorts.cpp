#include "document/DocumentPorts.h"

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
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
    return p.substr(dot);
}
}  // namespace

DocumentWindowPort& DocWindow() { return g_window ? *g_window : g_defaultWindow; }
void SetDocWindow(DocumentWindowPort* port) { g_window = port; }
DocumentServices& DocServices() { return g_services ? *g_services : g_defaultServices; }
void SetDocServices(DocumentServices* services) { g_services = services; }

std::string DocumentServices::GetRuntimeDirectory() {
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

