#include "app/XSectionLink.h"

#include <memory>

#include "app/ConfigSetting.h"
#include "app/GenericDoc.h"
#include "app/MainFrame.h"
#include "foundation/MyUtil.h"
#include "graphics/Glyph.h"
#include "platform/Archive.h"
#include "xsection/documents/XSectionDoc.h"

namespace app_xsection {

void Install() {
    XSectionFileHooks& hooks = XSectionFileHooksRef();
    // A cross section's report adds no page: its results file holds the
    // bare report root.
    hooks.writeResultsXml = [](CDruxDoc&, Archive& xml) {
        CGlyph::WriteOutputRootStart(xml);
        CGlyph::WriteOutputRootEnd(xml);
    };
    // The preferences a file of before 6116 carries are read and dropped:
    // the user's own are put back as they were.
    hooks.skipPreferences = [](Archive& ar) {
        // The user's settings are kept in today's layout and read back in
        // it, whatever happens to the file's record.
        CGenericDoc today(230);
        today.SetFileVersion(CMyUtil::GetProgramVersionNumber());
        Archive kept(Archive::store, std::string(), &today);
        CConfigSetting::Serialize(kept);
        struct Restore {
            Archive& kept;
            CGenericDoc& today;
            ~Restore() {
                Archive back(kept.TakeBytes(), std::string(), &today);
                try {
                    CConfigSetting::Serialize(back);
                } catch (const std::exception&) {
                }
            }
        } restore{kept, today};
        CConfigSetting::Serialize(ar);
    };
    hooks.showStatus = [](const std::string& text) { GetMainFrame()->SetStatusText(text); };
    hooks.gridInterval = [](float& x, float& y) {
        x = CConfigSetting::GetGridSpacingX() * CConfigSetting::GetGridLineEveryX();
        y = CConfigSetting::GetGridSpacingY() * CConfigSetting::GetGridLineEveryY();
    };
}

}  // namespace app_xsection
