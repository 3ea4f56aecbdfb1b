// The tree model: every tree the program shows (frame input, materials,
// design code, output, options) is a flat, ordered list of nodes. A node
// knows its parent by the parent's position in the list; parents always come
// before their children and siblings stand in display order. The model does
// not depend on any window: documents own, store, query and change their
// models, and the tree control (window side) reads a model to build its items
// and writes expansion and check states back into it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/StringTable.h"

class Archive;
class CDruxDoc;
class CTreeDoc;

// Text colours as 0x00BBGGRR values.
using COLORREF = uint32_t;

// The two colours that the whole program tells apart on tree nodes: red marks
// a report node with nothing to show, green an input report node that is
// always available.
extern const COLORREF kTreeColourRed;    // 0x000000FF
extern const COLORREF kTreeColourGreen;  // 0x00008000

// What a model asks of the control that shows it. The window-side tree
// control implements it; the model keeps a pointer to it but never owns it.
class TreeControlLink {
public:
    TreeControlLink();
    virtual ~TreeControlLink();
    TreeControlLink(const TreeControlLink&) = delete;
    TreeControlLink& operator=(const TreeControlLink&) = delete;
    // The model the control shows now (null when none).
    virtual CTreeDoc* GetTreeDoc() const = 0;
    // The model is going away: forget it and show no nodes.
    virtual void DetachTreeDoc() = 0;
};

// Node types and states.
enum TreeNodeType : int {
    kNodeItem = 0,
    kNodeFolder = 1,
    kNodeCheckBox = 2,
    kNodeRadio = 3,
    kNodeFixedImage = 4,
};
enum TreeNodeState : int {
    kStateExpanded = 0,  // folders
    kStateCollapsed = 1, // folders
    kStateOn = 2,        // every other type
    kStateOff = 3,
};

// One node of a tree model; a value type, copied freely.
class CTreeItemDoc {
public:
    // The default node: a collapsed root folder labelled "Root", enabled,
    // colour 0 (the target of a load or a copy).
    CTreeItemDoc();
    CTreeItemDoc(int viewId, int labelId, int parentIndex, int nodeType, int nodeState, COLORREF colour = 0);
    ~CTreeItemDoc() = default;
    CTreeItemDoc(const CTreeItemDoc&) = default;
    CTreeItemDoc& operator=(const CTreeItemDoc&) = default;
    // A tree's node table moves its nodes when it grows, labels and all.
    CTreeItemDoc(CTreeItemDoc&&) noexcept = default;
    CTreeItemDoc& operator=(CTreeItemDoc&&) noexcept = default;

    int GetNodeType() const { return nodeType_; }
    int GetNodeState() const { return nodeState_; }
    int GetLabelId() const { return labelId_; }
    const std::string& GetLabel() const { return sharedLabel_ ? *sharedLabel_ : ownLabel_; }
    int GetParentIndex() const { return parentIndex_; }
    bool IsDisabled() const { return disabled_ != 0; }
    int GetViewId() const { return viewId_; }
    COLORREF GetColour() const { return colour_; }

    // Setters ignore values they cannot take and answer false.
    bool SetNodeType(int type);
    // The state must fit the type: 0 or 1 for a folder, 2 or 3 otherwise.
    bool SetNodeState(int state);
    // Whether the state fits the node's type (as SetNodeState takes it).
    bool FitsState(int state) const {
        return nodeType_ == kNodeFolder ? (state == kStateExpanded || state == kStateCollapsed)
                                        : (state == kStateOn || state == kStateOff);
    }
    // Loads the label text of the id from the string table.
    void SetLabelId(int id);
    // Replaces the shown text only (the label id stays).
    void SetLabel(const std::string& text) {
        sharedLabel_ = nullptr;
        ownLabel_ = text;
    }
    bool SetParentIndex(int parent);
    void SetDisabled(bool disabled) { disabled_ = disabled ? 1 : 0; }
    void SetViewId(int id) { viewId_ = id; }
    void SetColour(COLORREF c) { colour_ = c; }

