// The stress-strain charts of the materials: the stress of a concrete
// grade against its strain, and the force of a strand or prestressing bar
// size against its strain in per cent, each point asked from the material
// table as the table's own law gives it.
#pragma once

#include <string>

#include "graphics/Chart2D.h"

class DefStrand;
class InConcreteDataSet;

// A material's curve: one chart that takes the width of the window or the
// printed page and, on the screen, the window's height; on paper it is at
// most half as high as wide.
class CSteelPropChart : public CChart2D {
public:
    explicit CSteelPropChart(PrintViewState* view) : CChart2D(view) {}
    void RecalcLayout(CClipDC* dc, int minWidth) override;

protected:
    // The strain axis is marked at each of its divisions with the strain
    // in as many decimals as a division needs (the plain-number unit of
    // the axis would round a concrete strain to 0).
    void DrawSpans(CClipDC* dc, float xScale, float yScale) override;
};

namespace materialcharts {

constexpr int kConcreteKind = 28;
constexpr int kSteelKind = 24;

// The stress-strain curve of a grade of a concrete type (the type the
// design code's record set holds), from strain 0 in steps of 0.0001 to
// the grade's strain limit; the x axis reaches at least 0.0035. Null
// without a concrete table. The caller owns the chart.
CSteelPropChart* BuildConcreteCurve(PrintViewState* view, InConcreteDataSet* concrete, short codeIndex, short grade,
                                    const std::string& header);
// The force-strain curve of a size row of a strand or prestressing bar
// table, strain in per cent from 0 in steps of 0.1 % (a strain of 0.001)
// up to the size's
// breaking strain. Null without a table.
CSteelPropChart* BuildSteelCurve(PrintViewState* view, DefStrand* strands, short record, const std::string& header);

}  // namespace materialcharts
