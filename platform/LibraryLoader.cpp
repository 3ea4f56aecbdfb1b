#include "platform/LibraryLoader.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Files.h"

namespace plat {

void* LibraryPort::Open(const std::string& fileName) {
    // RTLD_LOCAL: a plug-in's names do not resolve another's.
    return ::dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* LibraryPort::Symbol(void* handle, const std::string& name) {
    return handle ? ::dlsym(handle, name.c_str()) : nullptr;
}

bool LibraryPort::Close(void* handle) { return handle && ::dlclose(handle) == 0; }

std::string LibraryPort::LastError() {
    const char* e = ::dlerror();
    return e ? std::string(e) : std::string();
}

namespace libraryloader {
LibraryPort& SystemPort() {
    static LibraryPort port;
    return port;
}
LibraryPort* g_port = nullptr;
}  // namespace libraryloader

LibraryPort& TheLibraryPort() { return libraryloader::g_port ? *libraryloader::g_port : libraryloader::SystemPort(); }
void SetLibraryPort(LibraryPort* port) { libraryloader::g_port = port; }

bool GetLibraryFileVersion(const std::string& path, LibraryVersion& version) {
    std::error_code ec;
    std::filesystem::path file(path);
    const std::filesystem::path real = std::filesystem::canonical(file, ec);
    if (!ec) file = real;
    const std::string name = file.filename().string();
    const size_t so = name.rfind(".so.");
    if (so == std::string::npos) return false;
    const std::string digits = name.substr(so + 4);
    LibraryVersion v{0, 0, 0, 0};
    size_t at = 0;
    for (size_t part = 0; part < 4; ++part) {
        size_t end = at;
        while (end < digits.size() && digits[end] >= '0' && digits[end] <= '9') ++end;
        if (end == at || end - at > 5) return false;
        const unsigned long n = std::strtoul(digits.substr(at, end - at).c_str(), nullptr, 10);
        if (n > 0xFFFF) return false;
        v[part] = static_cast<std::uint16_t>(n);
        if (end == digits.size()) {
            version = v;
            return true;
        }
        if (digits[end] != '.') return false;
        at = end + 1;
    }
    return false;  // more than four parts
}

}  // namespace plat

DllLoader::~DllLoader() { Free(); }

int DllLoader::Free() {
    if (!module_) return 0;
    const bool released = plat::TheLibraryPort().Close(module_);
    module_ = nullptr;
    return released ? 1 : 0;
}

bool DllLoader::Load(const std::string& fileName) {
    Free();
    module_ = plat::TheLibraryPort().Open(fileName);
    return module_ != nullptr;
}

void* DllLoader::GetEntryPoint(const std::string& name) const {
    return module_ ? plat::TheLibraryPort().Symbol(module_, name) : nullptr;
}

int DllLoader::LoadWithVersionCheck(const std::string& fileName, std::uint16_t major, std::uint16_t minor,
                                    std::uint16_t build, std::uint16_t revision) {
    if (!plat::PathExists(fileName)) return kNoFile;
    plat::LibraryVersion v;
    if (!plat::GetLibraryFileVersion(fileName, v)) return kNoVersion;
    // Versions are ordered by their first differing part: 2.0.0.0 is newer
    // than 1.5.0.0 although its minor part is smaller.
    const plat::LibraryVersion required{major, minor, build, revision};
    if (v < required) return kTooOld;
    return Load(fileName) ? kLoaded : kLoadFailed;
}
