// The program's product version (major, minor, build, revision), fixed at
// build time. Tests may pretend to be another version.
#pragma once

#include <array>

namespace plat {

using ProductVersion = std::array<int, 4>;

ProductVersion GetProductVersion();
// Overrides the version for the rest of the run (tests); {0,0,0,0} restores
// the built-in one.
void SetProductVersionForTesting(const ProductVersion& v);

}  // namespace plat
