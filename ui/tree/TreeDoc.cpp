#include "ui/tree/TreeDoc.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <utility>

#include "platform/Archive.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "foundation/XmlWriter.h"
#include "document/DruxDoc.h"

const COLORREF kTreeColourRed = 0x000000FF;
const COLORREF kTreeColourGreen = 0x00008000;

namespace {

// Label ids the model itself works with.
constexpr int kLabelRoot = 481;
constexpr int kLabelStrand = 21495;
constexpr int kLabelWire = 21713;
constexpr int kLabelSize = 21496;
constexpr int kLabelRotation = 12832;
constexpr int kLabelGraphics = 21725;
constexpr int kLabelText = 21724;

// Stored view ids lie in this range.
constexpr int kMinStoredViewId = -1;
constexpr int kMaxStoredViewId = 641;

// Controls alive now: a model only talks to a control that still exists
// (copies of a model carry the control pointer along and may outlive it).
// The set is never destroyed, so that models that are themselves static
// (destroyed at exit in any order) can still look at it.
std::set<const TreeControlLink*>& LiveControls() {
    static auto* controls = new std::set<const TreeControlLink*>;
    return *controls;
}

// Reads a text record; besides the 8-bit form, a wide-character text (the
// marker 0xFF 0xFFFE, then the length in the same prefix form, then UTF-16
// code units) is accepted and turned into UTF-8.
std::string ReadTextRecord(Archive& ar) {
    auto readLength = [&ar](bool& wide) -> uint64_t {
        uint8_t b = 0;
        ar >> b;
        if (b != 0xFF) return b;
        uint16_t w = 0;
        ar >> w;
        if (w == 0xFFFE) {
            wide = true;
            return UINT64_MAX;  // the real length follows
        }
        if (w != 0xFFFF) return w;
        uint32_t d = 0;
        ar >> d;
        return d;
    };
    bool wide = false;
    uint64_t n = readLength(wide);
    if (!wide) {
        ar.RequireBytes(n);
        std::string s(static_cast<size_t>(n), '\0');
        if (n) ar.ReadExact(&s[0], static_cast<size_t>(n));
        return s;
    }
    // The length of a wide text: a byte below 255, else the byte 0xFF and a
    // 16-bit length below 0xFFFF (0xFFFE is a length here), else 0xFF,
    // 0xFFFF and a 32-bit length.
    uint8_t b = 0;
    ar >> b;
    n = b;
    if (b == 0xFF) {
        uint16_t w = 0;
        ar >> w;
        n = w;
        if (w == 0xFFFF) {
            uint32_t d = 0;
            ar >> d;
            n = d;
        }
    }
    ar.RequireBytes(n, 2);
    std::vector<uint16_t> units(static_cast<size_t>(n));
    for (auto& u : units) ar >> u;
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t cp = units[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

// "Rotation %g" with the angle put in place of its %g. Only that one
// placeholder is filled, so a translated text can never make the formatting
// read arguments that are not there.
std::string FormatRotationLabel(float angle) {
    std::string text = LoadStr(kLabelRotation);
    std::string number = FormatC("%g", static_cast<double>(angle));
    size_t at = text.find("%g");
    if (at == std::string::npos) return text;
    return text.replace(at, 2, number);
}

// Shared nodes changed more often than this in a row become the tree's own:
// the changes kept are those every new tree of a kind goes through, not a
// user's editing of one tree.
constexpr int kMostSharedChanges = 8;

// The string table's own text of a label id (null when it has none), as
// BuiltinStrShared gives it. A tree read looks up a label for every node,
// most of them among a few dozen ids: the last ones are kept, by id, for
// the state of the string table they were looked up in.
const std::string* SharedLabelText(int id) {
    struct Slot {
        int id = 0;
        bool known = false;
        const std::string* text = nullptr;
    };
    static std::array<Slot, 1024> slots;
    static unsigned texts = 0;
    if (texts != StringTableGeneration()) {
        slots.fill(Slot());
        texts = StringTableGeneration();
    }
    Slot& slot = slots[static_cast<unsigned>(id) % slots.size()];
    if (!slot.known || slot.id != id) {
        slot.id = id;
        slot.text = BuiltinStrShared(id);
        slot.known = true;
    }
    return slot.text;
}

}  // namespace

// The changes made to shared nodes and their outcomes, the latest few: a
// ring whose oldest entry gives way to a new one.
struct CTreeDoc::SharedChanges {
    struct Entry {
        std::shared_ptr<const TreeNodeList::Nodes> from;
        ChangeKey key;
        std::shared_ptr<const TreeNodeList::Nodes> to;
        int depth = 0;  // changes in a row from nodes no change made
    };
    std::array<Entry, 32> entries;
    size_t next = 0;
};

CTreeDoc::SharedChanges& CTreeDoc::Changes() {
    // Never destroyed, like the live controls: trees that are themselves
    // static may change their nodes at exit.
    static auto* changes = new SharedChanges;
    return *changes;
}

// ---------------------------------------------------------------- link

TreeControlLink::TreeControlLink() { LiveControls().insert(this); }
TreeControlLink::~TreeControlLink() { LiveControls().erase(this); }

// ---------------------------------------------------------------- node

CTreeItemDoc::CTreeItemDoc() {
    // Nodes start as roots by the hundred (a tree read makes its nodes
    // first): the root label is looked up once for each state of the
    // string table.
    static bool looked = false;
    static unsigned texts = 0;
    static const std::string* root = nullptr;
    if (!looked || texts != StringTableGeneration()) {
        root = BuiltinStrShared(kLabelRoot);
        texts = StringTableGeneration();
        looked = true;
    }
    sharedLabel_ = root;
    if (!root) ownLabel_ = LoadStr(kLabelRoot);
}

void CTreeItemDoc::TakeLabelText(int id) {
    sharedLabel_ = SharedLabelText(id);
    if (sharedLabel_) ownLabel_.clear();
    else ownLabel_ = LoadStr(id);
}

CTreeItemDoc::CTreeItemDoc(int viewId, int labelId, int parentIndex, int nodeType, int nodeState,
                           COLORREF colour) {
    viewId_ = viewId;
    nodeType_ = kNodeItem;
    SetNodeType(nodeType);
    SetLabelId(labelId);
    parentIndex_ = -1;
    SetParentIndex(parentIndex);
    disabled_ = 0;
    if (nodeType_ == kNodeFolder)
        nodeState_ = nodeState == kStateExpanded ? kStateExpanded : kStateCollapsed;
    else
        nodeState_ = nodeState == kStateOn ? kStateOn : kStateOff;
    colour_ = colour;
}

bool CTreeItemDoc::SetNodeType(int type) {
    if (type < 0 || type > 4) return false;
    nodeType_ = type;
    return true;
}

bool CTreeItemDoc::SetNodeState(int state) {
    if (!FitsState(state)) return false;
    nodeState_ = state;
    return true;
}

void CTreeItemDoc::SetLabelId(int id) {
    labelId_ = id;
    TakeLabelText(id);
}

bool CTreeItemDoc::SetParentIndex(int parent) {
    if (parent < -1) return false;
    parentIndex_ = parent;
    return true;
}

void CTreeItemDoc::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar << int32_t(viewId_) << int32_t(labelId_) << int32_t(nodeType_) << int32_t(parentIndex_)
           << int32_t(nodeState_) << int32_t(disabled_);
        return;
    }
    // A refused record leaves the node as it was. A whole record is taken
    // in one go; one cut short is read field by field, so that a bad view id
    // before the cut is refused as such.
    int32_t fields[6];
    if (ar.BytesLeft() >= sizeof fields) {
        ar.ReadFields(fields);
        if (fields[0] < kMinStoredViewId || fields[0] > kMaxStoredViewId) ar.Fail(ArchiveException::badIndex);
    } else {
        fields[0] = ar.ReadInt32();
        if (fields[0] < kMinStoredViewId || fields[0] > kMaxStoredViewId) ar.Fail(ArchiveException::badIndex);
        for (int k = 1; k < 6; ++k) fields[k] = ar.ReadInt32();
    }
    const int32_t viewId = fields[0], labelId = fields[1], type = fields[2], parent = fields[3], state = fields[4],
                  disabled = fields[5];
    if (static_cast<uint32_t>(type) > 4 || static_cast<uint32_t>(state) > 3) ar.Fail(ArchiveException::badIndex);
    viewId_ = viewId;
    labelId_ = labelId;
    parentIndex_ = parent;
    disabled_ = (viewId == 29 || viewId == 30) ? 0 : disabled;
    TakeLabelText(labelId);
    nodeType_ = type;
    nodeState_ = state;
}

