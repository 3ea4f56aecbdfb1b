#include "document/CommandLine.h"

#include "platform/Text.h"

namespace {
const char* const kSwitches[] = {"p", "pt", "dde", "embedding", "automation", "unregister", "unregserver"};
}

bool DruxCommandLineInfo::IsSwitch(const std::string& arg, std::string* name) {
    if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-')) return false;
    std::string n = ToLowerC(arg.substr(1));
    for (const char* s : kSwitches) {
        if (n == s) {
            if (name) *name = n;
            return true;
        }
    }
    return false;
}

void DruxCommandLineInfo::ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    ParseArguments(args);
}

void DruxCommandLineInfo::ParseArguments(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name;
        bool flag = IsSwitch(args[i], &name);
        ParseParam(flag ? name : args[i], flag, i + 1 == args.size());
    }
}

void DruxCommandLineInfo::ParseParam(const std::string& param, bool isFlag, bool isLast) {
    if (isFlag) ParseFlag(ToLowerC(param));
    else ParseFile(param);
    ParseLast(isLast);
}

void DruxCommandLineInfo::ParseFlag(const std::string& name) {
    if (name == "pt") {
        m_nShellCommand = FilePrintTo;
        m_bShowSplash = false;
    } else if (name == "p") {
        m_nShellCommand = FilePrint;
        m_bShowSplash = false;
    } else if (name == "dde") {
        m_nShellCommand = FileDDE;
        m_bShowSplash = false;
    } else if (name == "embedding") {
        m_bRunEmbedded = true;
        m_bShowSplash = false;
    } else if (name == "automation") {
        m_bRunAutomated = true;
        m_bShowSplash = false;
    } else if (name == "unregister" || name == "unregserver") {
        m_nShellCommand = AppUnregister;
        m_bShowSplash = false;
    }
}

void DruxCommandLineInfo::ParseFile(const std::string& param) {
    // The first plain argument is the file; after /pt the next three are
    // the printer, its driver and its port.
    if (m_strFileName.empty()) {
        m_strFileName = param;
        m_fileNames.push_back(param);
    } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.empty()) {
        m_strPrinterName = param;
    } else if (m_nShellCommand == FilePrintTo && m_strDriverName.empty()) {
        m_strDriverName = param;
    } else if (m_nShellCommand == FilePrintTo && m_strPortName.empty()) {
        m_strPortName = param;
    } else {
        m_fileNames.push_back(param);
    }
}

void DruxCommandLineInfo::ParseLast(bool isLast) {
    if (!isLast) return;
    if (m_nShellCommand == FileNew && !m_strFileName.empty()) m_nShellCommand = FileOpen;
}
