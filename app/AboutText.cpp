#include "app/AboutText.h"

#include <ctime>
#include <regex>

#include "foundation/MyUtil.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace about_text {

std::string VersionText() { return LoadStr(kVersionWord) + " " + CMyUtil::GetProgramVersionString(4); }

std::string RightsNoticeFor(const std::string& notice, int year) {
    const std::string text = FormatC("%d", year);
    const size_t at = notice.find(text);
    if (at != std::string::npos) return notice.substr(0, at + text.size());
    // The start year: four digits followed by " - ".
    static const std::regex marker("[0-9]{4} - ");
    std::smatch m;
    if (std::regex_search(notice, m, marker) && m.position(0) > 0) {
        const size_t end = static_cast<size_t>(m.position(0) + m.length(0)) + text.size();
        return notice.substr(0, std::min(end, notice.size()));
    }
    return notice;
}

std::string RightsNotice() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return RightsNoticeFor(LoadStr(kRightsNotice), local.tm_year + 1900);
}

}  // namespace about_text