    // Stores or loads the 24-byte node record (view id, label id, type,
    // parent index, state, disabled flag). Loading refuses bad values with an
    // archive exception (bad index) and leaves the node as it was.
    void Serialize(Archive& ar);

private:
    int nodeType_ = kNodeFolder;
    int nodeState_ = kStateCollapsed;
    int labelId_ = 481;
    // The label: the string table's own text of an id where it has one
    // (every node of that label shares it), else a text of the node's own.
    const std::string* sharedLabel_ = nullptr;
    std::string ownLabel_;
    void TakeLabelText(int id);
    int parentIndex_ = -1;
    int disabled_ = 0;
    int viewId_ = -1;
    COLORREF colour_ = 0;
};

// The nodes of a tree model. A model given a kind's initial nodes shares
// them until it is first changed: trees are made and emptied by the
// hundred, most of them never changed before they are read over or
// destroyed. Every change goes through Edit, which makes the nodes the
// model's own first.
class TreeNodeList {
public:
    using Nodes = std::vector<CTreeItemDoc>;

    const Nodes& Read() const { return shared_ ? *shared_ : own_; }
    Nodes& Edit() {
        if (shared_) {
            own_ = *shared_;
            Retire();
        }
        return own_;
    }
    void Clear() {
        Retire();
        own_.clear();
    }
    // Takes the nodes as they are now, shared, in place of its own.
    void Share(std::shared_ptr<const Nodes> nodes) {
        Retire();
        shared_ = std::move(nodes);
        own_.clear();
    }
    // The nodes shared; null while the list holds nodes of its own.
    const std::shared_ptr<const Nodes>& Shared() const { return shared_; }
    // Its own nodes become shared nodes, for other lists to take as well.
    const std::shared_ptr<const Nodes>& ShareOwn() {
        if (!shared_) {
            shared_ = std::make_shared<const Nodes>(std::move(own_));
            own_.clear();
        }
        return shared_;
    }

    size_t size() const { return Read().size(); }
    const CTreeItemDoc& operator[](size_t i) const { return Read()[i]; }
    const CTreeItemDoc& at(size_t i) const { return Read().at(i); }
    Nodes::const_iterator begin() const { return Read().begin(); }
    Nodes::const_iterator end() const { return Read().end(); }

private:
    // The shared nodes given up stay while the list lives or until it
    // gives up others: a node of them passed to a change of this list (a
    // copy of a node added, set or inserted) is still there when it is read.
    void Retire() {
        if (shared_) retired_ = std::move(shared_);
        shared_.reset();
    }
    std::shared_ptr<const Nodes> shared_;
    std::shared_ptr<const Nodes> retired_;
    Nodes own_;
};

// A tree model. Subclasses fill their fixed node set in InitTree, map nodes
// to views and react when the user activates a node.
class CTreeDoc {
public:
    // Most nodes a stored tree may hold.
    static constexpr uint32_t kMaxStoredNodes = 2048;

    explicit CTreeDoc(CDruxDoc* owner = nullptr);
    CTreeDoc(CDruxDoc* owner, int nameStringId);
    CTreeDoc(CDruxDoc* owner, const char* name);
    CTreeDoc(CDruxDoc* owner, const std::string& name);
    CTreeDoc(const CTreeDoc& other);
    // Copies the name, the nodes, the bound control and the owner.
    CTreeDoc& operator=(const CTreeDoc& other);
    // Takes the name and the nodes of the other model; the bound control
    // and the owner stay this model's.
    void CopyNodesFrom(const CTreeDoc& other);
    // The same, the other model's name and nodes moved in.
    void TakeNodesFrom(CTreeDoc&& other);

    // The view id that activating node i opens; the base answers -1.
    virtual int LabelToViewId(int i) const;
    // A copy whose owner is the given document (subclasses make their own
    // class). The caller owns the copy.
    virtual CTreeDoc* Clone(CDruxDoc* owner) const;
    // The user activated node i; the base does nothing and answers false.
    virtual bool OnItemActivated(int i);
    // Fills the fixed node set; the base empties the list.
    virtual void InitTree();
    // Why disabled node i cannot be opened, for its tooltip and the status
    // bar; the base gives none.
    virtual std::string GetDisabledReason(int i) const { return std::string(); }
    // The tooltip and status-bar text of enabled node i; the base gives
    // none.
    virtual std::string GetNodeTip(int i) const { return std::string(); }
    // Stores or loads the tree (binary, or XML when the archive's document
    // is being written as XML). Loading refuses bad data with an archive
    // exception (bad index).
    virtual void Serialize(Archive& ar);
    // Detaches the control when it still shows this model.
    virtual ~CTreeDoc();

