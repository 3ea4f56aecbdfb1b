// The section pictures of the graphics panes: the concrete outline of the
// frame model and the concrete elements at a model point. The frame model
// does not keep section parts or element parts yet, so a section has no
// shapes; the panes then stay empty.
#include "document/dataset/FrameItemDataSet.h"

void FrameItemDataSet::BuildModelSection(int target, float location, int excludedPart, int point, int side,
                                         int pane, float fraction, int record, int subGrid) {}

void FrameItemDataSet::BuildElementsSection(int target, int excludedGroup, int excludedElement, int point,
                                            int side, int pane, float fraction, int record, int subGrid) {}
