#include "xsection/calc/XSectionFlexure.h"

#include <cfloat>

#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/items/DefGeneral.h"
#include "design/OutSectanal.h"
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

    // The section shapes, cut into strips with horizontal sides.
    CShapeList section;
    for (int i = 0; i < doc.GetShapeList().GetCount(); ++i)
        if (!doc.GetShapeList().GetAt(i)->IsReferenceLine()) section.Add(doc.GetShapeList().GetAt(i)->Clone());
    section.RebuildOutline();
    std::vector<CTrape> strips;
    if (!section.SplitIntoTrapezoids(xsflexure::kArcSegments, 0.0, false, strips) || strips.empty()) return result;
    float top = FLT_MAX, bottom = -FLT_MAX;
    for (const CTrape& t : strips) {
        top = std::min(top, t.GetOriginY());
        bottom = std::max(bottom, t.GetEndY());
    }

    xsflexure::Engine s(&doc);
    s.designCode = general->GetDesignCode();
    const float fc = concrete->GetCompressiveStrength(false, static_cast<short>(sectionGeneral->concreteStrength));
    s.concreteStrength = s.characteristicStrength = fc;
    s.concreteModel = 1;  // the rectangular stress block
    s.stressBlockFactor = s.GetStressBlockFactor(fc);
    s.concreteMaterialFactor = design->gammaConcreteFlexure;
    s.designCase = 0;
    s.strainLimit = 0.0f;  // the code's own ultimate strain
    s.creepDivisor = 1.0f;
    s.sectionDepth = bottom - top;

    s.elementCount = 0;
    s.elements.Resize(static_cast<int>(strips.size()) + 2);
    s.workingElements.Resize(static_cast<int>(strips.size()) + 2);
    for (const CTrape& t : strips) {
        if (t.GetHeight() <= 0.0f) continue;
        SectionElement& e = s.elements.At(++s.elementCount);
        e = SectionElement{};
        e.multiplicity = 1;
        e.kind = kTrapeziumElement;
        e.solidity = 1;
        e.topY = t.GetOriginY() - top;
        e.bottomY = t.GetEndY() - top;
        e.topWidth = t.GetTopWidth();
        e.bottomWidth = t.GetBottomWidth();
        e.leftX = t.GetOriginX();
        e.bottomLeftX = t.GetOriginX() - t.GetBottomOffset();
    }
    s.layerCount = 0;
    s.layers.Resize(static_cast<int>(bars.size()) + 2);
    s.workingLayers.Resize(static_cast<int>(bars.size()) + 2);
    for (const SectionBarLayer& b : bars) {
        if (b.area <= 0.0f) continue;
        SectionLayer& l = s.layers.At(++s.layerCount);
        l = SectionLayer{};
        l.kind = kDeformedBarLayer;
        l.depth = b.y - top;
        l.steelArea = b.area;
        l.yieldStrength = l.peakStress = yieldStrength;
        l.elasticModulus = modulus;
        l.materialFactor = design->gammaReinforcement;
        l.tensionDevFraction0 = l.tensionDevFraction1 = l.tensionDevFraction2 = 1.0f;
        l.compressionDevFraction0 = l.compressionDevFraction1 = l.compressionDevFraction2 = 1.0f;
    }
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
