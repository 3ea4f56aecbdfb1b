/*
 * Builds the output tree as a flat list of nodes in which a node names its parent by list index,
 * and edits that list as the load cases, strip count and disabled branches change. The constructor
 * fills the list through InitTree, and later methods find their nodes again by label id instead of
 * keeping indices, because inserting or removing a node moves the ones after it. Ticks and
 * disabled flags sit on the nodes themselves; GetTickedNodes, IsMarkedFolder and GetDisabledReason
 * read them back. Some flexural nodes are found by their position in a group, so the order in
 * which groups are built matters.
 */
#include "output/OutputTreeDoc.h"

#include <algorithm>
#include <memory>

#include "platform/StringTable.h"
#include "platform/Text.h"

namespace outputtree {

constexpr int kStrOutputTreeName = 21728;  // "Output"
constexpr int kStrLoadCase = 13351;        // "Load Case"
constexpr int kLabelMomentEnvelope = 15150;
constexpr int kLabelShearEnvelope = 15151;
constexpr int kLabelColumnStrip = 33021;
constexpr int kLabelMiddleStrip = 33022;
// The checks Calculate does not make yet, and what their reports say.
constexpr int kStrNotCalculatedYet = 84646; // "%1 is not calculated by this version yet: ..."
constexpr int kReasonNoPrestress = 84647;    // why the prestress nodes are grey
constexpr int kReasonNoPreExisting = 84648;  // why the pre-existing nodes are grey

// Appends a node and answers its index.
int Add(CTreeDoc& t, int view, int label, int parent, int type, int state, COLORREF colour = 0) {
    // A parent must be added before its children, since the index answered here is what they pass
    // as parent. The scans for descendants rely on parents coming first.
    t.AddItem(CTreeItemDoc(view, label, parent, type, state, colour));
    return t.GetCount() - 1;
}

int Folder(CTreeDoc& t, int label, int parent, bool open = false) {
    return Add(t, -1, label, parent, kNodeFolder, open ? kStateExpanded : kStateCollapsed);
}

int Check(CTreeDoc& t, int view, int label, int parent, COLORREF colour = 0) {
    return Add(t, view, label, parent, kNodeCheckBox, kStateOff, colour);
}

// A folder with its Text (153) and Graphics nodes.
int TextGraphics(CTreeDoc& t, int label, int parent, int graphicView, bool open = false) {
    const int f = Folder(t, label, parent, open);
    Check(t, COutputTreeDoc::kTextView, COutputTreeDoc::kLabelText, f);
    Check(t, graphicView, COutputTreeDoc::kLabelGraphics, f);
    return f;
}

// The nine nodes of one span pattern of the deflection combinations.
void SpanPattern(CTreeDoc& t, int label, int parent) {
    // The three span patterns carry the same views 166 to 168, so a view id alone does not tell
    // which pattern a node belongs to; its parent folders do.
    const int p = Folder(t, label, parent);
    TextGraphics(t, 10050, p, 166);
    TextGraphics(t, 10051, p, 167);
    TextGraphics(t, 10052, p, 168);
}

// "Ultimate Design" and its earthquake twins: Flexure and Shear, each T, G.
int DesignBranch(CTreeDoc& t, int label, int parent) {
    const int d = Folder(t, label, parent);
    TextGraphics(t, 21798, d, 162);
    TextGraphics(t, 21744, d, 163);
    return d;
}

// The order of the labels is a contract with PrestressNodes and PreExistingNodes, which pick
// children by position: 13365 has to stay fourth and 13399 sixth.
void TextGroup(CTreeDoc& t, int parent) {
    const int g = Folder(t, COutputTreeDoc::kLabelText, parent);
    for (int label : {413, 13361, 21735, 13365, 33888, 13399, 13401}) Check(t, COutputTreeDoc::kTextView, label, g);
}

// views runs parallel to labels, so views[2] belongs to 13365. There is no 413 node as in the Text
// group, which puts each shared label one place earlier: 13365 is third and 13399 fifth.
void GraphicsGroup(CTreeDoc& t, int parent, const int (&views)[6]) {
    const int g = Folder(t, COutputTreeDoc::kLabelGraphics, parent);
    const int labels[6] = {13361, 21735, 13365, 33888, 13399, 13401};
    for (int k = 0; k < 6; ++k) Check(t, views[k], labels[k], g);
}

}  // namespace outputtree