// ---------------------------------------------------------------- model

CTreeDoc::CTreeDoc(CDruxDoc* owner) : owner_(owner) {}
CTreeDoc::CTreeDoc(CDruxDoc* owner, int nameStringId) : name_(LoadStr(nameStringId)), owner_(owner) {}
CTreeDoc::CTreeDoc(CDruxDoc* owner, const char* name) : name_(name ? name : ""), owner_(owner) {}
CTreeDoc::CTreeDoc(CDruxDoc* owner, const std::string& name) : name_(name), owner_(owner) {}

CTreeDoc::CTreeDoc(const CTreeDoc& other)
    : name_(other.name_), items_(other.items_), control_(other.control_), owner_(other.owner_) {}

CTreeDoc& CTreeDoc::operator=(const CTreeDoc& other) {
    if (this == &other) return *this;
    name_ = other.name_;
    items_ = other.items_;
    control_ = other.control_;
    owner_ = other.owner_;
    return *this;
}

void CTreeDoc::CopyNodesFrom(const CTreeDoc& other) {
    if (this == &other) return;
    name_ = other.name_;
    items_ = other.items_;
}

void CTreeDoc::TakeNodesFrom(CTreeDoc&& other) {
    if (this == &other) return;
    name_ = std::move(other.name_);
    items_ = std::move(other.items_);
}