    // --- node access (i from 0 to GetCount() - 1) ---
    int GetCount() const { return static_cast<int>(items_.size()); }
    bool IsValidIndex(int i) const { return i >= 0 && i < GetCount(); }
    CTreeItemDoc GetItem(int i) const;
    void SetItem(int i, const CTreeItemDoc& node);
    const CTreeItemDoc& Item(int i) const { return items_.at(static_cast<size_t>(i)); }

    int GetLabelId(int i) const;
    std::string GetLabel(int i) const;
    int GetParentIndex(int i) const;
    int GetNodeType(int i) const;
    int GetNodeState(int i) const;
    int GetViewId(int i) const;
    COLORREF GetColour(int i) const;
    bool IsItemDisabled(int i) const;

    void SetLabelId(int i, int id);
    void SetLabel(int i, const std::string& text);
    bool SetParentIndex(int i, int parent);
    bool SetNodeType(int i, int type);
    bool SetNodeState(int i, int state);
    void SetViewId(int i, int id);
    void SetColour(int i, COLORREF colour);
    // Applies, in this order: view id, label id, parent index, node type,
    // node state, disabled flag.
    void SetItemFields(int i, int viewId, int labelId, int parent, int type, int state, bool disabled);

    const std::string& GetName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    TreeControlLink* GetTree() const { return control_; }
    void SetTree(TreeControlLink* control) { control_ = control; }
    CDruxDoc* GetOwnerDoc() const { return owner_; }

    // --- structure ---
    void AddItem(const CTreeItemDoc& node);
    void AddItem(CTreeItemDoc&& node);
    // Raises by one the parent index of every node at index or later whose
    // parent is index or more, then inserts the node at index (its own parent
    // index as given). index may be GetCount() (append).
    void InsertItemAt(int index, const CTreeItemDoc& node);
    // Removes node i with all its descendants; every other node keeps its
    // parent.
    void RemoveItem(int i);
    void RemoveAllItems() { items_.Clear(); }
    // Makes the changes `series` makes, which depend on nothing but the
    // nodes; `seriesId` names that series alone. Nodes shared with a kind's
    // initial nodes take the outcome the same series gave them before (a
    // new document's trees get the same few, with a search for each node).
    template <class Series>
    void ChangeAsSeries(int seriesId, Series&& series) {
        const ChangeKey key{kSeriesChange, seriesId, 0, 0};
        PendingChange pending = BeginChange(key);
        if (pending.done) return;
        series(*this);
        EndChange(key, pending);
    }
    // Resizes the list; added nodes are default nodes.
    void SetCount(int n);
    // Appends every node of the model: its roots become children of parent
    // (-1: roots here), the others keep their parents shifted.
    void AppendSubtree(int parent, const CTreeDoc& model);
    // Empties the destination and fills it with node i as its only root,
    // followed by its descendants depth first.
    void ExtractSubtree(int i, CTreeDoc& destination) const;

    // --- queries ---
    std::vector<int> GetChildren(int parent) const;
    int GetDepth(int i) const;
    int GetRootIndex(int i) const;
    // The labels from the root down to node i joined by '\\'.
    std::string GetPath(int i) const;
    bool IsDescendantOf(int i, int ancestor) const;
    int FindItemByLabel(int labelId, int start = 0) const;
    // n counts from 1; -1 when none.
    int FindNthItemByLabel(int labelId, int n) const;
    // The first two nodes of each of two labels, found in one pass:
    // [0] for labelA, [1] for labelB, each the first then the second such
    // node; -1 where there are fewer.
    std::array<std::array<int, 2>, 2> FindFirstTwoItemsByLabels(int labelA, int labelB) const;
    // n counts from 1; -2 when none.
    int FindNthItemByViewId(int viewId, int n) const;
    int FindItemByLabelPath(int labelId, int parentLabelId) const;
    int FindItemByLabelPath(int labelId, int parentLabelId, int grandparentLabelId) const;