using namespace outputtree;

COutputTreeDoc::COutputTreeDoc(CDruxDoc* owner) : CTreeDoc(owner, kStrOutputTreeName) { InitTree(); }

// The copy constructor takes over the nodes as they stand, ticks included, and InitTree does not
// run again. Only the owner is replaced, otherwise the copy would still refer to the first
// document.
CTreeDoc* COutputTreeDoc::Clone(CDruxDoc* owner) const {
    auto* copy = new COutputTreeDoc(*this);
    copy->owner_ = owner;
    return copy;
}

// Answers from the label alone. A Graphics node gives 185 here whatever graphic view it carries
// itself, such as 156 or 181.
int COutputTreeDoc::LabelToViewId(int i) const {
    switch (GetLabelId(i)) {
    case kLabelReport: return kComposedReportView;
    case kLabelText: return kTextView;
    case kLabelGraphics: return 185;
    default: return -1;
    }
}

void COutputTreeDoc::InitTree() {
    // One static object serves all trees of this class. The nodes added below are built from
    // constants and take nothing from the owner document.
    static InitialNodes once;
    InitTreeOnce(once, [this] {
        CTreeDoc::InitTree();
        CTreeDoc& t = *this;
        const int input = Folder(t, 233, -1);
        Check(t, kInputTextView, kLabelText, input, kTreeColourGreen);
        Check(t, -1, 21891, input, kTreeColourGreen);
        Check(t, -1, 21890, input, kTreeColourGreen);
        const int profiles = Folder(t, 33380, input, true);
        Check(t, kTextView, kLabelText, profiles);
        Check(t, -1, kLabelGraphics, profiles, kTreeColourGreen);
        Check(t, -1, 21893, input, kTreeColourGreen);
        Check(t, kTextView, 21726, -1);
        Check(t, kTextView, 21727, -1);
        const int prestress = Folder(t, 10037, -1);
        TextGraphics(t, 21729, prestress, 156);
        TextGraphics(t, 33243, prestress, 181);
        Check(t, kTextView, 21730, prestress);
        const int moments = Folder(t, 21731, -1);
        const int cases = Folder(t, kLabelLoadCases, moments);
        Check(t, kTextView, 21737, cases);
        TextGraphics(t, 32962, cases, 157);
        TextGraphics(t, 32963, cases, 158);
        TextGraphics(t, 32964, cases, 159);
        TextGraphics(t, 32965, cases, 160);
        TextGraphics(t, kLabelLoadCaseName, cases, 161);
        const int combos = Folder(t, 21485, moments);
        Check(t, kTextView, 21737, combos);
        DesignBranch(t, 21795, combos);
        const int quake = DesignBranch(t, 21796, combos);
        const int capacity = DesignBranch(t, 21797, combos);
        // This 21735 and the 13365 and 13399 folders below reuse labels of the flexural groups.
        // They are added before the flexural branch, so a search in list order reaches them first,
        // as PreExistingNodes needs for 13399.
        TextGraphics(t, 21735, combos, 164);
        TextGraphics(t, 13365, combos, 165);
        SpanPattern(t, 33867, combos);
        SpanPattern(t, 33868, combos);
        SpanPattern(t, 33869, combos);
        TextGraphics(t, 33888, combos, 207);
        TextGraphics(t, 13399, combos, 208);
        TextGraphics(t, 13401, combos, 268);
        const int flexural = Folder(t, kLabelFlexuralDesign, -1);
        std::unique_ptr<CTreeDoc> branch(BuildFlexuralDesignBranch(1));
        AppendSubtree(flexural, *branch);
        const int shear = Folder(t, 33359, -1);
        TextGraphics(t, 21742, shear, 170);
        Check(t, kTextView, 21743, shear);
        const int deflections = Folder(t, 21486, -1);
        // The three folders share view 171 and differ only by label.
        for (int label : {33867, 33868, 33869}) TextGraphics(t, label, deflections, 171);
        Check(t, kTextView, 33235, -1);
        TextGraphics(t, 33244, -1, 182);
        Add(t, kComposedReportView, kLabelReport, -1, kNodeItem, kStateOff);
        SetItemDisabled(quake, true, true);
        SetItemDisabled(capacity, true, true);
    });
}

