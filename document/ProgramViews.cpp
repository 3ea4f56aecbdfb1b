// The views of every document kind, as the application registers them at
// start-up. A list of ids is written with its primary id first.
#include <map>
#include <string>

#include "document/DruxRegistry.h"

namespace {

struct Row {
    const char* frame;  // "" : recognised without a template
    const char* view;
    std::vector<int> ids;
};

const char* const kBase = "CBaseChildFrame";
const char* const kSplitter = "CSplitterFrame";
const char* const kTabs = "CTabsFrame";

const std::vector<Row>& FrameInputRows() {
    static const std::vector<Row> rows = {
        {kBase, "CGeneralView", {0}},
        {"CTSplitterFrame", "CSpanView", {1}},
        {"CTSplitterFrame", "CColumnView", {2}},
        {"CTSplitterFrame", "CBeamView", {3}},
        {"CTSplitterFrame", "CDropPanelView", {4}},
        {"CTSplitterFrame", "CTransverseBeamView", {5}},
        {"CTSplitterFrame", "CLayerView", {6}},
        {"CTSplitterFrame", "CTrapezoidalView", {7, 92, 93}},
        {"CCrossSplitterFrame", "CStepView", {8, 94, 95, 126}},
        {kSplitter, "CLoadCaseView", {9, 98, 101, 103, 96, 100, 97, 99, 102, 104, 201, 202, 203, 204}},
        {kTabs, "CLoadCombinationUltimateView", {10, 105, 106, 107, 108, 109, 205, 206, 267}},
        {kBase, "CLoadLateralDistributionView", {11}},
        {kSplitter, "CReinforcementGeneralView", {12, 123}},
        {kTabs, "CReinforcementDesignZoneTopView", {13, 118, 119}},
        {kTabs, "CReinUserDefinedTopView", {14, 120, 121, 122, 611}},
        {kTabs, "CDesignDataView", {15, 117, 189, 190, 191}},
        {kSplitter, "CPrestressView", {16, 110, 111, 112, 113, 114, 115, 116, 125}},
    };
    return rows;
}

// The frame's report and result views that stand before its graphic
// report views.
const std::vector<Row>& FrameResultRows() {
    static const std::vector<Row> rows = {
        {kBase, "CReportView", {41}},
        {kBase, "CGraphicsView", {-1}},
        {kBase, "CTextView", {153}},
    };
    return rows;
}

const std::vector<std::pair<int, const char*>>& FrameReportViews() {
    static const std::vector<std::pair<int, const char*>> rows = {
        {154, "CInputGraphicReportView"},
        {155, "CTendonProfilesGraphicReportView"},
        {156, "CTendonForcesGraphicReportView"},
        {181, "CTendonActionsGraphicReportView"},
        {157, "CSecondaryTransferGraphicReportView"},
        {182, "CReinfLayoutGraphicReportView"},
        {158, "CSecondaryServiceGraphicReportView"},
        {159, "CTransferGraphicReportView"},
        {160, "CServiceGraphicReportView"},
        {207, "CLoadPermanentServiceGraphicReportView"},
        {268, "CLoadCharacteristicsServiceReportView"},
        {208, "CLoadPreExistingGraphicReportView"},
        {209, "CLoadConstructionGraphicReportView"},
        {161, "CLoadCaseNameGraphicReportView"},
        {162, "CUltimateFlexureGraphicReportView"},
        {163, "CUltimateShearGraphicReportView"},
        {164, "CLoadServiceGraphicReportView"},
        {165, "CTransferPrestressGraphicReportView"},
        {166, "CShortTermGraphicReportView"},
        {167, "CPermanentDefGraphicReportView"},
        {168, "CInitialGraphicReportView"},
        {169, "CCrossSectionGraphicReportView"},
        {170, "CBeamGraphicReportView"},
        {171, "CDeflectionGraphicReportView"},
        {178, "CUltimateCrossSectionGraphicReportView"},
        {179, "CServiceCrossSectionGraphicReportView"},
        {180, "CTransferCrossSectionGraphicReportView"},
        {172, "CUltimateColumnGraphicReportView"},
        {173, "CServiceColumnGraphicReportView"},
        {174, "CTransferColumnGraphicReportView"},
        {175, "CUltimateMiddleGraphicReportView"},
        {176, "CServiceMiddleGraphicReportView"},
        {177, "CTransferMiddleGraphicReportView"},
        {394, "CPermanentServiceGraphicReportView"},
        {210, "CPermanentServiceColumnGraphicReportView"},
        {211, "CPreExistingColumnGraphicReportView"},
        {212, "CConstructionColumnGraphicReportView"},
        {213, "CPermanentServiceMiddleGraphicReportView"},
        {214, "CPreExistingMiddleGraphicReportView"},
        {396, "CCharacteristicServiceGraphicReportView"},
        {270, "CCharacteristicServiceMidGraphicReportView"},
        {269, "CCharacteristicServiceColGraphicReportView"},
        {215, "CConstructionMiddleGraphicReportView"},
    };
    return rows;
}

const std::vector<Row>& DesignCodeRows() {
    static const std::vector<Row> rows = {
        {kBase, "CDefGeneralView", {17}},
        {kBase, "CDefPrestressView", {18}},
        {kSplitter, "CDefReinLimitView", {19, 143}},
        {kSplitter, "CDefReinArrangementView", {20, 144}},
        {kTabs, "CDefDesignView", {21, 147}},
        {kSplitter, "CDefDeflectionView", {22, 192}},
        {kSplitter, "CDefLoadComboView", {23, 130}},
    };
    return rows;
}

const std::vector<Row>& MaterialRows() {
    static const std::vector<Row> rows = {
        {kBase, "CDefMaterialsGeneralView", {24}},
        {kSplitter, "CDefMatReinforcementView", {25, 142}},
        {kSplitter, "CConcreteCtrlView", {216, 26}},
        {kSplitter, "CDefReinBarView", {27, 141}},
        {kSplitter, "CDefMeshCtrlView", {28, 127}},
        {kSplitter, "CDefCarbonFiberCtrlView", {29, 128}},
        {kSplitter, "CDefMetalDeckingSupplierView", {30, 625, 607, 608, 609, 610}},
        {kSplitter, "CDefStrandView", {31, 193}},
        {kSplitter, "CDefBondedMonoStrandView", {32, 131, 132}},
        {kSplitter, "CDefBondedMultiStrandView", {33, 133, 134}},
        {kBase, "CDefUnbondedMonoStrandView", {34}},
        {kSplitter, "CDefUnbondedMultiStrandView", {35, 135, 136}},
        {kBase, "CDefPretensionedStrandView", {36}},
        {kSplitter, "CDefPrestressBarView", {37, 137, 138, 194}},
        {kSplitter, "CDefPrestressWireView", {38, 195}},
        {kSplitter, "CDefBondedMultiWireView", {39, 140, 139}},
        {kBase, "CDefPretensionedWireView", {40}},
    };
    return rows;
}

const std::vector<Row>& XSectionRows() {
    static const std::vector<Row> rows = {
        {kBase, "CXSectionGeneralView", {183}},
        {"CXSectionSplitterFrame", "CXSectionView", {42}},
        {kBase, "CXDesignDataView", {196}},
        {kBase, "CXDesignReinView", {197}},
        {kBase, "CXDesignActionView", {198}},
        {kBase, "CReportView", {41}},
        {kBase, "CTextView", {153}},
        {kSplitter, "CTextView", {200}},
    };
    return rows;
}

const std::vector<Row>& ColumnRows() {
    static const std::vector<Row> rows = {
        {kBase, "CColumnGeneralView", {184}},
        {kSplitter, "CColumnDesignPointCtrlView", {186, 626, 570, 624}},
        {kBase, "CColumnSlendernessView", {187}},
        {"CXSectionSplitterFrame", "CColumnDocView", {42}},
        {kBase, "CXDesignDataView", {196}},
        {kBase, "CTextView", {153}},
        {kBase, "CColumnCalculateGraphicView", {612}},
        {kBase, "CColumnSizeRangeGraphicView", {616}},
        {kBase, "CColumnStrengthRangeGraphicView", {620}},
        {kBase, "CColumnGraphicReportView", {185}},
        {kBase, "CReportView", {41}},
    };
    return rows;
}

void RegisterRows(int templateId, const DocClass& doc, const std::vector<Row>& rows, bool withFrames) {
    for (const Row& r : rows)
        CDruxRegistry::RegisterViewGroup(templateId, doc, withFrames ? r.frame : "", r.view, r.ids);
}

}  // namespace