CTreeDoc::~CTreeDoc() {
    // No control may keep a pointer to a model that is gone. The bound
    // control is not enough to look at: an assignment replaces it with the
    // source's (often none), and a control may show a model that names
    // another control. So every live control that shows this model lets go.
    std::vector<TreeControlLink*> showing;
    for (const TreeControlLink* c : LiveControls())
        if (c->GetTreeDoc() == this) showing.push_back(const_cast<TreeControlLink*>(c));
    for (TreeControlLink* c : showing)
        if (LiveControls().count(c) && c->GetTreeDoc() == this) c->DetachTreeDoc();
}

int CTreeDoc::LabelToViewId(int) const { return -1; }

CTreeDoc* CTreeDoc::Clone(CDruxDoc* owner) const {
    CTreeDoc* copy = new CTreeDoc(*this);
    copy->owner_ = owner;
    return copy;
}

bool CTreeDoc::OnItemActivated(int) { return false; }

void CTreeDoc::InitTree() { items_.Clear(); }

CTreeItemDoc CTreeDoc::GetItem(int i) const { return Item(i); }

void CTreeDoc::SetItem(int i, const CTreeItemDoc& node) { items_.Edit().at(static_cast<size_t>(i)) = node; }

int CTreeDoc::GetLabelId(int i) const { return Item(i).GetLabelId(); }
std::string CTreeDoc::GetLabel(int i) const { return Item(i).GetLabel(); }
int CTreeDoc::GetParentIndex(int i) const { return Item(i).GetParentIndex(); }
int CTreeDoc::GetNodeType(int i) const { return Item(i).GetNodeType(); }
int CTreeDoc::GetNodeState(int i) const { return Item(i).GetNodeState(); }
int CTreeDoc::GetViewId(int i) const { return Item(i).GetViewId(); }
COLORREF CTreeDoc::GetColour(int i) const { return Item(i).GetColour(); }
bool CTreeDoc::IsItemDisabled(int i) const { return Item(i).IsDisabled(); }

void CTreeDoc::SetLabelId(int i, int id) { items_.Edit().at(static_cast<size_t>(i)).SetLabelId(id); }
void CTreeDoc::SetLabel(int i, const std::string& text) { items_.Edit().at(static_cast<size_t>(i)).SetLabel(text); }
bool CTreeDoc::SetParentIndex(int i, int parent) { return items_.Edit().at(static_cast<size_t>(i)).SetParentIndex(parent); }
bool CTreeDoc::SetNodeType(int i, int type) { return items_.Edit().at(static_cast<size_t>(i)).SetNodeType(type); }
bool CTreeDoc::SetNodeState(int i, int state) {
    const CTreeItemDoc& node = Item(i);
    if (!node.FitsState(state)) return false;
    if (node.GetNodeState() == state) return true;
    EditNodes(ChangeKey{2, i, state, 0},
              [&](std::vector<CTreeItemDoc>& nodes) { nodes[static_cast<size_t>(i)].SetNodeState(state); });
    return true;
}

CTreeDoc::PendingChange CTreeDoc::BeginChange(const ChangeKey& key) {
    PendingChange pending;
    const std::shared_ptr<const TreeNodeList::Nodes>& from = items_.Shared();
    if (!from) return pending;  // nodes of its own: changed in place
    int depth = 0;
    for (const SharedChanges::Entry& kept : Changes().entries) {
        if (kept.from == from && kept.key == key) {
            items_.Share(kept.to);
            pending.done = true;
            return pending;
        }
        if (kept.to == from) depth = kept.depth;
    }
    if (depth < kMostSharedChanges) {
        pending.from = from;
        pending.depth = depth + 1;
    }
    return pending;
}

