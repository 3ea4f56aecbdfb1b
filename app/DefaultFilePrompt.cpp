#include "app/DefaultFilePrompt.h"

#include <cerrno>
#include <cstring>

#include "app/DruxApp.h"
#include "foundation/MyUtil.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace default_file_prompt {

Kind DesignCode() {
    return {259, "Please specify the default .kdc file.", "DRUX Design Code File (*.kdc)", "kdc", 45058};
}

Kind Materials() {
    return {232, "Please specify the default .kmc file.", "DRUX Materials File (*.kmc)", "kmc", 45059};
}

bool Prompt(const Kind& kind, const std::string& folder, int minimumVersion, const HeadReader& readHead,
            std::string& path) {
    AppWindowPort* window = TheApp().GetWindowPort();
    std::string chosen;
    int index = 0;
    if (!window || !window->PromptFileName(chosen, kind.title, true, folder,
                                           {{kind.filter, "*." + kind.extension}}, kind.extension, index))
        return false;
    path = chosen;
    // The file must open; a file that does not is reported and refused,
    // and the program carries on (the user may choose again).
    plat::FileLock lock;
    int err = 0;
    if (!plat::FileExists(chosen) || !lock.AcquireShared(chosen, &err)) {
        if (err == 0) err = plat::FolderExists(chosen) ? EISDIR : ENOENT;
        CMyUtil::ShowFileError(FileException(FileException::CauseFromErrno(err), err, chosen), false);
        return false;
    }
    lock.Release();
    int version = 0;
    if (!readHead || !readHead(chosen, version)) return false;
    if (version < minimumVersion) {
        std::string text = FillPlaceholders(LoadStr(kind.tooOldMessageId),
                                            {chosen, FormatC("%d", version), FormatC("%d", minimumVersion)});
        plat::Ui().MessageBox(text, plat::MsgOk | plat::MsgIconWarning);
        return false;
    }
    return true;
}

}  // namespace default_file_prompt
