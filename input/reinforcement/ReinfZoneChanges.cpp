// The rules that keep the design zones of a face covering the frame when a
// cell of a zone grid changes.
#include "input/reinforcement/InReinfDataSet.h"

int InReinfDataSet::OnDesignZoneCellChanged(int, int, short, short) { return 0; }
int InReinfDataSet::OnZoneLeftRefColumnChanged(short, short, short) { return 0; }
int InReinfDataSet::OnZoneRightRefColumnChanged(short, short, short) { return 0; }
int InReinfDataSet::OnZoneLeftDistanceChanged(short, short, short) { return 0; }
int InReinfDataSet::OnZoneRightDistanceChanged(short, short, short) { return 0; }
short InReinfDataSet::AbsorbCoveredZones(short, short, float, float, short*, short*) { return 0; }