void CTreeDoc::EndChange(const ChangeKey& key, PendingChange& pending) {
    if (!pending.from) return;
    SharedChanges& changes = Changes();
    SharedChanges::Entry& entry = changes.entries[changes.next];
    changes.next = (changes.next + 1) % changes.entries.size();
    entry.from = std::move(pending.from);
    entry.key = key;
    entry.to = items_.ShareOwn();
    entry.depth = pending.depth;
}
void CTreeDoc::SetViewId(int i, int id) { items_.Edit().at(static_cast<size_t>(i)).SetViewId(id); }
void CTreeDoc::SetColour(int i, COLORREF colour) { items_.Edit().at(static_cast<size_t>(i)).SetColour(colour); }

void CTreeDoc::SetItemFields(int i, int viewId, int labelId, int parent, int type, int state, bool disabled) {
    CTreeItemDoc& node = items_.Edit().at(static_cast<size_t>(i));
    node.SetViewId(viewId);
    node.SetLabelId(labelId);
    node.SetParentIndex(parent);
    node.SetNodeType(type);
    node.SetNodeState(state);
    node.SetDisabled(disabled);
}

// ---------------------------------------------------------------- structure

void CTreeDoc::AddItem(const CTreeItemDoc& node) { items_.Edit().push_back(node); }
void CTreeDoc::AddItem(CTreeItemDoc&& node) { items_.Edit().push_back(std::move(node)); }

void CTreeDoc::InsertItemAt(int index, const CTreeItemDoc& node) {
    index = std::clamp(index, 0, GetCount());
    std::vector<CTreeItemDoc>& nodes = items_.Edit();
    for (int k = index; k < GetCount(); ++k) {
        CTreeItemDoc& n = nodes[static_cast<size_t>(k)];
        if (n.GetParentIndex() >= index) n.SetParentIndex(n.GetParentIndex() + 1);
    }
    nodes.insert(nodes.begin() + index, node);
}

void CTreeDoc::RemoveItem(int n) {
    if (!IsValidIndex(n)) return;
    std::vector<bool> marked(items_.size(), false);
    marked[static_cast<size_t>(n)] = true;
    for (int k = n + 1; k < GetCount(); ++k)
        if (IsDescendantOf(k, n)) marked[static_cast<size_t>(k)] = true;
    int k = n;
    while (k < GetCount()) {
        if (!marked[static_cast<size_t>(k)]) {
            ++k;
            continue;
        }
        std::vector<CTreeItemDoc>& nodes = items_.Edit();
        for (int j = k + 1; j < GetCount(); ++j) {
            CTreeItemDoc& later = nodes[static_cast<size_t>(j)];
            if (later.GetParentIndex() > k) later.SetParentIndex(later.GetParentIndex() - 1);
        }
        nodes.erase(nodes.begin() + k);
        marked.erase(marked.begin() + k);
    }
}

void CTreeDoc::SetCount(int n) { items_.Edit().resize(static_cast<size_t>(std::max(n, 0))); }

void CTreeDoc::AppendSubtree(int parent, const CTreeDoc& model) {
    const std::vector<CTreeItemDoc> source = model.items_.Read();  // the model may be this one
    const int base = GetCount();
    for (CTreeItemDoc node : source) {
        if (node.GetParentIndex() == -1)
            node.SetParentIndex(parent);
        else
            node.SetParentIndex(node.GetParentIndex() + base);
        items_.Edit().push_back(node);
    }
}

void CTreeDoc::ExtractSubtree(int i, CTreeDoc& destination) const {
    std::vector<CTreeItemDoc> out;
    if (IsValidIndex(i)) {
        std::vector<bool> copied(items_.size(), false);
        std::function<void(int, int)> copyChildren = [&](int source, int sourceCopy) {
            for (int c : GetChildren(source)) {
                if (copied[static_cast<size_t>(c)]) continue;  // a damaged parent chain
                copied[static_cast<size_t>(c)] = true;
                CTreeItemDoc node = items_[static_cast<size_t>(c)];
                node.SetParentIndex(sourceCopy);
                out.push_back(node);
                copyChildren(c, static_cast<int>(out.size()) - 1);
            }
        };
        copied[static_cast<size_t>(i)] = true;
        CTreeItemDoc root = items_[static_cast<size_t>(i)];
        root.SetParentIndex(-1);
        out.push_back(root);
        copyChildren(i, 0);
    }
    destination.items_.Edit() = std::move(out);
}

// ---------------------------------------------------------------- queries

