#include "grid/qt/GridViews.h"

#include "grid/GridParentView.h"
#include "grid/qt/GridWidget.h"

namespace grid_qt {

constexpr int kSpansGrid = 1;

void RegisterGridViews() {
    // The spans table of a frame: grid 1 of the spans data set (item 1).
    view_factory::Register("CSpanView", [](CDruxDoc* doc, int viewId, QWidget* parent) -> CViewWidget* {
        return new CGridViewWidget(doc, viewId, "CSpanView", std::make_unique<CGridParentView>(doc, kSpansGrid), parent);
    });
}

}  // namespace grid_qt
