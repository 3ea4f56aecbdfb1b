// The vector lanes' limit: a name sets it, no wider than the processor has,
// an unknown name changes nothing, and the processor's own width puts the
// lanes back.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/VectorLanes.h"
#include "tests/support/VectorLanesLimit.h"

namespace vector_lanes_test {

using vectorlanes::Has;
using vectorlanes::Width;

TEST(VectorLanes, ANameLimitsTheLanesToNoMoreThanTheProcessorHas) {
    const Width detected = vectorlanes::Detected();
    struct Case {
        const char* name;
        bool known;
        Width asked;
    };
    const Case cases[] = {{"plain", true, Width::Plain}, {"avx", true, Width::Avx}, {"avx2", true, Width::Avx2},
                          {"avx512", true, Width::Avx512}, {"AVX2", false, Width::Plain}, {"sse", false, Width::Plain},
                          {"", false, Width::Plain}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vectorlaneslimit::Hold hold(Width::Avx);  // a known start: what an unknown name leaves
        EXPECT_EQ(vectorlanes::LimitByName(c.name), c.known);
        const Width expected = !c.known ? std::min(Width::Avx, detected) : std::min(c.asked, detected);
        for (Width w : {Width::Plain, Width::Avx, Width::Avx2, Width::Avx512})
            EXPECT_EQ(Has(w), w <= expected) << vectorlanes::NameOf(w);
    }
    EXPECT_FALSE(vectorlanes::LimitByName(nullptr));
    // The hold's end gave the processor's lanes back.
    for (Width w : {Width::Plain, Width::Avx, Width::Avx2, Width::Avx512}) EXPECT_EQ(Has(w), w <= detected);
}

}  // namespace vector_lanes_test