// A negative count is read as its magnitude, so -2 builds the two-strip branch. One strip gives 15
// nodes (a Text folder with seven, a Graphics folder with six), two strips give 32, and 0 or 3
// gives an empty tree.
CTreeDoc* COutputTreeDoc::BuildFlexuralDesignBranch(int strips) {
    auto* t = new CTreeDoc(nullptr, 21740);
    if (strips < 0) strips = -strips;
    if (strips == 1) {
        TextGroup(*t, -1);
        GraphicsGroup(*t, -1, {178, 179, 180, 394, 395, 396});
    } else if (strips == 2) {
        const int column = Folder(*t, kLabelColumnStrip, -1);
        TextGroup(*t, column);
        GraphicsGroup(*t, column, {172, 173, 174, 210, 211, 269});
        const int middle = Folder(*t, kLabelMiddleStrip, -1);
        TextGroup(*t, middle);
        GraphicsGroup(*t, middle, {175, 176, 177, 213, 214, 270});
    }
    return t;
}

void COutputTreeDoc::RebuildFlexuralDesignBranch(int stripSetting) {
    const int flexural = FindItemByLabel(kLabelFlexuralDesign);
    if (flexural < 0) return;
    // The children are read again after each removal, because the indices fetched before it may
    // have moved.
    for (std::vector<int> children = GetChildren(flexural); !children.empty(); children = GetChildren(flexural))
        RemoveItem(children.back());
    // The new nodes start unticked, and disabling set on the old ones is not carried over here, so
    // a caller that needs it has to apply it again.
    std::unique_ptr<CTreeDoc> branch(BuildFlexuralDesignBranch(stripSetting));
    // The branch goes right after the folder, so the nodes after it keep
    // their places in the list.
    const int insertAt = flexural + 1;
    for (int i = 0; i < branch->GetCount(); ++i) {
        CTreeItemDoc node = branch->GetItem(i);
        // Parent indices inside the branch count from 0 and are shifted to their place in this
        // list. With the folder at 60, insertAt is 61: the branch's Graphics folder (index 8,
        // parent -1) lands at 69 with parent 60, and its first child (index 9, parent 8) lands at
        // 70 with parent 69.
        node.SetParentIndex(node.GetParentIndex() < 0 ? flexural : node.GetParentIndex() + insertAt);
        InsertItemAt(insertAt + i, node);
    }
}

// While the list is empty, CheckNotMadeOf answers 0 for any node, and NotMadeText and the node tip
// are empty. An entry needs a nonzero nameId, as 0 means that nothing was found.
const std::vector<COutputTreeDoc::CheckNotMade>& COutputTreeDoc::ChecksNotMade() {
    // Every check of the output tree is made by Calculate: the flexural
    // design with its detailed reinforcement, the beam shear ("Beam" under
    // "Shear Design"), the punching shear, the deflections and the
    // reinforcement layout with its bars. A check that a version does not
    // make yet is listed here with the label of its branch.
    static const std::vector<CheckNotMade> checks = {};
    return checks;
}

