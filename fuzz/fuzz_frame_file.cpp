// Opens arbitrary bytes as a frame file, the way opening a ".kpf" file reads
// it: every outcome must be a loaded frame or a refused file, never a crash,
// a hang or an allocation beyond what the bytes can hold.
//
// As in the program, a design-code and a materials document are current
// when a frame is opened, so that the frame holds the default items whose
// records the file carries.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "app/MainFrame.h"
#include "defaults/DefaultItemFrame.h"
#include "document/DruxRegistry.h"
#include "document/GridDataItemList.h"
#include "document/frame/FrameDoc.h"
#include "platform/Archive.h"

namespace {

// A defaults document that owns its list of default items.
class FuzzDefaultsDoc : public CDruxDoc {
public:
    explicit FuzzDefaultsDoc(int kind) : kind_(kind) {
        if (kind == 259) list_ = std::make_unique<CDesignCodeDataItemList>(this);
        else list_ = std::make_unique<CMaterialDataItemList>(this);
    }
    int GetTemplateId() const override { return kind_; }
    std::string GetFileExtension() const override { return kind_ == 259 ? "kdc" : "kmc"; }
    CGridDataItemList* GetItemList() override { return list_.get(); }
    CGridDataItemList* GetDataItemList() override { return list_.get(); }
    void Serialize(Archive&) override {}

private:
    int kind_;
    std::unique_ptr<CGridDataItemList> list_;
};

void SetUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterProgramViews({});
    defitem::InstallItemFactories();
    static FuzzDefaultsDoc codes(259);
    static FuzzDefaultsDoc materials(232);
    GetMainFrame()->SetCurrentDoc(259, &codes);
    GetMainFrame()->SetCurrentDoc(232, &materials);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpOnce();
    CFrameDoc doc;
    doc.EnsureDataSets(false);
    doc.CreateOutputItems();
    try {
        Archive ar(std::vector<uint8_t>(data, data + size), "fuzz.kpf", &doc);
        doc.Serialize(ar);
    } catch (const std::exception&) {
        // A refused file: the document base reports it and empties the document.
    }
    return 0;
}
