#include "xsection/documents/ColumnDoc.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <map>

#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/items/DefGeneral.h"
#include "defaults/items/DefMesh.h"
#include "defaults/items/DefReinBar.h"
#include "design/section/XSectionLoad.h"
#include "document/DocumentHost.h"
#include "document/DocumentPorts.h"
#include "foundation/Language.h"
#include "foundation/MyUtil.h"
#include "platform/Archive.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "xsection/documents/ReinDescription.h"

namespace columndoc {

// Output-tree labels.
constexpr int kInputLabel = 233;
constexpr float kNewColumnCreepRatio = 0.6f;
constexpr int kGraphicsLabel = 21725;
constexpr int kTextLabel = 21724;
constexpr int kDiagramsLabel = 33653;
constexpr int kDefinedLabel = 33609;
constexpr int kBarSizeRangeLabel = 33608;
constexpr int kStrengthRangeLabel = 33610;
constexpr int kSlendernessLabel = 33612;
constexpr int kRotationLabel = 12832;  // "Rotation %g"
constexpr int kStrCheckRefused = 71095;  // "%1: the %2 check was not calculated; ..."
constexpr int kMessageViewId = 89;
constexpr int kPropertiesLabel = 33654;
constexpr int kGrossConcreteLabel = 33655;
constexpr int kGrossTransformedLabel = 33656;
constexpr int kCrackingMomentLabel = 33796;
constexpr int kWarningsLabel = 21726;
constexpr int kReportLabel = 21507;

// Report views of the nodes.
constexpr int kTextView = 153;
constexpr int kDefinedView = 612;
constexpr int kBarSizeView = 616;
constexpr int kStrengthView = 620;
constexpr int kSlendernessView = 185;
constexpr int kReportView = 41;

constexpr uint32_t kRed = 0x000000FF;  // COLORREF of RGB(255, 0, 0)
// The chords of a quarter arc in the section's strips: 96 (a circle a
// polygon of 384 sides inside it, 0.0045 % short of its area). The 24 of
// the cross section left a circular column 0.071 % short of its concrete,
// and so of its squash load, which near the squash load moves the moment
// at a given axial force by some 0.5 %.
constexpr int kArcSegments = 96;
// Files of versions below this one carry the cross-section signature.
constexpr uint32_t kFirstColumnSignatureVersion = 6111;
// A range asked without a dialog to choose it in (a run without the
// window side).
constexpr int kStrNoBarSizeDialog = 70987;
constexpr int kStrNoStrengthDialog = 70988;

// "Rotation %g" with the angle; a text without its one "%g" is shown
// as it stands.
std::string RotationText(float angle) {
    const std::string format = LoadStr(kRotationLabel);
    const size_t at = format.find("%g");
    if (at == std::string::npos || format.find('%', at + 2) != std::string::npos) return format;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(angle));
    return format.substr(0, at) + buf + format.substr(at + 2);
}

template <class T>
T* Item(CGridDataItemList* list, int id) {
    return list ? dynamic_cast<T*>(list->GetItem(id, 0)) : nullptr;
}

// The column's output tree: its "Section Properties" items stay grey (the
// column is designed by its interaction diagrams, and no section
// properties are worked for it), and say why.
class ColumnOutputTree : public CTreeDoc {
public:
    using CTreeDoc::CTreeDoc;
    CTreeDoc* Clone(CDruxDoc* owner) const override {
        auto* copy = new ColumnOutputTree(owner);
        copy->CopyNodesFrom(*this);
        return copy;
    }
    std::string GetDisabledReason(int i) const override {
        for (int k = i; IsValidIndex(k); k = GetParentIndex(k))
            if (GetLabelId(k) == kPropertiesLabel && IsItemDisabled(k)) return LoadStr(kStrNoSectionProperties);
        return std::string();
    }

private:
    static constexpr int kStrNoSectionProperties = 87660;
};

}  // namespace columndoc

ColumnDocHooks& ColumnDocHooksRef() {
    static ColumnDocHooks hooks;
    return hooks;
}

// ---------------------------------------------------------------- document

CColumnDoc::CColumnDoc() {
    ReplaceInputTreeDoc(std::make_unique<CColumnTreeDoc>(this));
    ReplaceOutputTreeDoc(std::make_unique<columndoc::ColumnOutputTree>(this));
    BuildOutputTree();
}

CColumnDoc::~CColumnDoc() = default;

CDruxDoc* CColumnDoc::CreateObject() { return new CColumnDoc(); }

CColumnDoc& CColumnDoc::operator=(const CColumnDoc& other) {
    if (this == &other) return *this;
    CXSectionDoc::operator=(other);
    plotAxialForces_ = other.plotAxialForces_;
    plotPoints_ = other.plotPoints_;
    designPointDisplay_ = other.designPointDisplay_;
    SyncColumnResults();
    return *this;
}

CDruxDoc* CColumnDoc::Clone() {
    auto* copy = new CColumnDoc();
    *copy = *this;
    copy->ResetReportItems();
    return copy;
}

void CColumnDoc::CopyFrom(CDruxDoc* other) {
    if (auto* column = dynamic_cast<CColumnDoc*>(other); column && column != this) *this = *column;
}

