#include "defaults/items/DesignCodes.h"

#include "platform/StringTable.h"
#include "platform/Text.h"

namespace defitem {

bool IsKnownDesignCode(int code) { return (code >= 0 && code <= kLastOfferedDesignCode) || code == 13 || code == 14; }

std::string DesignCodeName(int code) { return IsKnownDesignCode(code) ? LoadStr(kDesignCodeNameBase + code) : std::string(); }

std::string GetDesignCodeChoiceList() {
    std::string list;
    for (int code = 0; code <= kLastOfferedDesignCode; ++code)
        list += FormatC("%d\t", code) + DesignCodeName(code) + "\n";
    return list;
}

}  // namespace defitem
