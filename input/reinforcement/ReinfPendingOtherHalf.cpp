// Placeholder bodies of the reinforcement operations that are being written
// beside this file (layer end geometry, covers and levels, the input check,
// metal-deck voids, cross-checks, material references, metal decking,
// followers and the bar-size refit). Each answers as a data set without
// such data would. Remove a body here when its real one lands.
#include "input/reinforcement/InReinfDataSet.h"

float InReinfDataSet::GetEndRatio(short, short, short, short) { return 0.0f; }
float InReinfDataSet::GetStaggerRatio(short, short, short, short) { return 0.0f; }
// The six end helpers from here on set distance and stagger to 0, each behind its own null check.
// In AddSupport the reach is then (0 - 0) / length = 0: support layers do not join at midspan, and
// a secondary layer runs from column to column.
void InReinfDataSet::GetSpanPatternLeftEnd(short, short, float, float, float, short, float* d, float* s) { if (d) *d = 0; if (s) *s = 0; }
void InReinfDataSet::GetSpanPatternRightEnd(short, short, float, float, float, short, float* d, float* s) { if (d) *d = 0; if (s) *s = 0; }
void InReinfDataSet::GetSupportBarLeftEnd(short, short, float, float, float, short, float* d, float* s) { if (d) *d = 0; if (s) *s = 0; }
void InReinfDataSet::GetSupportBarRightEnd(short, short, float, float, float, short, float* d, float* s) { if (d) *d = 0; if (s) *s = 0; }
void InReinfDataSet::GetLappedBarLeftEnd(short, short, float, float, float, short, float* d, float* s) { if (d) *d = 0; if (s) *s = 0; }
void InReinfDataSet::GetLappedBarRightEnd(short, short, float, float, float, short, float* d, float* s) { if (d) *d = 0; if (s) *s = 0; }
void InReinfDataSet::RereferenceLeftEnd(short, short, short) {}
void InReinfDataSet::RereferenceRightEnd(short, short, short) {}

// The return value and both optional outputs are 0, so callers get defined levels without
// initialising them.
float InReinfDataSet::GetHighestTopLevel(short, float, float, float* a, float* b) { if (a) *a = 0; if (b) *b = 0; return 0; }
float InReinfDataSet::GetLowestSoffitLevel(short, float, float, float* a, float* b) { if (a) *a = 0; if (b) *b = 0; return 0; }
float InReinfDataSet::GetGoverningSurfaceLevel(short, short, short) { return 0; }
// The effective cover equals the nominal cover of that end; 0 is the left end and any other value
// the right. The parameters come kind first while Layer takes the strip first, so mind the order
// when changing the body. InsertPatternFromLastDesign fills the layer before asking.
float InReinfDataSet::GetEffectiveCover(short kind, short strip, short layer, short end) {
    const ReinfLayer& l = Layer(strip, kind, layer);
    return end == 0 ? l.leftCover : l.rightCover;
}
// InsertPatternFromLastDesign stores this 0 as the bar level of both ends.
float InReinfDataSet::GetBarLevel(short, short, short, short) { return 0; }
// Leaves the caller's values alone. InsertPatternFromLastDesign loads them with the layer's own
// covers first, so writing them back changes nothing.
void InReinfDataSet::RestoreEndCovers(short, short, short, float*, float*, float*) {}
short InReinfDataSet::EnforceMinimumCovers(short, short, short, short, short, short) { return -1; }

// A real diameter or area cannot be negative, so -1 is distinct from any measured value;
// GetBarArea answers 0 instead.
float InReinfDataSet::GetLayerBarDiameter(short, short, short) { return -1.0f; }
float InReinfDataSet::GetLayerBarArea(short, short, short) { return -1.0f; }
bool InReinfDataSet::IsInsideConcrete(short, float, float, float, short, short) { return true; }
bool InReinfDataSet::HasSoffitChangeAt(short, short, float, short) { return false; }
bool InReinfDataSet::CheckInput() { return true; }

bool InReinfDataSet::RebuildMetalDeckVoids(bool, int) { return true; }
void InReinfDataSet::ClearMetalDeckVoids(bool) {}

short InReinfDataSet::GetDuctilityClassInUse() { return 2; }
bool InReinfDataSet::CheckFrpStrainLimit() { return true; }
bool InReinfDataSet::HasMetalDeckData(short) { return false; }
void InReinfDataSet::LimitDeckSheetsToSectionWidth() {}
bool InReinfDataSet::ClearCopiedLayers() { return true; }