void RegisterProgramViews(const std::vector<std::pair<int, DocClass>>& classes) {
    std::map<int, DocClass> doc = {
        {229, {"CFrameDoc", nullptr}},        {230, {"CXSectionDoc", nullptr}},
        {231, {"CGraphicInputDoc", nullptr}}, {232, {"CMaterialDoc", nullptr}},
        {259, {"CDesignCodeDoc", nullptr}},   {952, {"CColumnDoc", nullptr}},
    };
    for (const auto& [kind, cls] : classes) doc[kind] = cls;

    // Frame: its own input views first, so that its first child-frame entry
    // is the one of the general view; then the design-code views.
    RegisterRows(229, doc[229], FrameInputRows(), true);
    RegisterRows(259, doc[259], DesignCodeRows(), true);
    // Every materials view opens in each document that carries material
    // items, with the same child frame and ids: the materials, frame,
    // cross-section and column documents (three views register the
    // cross section before the frame).
    for (const Row& r : MaterialRows()) {
        const bool sectionFirst = std::string(r.view) == "CDefMatReinforcementView" ||
                                  std::string(r.view) == "CDefBondedMonoStrandView" ||
                                  std::string(r.view) == "CDefPrestressBarView";
        const int order[4] = {232, sectionFirst ? 230 : 229, sectionFirst ? 229 : 230, 952};
        for (int kind : order) CDruxRegistry::RegisterViewGroup(kind, doc[kind], r.frame, r.view, r.ids);
    }
    RegisterRows(229, doc[229], FrameResultRows(), true);
    for (const auto& [id, view] : FrameReportViews()) CDruxRegistry::RegisterView(229, doc[229], kBase, view, id);
    RegisterRows(230, doc[230], XSectionRows(), true);
    RegisterRows(952, doc[952], ColumnRows(), true);
    // The design-code views are known to the documents that carry
    // design-code items, without windows of their own there.
    for (int kind : {229, 230, 952}) RegisterRows(kind, doc[kind], DesignCodeRows(), false);
    CDruxRegistry::RegisterView(231, doc[231], "CFrameWnd", "CXSectionView", 42);
}
