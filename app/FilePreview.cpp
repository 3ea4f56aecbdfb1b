#include "app/FilePreview.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "app/GenericDoc.h"
#include "defaults/documents/DefaultProvider.h"
#include "document/frame/FrameDoc.h"
#include "foundation/MyUtil.h"
#include "foundation/UnitContext.h"
#include "foundation/UnitFormat.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

namespace filepreview {

constexpr int kStrFileName = 33031;
constexpr int kStrCountry = 21757;
constexpr int kStrCode = 21756;
constexpr int kStrDescription = 13355;
constexpr int kStrDateCreated = 33032;
constexpr int kStrVersion = 33033;
constexpr int kStrIllegalFormat = 33074;
constexpr int kStrCodeBase = 10100;

std::string Label(int id) { return LoadStr(id) + ": "; }

std::string When(const ArchiveDateTime& t) { return CMyUtil::FormatDate(t) + " " + CMyUtil::FormatTime(t); }

std::string PreviewExtensionOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// The length unit the stored millimetres are shown in.
int PreviewLengthUnit() {
    const CUserDefinedFormat* format = Units().GetUnitFormat();
    const int length = format ? format->GetLengthUnit() : 694;
    return length == 693 || length == 691 ? length : 694;
}

}  // namespace filepreview

std::string FilePreviewText(const std::string& path) {
    using filepreview::Label;
    using filepreview::When;
    const std::string ext = filepreview::PreviewExtensionOf(path);
    const std::string eol = "\r\n";
    if (ext == "kdc" || ext == "kds") {
        uint32_t version = 0;
        int16_t code = 0;
        std::string country, description;
        ArchiveDateTime saved;
        if (!CDefaultProvider::ReadDesignCodeFileHeader(path, version, code, country, description, saved))
            return LoadStr(filepreview::kStrIllegalFormat);
        std::string text = Label(filepreview::kStrFileName) + path + eol;
        if (ext == "kdc") text += Label(filepreview::kStrCountry) + country + eol;
        text += Label(filepreview::kStrCode) + LoadStr(filepreview::kStrCodeBase + code) + eol;
        text += Label(filepreview::kStrDescription) + description + eol;
        text += Label(filepreview::kStrDateCreated) + When(saved) + eol;
        return text + Label(filepreview::kStrVersion) + CMyUtil::VersionNumberToString(static_cast<int>(version));
    }
    if (ext == "kmc" || ext == "ksm") {
        uint32_t version = 0;
        std::string country, description;
        ArchiveDateTime saved;
        if (!CDefaultProvider::ReadMaterialsFileHeader(path, version, country, description, saved))
            return LoadStr(filepreview::kStrIllegalFormat);
        std::string text = Label(filepreview::kStrFileName) + path + eol;
        if (ext == "kmc") text += Label(filepreview::kStrCountry) + country + eol;
        text += Label(filepreview::kStrDescription) + description + eol;
        text += Label(filepreview::kStrDateCreated) + When(saved) + eol;
        return text + Label(filepreview::kStrVersion) + CMyUtil::VersionNumberToString(static_cast<int>(version));
    }
    if (ext == "kpf") {
        uint32_t version = 0;
        ArchiveDateTime saved;
        std::vector<std::string> lines;
        FileException error(FileException::none, 0, path);
        if (!CFrameDoc::ReadFramePreview(path, version, saved, lines, &error)) {
            const std::string message = error.cause != FileException::none ? std::string(error.what()) : std::string();
            return message.empty() ? LoadStr(filepreview::kStrIllegalFormat) : message.substr(0, 255);
        }
        std::string text = Label(filepreview::kStrFileName) + path + eol;
        text += Label(filepreview::kStrDateCreated) + When(saved) + "\t";
        text += Label(filepreview::kStrVersion) + CMyUtil::VersionNumberToString(static_cast<int>(version));
        const int unit = filepreview::PreviewLengthUnit();
        for (std::string line : lines) {
            if (unit != 694) CUnitFormat::ConvertTextUnits(694, unit, line);
            text += eol + line;
        }
        return text;
    }
    if (ext == "kpo" || ext == "kpx") {
        // A column or cross-section file, of its own kind only.
        uint32_t version = 0;
        ArchiveDateTime saved;
        bool isCrossSection = false;
        if (!CGenericDoc::ReadSectionFileHeader(path, version, saved, isCrossSection) ||
            isCrossSection != (ext == "kpx"))
            return std::string();
        std::string text = Label(filepreview::kStrFileName) + path + eol;
        text += Label(filepreview::kStrVersion) + CMyUtil::VersionNumberToString(static_cast<int>(version)) + eol;
        return text + Label(filepreview::kStrDateCreated) + When(saved);
    }
    return std::string();
}
