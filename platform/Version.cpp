#include "platform/Version.h"

#ifndef DRUX_VERSION_MAJOR
#define DRUX_VERSION_MAJOR 7
#define DRUX_VERSION_MINOR 0
#define DRUX_VERSION_BUILD 0
#define DRUX_VERSION_REVISION 0
#endif

namespace plat {

namespace {
ProductVersion g_override{0, 0, 0, 0};
}

ProductVersion GetProductVersion() {
    if (g_override != ProductVersion{0, 0, 0, 0}) return g_override;
    return {DRUX_VERSION_MAJOR, DRUX_VERSION_MINOR, DRUX_VERSION_BUILD, DRUX_VERSION_REVISION};
}

void SetProductVersionForTesting(const ProductVersion& v) { g_override = v; }

}  // namespace plat
