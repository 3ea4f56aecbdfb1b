#include "xsection/qt/ColumnViews.h"

#include <memory>
#include <string>

#include "grid/ColumnGridViews.h"
#include "grid/XSectionViews.h"
#include "grid/qt/GridWidget.h"
#include "reports/qt/ReportViews.h"
#include "ui/qt/ViewFactory.h"
#include "xsection/qt/XSectionViewWidget.h"

namespace column_views {

namespace {

void RegisterGrid(const std::string& name, int gridId) {
    view_factory::Register(name, [name, gridId](CDruxDoc* doc, int viewId, QWidget* parent) -> CViewWidget* {
        return new CGridViewWidget(doc, viewId, name, std::make_unique<CXSectionGridView>(doc, gridId), parent);
    });
}

template <class View>
void RegisterView(const char* className) {
    const std::string name = className;
    view_factory::Register(name, [name](CDruxDoc* doc, int viewId, QWidget* parent) -> CViewWidget* {
        return new CGridViewWidget(doc, viewId, name, std::make_unique<View>(doc), parent);
    });
}

}  // namespace

void Register() {
    // The design-rotation page: the rotations, and on the tabs below them
    // the interaction points, section actions and design reinforcement of
    // the rotation chosen.
    RegisterView<CColumnDesignPointCtrlView>("CColumnDesignPointCtrlView");
    RegisterView<CColumnDesignPointView>("CColumnDesignPointView");
    RegisterView<CColumnSectionActionView>("CColumnSectionActionView");
    RegisterView<CColDesignReinView>("CColDesignReinView");
    RegisterGrid("CColumnGeneralView", 184);
    RegisterGrid("CColumnSlendernessView", 187);
    // The graphic reports of the interaction diagrams: the report view,
    // which asks the column for the page of its node.
    for (const char* name : {"CColumnCalculateGraphicView", "CColumnSizeRangeGraphicView",
                             "CColumnStrengthRangeGraphicView", "CColumnGraphicReportView"}) {
        const std::string className = name;
        view_factory::Register(className, [className](CDruxDoc* doc, int viewId, QWidget* parent) -> CViewWidget* {
            return new CGraphicReportView(doc, viewId, className, parent);
        });
    }
    view_factory::Register("CColumnDocView", [](CDruxDoc* doc, int viewId, QWidget* parent) -> CViewWidget* {
        return new CXSectionViewWidget(doc, viewId, "CColumnDocView", parent);
    });
}

}  // namespace column_views
