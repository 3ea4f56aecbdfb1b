#include "xsection/calc/XSectionFlexure.h"

#include <vector>

#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/items/DefGeneral.h"
#include "design/OutSectanal.h"
#include "design/XSectionLoad.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/items/XSectionItems.h"

namespace xsflexure {

// The section engine without a results item above it.
class Engine : public OutSectanal {
public:
    explicit Engine(CDruxDoc* document) : OutSectanal(document) {}
    void ResetResults() override { calculated = 0; }
};

constexpr int kArcSegments = 24;

}  // namespace xsflexure

FlexuralCapacity CalculateFlexuralCapacity(CXSectionDoc& doc, const std::vector<SectionBarLayer>& bars,
                                           float yieldStrength, float modulus) {
    FlexuralCapacity result;
    XSectionDataSets* sets = doc.GetDataSets();
    if (!sets) return result;
    auto* general = dynamic_cast<DefGeneral*>(sets->GetItem(17, 0));
    auto* concrete = dynamic_cast<InConcreteDataSet*>(sets->GetItem(26, 0));
    XSectionGeneral* sectionGeneral = sets->GetGeneral();
    XDesignData* design = sets->GetDesignData();
    if (!general || !concrete || !sectionGeneral || !design) return result;

    xsflexure::Engine s(&doc);
    XSectionExtent extent;
    if (!LoadXSectionShapes(s, doc.GetShapeList(), xsflexure::kArcSegments, extent)) return result;
    s.designCode = general->GetDesignCode();
    const float fc = concrete->GetCompressiveStrength(false, static_cast<short>(sectionGeneral->concreteStrength));
    s.concreteStrength = s.characteristicStrength = fc;
    s.concreteModel = 1;  // the rectangular stress block
    s.stressBlockFactor = s.GetStressBlockFactor(fc);
    s.concreteMaterialFactor = design->gammaConcreteFlexure;
    s.designCase = 0;
    s.strainLimit = 0.0f;  // the code's own ultimate strain
    s.creepDivisor = 1.0f;

    // The bars of the drawing's own sets; without any, the layers given.
    std::vector<XSectionBar> drawn;
    if (doc.GetShapeList().HasReinforcement()) {
        // Tendon layers need the tendon material, which this calculation
        // does not resolve: only the bars and meshes take part.
        for (const XSectionBar& b : doc.GetShapeList().GetBars())
            if (IsBarOrMeshKind(b.layerKind)) drawn.push_back(b);
    } else {
        for (const SectionBarLayer& b : bars) {
            XSectionBar x;
            x.y = b.y;
            x.area = b.area;
            drawn.push_back(x);
        }
    }
    XSectionSteel steel;
    steel.yieldStrength = yieldStrength;
    steel.modulus = modulus;
    steel.materialFactor = design->gammaReinforcement;
    LoadXSectionBars(s, drawn, extent, steel);
    if (s.layerCount == 0 || s.elementCount == 0) return result;
    s.isSagging = 1;
    s.PrepareWorkingSection();
    s.phiFlexure = design->phiTension;
    s.phiLowerBound = design->phiCompression;
    s.SolveSection(1, 1, 1, 0.0f);
    result.solved = true;
    result.neutralAxisDepth = s.neutralAxisDepth;
    result.moment = s.sectionMoment / 1e6;
    result.depth = s.sectionDepth;
    return result;
}