    // --- states, flags and colours ---
    void SelectRadioItem(int i);
    void ReplaceNodeState(int oldState, int newState);
    void SetNodeStateByLabel(int labelId, int state);
    void SetItemDisabled(int i, bool disabled, bool recursive);
    // Every node's colour; with all false, green nodes stay green.
    void SetAllColours(COLORREF colour, bool all);

    // --- branch builders of the materials and column output trees ---
    int FindStrandNode() const;
    int FindWireNode() const;
    int GetStrandSizeCount() const;
    int GetWireSizeCount() const;
    void RemoveStrandSizes();
    void RemoveWireSizes();
    // New models without owner holding one size branch; the caller owns them.
    static CTreeDoc* BuildStrandSizeTemplate();
    static CTreeDoc* BuildWireSizeTemplate();
    // Appends one more size branch ("Size<n>" or "Size<n> - name").
    void AddStrandSize(const std::string& name);
    void AddWireSize(const std::string& name);
    // Replaces the size branches by one branch per size label (the labels
    // of the strand or wire item's size rows, in row order).
    void RebuildStrandSizes(const std::vector<std::string>& sizeLabels);
    void RebuildWireSizes(const std::vector<std::string>& sizeLabels);
    // A new model without owner holding one rotation branch of the column
    // output tree; the caller owns it.
    static CTreeDoc* BuildRotationTree(int labelId, float angle);
    // For the first node with the label: per child position, the label ids
    // of that child's children that are ticked check boxes; then removes the
    // children of that node.
    std::map<int, std::vector<int>> ExtractCheckedLabels(int labelId);
    void RebuildRotationBranches(int labelId, const std::vector<float>& angles);

protected:
    // The nodes a kind of tree starts with, kept by the kind.
    class InitialNodes {
        friend class CTreeDoc;
        std::shared_ptr<const TreeNodeList::Nodes> nodes;
        unsigned texts = 0;
        bool made = false;
    };
    // Runs build (which clears the nodes and adds the kind's own, from
    // constants and the string table alone) the first time, or when the
    // texts changed since; later trees of the kind take a copy of its nodes.
    template <class Build>
    void InitTreeOnce(InitialNodes& once, Build&& build) {
        if (once.made && once.texts == StringTableGeneration()) {
            items_.Share(once.nodes);
            return;
        }
        build();
        once.nodes = items_.ShareOwn();
        once.texts = StringTableGeneration();
        once.made = true;
    }

    std::string name_ = "Tree";
    TreeNodeList items_;
    TreeControlLink* control_ = nullptr;
    CDruxDoc* owner_ = nullptr;

private:
    static constexpr int kSeriesChange = 4;
    // The change `key` names, made to the nodes by `change`. Nodes shared
    // with a kind's initial nodes (or with what such a change made of them)
    // take the outcome of the same change made to the same nodes before,
    // shared as well: every new document gives its trees the same few
    // changes (a tick, a greyed branch), which then copy no node.
    struct ChangeKey {
        int what = 0;
        int index = 0;
        int value = 0;
        int more = 0;
        bool operator==(const ChangeKey&) const = default;
    };
    // What BeginChange found: done when the outcome was taken as it was
    // kept; otherwise, with `from` set, the outcome is kept once made.
    struct PendingChange {
        std::shared_ptr<const TreeNodeList::Nodes> from;
        int depth = 0;
        bool done = false;
    };
    template <class Change>
    void EditNodes(const ChangeKey& key, Change&& change) {
        PendingChange pending = BeginChange(key);
        if (pending.done) return;
        change(items_.Edit());
        EndChange(key, pending);
    }
    PendingChange BeginChange(const ChangeKey& key);
    void EndChange(const ChangeKey& key, PendingChange& pending);
    struct SharedChanges;
    static SharedChanges& Changes();
    // Disables or enables node i of the list (and its branch, recursive).
    static void DisableInList(std::vector<CTreeItemDoc>& nodes, int i, bool disabled, bool recursive);
    void AddSize(int folderNode, const CTreeDoc& templ, const std::string& name);
    void RebuildSizes(int folderNode, CTreeDoc& templ, const std::vector<std::string>& labels);
    void RemoveChildrenOf(int node);
    void StoreXml(Archive& ar, CDruxDoc* doc) const;
};