std::vector<int> CTreeDoc::GetChildren(int parent) const {
    std::vector<int> children;
    for (int k = 0; k < GetCount(); ++k)
        if (items_[static_cast<size_t>(k)].GetParentIndex() == parent) children.push_back(k);
    return children;
}

// Walks up from node i; a parent index that names no node ends the walk as at
// a root, and the walk takes at most as many steps as there are nodes, so a
// damaged parent chain cannot make it loop.
int CTreeDoc::GetDepth(int i) const {
    if (!IsValidIndex(i)) return 0;
    int depth = 1;
    int p = GetParentIndex(i);
    while (IsValidIndex(p) && depth <= GetCount()) {
        ++depth;
        p = GetParentIndex(p);
    }
    return depth;
}

int CTreeDoc::GetRootIndex(int i) const {
    if (!IsValidIndex(i)) return -1;
    int steps = 0;
    while (IsValidIndex(GetParentIndex(i)) && steps++ < GetCount()) i = GetParentIndex(i);
    return i;
}

std::string CTreeDoc::GetPath(int i) const {
    if (!IsValidIndex(i)) return std::string();
    std::vector<int> chain{i};
    int p = GetParentIndex(i);
    while (IsValidIndex(p) && static_cast<int>(chain.size()) <= GetCount()) {
        chain.push_back(p);
        p = GetParentIndex(p);
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty() || it != chain.rbegin()) path += '\\';
        path += GetLabel(*it);
    }
    return path;
}

bool CTreeDoc::IsDescendantOf(int i, int ancestor) const {
    if (!IsValidIndex(i)) return false;
    int p = GetParentIndex(i);
    int steps = 0;
    while (p != -1 && steps++ <= GetCount()) {
        if (p == ancestor) return true;
        if (p < ancestor || !IsValidIndex(p)) return false;
        p = GetParentIndex(p);
    }
    return false;
}

int CTreeDoc::FindItemByLabel(int labelId, int start) const {
    for (int k = std::max(start, 0); k < GetCount(); ++k)
        if (items_[static_cast<size_t>(k)].GetLabelId() == labelId) return k;
    return -1;
}

int CTreeDoc::FindNthItemByLabel(int labelId, int n) const {
    int seen = 0;
    for (int k = 0; k < GetCount(); ++k)
        if (items_[static_cast<size_t>(k)].GetLabelId() == labelId && ++seen == n) return k;
    return -1;
}

std::array<std::array<int, 2>, 2> CTreeDoc::FindFirstTwoItemsByLabels(int labelA, int labelB) const {
    std::array<std::array<int, 2>, 2> found{{{-1, -1}, {-1, -1}}};
    int seen[2] = {0, 0};
    const TreeNodeList::Nodes& nodes = items_.Read();
    for (size_t k = 0; k < nodes.size() && (seen[0] < 2 || seen[1] < 2); ++k) {
        const int label = nodes[k].GetLabelId();
        const int which = label == labelA ? 0 : (label == labelB ? 1 : -1);
        if (which < 0 || seen[which] >= 2) continue;
        found[static_cast<size_t>(which)][static_cast<size_t>(seen[which]++)] = static_cast<int>(k);
    }
    return found;
}

int CTreeDoc::FindNthItemByViewId(int viewId, int n) const {
    int seen = 0;
    for (int k = 0; k < GetCount(); ++k)
        if (items_[static_cast<size_t>(k)].GetViewId() == viewId && ++seen == n) return k;
    return -2;
}

int CTreeDoc::FindItemByLabelPath(int labelId, int parentLabelId) const {
    for (int k = 0; k < GetCount(); ++k) {
        if (GetLabelId(k) != labelId) continue;
        int p = GetParentIndex(k);
        if (IsValidIndex(p) && GetLabelId(p) == parentLabelId) return k;
    }
    return -1;
}

int CTreeDoc::FindItemByLabelPath(int labelId, int parentLabelId, int grandparentLabelId) const {
    for (int k = 0; k < GetCount(); ++k) {
        if (GetLabelId(k) != labelId) continue;
        int p = GetParentIndex(k);
        if (!IsValidIndex(p) || GetLabelId(p) != parentLabelId) continue;
        int g = GetParentIndex(p);
        if (IsValidIndex(g) && GetLabelId(g) == grandparentLabelId) return k;
    }
    return -1;
}

// ---------------------------------------------------------------- states

void CTreeDoc::SelectRadioItem(int i) {
    if (!IsValidIndex(i) || GetNodeType(i) != kNodeRadio) return;
    SetNodeState(i, kStateOn);
    for (int k = i - 1; k >= 1 && GetNodeType(k) == kNodeRadio; --k) SetNodeState(k, kStateOff);
    for (int k = i + 1; k < GetCount() && GetNodeType(k) == kNodeRadio; ++k) SetNodeState(k, kStateOff);
}

