// The reinforcement record of the frame file.
#include "input/reinforcement/InReinfDataSet.h"

#include "platform/Archive.h"

Archive& ReadReinfLayer(Archive& ar, ReinfLayer&, int) { return ar; }
void WriteReinfLayer(Archive&, const ReinfLayer&) {}
Archive& ReadGeneralReinfRecord(Archive& ar, GeneralReinfRecord&) { return ar; }
void WriteGeneralReinfRecord(Archive&, const GeneralReinfRecord&) {}
Archive& ReadBarArrangementRecord(Archive& ar, BarArrangementRecord&, int) { return ar; }
void WriteBarArrangementRecord(Archive&, const BarArrangementRecord&) {}
Archive& operator>>(Archive& ar, ReinfLayer& v) { return ReadReinfLayer(ar, v, -1); }
Archive& operator>>(Archive& ar, GeneralReinfRecord& v) { return ReadGeneralReinfRecord(ar, v); }
Archive& operator>>(Archive& ar, BarArrangementRecord& v) { return ReadBarArrangementRecord(ar, v, -1); }

void InReinfDataSet::Serialize(Archive&) {}
