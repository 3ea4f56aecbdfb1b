// The built-in tables behind the unit formats (see UnitTables.cpp). Used by
// the unit formats only.
#pragma once

#include <cstddef>

// The unit of an SI stress column in the column table: shown as 657 "MPa"
// or 658 "N/mm2" by the stress label choice.
constexpr short kUnitStressSI = 657;

struct GridColumnDefault {
    int gridId;
    int count;  // default number of unit-bearing columns
};

// The unit of the columns first..last (from 1) of a grid in each system.
struct GridColumnRange {
    short gridId;
    short first;
    short last;
    short si;
    short metric;
    short imperial;
};

struct UnitMenuItemDef {
    int commandId;  // = unit id
    const char* text;
};

struct UnitMenuDef {
    int resourceId;
    const char* name;
    const UnitMenuItemDef* items;
    int itemCount;
};

// Ascending by grid id; the ranges of one grid stand together, ascending.
const GridColumnDefault* GetGridColumnDefaults(size_t& count);
const GridColumnRange* GetGridColumnRanges(size_t& count);
// In the order the unit kinds are tested.
const UnitMenuDef* GetUnitMenuDefs(size_t& count);