void InReinfDataSet::OnMaterialTypeInserted(int, int) {}
void InReinfDataSet::OnMaterialSizeInserted(int, int, int) {}
// This and the other in-use questions below answer false without looking at the layers held.
bool InReinfDataSet::IsMaterialTypeInUse(int, int, int) { return false; }
void InReinfDataSet::OnMaterialTypesDeleted(int, int, int) {}
bool InReinfDataSet::IsMaterialSizeInUse(int, int, int, int) { return false; }
void InReinfDataSet::OnMaterialSizesDeleted(int, int, int, int) {}
void InReinfDataSet::OnDeckSheetInserted(int) {}
void InReinfDataSet::OnDeckThicknessInserted(int, int) {}
bool InReinfDataSet::IsDeckSheetInUse(int, int) { return false; }
void InReinfDataSet::OnDeckSheetsDeleted(int, int) {}
bool InReinfDataSet::IsDeckThicknessInUse(int, int, int) { return false; }
void InReinfDataSet::OnDeckThicknessesDeleted(int, int, int) {}
void InReinfDataSet::OnMaterialAreaChanged(int, int, int) {}
float InReinfDataSet::GetBarArea(int, int) { return 0.0f; }
void InReinfDataSet::SplitMaterialIndex(int, short* t, short* r) { if (t) *t = 0; if (r) *r = 0; }
// The size is -1 while the area is 0, so a caller has to test the size before using it as an
// index.
void InReinfDataSet::FindNearestSize(int, int, float, short* s, float* a) { if (s) *s = -1; if (a) *a = 0; }
void InReinfDataSet::FindNearestSizeOfRow(int, int, float, short* s, float* a) { if (s) *s = -1; if (a) *a = 0; }

void InReinfDataSet::AddMetalDeckingToAllSpans(int, int, int) {}
void InReinfDataSet::AddMetalDeckingToSpan(int, int, int, int) {}
void InReinfDataSet::InsertMetalDecks(int, int, int, int, int) {}
bool InReinfDataSet::CanTakeMetalDeck(int) { return false; }
void InReinfDataSet::UpdateDeckDepths(int, int) {}
void InReinfDataSet::UpdateAllDeckDepths() {}
void InReinfDataSet::GetDeckEndDepths(int, int, float* l, float* r) { if (l) *l = 0; if (r) *r = 0; }
void InReinfDataSet::RefreshDeckValues() {}
int InReinfDataSet::FindNearestDeckThickness(int, float) { return 0; }

void InReinfDataSet::OnMaterialsChanged(int) {}
void InReinfDataSet::OnGeneralDataChanged(int) {}
void InReinfDataSet::OnGeneralDataEdited() {}
void InReinfDataSet::DecodeGeneralMaterial(int) {}
void InReinfDataSet::LoadArrangementBarSizes() {}
void InReinfDataSet::ResetZoneBarSizes() {}
void InReinfDataSet::RefitUserDefinedLayers() {}
void InReinfDataSet::RematchMetalDecks(int) {}
// All four outputs and the return value are 0; each pointer is checked on its own, so a caller can
// pass null for the sizes it does not need.
short InReinfDataSet::GetDefaultBarSizes(int, int, short* t, short* mx, short* mn, short* p) {
    if (t) *t = 0; if (mx) *mx = 0; if (mn) *mn = 0; if (p) *p = 0;
    return 0;
}
void InReinfDataSet::OnStripCountChanged() {}
void InReinfDataSet::OnSpanGeometryChanged(int) {}
void InReinfDataSet::OnColumnGeometryChanged(int) {}
void InReinfDataSet::OnTransverseBeamChanged(int, bool) {}
int InReinfDataSet::ReplaceLayerEnds(short, short, short) { return 1; }
void InReinfDataSet::RefreshUserDefinedCovers() {}
void InReinfDataSet::RefreshLayerCovers(short, short, short) {}
void InReinfDataSet::ClearRightStaggers(short, short) {}

void InReinfDataSet::RefitLayerBarSizes(short, short, short, short, short, short) {}
void InReinfDataSet::RefitBarSizesAfterMaterialChange(short) {}
// The answer is the character 'N' in a short, which is not zero. Testing it as true or false would
// read it as yes, so callers must compare it with the letter.
short InReinfDataSet::IsCoveredByMetalDeck(short, float, float, short) { return 'N'; }
// Here the answer no is the number 0, unlike the letter returned above.
int InReinfDataSet::HasPreExistingLayers() { return 0; }
