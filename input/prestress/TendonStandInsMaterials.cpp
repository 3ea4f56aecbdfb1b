// Stand-in bodies of routines whose own file is being written; the file
// that defines one of them removes its stand-in here.
#include "input/prestress/InPrestressDataSet.h"

void InPrestressDataSet::ApplySteelTypeChange(short) {}
void InPrestressDataSet::ApplyPrestressTypeChange(short) {}
void InPrestressDataSet::ApplySteelDiameterChange(short) {}
void InPrestressDataSet::ApplyStrandCountChange(short, short) {}
void InPrestressDataSet::ApplyAnchorageSizeChange(short, short) {}