// The climb starts at the node itself, so the nearest listed branch wins over one further up.
int COutputTreeDoc::CheckNotMadeOf(int i) const {
    // Climbs no further than the node count: a damaged parent chain ends.
    for (int k = 0; IsValidIndex(i) && k < GetCount(); ++k, i = GetParentIndex(i))
        for (const CheckNotMade& c : ChecksNotMade())
            if (GetLabelId(i) == c.branchLabel) return c.nameId;
    return 0;
}

std::string COutputTreeDoc::NotMadeText(int i) const {
    const int name = CheckNotMadeOf(i);
    return name ? FormatMessageArgs(LoadStr(kStrNotCalculatedYet), LoadStr(name)) : std::string();
}

void COutputTreeDoc::ResetReportItems() {
    ReplaceNodeState(kStateOn, kStateOff);
    const int warnings = FindItemByLabel(21726);
    if (warnings >= 0 && GetNodeType(warnings) == kNodeCheckBox) SetNodeState(warnings, kStateOn);
}

// ---------------------------------------------------------------- load cases

std::vector<int> COutputTreeDoc::LoadCaseNodes() const {
    std::vector<int> nodes;
    const int cases = LoadCasesNode();
    if (cases < 0) return nodes;
    // "Load Cases" also holds folders such as 32962, so the label is tested. The position in this
    // result is the zero-based load case index used by the methods below.
    for (int c : GetChildren(cases))
        if (GetLabelId(c) == kLabelLoadCaseName) nodes.push_back(c);
    return nodes;
}

void COutputTreeDoc::AddLoadCaseNode() {
    const int cases = LoadCasesNode();
    if (cases < 0) return;
    // The three nodes go to the end of the whole list, not next to the other load cases; only the
    // parent index ties them to the folder. GetTickedNodes therefore lists them after the nodes
    // already present.
    const int node = Folder(*this, kLabelLoadCaseName, cases);
    Check(*this, kTextView, kLabelText, node);
    Check(*this, 161, kLabelGraphics, node);
}

void COutputTreeDoc::RemoveLastLoadCaseNode() {
    const std::vector<int> nodes = LoadCaseNodes();
    if (nodes.size() > 1) RemoveItem(nodes.back());
}

int COutputTreeDoc::SetLoadCaseCount(int count) {
    // Without this test the first loop would not end, since AddLoadCaseNode adds nothing when the
    // folder is missing.
    if (LoadCasesNode() < 0) return -1;
    // A count of 0 or less becomes 1, matching RemoveLastLoadCaseNode, which keeps the last
    // remaining node. Only the number of nodes changes here; RefreshLoadCaseNodes sets names and
    // children.
    count = std::max(count, 1);
    while (static_cast<int>(LoadCaseNodes().size()) < count) AddLoadCaseNode();
    while (static_cast<int>(LoadCaseNodes().size()) > count) {
        const size_t before = LoadCaseNodes().size();
        RemoveLastLoadCaseNode();
        // Leaves the loop if a removal had no effect, which would otherwise repeat forever.
        if (LoadCaseNodes().size() == before) break;
    }
    return 0;
}

void COutputTreeDoc::SetLoadCaseChildren(int caseNode, bool moving) {
    const std::vector<int> children = GetChildren(caseNode);
    // The first child tells which layout the node has: a folder means the two envelopes, a check
    // node the plain Text and Graphics pair. If the layout already fits, the children stay, and
    // with them their ticks; a change of layout builds new, unticked ones.
    const bool hasFolders = !children.empty() && GetNodeType(children.front()) == kNodeFolder;
    if (hasFolders == moving && !children.empty()) return;
    for (std::vector<int> c = GetChildren(caseNode); !c.empty(); c = GetChildren(caseNode)) RemoveItem(c.back());
    // New children go at the end of the list: parents still come first.
    if (moving) {
        for (int label : {kLabelMomentEnvelope, kLabelShearEnvelope}) {
            const int f = Folder(*this, label, caseNode, true);
            Check(*this, kTextView, kLabelText, f);
            Check(*this, 161, kLabelGraphics, f);
        }
    } else {
        Check(*this, kTextView, kLabelText, caseNode);
        Check(*this, 161, kLabelGraphics, caseNode);
    }
}

