#include "xsection/documents/ReinPlacement.h"

#include "defaults/items/DefMesh.h"
#include "defaults/items/DefReinBar.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/documents/XSectionShapeList.h"
#include "xsection/geometry/ReinFormulas.h"
#include "xsection/items/XSectionItems.h"

namespace reinplace {

namespace {

// The materials items of the section: the bar catalogue (27) and the mesh
// catalogue (28).
DefReinBar* Bars(CXSectionDoc& doc) {
    XSectionDataSets* sets = doc.GetDataSets();
    return sets ? dynamic_cast<DefReinBar*>(sets->GetItem(27, 0)) : nullptr;
}

DefMesh* Meshes(CXSectionDoc& doc) {
    XSectionDataSets* sets = doc.GetDataSets();
    return sets ? dynamic_cast<DefMesh*>(sets->GetItem(28, 0)) : nullptr;
}

}  // namespace

std::vector<Choice> BarTypes(CXSectionDoc& doc) {
    std::vector<Choice> out;
    DefReinBar* bars = Bars(doc);
    if (!bars) return out;
    for (int t = 0; t < bars->GetTypeCount(); ++t) out.push_back({bars->Types().At(t).designation.c_str(), 0.0f});
    return out;
}

std::vector<Choice> BarSizes(CXSectionDoc& doc, int type) {
    std::vector<Choice> out;
    DefReinBar* bars = Bars(doc);
    if (!bars || type < 0 || type >= bars->GetTypeCount()) return out;
    MultiDimArray<BarSizeRecord>* sizes = bars->Sizes(type);
    if (!sizes) return out;
    const int n = bars->GetRecordCount(141, type, nullptr);
    for (int s = 0; s < n; ++s) out.push_back({sizes->At(s).nominalSize.c_str(), sizes->At(s).diameter});
    return out;
}

std::vector<Choice> MeshTypes(CXSectionDoc& doc) {
    std::vector<Choice> out;
    DefMesh* meshes = Meshes(doc);
    if (!meshes) return out;
    for (int t = 0; t < meshes->GetTypeCount(); ++t)
        out.push_back({meshes->Types().At(t).designation.c_str(), 0.0f});
    return out;
}

std::vector<Choice> MeshSizes(CXSectionDoc& doc, int type) {
    std::vector<Choice> out;
    DefMesh* meshes = Meshes(doc);
    if (!meshes || type < 0 || type >= meshes->GetTypeCount()) return out;
    MultiDimArray<MeshSizeRecord>* sizes = meshes->Sizes(type);
    if (!sizes) return out;
    const int n = meshes->GetRecordCount(127, type, nullptr);
    for (int s = 0; s < n; ++s) out.push_back({sizes->At(s).nominalSize.c_str(), sizes->At(s).mainDiameter});
    return out;
}

float BarDataDiameter(CXSectionDoc& doc, const std::vector<int32_t>& barData) {
    if (barData.size() < 3) return 0.0f;
    const int type = barData[1], size = barData[2];
    std::vector<Choice> sizes;
    if (barData[0] == kBarDataBars && barData.size() == 4)
        sizes = BarSizes(doc, type);
    else if (barData[0] == kBarDataMesh && (barData.size() == 3 || barData.size() == 4))
        sizes = MeshSizes(doc, type);
    return size >= 0 && size < static_cast<int>(sizes.size()) ? sizes[static_cast<size_t>(size)].diameter : 0.0f;
}

ReinPattern MakePattern(CXSectionDoc& doc, int32_t id, std::vector<int32_t> barData, std::vector<uint32_t> fields) {
    ReinPattern p;
    p.id = id;
    p.barData = std::move(barData);
    const float d = BarDataDiameter(doc, p.barData);
    // Bar data the materials do not resolve gives no template.
    if (d > 0.0f) p.barTemplate = rein::MakeBarShape(d);
    p.parameters = std::move(fields);
    return p;
}

void PlaceShapeBarsAgain(CXSectionShapeList& list, const CShape2D* shape, float dx, float dy) {
    std::vector<CReinforcement> sets = list.GetReinforcement(shape);
    if (sets.empty()) return;
    for (CReinforcement& set : sets) {
        // A pattern without a template (one read from a file whose bar the
        // materials do not hold) cannot place: its bars move along.
        if (set.formula && rein::CanPlace(set.formula->id, shape->GetKind()) &&
            rein::TemplateDiameter(*set.formula) > 0.0f)
            rein::PlaceBars(*shape, set, nullptr);
        else
            rein::TranslateBars(set, dx, dy);
    }
    list.SetReinforcement(shape, std::move(sets));
}

}  // namespace reinplace