std::unique_ptr<XSectionDataSets> CColumnDoc::CreateDataSets() { return std::make_unique<CColumnDataSets>(this); }

std::string CColumnDoc::ExpectedSignature(uint32_t version) const {
    return version < columndoc::kFirstColumnSignatureVersion ? std::string("XSECTION") : GetSignature();
}

CColumnDataSets* CColumnDoc::GetColumnDataSets() { return dynamic_cast<CColumnDataSets*>(GetDataSets()); }

ColumnDesignPoint* CColumnDoc::GetDesignPoints() {
    CColumnDataSets* sets = GetColumnDataSets();
    return sets ? sets->GetDesignPoints() : nullptr;
}

void CColumnDoc::SetModifiedFlag(bool modified) {
    CXSectionDoc::SetModifiedFlag(modified);
    if (!modified) return;
    // The node followed the bars at the next calculation only: bars drawn
    // in a new column left "Bar Size Range" greyed, its report out of reach.
    CTreeDoc* tree = GetOutputTreeDoc();
    const int node = FindNode(columndoc::kBarSizeRangeLabel);
    if (!tree || node < 0) return;
    const bool before = tree->IsItemDisabled(node);
    UpdateOutputTree();
    if (tree->IsItemDisabled(node) != before) DocWindow().RefreshTree(tree);
}

bool CColumnDoc::OnNewDocument() {
    if (!CXSectionDoc::OnNewDocument()) return false;
    // A new column's moment ratio for creep is one its slenderness check
    // takes (above 0, at most 0.9): 0.6. Under EN 1992-1-1 cl. 5.8.4 (2) the ratio is
    // M0Eqp / M0Ed, (G + 0.3 Q) / (1.35 G + 1.5 Q) = 0.46 to 0.74 from equal
    // dead and imposed load to dead load alone: 0.6 lies within. Departure:
    // the record's default of 0 is refused by that check under every code.
    // A stored column keeps its own value.
    if (CColumnDataSets* sets = GetColumnDataSets())
        if (ColumnSlenderness* slender = sets->GetSlenderness()) {
            slender->creepMomentRatio = columndoc::kNewColumnCreepRatio;
            // The new column's first undo step holds it.
            DocHost().RefreshUndoStep(this);
        }
    CreateOutputItems();
    ResetReportItems();
    UpdateOutputTree();
    return true;
}

bool CColumnDoc::OnOpenDocument(const std::string& path) {
    if (!CXSectionDoc::OnOpenDocument(path)) return false;
    CreateOutputItems();
    UpdateRotationNodeTexts();
    return true;
}

void CColumnDoc::Serialize(Archive& ar) {
    CXSectionDoc::Serialize(ar);
    if (ar.IsLoading()) SyncColumnResults();
}

void CColumnDoc::AfterLoad() {
    // Rotation branches and their captions follow the rotations read.
    CreateOutputItems();
    UpdateRotationNodeTexts();
    UpdateOutputTree();
}

// ---------------------------------------------------------------- column item

OutColumn& CColumnDoc::EnsureColumnResult() {
    if (!columnResult_) {
        columnResult_ = new OutColumn(this);
        outputItems_.Add(columnResult_);
        columnResult_->sectionLoader = [this](OutColumn& c, float rotation) { return LoadRotatedSection(c, rotation); };
        // The report names the section when it is one shape (reference
        // lines are no part of it), and its reinforcement in the words of
        // the shape page's list.
        columnResult_->describeSection = [this] {
            const CXSectionShapeList& shapes = GetShapeList();
            const CShape2D* only = nullptr;
            for (int i = 0; i < shapes.GetCount(); ++i) {
                const CShape2D* s = shapes.GetAt(i);
                if (!s || !s->IsSectionShape()) continue;
                if (only) return std::string();
                only = s;
            }
            return only ? only->GetDescription() : std::string();
        };
        // The report's count is of bars already, a bundle's each counted.
        columnResult_->describeReinforcement = [this](const ReinforcementKey& key, int count) {
            return DescribeBarDataLine(this, std::vector<int32_t>(key.values.begin(), key.values.end()), count, false);
        };
    }
    LoadColumnInput(*columnResult_);
    return *columnResult_;
}

void CColumnDoc::LoadColumnInput(OutColumn& c) {
    c.designPoints.clear();
    if (ColumnDesignPoint* points = GetDesignPoints()) {
        for (const DesignRotation& r : points->rotations) {
            ColumnRotation cr;
            cr.rotation = r.rotation;
            // The first interaction point stands for the rotation's N* and
            // M* (point 0 of its curve is worked out at that N*).
            if (!r.points.empty()) {
                cr.moment = r.points.front().moment;
                cr.axialLoad = r.points.front().axial;
            }
            c.designPoints.push_back(cr);
        }
    }
    c.SyncWithDesignPoints();
    // The reinforcement entries of the section (angle 0, depths from the
    // origin) that its material tables are listed by: one a bar row.
    c.barRows.clear();
    for (const BarRow& row : GetShapeList().GetBarRows(GetOrigin().y)) {
        ReinforcementKey key;
        key.values.assign(row.barData.begin(), row.barData.end());
        key.bars = static_cast<int>(row.bars.size());
        c.barRows.push_back(std::move(key));
    }
    if (CColumnDataSets* sets = GetColumnDataSets()) {
        if (ColumnSlenderness* s = sets->GetSlenderness()) {
            ColumnSlendernessInput& in = c.slendernessInput;
            in.length = s->unsupportedLength;
            in.framing = s->framing;
            in.kBraced = s->lengthFactorBraced;
            in.kSway = s->lengthFactorSway;
            in.m1 = s->momentM1;
            in.m1s = s->momentM1s;
            in.m2 = s->momentM2;
            in.m2s = s->momentM2s;
            in.userRatio = s->axialLoadRatio;
            in.axialLoad = s->appliedAxialLoad;
            in.depthB = s->memberDepth;
            c.creepMomentRatio = s->creepMomentRatio;
        }
    }
}

