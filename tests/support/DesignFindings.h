// The warnings a calculation gives about the frame it designed, not about
// itself: a span beyond the design data's deflection limits (14393 to
// 14396), a support whose punching check fails or needs ties (14403 to
// 14406), and support or span bars for which no preferred size meets the
// spacing limits (14380, 14381: the notes of the detailed reinforcement
// say which). A test that asks a run to go right lets these through and
// fails on every other message.
#pragma once

#include "document/ErrorList.h"

inline bool IsDesignFinding(const CError& e) {
    const bool deflection = e.msgId >= 14393 && e.msgId <= 14396;
    const bool punching = e.msgId >= 14403 && e.msgId <= 14406;
    const bool barSpacing = e.msgId == 14380 || e.msgId == 14381;
    return e.isWarning == 1 && (deflection || punching || barSpacing);
}
