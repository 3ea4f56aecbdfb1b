#include "grid/qt/GridViews.h"

#include "grid/GeometryViews.h"
#include "grid/LoadCaseView.h"
#include "grid/LoadCombinationViews.h"
#include "grid/LoadDiagramViews.h"
#include "grid/LoadPaneViews.h"
#include "grid/SpanView.h"
#include "grid/qt/GridWidget.h"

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
}

}  // namespace grid_qt