void CTreeDoc::ReplaceNodeState(int oldState, int newState) {
    // Every node in the old state whose type takes the new one changes, as
    // one change of the nodes (a new tree's is kept, even when it changes
    // nothing).
    const ChangeKey key{3, oldState, newState, 0};
    PendingChange pending = BeginChange(key);
    if (pending.done) return;
    auto changes = [&](const CTreeItemDoc& node) {
        return node.GetNodeState() == oldState && oldState != newState && node.FitsState(newState);
    };
    const TreeNodeList::Nodes& nodes = items_.Read();
    if (std::none_of(nodes.begin(), nodes.end(), changes)) {
        EndChange(key, pending);  // the outcome is the nodes as they are
        return;
    }
    for (CTreeItemDoc& node : items_.Edit())
        if (changes(node)) node.SetNodeState(newState);
    EndChange(key, pending);
}

void CTreeDoc::SetNodeStateByLabel(int labelId, int state) {
    for (int k = 0; k < GetCount(); ++k)
        if (GetLabelId(k) == labelId) SetNodeState(k, state);
}

void CTreeDoc::SetItemDisabled(int i, bool disabled, bool recursive) {
    if (!IsValidIndex(i) || IsItemDisabled(i) == disabled) return;
    EditNodes(ChangeKey{1, i, disabled ? 1 : 0, recursive ? 1 : 0},
              [&](std::vector<CTreeItemDoc>& nodes) { DisableInList(nodes, i, disabled, recursive); });
}

void CTreeDoc::DisableInList(std::vector<CTreeItemDoc>& nodes, int i, bool disabled, bool recursive) {
    nodes[static_cast<size_t>(i)].SetDisabled(disabled);
    if (!recursive) return;
    // Children follow their parent, so one pass down from i reaches the
    // branch; a node already in the state stops the change below it.
    // The marks of the nodes changed from i on, on the stack for a tree of
    // the usual size.
    const size_t span = nodes.size() - static_cast<size_t>(i);
    char local[512];
    std::vector<char> more;
    char* changed = local;
    if (span > sizeof local) {
        more.assign(span, 0);
        changed = more.data();
    } else {
        std::fill_n(local, span, 0);
    }
    changed[0] = 1;
    const int count = static_cast<int>(nodes.size());
    for (int k = i + 1; k < count; ++k) {
        const int p = nodes[static_cast<size_t>(k)].GetParentIndex();
        if (p < i || p >= k || !changed[static_cast<size_t>(p - i)]) continue;
        CTreeItemDoc& node = nodes[static_cast<size_t>(k)];
        if (node.IsDisabled() == disabled) continue;
        node.SetDisabled(disabled);
        changed[static_cast<size_t>(k - i)] = 1;
    }
}

void CTreeDoc::SetAllColours(COLORREF colour, bool all) {
    for (CTreeItemDoc& node : items_.Edit())
        if (all || node.GetColour() != kTreeColourGreen) node.SetColour(colour);
}

// ---------------------------------------------------------------- branches

int CTreeDoc::FindStrandNode() const { return FindItemByLabel(kLabelStrand, 0); }
int CTreeDoc::FindWireNode() const { return FindItemByLabel(kLabelWire, 0); }

int CTreeDoc::GetStrandSizeCount() const {
    int p = FindStrandNode();
    return p < 0 ? 0 : static_cast<int>(GetChildren(p).size());
}

int CTreeDoc::GetWireSizeCount() const {
    int p = FindWireNode();
    return p < 0 ? 0 : static_cast<int>(GetChildren(p).size());
}