void CColumnDoc::SyncColumnResults() {
    if (columnResult_) LoadColumnInput(*columnResult_);
}

void CColumnDoc::OnRotationsInserted(int start, int count) {
    // A key names its rotation by position: the later ones move up. The
    // slenderness is worked out on the first rotation: a new first one
    // leaves it to be worked out again.
    std::vector<int32_t>& keys = CalculatedKeys();
    if (start <= 0 && count > 0) keys.erase(std::remove(keys.begin(), keys.end(), columndoc::kSlendernessLabel), keys.end());
    for (int32_t& key : keys) {
        const int label = key & 0xFFFF, rotation = key >> 16;
        if (label != columndoc::kSlendernessLabel && rotation >= start) key = Key(label, rotation + count);
    }
    if (!columnResult_) return;
    columnResult_->InsertDesignPoints(start, count);
    LoadColumnInput(*columnResult_);
}

void CColumnDoc::OnRotationsRemoved(int start, int count) {
    std::vector<int32_t>& keys = CalculatedKeys();
    std::vector<int32_t> kept;
    for (int32_t key : keys) {
        const int label = key & 0xFFFF, rotation = key >> 16;
        if (label == columndoc::kSlendernessLabel) {
            if (start > 0) kept.push_back(key);  // its first rotation stays
        } else if (rotation < start) kept.push_back(key);
        else if (rotation >= start + count) kept.push_back(Key(label, rotation - count));
    }
    keys = kept;
    if (!columnResult_) return;
    columnResult_->RemoveDesignPoints(start, count);
    LoadColumnInput(*columnResult_);
}

void CColumnDoc::RefreshRotationBranches() {
    // The tree is made again from the rotations: the check states and the
    // chosen node stay with their places.
    BuildOutputTree();
    UpdateOutputTree();
    DocWindow().RefreshTree(GetOutputTreeDoc());
}

