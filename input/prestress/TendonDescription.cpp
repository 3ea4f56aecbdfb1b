// The description of a tendon row that the reports write behind its title.
#include <string>

#include "foundation/MyUtil.h"
#include "foundation/UnitConverter.h"
#include "input/prestress/InPrestressDataSet.h"
#include "foundation/UnitOfSystem.h"

std::string InPrestressDataSet::FormatTendonDescription(short tendon, short strip) const {
    std::string diameter;
    UnitConverter::FormatValue(steel.Get(tendon).strandDiameter, UnitOfSystem(694, 690, 692), diameter, false, true);
    const int cables = ductMaterial.Get(tendon, strip).cableCount;
    const float spacing = tendonSpacing.Get(tendon, strip);
    if (spacing != 0.0f)
        return std::to_string(cables) + "/" + diameter + "@" + CMyUtil::FormatNumber(spacing, 2, true, false);
    return CMyUtil::FormatNumber(tendonNumber.Get(tendon, strip), 2, true, false) + " - " + std::to_string(cables) +
           "/" + diameter;
}
