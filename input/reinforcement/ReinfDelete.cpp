// Deleting layers, design zones and metal decks.
#include "input/reinforcement/InReinfDataSet.h"

void InReinfDataSet::RemoveLayers(int, int, short&, int, int) {}
void InReinfDataSet::DeleteLayers(int, int, int, int) {}
bool InReinfDataSet::DeleteZones(int, int, int, int, int) { return false; }
void InReinfDataSet::DeleteSelectedZones(int, int, int, int) {}
void InReinfDataSet::DeleteSelectedBars(int, int, int) {}
void InReinfDataSet::DeleteSelectedMetalDecking(int, int) {}
void InReinfDataSet::ClearUserDefinedReinforcement() {}