bool CColumnDoc::LoadRotatedSection(OutColumn& s, float rotation) {
    CColumnDataSets* sets = GetColumnDataSets();
    if (!sets) return false;
    auto* code = columndoc::Item<DefGeneral>(sets, 17);
    auto* concrete = columndoc::Item<InConcreteDataSet>(sets, 26);
    ColumnGeneral* general = sets->GetColumnGeneral();
    XDesignData* design = sets->GetDesignData();
    if (!code || !concrete || !general || !design) return false;

    // The factors and long-term data of the design data first; the
    // concrete of the section's grade (or of the grade a strength range
    // is at) after them.
    const short grade = s.concreteRow >= 0 && s.concreteRow < concrete->GetCodeRecord().GetGradeCount() && rangeGradeActive_
                            ? s.concreteRow
                            : static_cast<short>(general->concreteStrength);
    s.concreteRow = grade;
    s.LoadDesignData();
    s.designCode = code->GetDesignCode();
    const float fc = concrete->GetCompressiveStrength(false, grade);
    s.concreteStrength = s.characteristicStrength = fc;
    s.concreteModel = 1;  // the rectangular stress block
    s.stressBlockFactor = s.GetStressBlockFactor(fc);
    s.concreteMaterialFactor = design->gammaConcreteFlexure;
    s.strainLimit = 0.0f;  // the code's own ultimate strain
    s.creepDivisor = 1.0f;

    // The concrete strips of the section turned by the rotation: the
    // drawing is cut in a frame turned by the angle, x' = x cos - y sin,
    // y' = x sin + y cos (y downward), so that the strips' depths run
    // across the bending axis of the rotation.
    s.elementCount = 0;
    s.layerCount = 0;
    s.tendonLayerCount = 0;
    const CXSectionShapeList& shapes = GetShapeList();
    XSectionExtent extent;
    // No concrete or no strip: the set-up posts "no concrete".
    if (!LoadXSectionShapes(s, shapes, columndoc::kArcSegments, extent, rotation)) return true;
    // The notional size of the section for its creep: 2 Ag / u, u the
    // perimeter exposed to drying (all faces of a column; an enclosed
    // void's boundary at half) (EN 1992-1-1 cl. 3.1.4 (5) h0 = 2 Ac / u,
    // AS 3600-2018 cl. 1.6.3 th = 2 Ag / ue). The turn changes neither.
    {
        const float area = shapes.GetArea();
        const float perimeter = const_cast<CXSectionShapeList&>(shapes).GetPerimeter();
        s.notionalThickness = area > 0.0f && perimeter > 0.0f ? 2.0f * area / perimeter : 0.0f;
    }
    // The creep coefficient is the design data's, worked out afresh by the
    // slenderness check (none known until then).
    s.creepCoefficient = 0.0f;

    // The bars and meshes in the same frame, each with the yield strength
    // and modulus of its own type in the materials (bars from the bar
    // types, mesh from the mesh types); in a bar size range every bar takes
    // the range's size and type.
    auto* rein = columndoc::Item<DefReinBar>(sets, 27);
    auto* mesh = columndoc::Item<DefMesh>(sets, 28);
    auto steelOf = [&](const XSectionBar& b) {
        XSectionSteel steel;
        steel.materialFactor = design->gammaReinforcement;
        const int type = barAreaOverride_ > 0.0f ? rangeBarType_ : b.materialType;
        const bool meshType = barAreaOverride_ <= 0.0f && b.layerKind == kDeformedMeshLayer;
        const ReinfTypeRecord* t = nullptr;
        if (meshType && mesh && type >= 0 && type < mesh->GetTypeCount()) t = &mesh->Types().At(type);
        if (!meshType && rein && type >= 0 && type < rein->GetTypeCount()) t = &rein->Types().At(type);
        if (t && t->yieldStress > 0.0f) steel.yieldStrength = t->yieldStress;
        if (t && t->elasticModulus > 0.0f) steel.modulus = t->elasticModulus;
        return steel;
    };
    // Each bar's area is its size's in the materials (the nominal area of
    // the bar standard, as the cross section and the bar size range take
    // it), not the area of the circle drawn at its diameter: an N28 bar of
    // AS/NZS 4671 is 616 mm2 where its circle is 615.8, an ASTM A615 #8
    // bar 510 mm2 where its circle is 506.7. A size the materials do not
    // hold keeps the circle's area.
    auto tabulatedArea = [&s](const XSectionBar& b) {
        const bool meshBar = b.layerKind == kDeformedMeshLayer;
        return b.materialType < 0 ? 0.0f : s.DrawnBarArea(meshBar, b.materialType, b.materialSize);
    };
    const double th = rotation * 3.14159265358979323846 / 180.0, c = std::cos(th), sn = std::sin(th);
    std::vector<XSectionBar> bars;
    for (const XSectionBar& b : shapes.GetBars()) {
        if (!IsBarOrMeshKind(b.layerKind)) continue;
        XSectionBar r = b;
        r.x = static_cast<float>(b.x * c - b.y * sn);
        r.y = static_cast<float>(b.x * sn + b.y * c);
        if (barAreaOverride_ > 0.0f) {
            r.area = barAreaOverride_;
        } else if (const float area = tabulatedArea(b); area > 0.0f) {
            r.area = area;
        }
        bars.push_back(r);
    }
    LoadXSectionBars(s, bars, extent, steelOf);
    return true;
}

// ---------------------------------------------------------------- output tree

void CColumnDoc::BuildOutputTree() {
    using namespace columndoc;
    CTreeDoc* tree = GetOutputTreeDoc();
    if (!tree) return;
    // The check states of the nodes there were, by their place in the tree.
    std::map<std::string, int> states;
    for (int i = 0; i < tree->GetCount(); ++i)
        if (tree->GetNodeType(i) == kNodeCheckBox) states[tree->GetPath(i)] = tree->GetNodeState(i);
    // The node chosen for Calculate, by its place too: the same node of
    // the new tree stays chosen, and a node that is gone leaves none
    // (rather than whatever node takes its index).
    const std::string selectedPath = tree->IsValidIndex(selectedNode_) ? tree->GetPath(selectedNode_) : std::string();
    const int selectedBefore = selectedNode_;
    selectedNode_ = -1;
    ColumnDesignPoint* points = GetDataSets() ? GetDesignPoints() : nullptr;
    std::vector<float> angles;
    if (points) points->GetRotationAngles(angles);
    if (angles.empty()) angles.push_back(0.0f);

    tree->RemoveAllItems();
    auto add = [tree](int view, int label, int parent, int type) {
        tree->AddItem(CTreeItemDoc(view, label, parent, type, kStateOff));
        const int i = tree->GetCount() - 1;
        if (type == kNodeFolder) tree->SetNodeState(i, kStateExpanded);
        return i;
    };
    const int input = add(-1, kInputLabel, -1, kNodeFolder);
    add(-1, kGraphicsLabel, input, kNodeCheckBox);
    add(kTextView, kTextLabel, input, kNodeCheckBox);
    const int diagrams = add(-1, kDiagramsLabel, -1, kNodeFolder);
    const struct {
        int label, view;
    } ranges[] = {{kDefinedLabel, kDefinedView}, {kBarSizeRangeLabel, kBarSizeView}, {kStrengthRangeLabel, kStrengthView}};
    for (const auto& r : ranges) {
        const int node = add(-1, r.label, diagrams, kNodeFolder);
        for (float angle : angles) {
            const int branch = add(-1, kRotationLabel, node, kNodeFolder);
            tree->SetLabel(branch, RotationText(angle));
            add(r.view, kGraphicsLabel, branch, kNodeCheckBox);
            add(kTextView, kTextLabel, branch, kNodeCheckBox);
        }
    }
    const int slender = add(-1, kSlendernessLabel, diagrams, kNodeFolder);
    add(kSlendernessView, kGraphicsLabel, slender, kNodeCheckBox);
    add(kTextView, kTextLabel, slender, kNodeCheckBox);
    const int properties = add(-1, kPropertiesLabel, -1, kNodeFolder);
    add(kTextView, kGrossConcreteLabel, properties, kNodeCheckBox);
    add(kTextView, kGrossTransformedLabel, properties, kNodeCheckBox);
    add(kTextView, kCrackingMomentLabel, properties, kNodeCheckBox);
    add(kTextView, kWarningsLabel, -1, kNodeCheckBox);
    add(kReportView, kReportLabel, -1, kNodeItem);
    for (int i = 0; i < tree->GetCount(); ++i) {
        auto it = states.find(tree->GetPath(i));
        if (it != states.end() && tree->GetNodeType(i) == kNodeCheckBox) tree->SetNodeState(i, it->second);
    }
    if (!selectedPath.empty()) {
        if (tree->IsValidIndex(selectedBefore) && tree->GetPath(selectedBefore) == selectedPath)
            selectedNode_ = selectedBefore;
        for (int i = 0; i < tree->GetCount() && selectedNode_ < 0; ++i)
            if (tree->GetPath(i) == selectedPath) selectedNode_ = i;
    }
}

