#include "document/BackupFileNames.h"

#include <climits>

#include "foundation/MyUtil.h"
#include "foundation/SharedGlobals.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace {

// Position where the file name of a path begins.
size_t NameStart(const std::string& path) {
    size_t sep = path.find_last_of("/\\");
    return sep == std::string::npos ? 0 : sep + 1;
}

// The last '.' of the file name (not of a folder); npos when none.
size_t LastDotOfName(const std::string& path) {
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < NameStart(path)) return std::string::npos;
    return dot;
}

}  // namespace

int GetBackupProcessId() { return static_cast<int>(ProgramProcessId()); }

std::string BackupFileNameOf(const std::string& documentPath, int processId) {
    size_t dot = LastDotOfName(documentPath);
    if (dot == std::string::npos) return std::string();
    return documentPath.substr(0, dot) + FormatC("_%d", processId) + ".~" + documentPath.substr(dot + 1);
}

std::string MakeBackupFileName(const std::string& documentPath) {
    return BackupFileNameOf(documentPath, GetBackupProcessId());
}

int ParseBackupFileName(const std::string& backupPath, std::string* stem) {
    // Only the file name counts: a '.', '_' or '~' in a folder name does not
    // make a backup name.
    const size_t start = NameStart(backupPath);
    const size_t dot = LastDotOfName(backupPath);
    if (dot == std::string::npos || dot == start) return 0;
    size_t tilde = backupPath.find('~', start + 1);
    if (tilde == std::string::npos) return 0;
    size_t underscore = backupPath.rfind('_', dot);
    if (underscore == std::string::npos || underscore <= start) return 0;
    std::string digits = backupPath.substr(underscore + 1, dot - underscore - 1);
    if (digits.empty() || digits.size() > 10) return 0;
    long long pid = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        pid = pid * 10 + (c - '0');
    }
    if (pid <= 0 || pid > INT_MAX) return 0;
    if (stem) *stem = backupPath.substr(0, underscore);
    return static_cast<int>(pid);
}

bool IsOrphanedBackup(const std::string& backupPath, std::string* stem) {
    std::string s;
    int pid = ParseBackupFileName(backupPath, &s);
    if (pid <= 0) return false;
    std::vector<plat::ProcessEntry> running;
    if (!CMyUtil::GetProgramProcesses(running, true, false)) return false;
    for (const plat::ProcessEntry& e : running)
        if (e.pid == pid) return false;
    if (stem) *stem = s;
    return true;
}

std::string GetBackupSourceName(const std::string& backupPath) {
    std::string stem;
    if (!IsOrphanedBackup(backupPath, &stem)) return std::string();
    size_t mark = backupPath.rfind(".~");
    if (mark == std::string::npos || mark < NameStart(backupPath)) return std::string();
    return stem + "." + backupPath.substr(mark + 2);
}

void ListOrphanedBackups(std::vector<std::string>& out, const std::string& folder) {
    out.clear();
    if (folder.empty()) return;
    for (const plat::DirEntry& e : plat::ListFolder(folder, "*.~*")) {
        if (e.isFolder) continue;
        std::string path = plat::JoinPath(folder, e.name);
        if (IsOrphanedBackup(path)) out.push_back(path);
    }
}

std::string MakeUniqueFileName(const std::string& prefix, const std::string& extension, const std::string& suffix) {
    std::string ext = extension;
    if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
    const size_t nameStart = NameStart(prefix);
    const std::string folder = nameStart ? prefix.substr(0, nameStart) : std::string();
    const std::string namePrefix = prefix.substr(nameStart);
    for (long long n = 0;; ++n) {
        std::string number = n > 0 ? std::to_string(n) : std::string();
        std::string candidate = prefix + number + suffix;
        if (!ext.empty()) candidate += "." + ext;
        if (plat::FileExists(candidate)) continue;
        // A backup of a document of that name also takes the name.
        std::string pattern = namePrefix + number + suffix + "_*.~" + ext;
        bool backupFound = false;
        for (const plat::DirEntry& e : plat::ListFolder(folder.empty() ? "." : folder, pattern))
            if (!e.isFolder) backupFound = true;
        if (!backupFound) return candidate;
    }
}

bool IsBackupOfDocument(const std::string& documentPath, const std::string& backupPath) {
    if (documentPath.empty() || backupPath.empty()) return false;
    const std::string doc = plat::NormalizeSeparators(documentPath);
    const std::string backup = plat::NormalizeSeparators(backupPath);
    std::string backupStem;
    if (ParseBackupFileName(backup, &backupStem) <= 0) return false;
    const std::string backupExt = backup.substr(LastDotOfName(backup) + 1);
    size_t dot = LastDotOfName(doc);
    if (dot == std::string::npos) {
        // A document without an extension was backed up under its kind's
        // extension.
        return EqualsNoCase(doc, backupStem) && backupExt.size() > 1 && backupExt[0] == '~';
    }
    return EqualsNoCase(doc.substr(0, dot), backupStem) && EqualsNoCase(backupExt, "~" + doc.substr(dot + 1));
}

bool DeleteBackupOfDocument(const std::string& documentPath, const std::string& backupPath) {
    if (!IsBackupOfDocument(documentPath, backupPath) || !plat::FileExists(backupPath)) return false;
    return plat::RemoveFile(backupPath);
}
