#pragma once
// The widest vector lanes the calculation's kernels may use: what the
// processor has, or less where a test holds them back. Every kernel gives
// the same results bit for bit on each of its paths, so that a frame
// calculates alike on every machine; holding the lanes back lets the
// narrower paths be checked on a machine that has the wider ones.
#include <atomic>

namespace vectorlanes {

enum class Width : int { Plain = 0, Avx = 1, Avx2 = 2, Avx512 = 3 };

namespace detail {
// The processor's widest lanes, or the limit when it is narrower.
extern std::atomic<int> widest;
}  // namespace detail

// Whether the kernels may use lanes of width w.
inline bool Has(Width w) { return static_cast<int>(w) <= detail::widest.load(std::memory_order_relaxed); }

// The widest lanes the processor has.
Width Detected();

// Holds the kernels to lanes no wider than w (Detected() puts them back).
void Limit(Width w);

// The name of a width: "plain", "avx", "avx2" or "avx512".
const char* NameOf(Width w);

// The limit named "plain", "avx", "avx2" or "avx512"; false, and nothing
// changed, for any other name.
bool LimitByName(const char* name);

// The limit a test run asks for in the environment variable
// DRUX_VECTOR_LANES, if any: true where it is unset or names a width.
bool LimitFromEnvironment();

}  // namespace vectorlanes
