#pragma once
#include "same_b/B.h"
#include "low/Good.h"