void CTreeDoc::RemoveChildrenOf(int node) {
    if (!IsValidIndex(node)) return;
    // A tree whose every node names an earlier node as its parent (or none),
    // as every tree the program builds does, loses the branch below the node
    // in one pass: a node goes when its parent is the node or a node that
    // went, and the nodes kept name their parents where these now lie. That
    // is what the removal child by child below leaves.
    const std::vector<CTreeItemDoc>& read = items_.Read();
    const size_t count = read.size();
    bool ordered = true;
    for (size_t k = 0; k < count && ordered; ++k) {
        const int p = read[k].GetParentIndex();
        ordered = p == -1 || (p >= 0 && static_cast<size_t>(p) < k);
    }
    if (ordered) {
        // Each node's place once the branch is gone, -1 for a node that goes.
        std::vector<int> place(count, -1);
        int kept = 0;
        for (size_t k = 0; k < count; ++k) {
            const int p = read[k].GetParentIndex();
            const bool goes = k > static_cast<size_t>(node) && p >= node && (p == node || place[static_cast<size_t>(p)] < 0);
            if (!goes) place[k] = kept++;
        }
        if (kept == static_cast<int>(count)) return;
        std::vector<CTreeItemDoc>& nodes = items_.Edit();
        for (size_t k = 0; k < count; ++k) {
            const int at = place[k];
            if (at < 0) continue;
            CTreeItemDoc& moved = nodes[static_cast<size_t>(at)];
            if (static_cast<size_t>(at) != k) moved = std::move(nodes[k]);
            const int p = moved.GetParentIndex();
            if (p >= 0) moved.SetParentIndex(place[static_cast<size_t>(p)]);
        }
        nodes.resize(static_cast<size_t>(kept));
        return;
    }
    // Children come after their parent, so removing one never moves the
    // parent; take the children afresh after each removal.
    for (std::vector<int> children = GetChildren(node); !children.empty(); children = GetChildren(node)) {
        int before = GetCount();
        RemoveItem(children.front());
        if (GetCount() == before) break;
    }
}

void CTreeDoc::RemoveStrandSizes() { RemoveChildrenOf(FindStrandNode()); }
void CTreeDoc::RemoveWireSizes() { RemoveChildrenOf(FindWireNode()); }

CTreeDoc* CTreeDoc::BuildStrandSizeTemplate() {
    CTreeDoc* t = new CTreeDoc(nullptr);
    t->AddItem(CTreeItemDoc(-1, kLabelSize, -1, kNodeFolder, kStateCollapsed));
    const int kinds[][2] = {{32, 21497}, {33, 21498}, {34, 21499}, {35, 21500}, {36, 21513}};
    for (const auto& k : kinds) t->AddItem(CTreeItemDoc(k[0], k[1], 0, kNodeItem, kStateOff));
    return t;
}

CTreeDoc* CTreeDoc::BuildWireSizeTemplate() {
    CTreeDoc* t = new CTreeDoc(nullptr);
    t->AddItem(CTreeItemDoc(-1, kLabelSize, -1, kNodeFolder, kStateCollapsed));
    t->AddItem(CTreeItemDoc(39, 21503, 0, kNodeItem, kStateOff));
    t->AddItem(CTreeItemDoc(40, 21769, 0, kNodeItem, kStateOff));
    return t;
}

void CTreeDoc::AddSize(int folderNode, const CTreeDoc& templ, const std::string& name) {
    CTreeDoc branch(templ);
    int n = static_cast<int>(GetChildren(folderNode).size());
    std::string label = LoadStr(kLabelSize) + std::to_string(n + 1);
    if (!name.empty()) label += " - " + name;
    branch.SetLabel(0, label);
    AppendSubtree(folderNode, branch);
}

void CTreeDoc::AddStrandSize(const std::string& name) {
    int p = FindStrandNode();
    if (p < 0) return;  // no strand node: nothing to hang the branch on
    std::unique_ptr<CTreeDoc> templ(BuildStrandSizeTemplate());
    AddSize(p, *templ, name);
}

void CTreeDoc::AddWireSize(const std::string& name) {
    int p = FindWireNode();
    if (p < 0) return;
    std::unique_ptr<CTreeDoc> templ(BuildWireSizeTemplate());
    AddSize(p, *templ, name);
}

void CTreeDoc::RebuildSizes(int folderNode, CTreeDoc& templ, const std::vector<std::string>& labels) {
    if (folderNode < 0) return;
    for (const std::string& label : labels) {
        templ.SetLabel(0, label);
        AppendSubtree(folderNode, templ);
    }
}

void CTreeDoc::RebuildStrandSizes(const std::vector<std::string>& sizeLabels) {
    RemoveStrandSizes();
    std::unique_ptr<CTreeDoc> templ(BuildStrandSizeTemplate());
    RebuildSizes(FindStrandNode(), *templ, sizeLabels);
}

void CTreeDoc::RebuildWireSizes(const std::vector<std::string>& sizeLabels) {
    RemoveWireSizes();
    std::unique_ptr<CTreeDoc> templ(BuildWireSizeTemplate());
    RebuildSizes(FindWireNode(), *templ, sizeLabels);
}

