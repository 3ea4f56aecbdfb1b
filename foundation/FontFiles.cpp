#include "foundation/FontFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <system_error>

#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/Text.h"

namespace {

const size_t kMaxNameLength = 1023;      // bytes kept of one name
const size_t kMaxRecordBytes = 4095;     // bytes read of one name record
const uint32_t kMaxNameTable = 1u << 20; // a naming table is far smaller

std::vector<std::string>& TestFolders() {
    static std::vector<std::string> folders;
    return folders;
}

uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>((b[at] << 8) | b[at + 1]);
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return (static_cast<uint32_t>(b[at]) << 24) | (static_cast<uint32_t>(b[at + 1]) << 16) |
           (static_cast<uint32_t>(b[at + 2]) << 8) | b[at + 3];
}

// The bytes of a font: a file read piece by piece, or a buffer. Reads n
// bytes at an offset; false when the font holds fewer.
using ByteSource = std::function<bool(uint64_t offset, size_t n, std::vector<uint8_t>& out)>;

bool ReadAt(std::ifstream& in, uint64_t offset, uint64_t fileSize, size_t n, std::vector<uint8_t>& out) {
    if (offset > fileSize || n > fileSize - offset) return false;
    out.resize(n);
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(n));
    return static_cast<size_t>(in.gcount()) == n;
}

// UTF-16 big-endian to UTF-8, up to the first zero character; unpaired
// surrogates become U+FFFD.
std::string FromUtf16Be(const uint8_t* p, size_t n) {
    std::string out;
    for (size_t i = 0; i + 1 < n; i += 2) {
        uint32_t u = (static_cast<uint32_t>(p[i]) << 8) | p[i + 1];
        if (u == 0) break;
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < n) {
            uint32_t v = (static_cast<uint32_t>(p[i + 2]) << 8) | p[i + 3];
            if (v >= 0xDC00 && v < 0xE000) {
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                i += 2;
                continue;
            }
        }
        if (u >= 0xD800 && u < 0xE000) u = 0xFFFD;
        AppendUtf8(out, u);
    }
    return out;
}

// Cuts a UTF-8 text to at most n bytes without splitting a character.
std::string CutUtf8(std::string s, size_t n) {
    if (s.size() <= n) return s;
    size_t end = n;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    s.resize(end);
    return s;
}

// The first non-empty text of each wanted name id of a TrueType 1.0 file.
// False when the file cannot be read or is no such file.
bool ReadNameRecordsFrom(const ByteSource& read, uint64_t size, const std::vector<int>& ids,
                         std::map<int, std::string>& found) {
    std::vector<uint8_t> head;
    if (size < 12 || !read(0, 12, head)) return false;
    if (U16(head, 0) != 1 || U16(head, 2) != 0) return false;
    const uint16_t numTables = U16(head, 4);
    std::vector<uint8_t> dir;
    // Only as many records as the file holds are walked.
    size_t records = std::min<uint64_t>(numTables, (size - 12) / 16);
    if (!read(12, records * 16, dir)) return false;
    for (size_t t = 0; t < records; ++t) {
        const size_t r = t * 16;
        if (dir[r] == 0) break;  // an empty tag ends the directory
        std::string tag(reinterpret_cast<const char*>(&dir[r]), 4);
        if (!EqualsNoCase(tag, "name")) continue;
        const uint32_t offset = U32(dir, r + 8);
        uint32_t length = U32(dir, r + 12);
        if (offset >= size) break;
        length = static_cast<uint32_t>(std::min<uint64_t>({length, size - offset, kMaxNameTable}));
        std::vector<uint8_t> table;
        if (length < 6 || !read(offset, length, table)) break;
        const uint16_t count = U16(table, 2);
        const uint16_t storage = U16(table, 4);
        for (size_t i = 0; i < count; ++i) {
            const size_t rec = 6 + i * 12;
            if (rec + 12 > table.size()) break;  // the records run out of the table
            const uint16_t platform = U16(table, rec);
            const int nameId = U16(table, rec + 6);
            const size_t len = std::min<size_t>(U16(table, rec + 8), kMaxRecordBytes);
            const size_t at = static_cast<size_t>(storage) + U16(table, rec + 10);
            if (std::find(ids.begin(), ids.end(), nameId) == ids.end()) continue;
            if (found.count(nameId)) continue;
            if (at > table.size() || len > table.size() - at) continue;  // a string outside the table
            std::string text;
            if (platform == 0 || platform == 3) {
                text = FromUtf16Be(&table[at], len);
            } else {
                const char* p = reinterpret_cast<const char*>(&table[at]);
                text.assign(p, std::find(p, p + len, '\0'));
            }
            if (!text.empty()) found[nameId] = CutUtf8(text, kMaxNameLength);
        }
        break;  // only the first naming table
    }
    return true;
}

bool ReadNameRecords(const std::string& file, const std::vector<int>& ids, std::map<int, std::string>& found) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    std::streamoff end = in.tellg();
    if (end < 0) return false;
    const uint64_t size = static_cast<uint64_t>(end);
    return ReadNameRecordsFrom([&](uint64_t offset, size_t n, std::vector<uint8_t>& out) { return ReadAt(in, offset, size, n, out); },
                               size, ids, found);
}

