// Help by named topics: every topic is a page of the help folder
// ("help" in the program's resources), shown in the help browser window of
// the window side. "#" stands for the first page, "topic#anchor" for a
// place inside a page; a name without an extension means its ".html" page.
#pragma once

#include <string>

// The window that shows help pages.
class HelpWindowPort {
public:
    virtual ~HelpWindowPort() = default;
    // Shows the page (a file path) at the anchor ("" for its top); false
    // when no window could be shown.
    virtual bool ShowHelpPage(const std::string& path, const std::string& anchor) = 0;
};

class HtmlHelpWrapper {
public:
    static bool ShowTopic(const std::string& topic);
    static bool ShowTopicById(int stringId);
    static bool ShowContents();
    static bool ShowTableOfContents();
    static bool ShowIndex();
    static bool ShowSearch();
    // Help on the help window itself; -1 for its contents.
    static bool ShowHelpOnHelp(int command = -1);

    // The folder of the help pages (ends with '/'); "" when none.
    static std::string HelpFolder();
    // The file a topic names (without its anchor).
    static std::string TopicPath(const std::string& topic);
    static void SetWindow(HelpWindowPort* window);
    static HelpWindowPort* GetWindow();
};
