#include "foundation/VectorLanes.h"

#include <cstdlib>
#include <cstring>

namespace vectorlanes {

namespace {

int DetectWidest() {
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("avx512f")) return static_cast<int>(Width::Avx512);
    if (__builtin_cpu_supports("avx2")) return static_cast<int>(Width::Avx2);
    if (__builtin_cpu_supports("avx")) return static_cast<int>(Width::Avx);
#endif
    return static_cast<int>(Width::Plain);
}

}  // namespace

namespace detail {
std::atomic<int> widest{DetectWidest()};
}  // namespace detail

Width Detected() { return static_cast<Width>(DetectWidest()); }

void Limit(Width w) {
    const int detected = DetectWidest();
    const int asked = static_cast<int>(w);
    detail::widest.store(asked < detected ? asked : detected, std::memory_order_relaxed);
}

namespace {

const struct {
    const char* name;
    Width width;
} kNames[] = {{"plain", Width::Plain}, {"avx", Width::Avx}, {"avx2", Width::Avx2}, {"avx512", Width::Avx512}};

}  // namespace

const char* NameOf(Width w) {
    for (const auto& n : kNames)
        if (n.width == w) return n.name;
    return "plain";
}

bool LimitByName(const char* name) {
    if (!name) return false;
    for (const auto& n : kNames)
        if (std::strcmp(n.name, name) == 0) {
            Limit(n.width);
            return true;
        }
    return false;
}

bool LimitFromEnvironment() {
    const char* name = std::getenv("DRUX_VECTOR_LANES");
    if (!name || !*name) return true;
    return LimitByName(name);
}

}  // namespace vectorlanes