void CColumnDoc::CreateOutputItems() {
    EnsureColumnResult();
    // One rotation branch per design rotation.
    ColumnDesignPoint* points = GetDesignPoints();
    const size_t want = points ? std::max<size_t>(1, points->rotations.size()) : 1;
    if (RotationBranches(columndoc::kDefinedLabel).size() != want) BuildOutputTree();
}

void CColumnDoc::UpdateRotationNodeTexts() {
    CTreeDoc* tree = GetOutputTreeDoc();
    ColumnDesignPoint* points = GetDesignPoints();
    if (!tree || !points) return;
    for (int label : {columndoc::kDefinedLabel, columndoc::kBarSizeRangeLabel, columndoc::kStrengthRangeLabel}) {
        const std::vector<int> branches = RotationBranches(label);
        for (size_t i = 0; i < branches.size() && i < points->rotations.size(); ++i)
            tree->SetLabel(branches[i], columndoc::RotationText(points->rotations[i].rotation));
    }
}

void CColumnDoc::ResetReportItems() {
    using namespace columndoc;
    CTreeDoc* tree = GetOutputTreeDoc();
    if (!tree) return;
    for (int i = 0; i < tree->GetCount(); ++i)
        if (tree->GetNodeType(i) == kNodeCheckBox) tree->SetNodeState(i, kStateOff);
    const int input = FindNode(kInputLabel);
    if (input >= 0)
        for (int child : tree->GetChildren(input)) tree->SetNodeState(child, kStateOn);
    for (int32_t key : CalculatedKeys()) {
        const int label = key & 0xFFFF, rotation = key >> 16;
        const int node = FindNode(label);
        if (node < 0) continue;
        std::vector<int> holders = {node};
        if (label != kSlendernessLabel) {
            const std::vector<int> branches = tree->GetChildren(node);
            holders = rotation >= 0 && rotation < static_cast<int>(branches.size())
                          ? std::vector<int>{branches[static_cast<size_t>(rotation)]}
                          : std::vector<int>{};
        }
        for (int holder : holders)
            for (int child : tree->GetChildren(holder))
                if (tree->GetLabelId(child) == kGraphicsLabel) tree->SetNodeState(child, kStateOn);
    }
    const int warnings = FindNode(kWarningsLabel);
    if (warnings >= 0) tree->SetNodeState(warnings, kStateOn);
}

void CColumnDoc::UpdateOutputTree() {
    CTreeDoc* tree = GetOutputTreeDoc();
    // No section properties are worked for a column: their items are
    // grey, and unticked (a file saved with them ticked printed nothing).
    if (const int properties = FindNode(columndoc::kPropertiesLabel); tree && properties >= 0) {
        tree->SetItemDisabled(properties, true, true);
        for (int child : tree->GetChildren(properties))
            if (tree->GetNodeType(child) == kNodeCheckBox) tree->SetNodeState(child, kStateOff);
    }
    const int node = FindNode(columndoc::kBarSizeRangeLabel);
    if (!tree || node < 0) return;
    bool bars = false;
    for (const XSectionBar& b : GetShapeList().GetBars())
        if (b.layerKind == kDeformedBarLayer) bars = true;
    tree->SetItemDisabled(node, !bars, true);
}

bool CColumnDoc::IsCalculableNode(int labelId) {
    using namespace columndoc;
    return labelId == kBarSizeRangeLabel || labelId == kDefinedLabel || labelId == kStrengthRangeLabel ||
           labelId == kSlendernessLabel;
}

int CColumnDoc::FindNode(int label) const {
    CTreeDoc* tree = const_cast<CColumnDoc*>(this)->GetOutputTreeDoc();
    return tree ? tree->FindItemByLabel(label) : -1;
}

std::vector<int> CColumnDoc::RotationBranches(int label) const {
    CTreeDoc* tree = const_cast<CColumnDoc*>(this)->GetOutputTreeDoc();
    const int node = FindNode(label);
    std::vector<int> out;
    if (!tree || node < 0) return out;
    for (int child : tree->GetChildren(node))
        if (tree->GetLabelId(child) == columndoc::kRotationLabel) out.push_back(child);
    return out;
}