bool NamesOf(std::map<int, std::string>& names, TrueTypeNames* out) {
    const bool hasFamily = names.count(1) > 0;
    TrueTypeNames n;
    n.copyright = names[0];
    n.family = names[1];
    n.trademark = names[7];
    n.fullName = n.family;
    *out = n;
    return hasFamily;
}

struct InstalledFont {
    std::string displayName;
    std::string path;
};

bool HasTrueTypeExtension(const std::filesystem::path& p) {
    return EqualsNoCase(p.extension().string(), ".ttf");
}

// The display name of a TrueType file: its full name (or family) and
// " (TrueType)"; empty when it is none.
std::string DisplayNameOf(const std::string& path) {
    if (!HasTrueTypeExtension(path)) return std::string();
    std::map<int, std::string> names;
    if (!ReadNameRecords(path, {1, 4}, names)) return std::string();
    std::string name = names.count(4) ? names[4] : (names.count(1) ? names[1] : std::string());
    return name.empty() ? std::string() : name + " (TrueType)";
}

bool BeginsWithFace(const std::string& displayName, const std::string& face) {
    return displayName.size() >= face.size() && EqualsNoCase(displayName.substr(0, face.size()), face);
}

std::vector<InstalledFont> ListInstalledFonts() {
    std::vector<InstalledFont> fonts;
    for (const auto& folder : TrueTypeFontFolders()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) continue;
        std::filesystem::recursive_directory_iterator it(
            folder, std::filesystem::directory_options::skip_permission_denied, ec);
        for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            std::error_code fe;
            if (!it->is_regular_file(fe) || !HasTrueTypeExtension(it->path())) continue;
            const std::string display = DisplayNameOf(it->path().string());
            if (!display.empty()) fonts.push_back({display, it->path().string()});
        }
    }
    std::stable_sort(fonts.begin(), fonts.end(), [](const InstalledFont& a, const InstalledFont& b) {
        return CompareNoCase(a.displayName, b.displayName) < 0;
    });
    return fonts;
}

bool FindInstalledFont(const std::string& face, InstalledFont& out) {
    if (face.empty()) return false;
    // The window side's font lookup names the file of the best match; a
    // match of another face (a stand-in) is no answer.
    std::string path;
    if (TestFolders().empty() && plat::Ui().FindFontFile(face, path)) {
        const std::string display = path.empty() ? std::string() : DisplayNameOf(path);
        if (display.empty() || !BeginsWithFace(display, face)) return false;
        out = {display, path};
        return true;
    }
    for (const auto& f : ListInstalledFonts()) {
        if (BeginsWithFace(f.displayName, face)) {
            out = f;
            return true;
        }
    }
    return false;
}

}  // namespace

bool ReadTrueTypeNames(const std::string& file, TrueTypeNames* out) {
    std::map<int, std::string> names;
    bool read = ReadNameRecords(file, {0, 1, 7}, names);
    if (!out || !read) return false;
    return NamesOf(names, out);
}

bool ReadTrueTypeNamesFromBytes(const uint8_t* data, size_t size, TrueTypeNames* out) {
    if (!out || (!data && size)) return false;
    std::map<int, std::string> names;
    const auto read = [&](uint64_t offset, size_t n, std::vector<uint8_t>& bytes) {
        if (offset > size || n > size - offset) return false;
        bytes.assign(data + offset, data + offset + n);
        return true;
    };
    if (!ReadNameRecordsFrom(read, size, {0, 1, 7}, names)) return false;
    return NamesOf(names, out);
}

int GetWindowsVersion() { return 0; }

int FindTrueTypeFontFile(const std::string& face, std::string& displayName, std::string& fileName) {
    displayName.clear();
    fileName.clear();
    InstalledFont f;
    if (!FindInstalledFont(face, f)) return 0;
    displayName = f.displayName;
    fileName = std::filesystem::path(f.path).filename().string();
    return 1;
}

int FindTrueTypeFontPath(const std::string& face, std::string& displayName, std::string& path) {
    displayName.clear();
    path.clear();
    InstalledFont f;
    if (!FindInstalledFont(face, f)) return 0;
    displayName = f.displayName;
    path = f.path;
    return 1;
}

std::vector<std::string> TrueTypeFontFolders() {
    if (!TestFolders().empty()) return TestFolders();
    std::vector<std::string> folders;
    folders.push_back(plat::JoinPath(plat::DataHomeFolder(), "fonts"));
    folders.push_back(plat::JoinPath(plat::HomeFolder(), ".fonts"));
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string list = (dirs && *dirs) ? dirs : "/usr/local/share:/usr/share";
    size_t start = 0;
    while (start <= list.size()) {
        size_t colon = list.find(':', start);
        std::string d = list.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (!d.empty()) folders.push_back(plat::JoinPath(d, "fonts"));
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return folders;
}

void SetTrueTypeFontFoldersForTesting(const std::vector<std::string>& folders) { TestFolders() = folders; }
