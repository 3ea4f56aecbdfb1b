// The cell interface of the reinforcement grids.
#include "input/reinforcement/InReinfDataSet.h"

std::string InReinfDataSet::GetGridTitle(int) { return std::string(); }
bool InReinfDataSet::GetCellValuePointer(CellValueRef&, int, int, int, int, DocView*) { return false; }
int InReinfDataSet::GetRecordCount(int, int, DocView*) { return 0; }
bool InReinfDataSet::IsFieldEnabled(int, int, int, DocView*) { return false; }
int InReinfDataSet::GetCellState(int, int, int, int, DocView*) { return 2; }
bool InReinfDataSet::IsGridEmpty(int gridId, int, int sub, int, int) { return GetRecordCount(gridId, sub, nullptr) <= 0; }
void InReinfDataSet::Update() {}
void InReinfDataSet::MakeMaterialIndex(short*, short, short) const {}
void InReinfDataSet::RaiseCoverForBar(short, short, short, short, float*) const {}
