// The concrete table lives in defaults/concrete/; this name stays for the
// files that include it by its first place.
#pragma once

#include "defaults/concrete/InConcreteDataSet.h"
