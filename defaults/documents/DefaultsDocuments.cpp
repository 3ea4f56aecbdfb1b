#include "defaults/documents/DefaultsDocuments.h"

#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/documents/DefaultProvider.h"
#include "defaults/documents/DesignCodeDoc.h"
#include "defaults/documents/MaterialDoc.h"
#include "document/DocumentHost.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"

namespace defdoc {

namespace {

// The frame's door to the defaults files.
class DefaultsFilesPort : public FrameDefaultsPort {
public:
    void ListDesignCodeFiles(std::vector<DefaultsFileRecord>& files,
                             std::vector<DefaultsFileRecord>& standardFiles) override {
        std::vector<DesignCodeFileEntry> user, standard;
        CDefaultProvider::BuildDesignCodeFileLists(user, standard);
        files = Records(user);
        standardFiles = Records(standard);
    }
    void ListMaterialsFiles(std::vector<DefaultsFileRecord>& files,
                            std::vector<DefaultsFileRecord>& standardFiles) override {
        std::vector<MaterialsFileEntry> user, standard;
        CDefaultProvider::BuildMaterialsFileLists(user, standard);
        files = Records(user);
        standardFiles = Records(standard);
    }
    std::string GetDesignCodeFilePath() override { return CDefaultProvider::GetDesignCodeFilePath(); }
    std::string GetMaterialsFilePath() override { return CDefaultProvider::GetMaterialsFilePath(); }
    bool ReadDesignCodeFileHeader(const std::string& path) override {
        uint32_t version = 0;
        int16_t code = 0;
        std::string country, description;
        ArchiveDateTime saved;
        return CDefaultProvider::ReadDesignCodeFileHeader(path, version, code, country, description, saved);
    }
    CDruxDoc* LoadCodeFile(const std::string& path) override {
        auto* doc = dynamic_cast<CDesignCodeDoc*>(DocHost().GetCurrentDoc(259));
        const bool made = !doc;
        if (made) doc = new CDesignCodeDoc();
        doc->SetAutoDelete(false);
        if (!doc->LoadCodeFile(path)) return nullptr;
        if (made) DocHost().SetCurrentDoc(259, doc);
        return doc;
    }
    CDruxDoc* LoadMaterialFile(const std::string& path) override {
        auto* doc = dynamic_cast<CMaterialDoc*>(DocHost().GetCurrentDoc(232));
        const bool made = !doc;
        if (made) doc = new CMaterialDoc();
        doc->SetAutoDelete(false);
        if (!doc->LoadMaterialFile(path)) return nullptr;
        if (made) DocHost().SetCurrentDoc(232, doc);
        return doc;
    }
    std::string GetDesignCodeFileTable() override { return CDefaultProvider::GetDesignCodeFileTable(); }
    std::string GetMaterialsFileTable() override { return CDefaultProvider::GetMaterialsFileTable(); }

private:
    static std::vector<DefaultsFileRecord> Records(const std::vector<DesignCodeFileEntry>& entries) {
        std::vector<DefaultsFileRecord> out;
        for (const DesignCodeFileEntry& e : entries) out.push_back({e.path, e.designCode, e.description});
        return out;
    }
    static std::vector<DefaultsFileRecord> Records(const std::vector<MaterialsFileEntry>& entries) {
        std::vector<DefaultsFileRecord> out;
        for (const MaterialsFileEntry& e : entries) out.push_back({e.path, 0, e.country + " - " + e.description});
        return out;
    }
};

int MaterialDocumentDesignCodeId(CDruxDoc* doc) {
    auto* materials = dynamic_cast<CMaterialDoc*>(doc);
    return materials ? materials->GetDesignCodeId() : -1;
}

}  // namespace

void InstallDefaultsDocuments() {
    static DefaultsFilesPort port;
    SetFrameDefaults(&port);
    FrameFileHooksRef().reloadDefaultsDocuments = [](CFrameDoc& frame) { MirrorDefaultItemsOf(frame); };
    FrameFileHooksRef().mirrorDefaultsDocuments = [](CFrameDoc& frame) { MirrorDefaultItemsOf(frame); };
    // Legacy frame text files read into the frame's data sets, whose design
    // code is selected among the defaults files by name.
    FrameFileHooksRef().readLegacyFile = [](FrameDataSets& sets, Archive& ar, bool firstPass) {
        sets.ReadLegacyFile(ar, firstPass ? 1 : 0);
    };
    InConcreteDataSet::documentDesignCodeId = &MaterialDocumentDesignCodeId;
}

bool LoadDefaultsFile(CDruxDoc* doc, int kind) {
    if (kind == 259)
        if (auto* codes = dynamic_cast<CDesignCodeDoc*>(doc)) return codes->LoadCodeFile(std::string());
    if (kind == 232)
        if (auto* materials = dynamic_cast<CMaterialDoc*>(doc)) return materials->LoadMaterialFile(std::string());
    return false;
}

void MirrorDefaultItemsOf(CDruxDoc& doc) {
    if (auto* codes = dynamic_cast<CDesignCodeDoc*>(DocHost().GetCurrentDoc(259)); codes && codes != &doc)
        codes->LoadFromFrameDoc(&doc);
    if (auto* materials = dynamic_cast<CMaterialDoc*>(DocHost().GetCurrentDoc(232)); materials && materials != &doc)
        materials->LoadFromFrameDoc(&doc);
}

}  // namespace defdoc
