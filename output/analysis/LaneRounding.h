// The attribute that keeps each product, quotient and sum of a function's
// vector lanes rounded by itself: GCC is told so in so many words (a target
// with fused multiply-add would otherwise fuse a product into its sum);
// clang takes it from the build's -ffp-contract=off, which GCC is given
// too. Used after a target name:
// __attribute__((target("avx512f") DRUX_NO_FP_CONTRACT)).
#pragma once

#if defined(__clang__)
#define DRUX_NO_FP_CONTRACT
#else
#define DRUX_NO_FP_CONTRACT , optimize("fp-contract=off")
#endif
