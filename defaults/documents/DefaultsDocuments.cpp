#include "defaults/documents/DefaultsDocuments.h"

#include <memory>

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
        return LoadInto<CDesignCodeDoc>(259, [&](CDesignCodeDoc& doc) { return doc.LoadCodeFile(path); });
    }
    CDruxDoc* LoadMaterialFile(const std::string& path) override {
        return LoadInto<CMaterialDoc>(232, [&](CMaterialDoc& doc) { return doc.LoadMaterialFile(path); });
    }
    std::string GetDesignCodeFileTable(CDruxDoc* owner) override {
        return CDefaultProvider::GetDesignCodeFileTableForProject(std::string(), owner);
    }
    std::string GetMaterialsFileTable(CDruxDoc* owner) override {
        return CDefaultProvider::GetMaterialsFileTableForProject(std::string(), owner);
    }

private:
    // The current document of the kind takes the file. Without one the
    // host opens its own (which it owns and closes); a host that keeps no
    // documents gets one made here, which stays current. A document made
    // here for a file that does not load is not kept.
    template <class Doc, class Load>
    static CDruxDoc* LoadInto(int kind, Load load) {
        auto* doc = dynamic_cast<Doc*>(DocHost().GetCurrentDoc(kind));
        if (!doc && DocHost().EnsureDefaultsDocOpen(kind)) doc = dynamic_cast<Doc*>(DocHost().GetCurrentDoc(kind));
        std::unique_ptr<Doc> made;
        if (!doc) {
            made = std::make_unique<Doc>();
            doc = made.get();
        }
        doc->SetAutoDelete(false);
        if (!load(*doc)) return nullptr;
        if (made) DocHost().SetCurrentDoc(kind, made.release());
        return doc;
    }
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
