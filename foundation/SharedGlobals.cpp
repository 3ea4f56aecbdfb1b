#include "foundation/SharedGlobals.h"

#include "platform/Files.h"

#ifndef DRUX_DOWNLOAD_PAGE
#define DRUX_DOWNLOAD_PAGE "https://www.example.com/druxdemo/download.html"
#endif

const std::string& DownloadPageAddress() {
    static const std::string address = DRUX_DOWNLOAD_PAGE;
    return address;
}

const std::string& NetConfigSeparator() {
    static const std::string separator = ";";
    return separator;
}

const std::string& ProjectDefaultsFolderName() {
    static const std::string name = "Defaults/";
    return name;
}

const std::string& ProjectDefaultsFileTitle() {
    static const std::string title = "Default";
    return title;
}

uint32_t ProgramProcessId() {
    static const uint32_t id = static_cast<uint32_t>(plat::ProcessId());
    return id;
}

// Reads the process id while the program starts, before anything asks.
namespace {
[[maybe_unused]] const uint32_t g_processIdAtStart = ProgramProcessId();
}