int COutputTreeDoc::RefreshLoadCaseNodes(const std::vector<std::string>& titles, const std::vector<short>& definitions) {
    if (LoadCasesNode() < 0) return -1;
    const std::string word = LoadStr(kStrLoadCase);
    const std::vector<int> nodes = LoadCaseNodes();
    // With three nodes and two titles, the third node keeps its name and children; surplus titles
    // are ignored.
    const size_t n = std::min(nodes.size(), titles.size());
    for (size_t k = 0; k < n; ++k) {
        // Earlier changes may have moved the node: find it again.
        const int node = LoadCaseNodes()[k];
        // Changes the shown text. The next pass finds its node through label id 32966, so this
        // call has to leave that id in place.
        SetLabel(node, word + " " + titles[k]);
        // A case without a definition is treated as not moving; the size test comes first so that
        // a shorter list is not read past its end.
        SetLoadCaseChildren(node, k < definitions.size() && definitions[k] == 3);
    }
    return 0;
}

int COutputTreeDoc::GetLoadCaseIndex(int node) const {
    if (!IsValidIndex(node)) return -1;
    // The search starts at the parent, so a load-case node itself gives -1, while an envelope
    // folder gives the index of its case. A Text node in an envelope folder needs the second step
    // up on the next line.
    int caseNode = GetParentIndex(node);
    if (IsValidIndex(caseNode) && GetLabelId(caseNode) != kLabelLoadCaseName) caseNode = GetParentIndex(caseNode);
    if (!IsValidIndex(caseNode) || GetLabelId(caseNode) != kLabelLoadCaseName) return -1;
    const std::vector<int> nodes = LoadCaseNodes();
    const auto it = std::find(nodes.begin(), nodes.end(), caseNode);
    return it == nodes.end() ? -1 : static_cast<int>(it - nodes.begin());
}

void COutputTreeDoc::RemoveCaseNodes() {
    // Searches afresh after each removal, because the removal can move the remaining nodes. The
    // default tree holds no node with this label, so nothing happens there.
    for (int k = FindItemByLabel(kLabelCase); k >= 0; k = FindItemByLabel(kLabelCase)) RemoveItem(k);
}

// ---------------------------------------------------------------- disabled branches

std::vector<int> COutputTreeDoc::FlexuralGroupChildren(int labelOfGroup, int n) const {
    std::vector<int> out;
    const int flexural = FindItemByLabel(kLabelFlexuralDesign);
    if (flexural < 0) return out;
    // Descendants lie after their folder in the list but need not be contiguous, so the scan runs
    // to the end and skips others.
    for (int k = flexural + 1; k < GetCount(); ++k) {
        if (!IsDescendantOf(k, flexural)) continue;
        if (GetLabelId(k) != labelOfGroup || GetNodeType(k) != kNodeFolder) continue;
        const std::vector<int> children = GetChildren(k);
        // n counts from 1 and must not be less. Groups with fewer children are passed over; a
        // two-strip branch yields up to two nodes, one per strip.
        if (static_cast<int>(children.size()) >= n) out.push_back(children[static_cast<size_t>(n - 1)]);
    }
    return out;
}

std::vector<int> COutputTreeDoc::PrestressNodes() const {
    std::vector<int> out;
    for (int label : {33380, 10037, 21729, 33243, 32962, 32963, 32964, 32965}) {
        const int k = FindItemByLabel(label);
        if (k >= 0) out.push_back(k);
    }
    // Both positions lead to label 13365. It occurs in several places of the tree, so a label
    // search could not pick out these nodes.
    for (int k : FlexuralGroupChildren(kLabelText, 4)) out.push_back(k);
    for (int k : FlexuralGroupChildren(kLabelGraphics, 3)) out.push_back(k);
    return out;
}

