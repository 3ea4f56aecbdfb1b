// Stand-in bodies of routines whose own file is being written; the file
// that defines one of them removes its stand-in here.
#include "input/prestress/InPrestressDataSet.h"

// The bodies here ignore their arguments and touch no tendon data, so the answers are the same for
// every cell, span and strip. The pointer lookups return false and leave the CellValueRef as the
// caller passed it, so a caller must test the result before using the reference.
bool InPrestressDataSet::GetDrapeLocationCellPointer(CellValueRef&, int, int, short, short) { return false; }
bool InPrestressDataSet::GetAllowableProfileCellPointer(CellValueRef&, int, int, short, short) { return false; }
bool InPrestressDataSet::GetAdoptedProfileCellPointer(CellValueRef&, int, int, short, short) { return false; }
// The three state queries answer 2 for every cell.
int InPrestressDataSet::GetDrapeLocationCellState(int, int, short, short) { return 2; }
int InPrestressDataSet::GetAllowableProfileCellState(int, int, short, short) { return 2; }
int InPrestressDataSet::GetAdoptedProfileCellState(int, int, short, short) { return 2; }
bool InPrestressDataSet::IsDrapeLocationValueValid(int, int, short, short) { return false; }
bool InPrestressDataSet::IsAllowableProfileValueValid(int, int, short, short) { return false; }
bool InPrestressDataSet::IsAdoptedProfileValueValid(int, int, short, short) { return false; }
// Nothing is recalculated or stored on a changed value; the caller only gets false.
bool InPrestressDataSet::OnDrapeLocationValueChanged(int, int, int, short, short) { return false; }
bool InPrestressDataSet::OnAllowableProfileValueChanged(int, int, int, short, short) { return false; }
bool InPrestressDataSet::OnAdoptedProfileValueChanged(int, int, int, short, short) { return false; }
// Unlike the lookups above, the enabled and shown queries answer true for every field.
bool InPrestressDataSet::IsAdoptedFieldEnabled(short, short, short) { return true; }
bool InPrestressDataSet::IsAllowableFieldEnabled(short, short, short) { return true; }
bool InPrestressDataSet::IsDrapeLocationFieldShown(short, short, short) { return true; }
short InPrestressDataSet::GetEndSpanProfileCode(short, short, short) { return 0; }
void InPrestressDataSet::ToggleCoverColumn(int) {}
void InPrestressDataSet::RefreshShownHeight(short, short, short, short) {}
void InPrestressDataSet::SetProfileTypeChoices(int) {}
