// The folder browser of the user configuration: the user chooses the
// folder of the standard design-code files (kind 259), of the standard
// materials files (232), of a user configuration file (260) or any folder
// (-1), or the folder of a new project (kProjectFolderKind, any folder,
// under the title that asks for it). For 259, 232 and 260 the browser shows a title and a status line,
// runs the kind's check on every selected folder and enables OK only while
// the check passes. The window side shows a real browser; the built-in
// headless one answers from a queue of configured folders, taking a folder
// only when it passes the check (as the disabled OK of a window would) and
// cancelling when the queue runs out.
#pragma once

#include <deque>
#include <string>

namespace defdoc {

// The kind of the browser that asks for a new project's folder.
constexpr int kProjectFolderKind = -2;

struct FolderBrowserTexts {
    std::string title;        // "" for kind -1 (the window's own title)
    std::string statusPassed;
    std::string statusFailed;
};
FolderBrowserTexts FolderBrowserTextsOf(int kind);

// The check of a kind on a folder: 259 a readable ".kds" file in it, 232 a
// readable ".ksm" file, 260 a "default.kuc" file; every other kind passes.
bool FolderPassesCheck(int kind, const std::string& folder);

// Where the browser starts: the process's current folder, unless it holds
// no standard file of the kind (259, 232) while the program's own
// "DefaultCodes" ("DefaultMaterials") folder does.
std::string FolderBrowserStart(int kind);

class FolderBrowserPort {
public:
    virtual ~FolderBrowserPort() = default;
    // True with the chosen folder (a trailing separator added) when the
    // user confirmed; the folder is left as it was otherwise.
    virtual bool Browse(int kind, std::string& folder) = 0;
};

class HeadlessFolderBrowser : public FolderBrowserPort {
public:
    std::deque<std::string> answers;  // folders to choose; "" cancels
    int asked = 0;
    std::deque<int> kindsAsked;
    bool Browse(int kind, std::string& folder) override;
};

FolderBrowserPort& FolderBrowser();
void SetFolderBrowser(FolderBrowserPort* port);
HeadlessFolderBrowser& DefaultHeadlessFolderBrowser();

}  // namespace defdoc