void CColumnDoc::GetRotationOfNode(int node, int& label, int& rotation) const {
    CTreeDoc* tree = const_cast<CColumnDoc*>(this)->GetOutputTreeDoc();
    label = -1;
    rotation = 0;
    if (!tree || !tree->IsValidIndex(node)) return;
    const int parent = tree->GetParentIndex(node);
    if (parent < 0) return;
    label = tree->GetLabelId(parent);
    if (label != columndoc::kRotationLabel) return;
    const int grand = tree->GetParentIndex(parent);
    label = grand >= 0 ? tree->GetLabelId(grand) : -1;
    const std::vector<int> siblings = grand >= 0 ? tree->GetChildren(grand) : std::vector<int>{};
    rotation = static_cast<int>(std::find(siblings.begin(), siblings.end(), parent) - siblings.begin());
}

std::string CColumnDoc::GetDiagramTitle(int label) {
    switch (label) {
    case columndoc::kDefinedLabel: return LoadStr(33770);
    case columndoc::kBarSizeRangeLabel: return LoadStr(33771);
    case columndoc::kStrengthRangeLabel: return LoadStr(33772);
    case columndoc::kSlendernessLabel: return LoadStr(33773);
    default: return std::string();
    }
}

bool CColumnDoc::IsAnyUncalculated(int label, const std::vector<int>& rotations) const {
    const std::vector<int32_t>& keys = const_cast<CColumnDoc*>(this)->CalculatedKeys();
    auto held = [&keys](int32_t key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
    if (rotations.empty()) return !held(label);
    for (int r : rotations)
        if (!held(Key(label, r))) return true;
    return false;
}

bool CColumnDoc::CollectRotationIndexes(const std::vector<int32_t>& keys, int label, std::vector<int>& indexes) {
    indexes.clear();
    for (int32_t key : keys)
        if ((key & 0xFFFF) == label) indexes.push_back(key >> 16);
    return !indexes.empty();
}

void CColumnDoc::MarkNodeResult(int label, int rotation, bool failed) {
    CTreeDoc* tree = GetOutputTreeDoc();
    const int node = FindNode(label);
    if (!tree || node < 0) return;
    int holder = node;
    if (rotation >= 0) {
        const std::vector<int> branches = tree->GetChildren(node);
        if (rotation >= static_cast<int>(branches.size())) return;
        holder = branches[static_cast<size_t>(rotation)];
    }
    for (int child : tree->GetChildren(holder)) tree->SetColour(child, failed ? columndoc::kRed : 0);
}

// ---------------------------------------------------------------- calculation

bool CColumnDoc::Calculate(bool force) {
    using namespace columndoc;
    CTreeDoc* tree = GetOutputTreeDoc();
    UpdateOutputTree();  // the bars of the drawing as they are now
    bool ok = false;
    if (tree && tree->IsValidIndex(selectedNode_)) {
        const int label = tree->GetLabelId(selectedNode_);
        int parentLabel = -1, rotation = 0;
        GetRotationOfNode(selectedNode_, parentLabel, rotation);
        const int parent = tree->GetParentIndex(selectedNode_);
        if (IsCalculableNode(label))
            ok = CalculateNode(force, label);
        else if (parent >= 0 && tree->GetLabelId(parent) == kRotationLabel && IsCalculableNode(parentLabel))
            ok = CalculateNode(force, kRotationLabel);
        else if (label == kReportLabel)
            ok = CalculateNode(force, kReportLabel);
    } else {
        // With no node chosen the command calculates the defined
        // interaction diagrams, the results every report of a column
        // starts from.
        ok = CalculateNode(force, kDefinedLabel);
    }
    DocWindow().RefreshTree(tree);
    return ok;
}

bool CColumnDoc::RunDefined(int rotation) {
    OutColumn& c = EnsureColumnResult();
    return c.CalcDefinedPoint(rotation) == 1;
}

bool CColumnDoc::CalculateNode(bool force, int labelId) {
    using namespace columndoc;
    if (labelId == kInputLabel) labelId = kDefinedLabel;
    std::vector<int32_t>& keys = CalculatedKeys();
    auto held = [&keys](int32_t key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
    if (!force && held(labelId)) return true;
    // The drawing's checks first: a drawing that fails them calculates
    // nothing.
    if (CheckDrawing() > 0) {
        if (IsCalculableNode(labelId)) MarkNodeResult(labelId, labelId == kSlendernessLabel ? -1 : 0, true);
        return false;
    }
    OutColumn& column = EnsureColumnResult();
    if (IsCalculableNode(labelId) || labelId == kReportLabel) outputItems_.GetErrorList().Clear();
    CTreeDoc* tree = GetOutputTreeDoc();

    // The keys to calculate: label in the low 16 bits, rotation above.
    std::vector<int32_t> wanted;
    auto want = [&wanted](int32_t key) {
        if (std::find(wanted.begin(), wanted.end(), key) == wanted.end()) wanted.push_back(key);
    };
    if (labelId == kRotationLabel) {
        int label = -1, rotation = 0;
        GetRotationOfNode(selectedNode_, label, rotation);
        if (IsCalculableNode(label)) want(Key(label, rotation));
    } else if (labelId == kDefinedLabel || labelId == kBarSizeRangeLabel || labelId == kStrengthRangeLabel) {
        const std::vector<int> branches = RotationBranches(labelId);
        for (size_t i = 0; i < branches.size(); ++i) {
            want(Key(labelId, static_cast<int>(i)));
            if (force && tree) tree->SetNodeState(branches[i], kStateExpanded);
        }
    } else if (labelId == kSlendernessLabel) {
        want(kSlendernessLabel);
    } else if (labelId == kReportLabel && tree) {
        for (int i = 0; i < tree->GetCount(); ++i) {
            if (tree->GetNodeType(i) != kNodeCheckBox || tree->GetNodeState(i) != kStateOn) continue;
            const int parent = tree->GetParentIndex(i);
            int label = parent < 0 ? tree->GetLabelId(i) : tree->GetLabelId(parent), rotation = 0;
            if (parent >= 0 && label == kRotationLabel) GetRotationOfNode(i, label, rotation);
            if (IsCalculableNode(label)) want(label == kSlendernessLabel ? label : Key(label, rotation));
        }
    } else {
        return false;
    }

    bool ok = true;
    std::vector<int> refused;  // the labels whose calculation did not complete
    auto run = [&](int label, const std::function<bool(int)>& calc) {
        std::vector<int> rotations;
        if (!CollectRotationIndexes(wanted, label, rotations)) return;
        if (!force && !IsAnyUncalculated(label, rotations)) return;
        plat::WaitCursor wait;
        for (int r : rotations) {
            const bool done = calc(r);
            if (done && !held(Key(label, r))) keys.push_back(Key(label, r));
            if (!done) {
                keys.erase(std::remove(keys.begin(), keys.end(), Key(label, r)), keys.end());
                ok = false;
                if (std::find(refused.begin(), refused.end(), label) == refused.end()) refused.push_back(label);
            }
            MarkNodeResult(label, r, !done);
        }
    };

    run(kDefinedLabel, [this](int r) { return RunDefined(r); });

    std::vector<int> rotations;
    if (CollectRotationIndexes(wanted, kBarSizeRangeLabel, rotations) &&
        (force || IsAnyUncalculated(kBarSizeRangeLabel, rotations))) {
        ColumnBarSizeRange range;
        ColumnDocHooks& hooks = ColumnDocHooksRef();
        bool hasBars = false;
        for (const XSectionBar& b : GetShapeList().GetBars())
            if (IsBarOrMeshKind(b.layerKind)) hasBars = true;
        if (hasBars && !hooks.chooseBarSizeRange) {
            outputItems_.GetErrorList().AddError(kStrNoBarSizeDialog, 1, -1, -1, -1);
            if (XSectionFileHooksRef().showStatus) XSectionFileHooksRef().showStatus(LoadStr(kStrNoBarSizeDialog));
            ok = false;
        }
        // The user's Cancel leaves the range uncalculated; the report's
        // other diagrams are calculated all the same.
        bool chosen = false;
        if (hasBars && hooks.chooseBarSizeRange) {
            chosen = hooks.chooseBarSizeRange(*this, range);
            if (!chosen) {
                MarkNodeResult(kBarSizeRangeLabel, rotations.front(), false);
                ok = false;
            }
        }
        if (chosen) {
            column.barSizeLoader = [this](OutColumn& c, float rotation, int type, int size, CStr* label) {
                auto* rein = columndoc::Item<DefReinBar>(GetColumnDataSets(), 27);
                MultiDimArray<BarSizeRecord>* sizes = rein ? rein->Sizes(type) : nullptr;
                if (!sizes || size < 0 || size >= sizes->GetExtent(0)) return false;
                const BarSizeRecord& record = sizes->Get(size);
                if (!(record.area > 0.0f)) return false;
                barAreaOverride_ = record.area;
                rangeBarType_ = type;
                const bool loaded = LoadRotatedSection(c, rotation);
                barAreaOverride_ = 0.0f;
                if (label) {
                    // The type's name followed directly by the size's
                    // ("D500NN16"), as the bar tables name a bar.
                    const std::string typeName = rein->Types().Get(type).designation.c_str();
                    *label = CStr((typeName + record.nominalSize.c_str()).c_str());
                }
                return loaded;
            };
            run(kBarSizeRangeLabel, [&](int r) {
                return column.CalcBarSizeRange(r, range.barType, range.firstSize, range.lastSize) == 1;
            });
        }
    }

    if (CollectRotationIndexes(wanted, kStrengthRangeLabel, rotations) &&
        (force || IsAnyUncalculated(kStrengthRangeLabel, rotations))) {
        ColumnStrengthRange range;
        ColumnDocHooks& hooks = ColumnDocHooksRef();
        if (!hooks.chooseStrengthRange) {
            outputItems_.GetErrorList().AddError(kStrNoStrengthDialog, 1, -1, -1, -1);
            if (XSectionFileHooksRef().showStatus) XSectionFileHooksRef().showStatus(LoadStr(kStrNoStrengthDialog));
            ok = false;
        }
        bool chosen = false;
        if (hooks.chooseStrengthRange) {
            chosen = hooks.chooseStrengthRange(*this, range);
            if (!chosen) {
                MarkNodeResult(kStrengthRangeLabel, rotations.front(), false);
                ok = false;
            }
        }
        if (chosen) {
            column.gradeLoader = [this](OutColumn& c, int grade, CStr* label) {
                auto* concrete = columndoc::Item<InConcreteDataSet>(GetColumnDataSets(), 26);
                if (!concrete || grade < 0 || grade >= concrete->GetCodeRecord().GetGradeCount()) return false;
                if (label) *label = concrete->GetCodeRecord().description.Get(grade);
                c.concreteRow = static_cast<short>(grade);
                return true;
            };
            rangeGradeActive_ = true;
            run(kStrengthRangeLabel, [&](int r) {
                return column.CalcStrengthRange(r, range.firstGrade, range.lastGrade) == 1;
            });
            rangeGradeActive_ = false;
        }
    }

    if (std::find(wanted.begin(), wanted.end(), kSlendernessLabel) != wanted.end() &&
        (force || !held(kSlendernessLabel))) {
        plat::WaitCursor wait;
        const bool done = column.CalcSlenderness() == 1;
        if (done && !held(kSlendernessLabel)) keys.push_back(kSlendernessLabel);
        if (!done) {
            ok = false;
            refused.push_back(kSlendernessLabel);
        }
        MarkNodeResult(kSlendernessLabel, -1, !done);
    }

    SetResultsValid(true);
    DocWindow().RefreshTree(tree);
    ShowRefusedChecks(refused);
    return ok;
}

void CColumnDoc::ShowRefusedChecks(const std::vector<int>& refused) {
    // A node the report calculates as it opens (a ticked slenderness
    // check) fails there, after the Calculate command said that the
    // column is calculated: its messages would reach only the report's
    // last page and the node's red colour.
    std::vector<std::string> lines;
    if (!refused.empty()) lines = CalculationMessages();
    if (lines.empty()) return;
    for (int label : refused)
        lines.push_back(FormatMessageArgs(LoadStr(columndoc::kStrCheckRefused), GetTitle(), LoadStr(label)));
    if (lines == shownRefusal_) return;
    shownRefusal_ = lines;
    DocView* view = DocWindow().GetDockView(columndoc::kMessageViewId);
    if (!view) return;
    view->ClearText();
    for (const std::string& line : lines) view->AppendLine(line);
    DocHost().ShowDockView(columndoc::kMessageViewId);
}

// ---------------------------------------------------------------- reports

std::vector<flexreport::Table> CColumnDoc::BuildTextTables(int label, int rotation) {
    std::vector<flexreport::Table> tables;
    if (!columnResult_) return tables;
    const int kind = OutColumn::KindOfReport(label);
    if (kind < 0 || rotation < 0 || rotation >= columnResult_->DesignPointSlices()) return tables;
    if (columnResult_->variantCounts.Get(rotation, kind) <= 0) return tables;
    return columnResult_->BuildInteractionTables(label, rotation, ActionsOf(rotation));
}

std::vector<ColumnAction> CColumnDoc::ActionsOf(int rotation) {
    std::vector<ColumnAction> actions;
    if (ColumnDesignPoint* points = GetDesignPoints())
        if (rotation >= 0 && rotation < points->RotationCount())
            for (const DesignRotation::Point& p : points->rotations[static_cast<size_t>(rotation)].points) {
                ColumnAction a;
                a.moment = p.moment;
                a.axial = p.axial;
                a.label = p.description.c_str();
                actions.push_back(a);
            }
    return actions;
}

bool CColumnDoc::IsKeyCalculated(int label, int rotation) {
    const std::vector<int32_t>& keys = CalculatedKeys();
    const int32_t key = label == columndoc::kSlendernessLabel ? label : Key(label, rotation);
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::vector<std::string> CColumnDoc::BuildTitlePageLines() const {
    std::vector<std::string> lines;
    auto* self = const_cast<CColumnDoc*>(this);
    CColumnDataSets* sets = self->GetColumnDataSets();
    ColumnGeneral* general = sets ? sets->GetColumnGeneral() : nullptr;
    if (general) {
        const struct {
            int label;
            const CStr* value;
        } fields[] = {{33585, &general->projectName},
                      {33586, &general->projectNumber},
                      {33587, &general->description},
                      {33584, &general->designer}};
        for (const auto& f : fields)
            if (!std::string(f.value->c_str()).empty()) lines.push_back(LoadStr(f.label) + ": " + f.value->c_str());
    }
    if (!lines.empty()) lines.emplace_back();
    lines.push_back(LoadStr(228) + " " + LoadStr(33033) + ": " + CMyUtil::GetProgramVersionString(4));
    lines.push_back(LoadStr(33188) + LanguageWordSeparator() + LoadStr(33189));
    return lines;
}

void CColumnDoc::SetPlotAxialForce(float value) {
    plotAxialForces_.clear();
    plotPoints_.clear();
    plotAxialForces_.push_back(value);
}

void CColumnDoc::SetPlotPoint(float x, float y) {
    plotAxialForces_.clear();
    plotPoints_.clear();
    plotPoints_.emplace_back(x, y);
}
