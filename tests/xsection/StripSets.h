// What the section tests set up by hand as a section file holds it: a
// shape placed at its origin in the drawing, and a set of FRP strips (the
// pattern dialog places none, so strips come only from a file): the
// pattern with its FRP bar data (type 0, size 0), the strip template of
// 1.2 x 100 and the strips it places in the host.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "xsection/documents/XSectionShapeList.h"
#include "xsection/geometry/ReinFormulas.h"
#include "xsection/geometry/ReinFrpFormulas.h"
#include "xsection/geometry/Reinforcement.h"

namespace stripsets {

// The shape moved to (x, y) and added to the drawing; the list's own copy.
inline CShape2D* AddAt(CXSectionShapeList& list, std::unique_ptr<CShape2D> shape, float x, float y) {
    shape->MoveTo(x, y);
    return list.AddShape(std::move(shape));
}

// The strip set of the pattern and fields, placed in the host.
inline CReinforcement StripSet(const CShape2D& host, int32_t id, std::vector<uint32_t> fields) {
    CReinforcement set;
    set.formula = std::make_unique<ReinPattern>();
    set.formula->id = id;
    set.formula->distanceToEnd = 10000.0f;
    set.formula->barData = {kBarDataStrip, 0, 0};
    set.formula->barTemplate = rein::MakeStripShape(1.2f, 100.0f);
    set.formula->parameters = std::move(fields);
    std::string error;
    EXPECT_TRUE(rein::PlaceBars(host, set, &error)) << error;
    return set;
}

// The host's sets replaced by the one set.
inline void GiveOnly(CXSectionShapeList& list, const CShape2D* host, CReinforcement set) {
    std::vector<CReinforcement> sets;
    sets.push_back(std::move(set));
    list.SetReinforcement(host, std::move(sets));
}

}  // namespace stripsets
