#include "app/NetConfig.h"

#include <vector>

#include "foundation/MyUtil.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace {

const char* const kFileName = "default.knc";
const char* const kSeparator = ";";

constexpr int kCorruptMessage = 21750;        // "This file %1 has been corrupted."
constexpr int kWriteErrorMessage = 33163;     // "Error: Can not write to file %s."
constexpr int kFolderReadOnlyMessage = 33164;
constexpr int kFileReadOnlyMessage = 33165;

std::string g_folder;  // empty: the program folder
bool g_notRead = true;

std::string WithSeparator(std::string folder) {
    if (!folder.empty() && !plat::IsSeparator(folder.back())) folder += '/';
    return folder;
}

std::string ConfigPath() { return CNetConfig::GetConfigFolder() + kFileName; }

}  // namespace

std::map<std::string, std::string>& CNetConfig::Table() {
    static std::map<std::string, std::string> table;
    return table;
}

std::string CNetConfig::GetConfigFolder() {
    return g_folder.empty() ? WithSeparator(CMyUtil::GetProgramFolder()) : g_folder;
}

void CNetConfig::SetConfigFolder(const std::string& folder) { g_folder = WithSeparator(folder); }

void CNetConfig::Reset() {
    Table().clear();
    g_notRead = true;
}

void CNetConfig::SetFolder(const std::string& user, const std::string& folder) {
    if (user.empty() || folder.empty()) return;
    Table()[ToUpperC(user)] = folder;
}

void CNetConfig::Clear() { Table().clear(); }

int CNetConfig::GetCount() { return static_cast<int>(Table().size()); }

void CNetConfig::GetEntry(int index, std::string& user, std::string& folder) {
    if (index < 0 || index >= GetCount()) return;
    auto it = Table().begin();
    std::advance(it, index);
    user = it->first;
    folder = it->second;
}

int CNetConfig::Load() {
    Clear();
    const std::string path = ConfigPath();
    std::unique_ptr<Archive> ar = CMyUtil::OpenArchiveForLoad(path);
    if (!ar) return 0;
    int result = 2;
    std::string line;
    while (ar->ReadString(line)) {
        if (line.empty()) continue;
        std::vector<std::string> parts;
        if (CMyUtil::SplitString(parts, line, kSeparator) != 2) {
            result = 1;
            break;
        }
        Table()[ToUpperC(parts[0])] = parts[1];
    }
    if (result == 1) {
        // A damaged table is reported and kept, so that whoever looks after
        // the installation can mend it; the entries before the bad line stay.
        plat::Ui().MessageBox(FormatMessageArgs(LoadStr(kCorruptMessage), path), plat::MsgOk | plat::MsgIconWarning);
    }
    return result;
}

std::string CNetConfig::GetUserFolder() { return GetFolderOf(CMyUtil::GetUserName()); }

std::string CNetConfig::GetFolderOf(const std::string& user) {
    if (g_notRead) {
        Load();
        g_notRead = false;
    }
    std::string answer;
    if (!user.empty()) {
        auto it = Table().find(ToUpperC(user));
        if (it != Table().end()) answer = it->second;
    }
    if (answer.empty()) answer = CMyUtil::GetProgramFolder();
    if (answer.size() >= 4 && !plat::IsSeparator(answer.back())) answer += '/';
    return answer;
}

bool CNetConfig::CanWrite(bool showMessages) {
    const std::string folder = GetConfigFolder();
    std::string text;
    if (showMessages) text = FillPlaceholders(LoadStr(kFolderReadOnlyMessage), {CMyUtil::GetUserName(), folder});
    if (CMyUtil::IsPathReadOnly(folder, text)) return false;
    const std::string path = folder + kFileName;
    text.clear();
    if (showMessages) text = FillPlaceholders(LoadStr(kFileReadOnlyMessage), {path});
    return !CMyUtil::IsPathReadOnly(path, text);
}

int CNetConfig::Save() {
    if (!CanWrite(false)) return 0;
    const std::string path = ConfigPath();
    std::unique_ptr<Archive> ar = CMyUtil::OpenArchiveForStore(path, false);
    if (!ar) return 0;
    for (const auto& [user, folder] : Table()) ar->WriteString(user + kSeparator + folder + "\r\n");
    try {
        plat::WriteFileAtomic(path, ar->Bytes().data(), ar->Bytes().size());
    } catch (const FileException&) {
        plat::Ui().MessageBox(FillPlaceholders(LoadStr(kWriteErrorMessage), {path}), plat::MsgOk | plat::MsgIconError);
        return 0;
    }
    return 1;
}
