#pragma once
#include "low/Good.h"
#include "high/Top.h"
