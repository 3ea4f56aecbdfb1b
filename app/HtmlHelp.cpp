/*
 * Turns help requests into a page path and an anchor and passes them to the registered help
 * window. Topic names are first resolved against the help folder, while the fixed entries build
 * their path directly. Both end in one function that tells the user about a failure and returns
 * false. A window must be set before a page can appear.
 */
#include "app/HtmlHelp.h"

#include "app/ResourceFiles.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace {

// Null until a window is set; the pointer is only borrowed and never deleted here.
HelpWindowPort*& Window() {
    static HelpWindowPort* w = nullptr;
    return w;
}

const char* const kIndexPage = "index.html";
const char* const kHelpOnHelpPage = "using-help.html";

bool Show(const std::string& path, const std::string& anchor) {
    if (!plat::FileExists(path)) {
        plat::Ui().MessageBox(FormatMessageArgs(LoadStr(33040), path), plat::MsgOk | plat::MsgIconWarning);
        return false;
    }
    // An unset window and one that refuses the page give the same message.
    if (!Window() || !Window()->ShowHelpPage(path, anchor)) {
        plat::Ui().MessageBox(LoadStr(33536), plat::MsgOk | plat::MsgIconWarning);
        return false;
    }
    return true;
}

}  // namespace

void HtmlHelpWrapper::SetWindow(HelpWindowPort* window) { Window() = window; }
HelpWindowPort* HtmlHelpWrapper::GetWindow() { return Window(); }

std::string HtmlHelpWrapper::HelpFolder() {
    std::string r = resources::Folder();
    return r.empty() ? plat::ProgramFolder() + "help/" : r + "help/";
}

std::string HtmlHelpWrapper::TopicPath(const std::string& topic) {
    std::string page = topic.substr(0, topic.find('#'));
    // A topic names a page of the help folder and nothing outside it.
    if (page.empty() || page.find("..") != std::string::npos || page[0] == '/' || page[0] == '\\')
        page = page.empty() ? kIndexPage : std::string();
    if (page.empty()) return std::string();
    size_t slash = page.find_last_of("/\\");
    // Only a dot after the last separator counts as an extension: "v1.2/beams" becomes
    // "v1.2/beams.html".
    if (page.find('.', slash == std::string::npos ? 0 : slash) == std::string::npos) page += ".html";
    return HelpFolder() + plat::NormalizeSeparators(page);
}

bool HtmlHelpWrapper::ShowTopic(const std::string& topic) {
    // "beams#top" gives the anchor "top" and the page "beams.html"; "#" alone gives an empty
    // anchor and the index page.
    size_t hash = topic.find('#');
    std::string anchor = hash == std::string::npos ? std::string() : topic.substr(hash + 1);
    std::string path = TopicPath(topic);
    if (path.empty()) path = HelpFolder() + topic;  // reported as missing
    return Show(path, anchor);
}

bool HtmlHelpWrapper::ShowTopicById(int id) { return ShowTopic(LoadStr(id)); }
bool HtmlHelpWrapper::ShowContents() { return Show(HelpFolder() + kIndexPage, std::string()); }
bool HtmlHelpWrapper::ShowTableOfContents() { return Show(HelpFolder() + kIndexPage, std::string()); }
bool HtmlHelpWrapper::ShowIndex() { return Show(HelpFolder() + kIndexPage, "index"); }
bool HtmlHelpWrapper::ShowSearch() { return Show(HelpFolder() + kIndexPage, std::string()); }
bool HtmlHelpWrapper::ShowHelpOnHelp(int) { return Show(HelpFolder() + kHelpOnHelpPage, std::string()); }
