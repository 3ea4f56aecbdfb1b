#pragma once
#include "same_a/A.h"
