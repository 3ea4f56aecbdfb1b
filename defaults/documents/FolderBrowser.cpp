#include "defaults/documents/FolderBrowser.h"

#include <unistd.h>

#include "defaults/documents/DefaultProvider.h"
#include "foundation/MyUtil.h"
#include "platform/Files.h"
#include "platform/StringTable.h"

namespace defdoc {

namespace {

FolderBrowserPort* installedBrowser = nullptr;

std::string BrowserWithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder;
}

std::string BrowserCurrentFolder() {
    char buffer[4096];
    if (!::getcwd(buffer, sizeof buffer)) return std::string();
    return BrowserWithSlash(buffer);
}

}  // namespace

FolderBrowserTexts FolderBrowserTextsOf(int kind) {
    switch (kind) {
    case 259: return {LoadStr(71110), LoadStr(71111), LoadStr(71112)};
    case 232: return {LoadStr(71113), LoadStr(71114), LoadStr(71115)};
    case 260: return {LoadStr(71116), LoadStr(71117), LoadStr(71118)};
    case kProjectFolderKind: return {LoadStr(45033), std::string(), std::string()};
    default: return {};
    }
}

bool FolderPassesCheck(int kind, const std::string& folder) {
    switch (kind) {
    case 259: return !folder.empty() && plat::FolderExists(folder) && CDefaultProvider::FolderHasStandardDesignCodeFile(folder);
    case 232: return !folder.empty() && plat::FolderExists(folder) && CDefaultProvider::FolderHasStandardMaterialsFile(folder);
    case 260: {
        std::string f = folder;
        if (f.size() >= 4) f = BrowserWithSlash(f);
        return plat::FolderExists(folder) && plat::FileExists(f + CDefaultProvider::kFileName);
    }
    default: return true;
    }
}

std::string FolderBrowserStart(int kind) {
    const std::string current = BrowserCurrentFolder();
    if (kind != 259 && kind != 232) return current;
    if (FolderPassesCheck(kind, current)) return current;
    const std::string own =
        CMyUtil::GetProgramFolder() + (kind == 259 ? CDefaultProvider::kCodesFolder : CDefaultProvider::kMaterialsFolder) + "/";
    return FolderPassesCheck(kind, own) ? own : current;
}

bool HeadlessFolderBrowser::Browse(int kind, std::string& folder) {
    ++asked;
    kindsAsked.push_back(kind);
    while (!answers.empty()) {
        const std::string answer = answers.front();
        answers.pop_front();
        if (answer.empty()) return false;
        // OK is enabled only while the selected folder passes the check.
        if (!FolderPassesCheck(kind, answer)) continue;
        folder = BrowserWithSlash(answer);
        return true;
    }
    return false;
}

HeadlessFolderBrowser& DefaultHeadlessFolderBrowser() {
    static HeadlessFolderBrowser browser;
    return browser;
}

FolderBrowserPort& FolderBrowser() { return installedBrowser ? *installedBrowser : DefaultHeadlessFolderBrowser(); }

void SetFolderBrowser(FolderBrowserPort* port) { installedBrowser = port; }

}  // namespace defdoc