std::vector<int> COutputTreeDoc::PreExistingNodes() const {
    std::vector<int> out;
    const int k = FindItemByLabel(13399);
    if (k >= 0) out.push_back(k);
    // The sixth Text child and the fifth Graphics child are both 13399, the label also searched
    // for above. None of these nodes is in PrestressNodes.
    for (int c : FlexuralGroupChildren(kLabelText, 6)) out.push_back(c);
    for (int c : FlexuralGroupChildren(kLabelGraphics, 5)) out.push_back(c);
    return out;
}

void COutputTreeDoc::SetPrestressDisabled(bool disable) {
    for (int k : PrestressNodes()) SetItemDisabled(k, disable, true);
}

void COutputTreeDoc::SetPreExistingDisabled(bool disable) {
    for (int k : PreExistingNodes()) SetItemDisabled(k, disable, true);
}

std::string COutputTreeDoc::GetDisabledReason(int i) const {
    if (!IsValidIndex(i) || !IsItemDisabled(i)) return std::string();
    const std::vector<int> prestress = PrestressNodes(), preExisting = PreExistingNodes();
    // The node or the folder it lies in.
    for (int k = i; IsValidIndex(k); k = GetParentIndex(k)) {
        // Stops at the first enabled ancestor. For a node in the disabled 21796 branch the climb
        // passes 21796, meets the enabled folder 21485 and ends with no reason.
        if (!IsItemDisabled(k)) break;
        if (std::find(prestress.begin(), prestress.end(), k) != prestress.end()) return LoadStr(kReasonNoPrestress);
        if (std::find(preExisting.begin(), preExisting.end(), k) != preExisting.end())
            return LoadStr(kReasonNoPreExisting);
    }
    return std::string();
}

void COutputTreeDoc::SetEarthquakeDisabled(bool disable) {
    // These branches are in neither list that GetDisabledReason consults, so it gives an empty
    // text for them.
    for (int label : {21796, 21797}) {
        const int k = FindItemByLabel(label);
        if (k >= 0) SetItemDisabled(k, disable, true);
    }
}

std::vector<int> COutputTreeDoc::GetTickedNodes() const {
    std::vector<int> out;
    // A ticked node that is disabled is filtered out here; its tick is not cleared.
    for (int k = 0; k < GetCount(); ++k)
        if (GetNodeType(k) == kNodeCheckBox && GetNodeState(k) == kStateOn && !IsItemDisabled(k)) out.push_back(k);
    return out;
}

// Does not test for disabled nodes, which GetTickedNodes leaves out later. Ticks on graphic nodes
// are not touched.
void COutputTreeDoc::SelectAllText() {
    for (int k = 0; k < GetCount(); ++k)
        if (GetNodeType(k) == kNodeCheckBox && (GetViewId(k) == kTextView || GetViewId(k) == kInputTextView))
            SetNodeState(k, kStateOn);
}

// Selects by exclusion: a check node that is not a text view is ticked, including those with view
// -1 such as 21891. The composed report node is no check box and is passed over.
void COutputTreeDoc::SelectAllGraphics() {
    for (int k = 0; k < GetCount(); ++k)
        if (GetNodeType(k) == kNodeCheckBox && GetViewId(k) != kTextView && GetViewId(k) != kInputTextView)
            SetNodeState(k, kStateOn);
}

bool COutputTreeDoc::IsMarkedFolder(int node) const {
    if (!IsValidIndex(node) || GetNodeType(node) != kNodeFolder) return false;
    // Looks at descendants of any depth and, unlike GetTickedNodes, also counts ticked nodes that
    // are disabled.
    for (int i = 0; i < GetCount(); ++i)
        if (GetNodeType(i) == kNodeCheckBox && GetNodeState(i) == kStateOn && IsDescendantOf(i, node)) return true;
    return false;
}
