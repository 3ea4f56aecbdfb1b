// Stand-in bodies of routines whose own file is being written; the file
// that defines one of them removes its stand-in here.
#include "input/prestress/InPrestressDataSet.h"

// Each grid query here passes its arguments on unchanged and returns what FrameItemDataSet
// answers. The class name before the call is essential: without it the call would find the method
// itself and recurse without end. A real body must replace its forwarder, not join it, since two
// definitions of one method break the build.
int InPrestressDataSet::GetOwnerGridId(int gridId) { return FrameItemDataSet::GetOwnerGridId(gridId); }
bool InPrestressDataSet::IsRecordPerRow(int gridId) { return FrameItemDataSet::IsRecordPerRow(gridId); }
int InPrestressDataSet::GetRecordCount(int gridId, int sub, DocView* view) {
    return FrameItemDataSet::GetRecordCount(gridId, sub, view);
}
bool InPrestressDataSet::IsGridEmpty(int gridId, int itemGridId, int sub, int a, int b) {
    return FrameItemDataSet::IsGridEmpty(gridId, itemGridId, sub, a, b);
}
bool InPrestressDataSet::IsFieldEnabled(int field, int gridId, int sub, DocView* view) {
    return FrameItemDataSet::IsFieldEnabled(field, gridId, sub, view);
}
// The reference itself is handed on, so whatever the FrameItemDataSet call assigns to value
// reaches the caller directly.
bool InPrestressDataSet::GetCellValuePointer(CellValueRef& value, int field, int record, int gridId, int sub,
                                             DocView* view) {
    return FrameItemDataSet::GetCellValuePointer(value, field, record, gridId, sub, view);
}
int InPrestressDataSet::GetCellState(int field, int record, int gridId, int sub, DocView* view) {
    return FrameItemDataSet::GetCellState(field, record, gridId, sub, view);
}
bool InPrestressDataSet::IsCellValueValid(int field, int record, int gridId, int sub, DocView* view) {
    return FrameItemDataSet::IsCellValueValid(field, record, gridId, sub, view);
}
