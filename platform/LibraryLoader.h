// Optional libraries loaded while the program runs.
//
// DllLoader owns at most one loaded library: it loads it by file name,
// hands out its entry points by name and frees it when another is loaded
// or the loader goes. The system's loader sits behind LibraryPort, so that
// tests can watch what is asked of it.
//
// A library's version is the one its file name carries, as shared
// libraries are installed: "libname.so.MAJOR.MINOR.BUILD.REVISION" (missing
// trailing parts are 0). A name without it (a link such as "libname.so")
// takes the version of the file it links to.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace plat {

// The system's library loader.
class LibraryPort {
public:
    virtual ~LibraryPort() = default;
    // The handle of the library, null when it cannot be loaded. A bare
    // file name is looked for in the system's search order.
    virtual void* Open(const std::string& fileName);
    // The address of an exported name; null when there is none.
    virtual void* Symbol(void* handle, const std::string& name);
    // True when the library was released.
    virtual bool Close(void* handle);
    // The text of the last failure ("" when none).
    virtual std::string LastError();
};

LibraryPort& TheLibraryPort();
// Null restores the system's loader.
void SetLibraryPort(LibraryPort* port);

using LibraryVersion = std::array<std::uint16_t, 4>;

// The version the library file's name carries (after links are followed);
// false when it carries none.
bool GetLibraryFileVersion(const std::string& path, LibraryVersion& version);

}  // namespace plat

class DllLoader {
public:
    // What LoadWithVersionCheck found.
    enum CheckResult {
        kNoFile = 0,        // the file does not exist
        kNoVersion = 1,     // its name carries no version
        kTooOld = 2,        // its version is below the one required; nothing loaded
        kLoadFailed = 3,    // the version is good but it would not load
        kLoaded = 4
    };

    DllLoader() = default;
    virtual ~DllLoader();
    DllLoader(const DllLoader&) = delete;
    DllLoader& operator=(const DllLoader&) = delete;

    // Releases the library: 1 when one was loaded and released, 0 when
    // none was loaded (or the system refused). No library afterwards.
    int Free();
    // Frees the current library, then loads the named one; true when it
    // loaded. A failure leaves no library loaded.
    bool Load(const std::string& fileName);
    // The address of the exported function; null without a library or
    // when the name is not exported.
    void* GetEntryPoint(const std::string& name) const;
    // Loads the library when its file exists and its version is at least
    // major.minor.build.revision (compared part by part from the major
    // one, as versions are ordered).
    int LoadWithVersionCheck(const std::string& fileName, std::uint16_t major, std::uint16_t minor,
                             std::uint16_t build, std::uint16_t revision);
    bool IsLoaded() const { return module_ != nullptr; }

private:
    void* module_ = nullptr;
};
