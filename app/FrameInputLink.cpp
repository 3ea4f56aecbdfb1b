#include "app/FrameInputLink.h"

#include <memory>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "defaults/decking/DefMetalDecking.h"
#include "defaults/documents/DesignCodeDoc.h"
#include "defaults/documents/MaterialDoc.h"
#include "defaults/items/DefGeneral.h"
#include "document/DocTemplate.h"
#include "document/DruxDoc.h"
#include "document/DruxRegistry.h"
#include "document/GridDataItemList.h"
#include "grid/GeometryViews.h"
#include "grid/dialogs/LoadsDialogsPort.h"
#include "ui/NewFrameDialog.h"

namespace app_frameinput {

constexpr int kMaterialsKind = 232, kDesignCodeKind = 259;
constexpr int kDeckingItem = 30;
constexpr int kSheetPropertiesGrid = 607;
constexpr int kSheetWidthField = 2;

// The metal-decking item of the current materials document; null when none.
DefMetalDecking* CurrentDecking() {
    CDruxDoc* materials = GetMainFrame()->GetCurrentDoc(kMaterialsKind);
    return materials ? dynamic_cast<DefMetalDecking*>(materials->GetDataItem(kDeckingItem, 0)) : nullptr;
}

void InstallDeckingSource() {
    NewFrameDeckingSource& source = TheNewFrameDeckingSource();
    source.supplierNames = [] {
        std::vector<std::string> names;
        if (DefMetalDecking* decking = CurrentDecking()) decking->GetSupplierNames(names);
        return names;
    };
    source.activeSupplier = [] {
        DefMetalDecking* decking = CurrentDecking();
        return decking ? decking->GetActiveSupplierIndex() : -1;
    };
    source.sheetChoiceList = [](int supplier) {
        DefMetalDecking* decking = CurrentDecking();
        return decking ? decking->GetDeckingChoiceList(supplier) : std::string();
    };
    source.thicknessChoiceList = [](int sheet, int supplier) {
        DefMetalDecking* decking = CurrentDecking();
        return decking ? decking->GetSheetPropertiesChoiceList(static_cast<short>(sheet), supplier) : std::string();
    };
    source.sheetWidth = [](int thickness, int sheet, int supplier, float& width) {
        DefMetalDecking* decking = CurrentDecking();
        if (!decking || thickness < 0 || sheet < 0 || supplier < 0) return false;
        if (thickness >= decking->RecordCountOf(kSheetPropertiesGrid, sheet, supplier)) return false;
        CellValueRef value;
        if (!decking->CellOf(value, kSheetWidthField, thickness, kSheetPropertiesGrid, sheet, supplier)) return false;
        const float* w = value.AsFloat();
        if (!w) return false;
        width = *w;
        return true;
    };
}

void Install() {
    InstallDeckingSource();
    loadsdialogs::Install();
    TheGeneralViewServices().importDefaultsFile = [](int kind, const std::string& path) {
        return GetMainFrame()->ImportDefaultsFile(kind, path);
    };
    TheGeneralViewServices().importDefaultsFileInto = [](CDruxDoc* target, int kind, const std::string& path) {
        return target && GetMainFrame()->ImportDefaultsFile(kind, path, target);
    };
}

}  // namespace app_frameinput

bool CMainFrame::ImportDefaultsFile(int kind, const std::string& path, CDruxDoc* target) {
    using namespace app_frameinput;
    if (kind != kDesignCodeKind && kind != kMaterialsKind) return false;
    if (!target) {
        const int targetKind = GetCurrentDocType();
        target = targetKind < 0 ? nullptr : GetCurrentDoc(targetKind);
    }
    if (!target) return false;
    CDruxDocTemplate* tmpl = CDruxRegistry::FindDocTemplate(kind, kind == kDesignCodeKind ? 17 : 24);
    CDruxDoc* doc = TheApp().CreateNewDocument(tmpl);
    if (!doc) return false;
    bool loaded = false;
    if (kind == kDesignCodeKind) {
        auto* code = dynamic_cast<CDesignCodeDoc*>(doc);
        loaded = code && code->LoadCodeFile(path);
    } else if (auto* materials = dynamic_cast<CMaterialDoc*>(doc)) {
        CGridDataItemList* items = target->GetItemList() ? target->GetItemList() : target->GetDataItemList();
        if (auto* general = items ? dynamic_cast<DefGeneral*>(items->GetItem(17)) : nullptr)
            materials->SetDesignCodeId(10100 + general->designCode);
        loaded = materials->LoadMaterialFile(path);
    }
    // A document that failed to load has closed and deleted itself.
    if (!loaded) return false;
    const bool imported = kind == kDesignCodeKind ? target->ImportDesignCode(doc) : target->ImportMaterials(doc);
    doc->SetAutoDelete(true);
    doc->OnCloseDocument();
    return imported;
}
