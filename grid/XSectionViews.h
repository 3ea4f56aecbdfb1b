// The data pages of a cross section: its general data (grid 183, one
// record shown down the rows), design data (196), design reinforcement
// (197) and design actions (198). Every cell, choice and title comes from
// the section's data items; the views only name their grid.
#pragma once

#include "grid/GridBaseView.h"

class CXSectionGridView : public CGridBaseView {
public:
    CXSectionGridView(CDruxDoc* doc, int gridId) : CGridBaseView(doc, gridId) {}
    void OnInitialUpdate() override {
        CGridBaseView::OnInitialUpdate();
        FillGrid();
    }
};

class CXSectionGeneralView : public CXSectionGridView {
public:
    explicit CXSectionGeneralView(CDruxDoc* doc) : CXSectionGridView(doc, 183) {}
};

class CXDesignDataView : public CXSectionGridView {
public:
    explicit CXDesignDataView(CDruxDoc* doc) : CXSectionGridView(doc, 196) {}
};

class CXDesignReinView : public CXSectionGridView {
public:
    explicit CXDesignReinView(CDruxDoc* doc) : CXSectionGridView(doc, 197) {}
};

class CXDesignActionView : public CXSectionGridView {
public:
    explicit CXDesignActionView(CDruxDoc* doc) : CXSectionGridView(doc, 198) {}
};
