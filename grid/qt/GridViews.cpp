#include "grid/qt/GridViews.h"

#include "defaults/views/DefaultsViews.h"
#include "grid/ElementViews.h"
#include "grid/DesignDataViews.h"
#include "grid/GeometryViews.h"
#include "grid/LoadCaseView.h"
#include "grid/LoadCombinationViews.h"
#include "grid/LoadDiagramViews.h"
#include "grid/LoadPaneViews.h"
#include "grid/PrestressViews.h"
#include "grid/ReinforcementViews.h"
#include "grid/SpanView.h"
#include "grid/StepViews.h"
#include "grid/XSectionViews.h"
#include "grid/qt/GridWidget.h"
#include "graphics/qt/SectionPaneWidget.h"

namespace grid_qt {

template <class View>
void RegisterView(const char* className) {
    const std::string name = className;
    view_factory::Register(name, [name](CDruxDoc* doc, int viewId, QWidget* parent) -> CViewWidget* {
        return new CGridViewWidget(doc, viewId, name, std::make_unique<View>(doc), parent);
    });
}

void RegisterGridViews() {
    // The geometry pages of a frame.
    RegisterView<CGeneralView>("CGeneralView");
    RegisterView<CSpanView>("CSpanView");
    RegisterView<CColumnView>("CColumnView");
    RegisterView<CBeamView>("CBeamView");
    RegisterView<CDropPanelView>("CDropPanelView");
    RegisterView<CTransverseBeamView>("CTransverseBeamView");
    // The layers, elements and steps pages.
    RegisterView<CLayerView>("CLayerView");
    RegisterView<CTrapezoidalView>("CTrapezoidalView");
    RegisterView<CCircularView>("CCircularView");
    RegisterView<CStepView>("CStepView");
    RegisterView<CStepVerticalView>("CStepVerticalView");
    RegisterView<CStepHorizontalView>("CStepHorizontalView");
    // The data pages of a cross section.
    RegisterView<CXSectionGeneralView>("CXSectionGeneralView");
    RegisterView<CXDesignDataView>("CXDesignDataView");
    RegisterView<CXDesignReinView>("CXDesignReinView");
    RegisterView<CXDesignActionView>("CXDesignActionView");
    // The section panes below the geometry grids.
    CSectionPaneWidget::Register();
    // The design-parameter page: its five tabs.
    RegisterView<CDesignDataView>("CDesignDataView");
    RegisterView<CDesignCrackCtrlView>("CDesignCrackCtrlView");
    RegisterView<CDesignDeflectionView>("CDesignDeflectionView");
    RegisterView<CEarthquakeDesignView>("CEarthquakeDesignView");
    RegisterView<CPatternLoadDesignView>("CPatternLoadDesignView");
    // The load-case page with the panes of its tab window.
    RegisterView<CLoadCaseView>("CLoadCaseView");
    RegisterView<CLoadCaseLineView>("CLoadCaseLineView");
    RegisterView<CLoadCasePanelView>("CLoadCasePanelView");
    RegisterView<CLoadCaseAreaView>("CLoadCaseAreaView");
    RegisterView<CLoadCasePointView>("CLoadCasePointView");
    RegisterView<CLoadCaseMomentView>("CLoadCaseMomentView");
    RegisterView<CLoadCaseDiagramColView>("CLoadCaseDiagramColView");
    RegisterView<CLoadCaseDiagramSpanView>("CLoadCaseDiagramSpanView");
    RegisterView<CLoadCaseEnvelopeColView>("CLoadCaseEnvelopeColView");
    RegisterView<CLoadCaseEnvelopeSpanView>("CLoadCaseEnvelopeSpanView");
    RegisterView<CLoadCaseMovingLineView>("CLoadCaseMovingLineView");
    RegisterView<CLoadCaseMovingAreaView>("CLoadCaseMovingAreaView");
    RegisterView<CLoadCaseMovingPointView>("CLoadCaseMovingPointView");
    RegisterView<CMovingLoadsDetailsView>("CMovingLoadsDetailsView");
    // The combinations page and the lateral distribution.
    RegisterView<CLoadCombinationUltimateView>("CLoadCombinationUltimateView");
    RegisterView<CLoadCombinationShortTermServiceView>("CLoadCombinationShortTermServiceView");
    RegisterView<CLoadCombinationPermanentServiceView>("CLoadCombinationPermanentServiceView");
    RegisterView<CLoadCombinationCharacteristicServiceView>("CLoadCombinationCharacteristicServiceView");
    RegisterView<CLoadCombinationDeflectionView>("CLoadCombinationDeflectionView");
    RegisterView<CLoadCombinationTransferView>("CLoadCombinationTransferView");
    RegisterView<CLoadCombinationPreExistingView>("CLoadCombinationPreExistingView");
    RegisterView<CLoadCombinationConstructionView>("CLoadCombinationConstructionView");
    RegisterView<CLoadLateralDistributionView>("CLoadLateralDistributionView");
    // The prestress page: the tendon grid and its five tabs.
    RegisterView<CPrestressView>("CPrestressView");
    RegisterView<CDrapeLocationView>("CDrapeLocationView");
    RegisterView<CAllowableProfilesView>("CAllowableProfilesView");
    RegisterView<CAdoptedProfilesView>("CAdoptedProfilesView");
    RegisterView<CPrestressDetailsView>("CPrestressDetailsView");
    RegisterView<CJackingSequenceView>("CJackingSequenceView");
    // The reinforcement pages: the general rules, the design zones and the
    // user-defined bars with the metal decking.
    RegisterView<CReinforcementGeneralView>("CReinforcementGeneralView");
    RegisterView<CReinforcementGeneralPropView>("CReinforcementGeneralPropView");
    RegisterView<CReinforcementDesignZoneTopView>("CReinforcementDesignZoneTopView");
    RegisterView<CReinforcementDesignZoneBottomView>("CReinforcementDesignZoneBottomView");
    RegisterView<CReinUserDefinedTopView>("CReinUserDefinedTopView");
    RegisterView<CReinUserDefinedBottomView>("CReinUserDefinedBottomView");
    RegisterView<CReinUserDefinedGeneralView>("CReinUserDefinedGeneralView");
    RegisterView<CReinUserDefinedMetalDeckingView>("CReinUserDefinedMetalDeckingView");
    // The pages of the design-code and material items.
    RegisterView<CDefGeneralView>("CDefGeneralView");
    RegisterView<CDefPrestressView>("CDefPrestressView");
    RegisterView<CDefReinLimitView>("CDefReinLimitView");
    RegisterView<CDefReinLimitChildView>("CDefReinLimitChildView");
    RegisterView<CDefReinArrangementView>("CDefReinArrangementView");
    RegisterView<CDefReinArrangeChildView>("CDefReinArrangeChildView");
    RegisterView<CDefDesignView>("CDefDesignView");
    RegisterView<CDefEarthquakeView>("CDefEarthquakeView");
    RegisterView<CDefDeflectionView>("CDefDeflectionView");
    RegisterView<CDeflectionWarningView>("CDeflectionWarningView");
    RegisterView<CDefLoadComboView>("CDefLoadComboView");
    RegisterView<CDefLoadComboChildView>("CDefLoadComboChildView");
    RegisterView<CDefMaterialsGeneralView>("CDefMaterialsGeneralView");
    RegisterView<CDefMatReinforcementView>("CDefMatReinforcementView");
    RegisterView<CDefMatReinChildView>("CDefMatReinChildView");
    RegisterView<CConcreteCtrlView>("CConcreteCtrlView");
    RegisterView<CConcreteView>("CConcreteView");
    RegisterView<CDefReinBarView>("CDefReinBarView");
    RegisterView<CDefReinBarDetailView>("CDefReinBarDetailView");
    RegisterView<CDefMeshCtrlView>("CDefMeshCtrlView");
    RegisterView<CDefMeshChildView>("CDefMeshChildView");
    RegisterView<CDefCarbonFiberCtrlView>("CDefCarbonFiberCtrlView");
    RegisterView<CDefCarbonFiberChildView>("CDefCarbonFiberChildView");
    RegisterView<CDefMetalDeckingSupplierView>("CDefMetalDeckingSupplierView");
    RegisterView<CDefMetalDeckingCtrlView>("CDefMetalDeckingCtrlView");
    RegisterView<CDefMetalDeckingSheetPropView>("CDefMetalDeckingSheetPropView");
    RegisterView<CDefMetalDeckingFlangesView>("CDefMetalDeckingFlangesView");
    RegisterView<CDefMetalDeckingWebsView>("CDefMetalDeckingWebsView");
    RegisterView<CDefMetalDeckingVoidsView>("CDefMetalDeckingVoidsView");
    RegisterView<CDefStrandView>("CDefStrandView");
    RegisterView<CDefPrestressWireView>("CDefPrestressWireView");
    RegisterView<CDefBondedMonoStrandView>("CDefBondedMonoStrandView");
    RegisterView<CDefBondedMultiStrandView>("CDefBondedMultiStrandView");
    RegisterView<CDefBondedMultiWireView>("CDefBondedMultiWireView");
    RegisterView<CDefUnbondedMultiStrandView>("CDefUnbondedMultiStrandView");
    RegisterView<CDefBondedMonoAnchorView>("CDefBondedMonoAnchorView");
    RegisterView<CDefBondedMultiAnchorView>("CDefBondedMultiAnchorView");
    RegisterView<CDefBondedMultiWireAnchorView>("CDefBondedMultiWireAnchorView");
    RegisterView<CDefBondedMonoTendonView>("CDefBondedMonoTendonView");
    RegisterView<CDefBondedMultiTendonView>("CDefBondedMultiTendonView");
    RegisterView<CDefBondedMultiWireTendonView>("CDefBondedMultiWireTendonView");
    RegisterView<CDefUnbondedMultiTendonView>("CDefUnbondedMultiTendonView");
    RegisterView<CDefUnbondedMonoStrandView>("CDefUnbondedMonoStrandView");
    RegisterView<CDefPretensionedStrandView>("CDefPretensionedStrandView");
    RegisterView<CDefPretensionedWireView>("CDefPretensionedWireView");
    RegisterView<CDefPrestressBarView>("CDefPrestressBarView");
    RegisterView<CDefBondedBarTendonView>("CDefBondedBarTendonView");
    RegisterView<CDefUnbondedBarTendonView>("CDefUnbondedBarTendonView");
}

}  // namespace grid_qt
