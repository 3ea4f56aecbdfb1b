// The reports of the beam shear design: the "Beam" text report under
// "Shear Design" (a table per span with its design comments) and its
// charts (the reinforcement requirement and the capacity against the
// design shear).
#pragma once

class CGlyph;
class OutBeamShear;
class PrintViewState;

namespace beamshearreports {

// The span tables and their comments; null when the item is not
// calculated (the view then shows that there is no output).
CGlyph* BuildBeamShearTables(OutBeamShear& shear, PrintViewState* view, int reportId);

// The two charts along the frame with the design comments (or the note
// that points to them); null when the item is not calculated.
CGlyph* BuildBeamShearCharts(OutBeamShear& shear, PrintViewState* view);

}  // namespace beamshearreports
