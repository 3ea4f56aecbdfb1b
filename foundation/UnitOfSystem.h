// The unit a report shows a quantity in, by the unit system in use.
#pragma once

// One of the three ids by the format id in use (0 SI, 1 metric,
// 2 imperial); 652 "#.#" for any other format.
int UnitOfSystem(int si, int metric, int imperial);
