// Validation of edited cells and the data set's reactions to an edit.
#include "input/reinforcement/InReinfDataSet.h"

bool InReinfDataSet::IsCellValueValid(int, int, int, int, DocView*) { return false; }
bool InReinfDataSet::OnCellValueChanged(int, int, int, int, int, DocView*) { return false; }
