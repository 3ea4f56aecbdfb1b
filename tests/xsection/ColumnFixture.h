// The column of the column-document tests, made through the program's own
// commands: a run on the shipped AS 3600-2009 files, File > New > Column,
// a 400 x 400 section with 8 bars of 20 mm (three a face, the corner bars
// shared, 40 cover), f'c 40, design rotations with the interaction point
// M* 150 kNm, N* 2000 kN, saved as a ".kpo" file.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "defaults/concrete/InConcreteDataSet.h"
#include "document/DocTemplate.h"
#include "document/DocumentPorts.h"
#include "document/DruxRegistry.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "tests/app/FileNewFrame.h"
#include "tests/app/ShippedDefaults.h"
#include "tests/xsection/PlacedSets.h"
#include "xsection/documents/ColumnDoc.h"
#include "xsection/geometry/Reinforcement.h"

namespace columnfixture {

inline void Start(const std::string& folder) {
    plat::Settings::UseFile(folder + "settings.ini");
    plat::DefaultHeadlessUi().Reset();
    GetMainFrame()->Reset();
    CDruxRegistry::Reset();
    CDRUXWApp::RegisterDocumentKinds();
    shippeddefaults::Configure(folder, "AS3600-2009");
    DocServices().SetRuntimeDirectory(folder);
}

inline void End() {
    filenewframe::CloseEveryDocument();
    GetMainFrame()->Reset();
    shippeddefaults::Forget();
}

// The grade of the concrete table with the strength; -1 when none has it.
inline int GradeOf(InConcreteDataSet& concrete, float fc) {
    for (short g = 0; g < 40; ++g)
        if (std::fabs(concrete.GetCompressiveStrength(false, g) - fc) < 1e-3f) return g;
    return -1;
}

using placedsets::CircleBar;

// The bars placed one by one at the centres given (the general-bar pattern
// of the shape, patternId), of the radius and of the bar type and size
// rows given.
inline void PlaceBars(CXSectionShapeList& list, CShape2D* shape, int patternId,
                      const std::vector<std::pair<float, float>>& at, float radius, int type, int size,
                      int kind = kBarDataBars) {
    CReinforcement set;
    for (const auto& p : at) set.AddBar(CircleBar(radius, p.first, p.second));
    set.formula = std::make_unique<ReinPattern>();
    set.formula->id = patternId;
    set.formula->distanceToEnd = 100000.0f;
    set.formula->barData = {kind, type, size};
    set.formula->barTemplate = CircleBar(radius, radius, radius);
    set.formula->parameters = {0, 0, 0};
    std::vector<CReinforcement> sets;
    sets.push_back(std::move(set));
    list.SetReinforcement(shape, std::move(sets));
}

// The bars of the square column (400 mm unless another side is given),
// placed one by one (the general-bar pattern): centres `inset` (50) mm in
// from each face, at the middle of each face and at the corners; bars of
// 20 mm unless another radius is given, of the bar type and size rows
// given (the first type's 20 mm size unless others are): bars, or the
// main wires of a mesh type and size when the kind says so.
inline void DrawSquareColumn(CXSectionShapeList& list, float radius = 10.0f, float inset = 50.0f, int type = 0,
                             int size = 3, float side = 400.0f, int kind = kBarDataBars) {
    CShape2D* rect = list.AddShape(std::make_unique<CRecta>(1, side, side));
    std::vector<std::pair<float, float>> at;
    for (float y : {inset, side / 2.0f, side - inset})
        for (float x : {inset, side / 2.0f, side - inset})
            if (!(x == side / 2.0f && y == side / 2.0f)) at.push_back({x, y});
    PlaceBars(list, rect, kPatternRectGeneralBar, at, radius, type, size, kind);
}

// File > New > Column, the column drawn and its data typed, saved to the
// path; one design rotation per angle, each with the interaction point
// M* 150 kNm, N* 2000 kN; f'c 40 and bars of 20 mm of the first type's
// size row 3 unless others are given (a bar drawn at its size's diameter,
// as the pattern dialogs draw it).
inline bool WriteSquareColumn(const std::string& path, const std::vector<float>& angles = {0.0f}, float fc = 40.0f,
                              float barRadius = 10.0f, int size = 3) {
    TheApp().OnNewColumn();
    auto* doc = dynamic_cast<CColumnDoc*>(GetMainFrame()->GetCurrentDoc(952));
    if (!doc) return false;
    CColumnDataSets* sets = doc->GetColumnDataSets();
    auto* concrete = dynamic_cast<InConcreteDataSet*>(sets->GetItem(26, 0));
    if (!concrete || GradeOf(*concrete, fc) < 0) return false;
    sets->GetColumnGeneral()->concreteStrength = GradeOf(*concrete, fc);
    DrawSquareColumn(doc->GetShapeList(), barRadius, 50.0f, 0, size);
    ColumnDesignPoint* points = doc->GetDesignPoints();
    points->RemoveRotations(0, points->RotationCount());
    points->InsertRotations(-1, static_cast<int>(angles.size()));
    for (size_t i = 0; i < angles.size(); ++i) {
        points->rotations[i].rotation = angles[i];
        points->InsertInteractionPoints(static_cast<int>(i), -1, 1);
        points->rotations[i].points[0].moment = 150.0f;
        points->rotations[i].points[0].axial = 2000.0f;
        points->rotations[i].points[0].description = CStr("Design");
    }
    return doc->OnSaveDocument(path);
}

// The file opened as File > Open does it.
inline CColumnDoc* Open(const std::string& path) {
    return dynamic_cast<CColumnDoc*>(TheApp().OpenDocumentFile(path));
}

}  // namespace columnfixture
