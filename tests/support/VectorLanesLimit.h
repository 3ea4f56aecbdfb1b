#pragma once
// The calculation's vector lanes held to a width for a test's scope, and
// the widths this processor can run, widest first: a frame calculated on
// each of them must give the widest path's results bit for bit.
#include <vector>

#include "foundation/VectorLanes.h"

namespace vectorlaneslimit {

class Hold {
public:
    explicit Hold(vectorlanes::Width w) { vectorlanes::Limit(w); }
    ~Hold() { vectorlanes::Limit(vectorlanes::Detected()); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
};

inline std::vector<vectorlanes::Width> WidthsWidestFirst() {
    std::vector<vectorlanes::Width> widths;
    for (int w = static_cast<int>(vectorlanes::Detected()); w >= 0; --w)
        widths.push_back(static_cast<vectorlanes::Width>(w));
    return widths;
}

}  // namespace vectorlaneslimit