CTreeDoc* CTreeDoc::BuildRotationTree(int labelId, float angle) {
    CTreeDoc* t = new CTreeDoc(nullptr);
    CTreeItemDoc folder(-1, kLabelRotation, -1, kNodeFolder, kStateExpanded);
    folder.SetLabel(FormatRotationLabel(angle));
    t->AddItem(folder);
    int graphicsView = -1;
    if (labelId == 33608) graphicsView = 616;
    else if (labelId == 33609) graphicsView = 612;
    else if (labelId == 33610) graphicsView = 620;
    t->AddItem(CTreeItemDoc(graphicsView, kLabelGraphics, 0, kNodeCheckBox, kStateOff));
    t->AddItem(CTreeItemDoc(153, kLabelText, 0, kNodeCheckBox, kStateOff));
    return t;
}

std::map<int, std::vector<int>> CTreeDoc::ExtractCheckedLabels(int labelId) {
    std::map<int, std::vector<int>> kept;
    int c = FindNthItemByLabel(labelId, 1);
    if (c < 0) return kept;
    std::vector<int> branches = GetChildren(c);
    for (size_t pos = 0; pos < branches.size(); ++pos) {
        std::vector<int>& labels = kept[static_cast<int>(pos)];
        for (int g : GetChildren(branches[pos]))
            if (GetNodeType(g) == kNodeCheckBox && GetNodeState(g) == kStateOn) labels.push_back(GetLabelId(g));
    }
    RemoveChildrenOf(c);
    return kept;
}

void CTreeDoc::RebuildRotationBranches(int labelId, const std::vector<float>& angles) {
    int c = FindNthItemByLabel(labelId, 1);
    if (c < 0) return;
    std::map<int, std::vector<int>> kept = ExtractCheckedLabels(labelId);
    for (size_t k = 0; k < angles.size(); ++k) {
        std::unique_ptr<CTreeDoc> branch(BuildRotationTree(labelId, angles[k]));
        auto it = kept.find(static_cast<int>(k));
        if (it != kept.end()) {
            for (int child : branch->GetChildren(0))
                if (std::find(it->second.begin(), it->second.end(), branch->GetLabelId(child)) != it->second.end())
                    branch->SetNodeState(child, kStateOn);
        }
        AppendSubtree(c, *branch);
    }
}

// ---------------------------------------------------------------- storage

void CTreeDoc::StoreXml(Archive& ar, CDruxDoc* doc) const {
    MyXMLUtil::WriteStartTag(ar, "treeData", doc->GetXmlIndent());
    doc->IncXmlIndent();
    MyXMLUtil::WriteElement(ar, "treeName", name_, doc->GetXmlIndent());
    MyXMLUtil::WriteElement(ar, "numOfNodes", int32_t(GetCount()), doc->GetXmlIndent());
    for (const CTreeItemDoc& node : items_) {
        MyXMLUtil::WriteStartTag(ar, "treeNode", doc->GetXmlIndent());
        doc->IncXmlIndent();
        int level = doc->GetXmlIndent();
        MyXMLUtil::WriteElement(ar, "viewID", int32_t(node.GetViewId()), level);
        MyXMLUtil::WriteElement(ar, "labelID", int32_t(node.GetLabelId()), level);
        MyXMLUtil::WriteElement(ar, "nodeType", int32_t(node.GetNodeType()), level);
        MyXMLUtil::WriteElement(ar, "parentID", int32_t(node.GetParentIndex()), level);
        MyXMLUtil::WriteElement(ar, "nodeState", int32_t(node.GetNodeState()), level);
        doc->DecXmlIndent();
        MyXMLUtil::WriteEndTag(ar, "treeNode", doc->GetXmlIndent());
    }
    doc->DecXmlIndent();
    MyXMLUtil::WriteEndTag(ar, "treeData", doc->GetXmlIndent());
}

void CTreeDoc::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        CDruxDoc* doc = ar.GetDocument();
        if (doc && doc->IsXmlMode()) {
            StoreXml(ar, doc);
            return;
        }
        ar << name_ << uint32_t(GetCount());
        for (CTreeItemDoc& node : items_.Edit()) node.Serialize(ar);
        return;
    }
    name_ = ReadTextRecord(ar);
    uint32_t count = ar.ReadUInt32();
    if (count > kMaxStoredNodes) ar.Fail(ArchiveException::badIndex);
    ar.RequireBytes(count, 24);
    SetCount(static_cast<int>(count));
    // Each node is read in its place; what the record does not hold (the
    // colour) is the default. A refused record leaves its node as it was.
    std::vector<CTreeItemDoc>& nodes = items_.Edit();
    for (uint32_t k = 0; k < count; ++k) {
        CTreeItemDoc& node = nodes[k];
        node.Serialize(ar);
        node.SetColour(0);
    }
}
