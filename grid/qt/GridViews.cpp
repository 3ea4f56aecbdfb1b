#include "grid/qt/GridViews.h"

#include "grid/GeometryViews.h"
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
}

}  // namespace grid_qt
