#include "document/DruxRegistry.h"

#include <algorithm>
#include <climits>
#include <map>

#include "document/DocTemplate.h"

namespace {

struct ViewGroup {
    std::string viewClass;
    std::vector<int> ids;
};

struct FrameEntry {
    std::string frameClass;  // "" : ids recognised without a template
    int templateIndex = -1;
    std::vector<ViewGroup> groups;  // in order of first registration
};

constexpr int kUnregistered = INT_MIN;

struct KindEntry {
    DocClass docClass;
    std::vector<FrameEntry> frames;  // in order of first registration
    // Each registered id's primary id (the first group holding it wins),
    // built at the first lookup after a registration: lookups run for
    // every item of every frame that is built or read.
    std::vector<int> primaryOf;  // by id; kUnregistered for an id no group holds
    bool primaryOfBuilt = false;
};

struct RegistryState {
    std::map<int, KindEntry> kinds;  // by template id
    // The kind found last: the look-ups of one document ask for its kind
    // again and again (map entries stay where they are until a reset).
    int lastTemplateId = 0;
    KindEntry* lastKind = nullptr;
    std::vector<std::unique_ptr<CDruxDocTemplate>> templates;
    bool built = false;
};

RegistryState& State() {
    static RegistryState state;
    return state;
}

KindEntry* FindKind(int templateId) {
    RegistryState& state = State();
    if (state.lastKind && state.lastTemplateId == templateId) return state.lastKind;
    auto it = state.kinds.find(templateId);
    if (it == state.kinds.end()) return nullptr;
    state.lastTemplateId = templateId;
    state.lastKind = &it->second;
    return state.lastKind;
}

// The id a group stands for: its first id, except the concrete table's
// group (216 first), which stands for its last id.
int GroupPrimary(const ViewGroup& g) {
    if (g.ids.empty()) return -1;
    if (g.ids.front() == 216) return g.ids.back();
    return g.ids.front();
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The kind's table of primary ids, built after a registration changed it.
const std::vector<int>& PrimaryTable(KindEntry& kind) {
    if (!kind.primaryOfBuilt) {
        kind.primaryOf.clear();
        for (const FrameEntry& f : kind.frames)
            for (const ViewGroup& g : f.groups)
                for (int id : g.ids) {
                    if (id < 0) continue;
                    if (static_cast<size_t>(id) >= kind.primaryOf.size()) kind.primaryOf.resize(id + 1, kUnregistered);
                    if (kind.primaryOf[id] == kUnregistered) kind.primaryOf[id] = GroupPrimary(g);
                }
        kind.primaryOfBuilt = true;
    }
    return kind.primaryOf;
}

bool HoldsId(KindEntry& kind, int viewId) {
    const std::vector<int>& table = PrimaryTable(kind);
    return viewId >= 0 && static_cast<size_t>(viewId) < table.size() && table[viewId] != kUnregistered;
}

}  // namespace

void CDruxRegistry::RegisterViewGroup(int templateId, const DocClass& docClass, const std::string& frameClass,
                                      const std::string& viewClass, const std::vector<int>& ids) {
    auto& kinds = State().kinds;
    auto it = kinds.find(templateId);
    if (it == kinds.end()) it = kinds.emplace(templateId, KindEntry{docClass, {}, {}, false}).first;
    KindEntry& kind = it->second;
    kind.primaryOfBuilt = false;
    auto fit = std::find_if(kind.frames.begin(), kind.frames.end(),
                            [&](const FrameEntry& f) { return f.frameClass == frameClass; });
    if (fit == kind.frames.end()) {
        kind.frames.push_back(FrameEntry{frameClass, -1, {}});
        fit = kind.frames.end() - 1;
    }
    auto git = std::find_if(fit->groups.begin(), fit->groups.end(),
                            [&](const ViewGroup& g) { return g.viewClass == viewClass; });
    if (git == fit->groups.end()) fit->groups.push_back(ViewGroup{viewClass, ids});
    else git->ids = ids;
}

void CDruxRegistry::RegisterView(int templateId, const DocClass& docClass, const std::string& frameClass,
                                 const std::string& viewClass, int id) {
    RegisterViewGroup(templateId, docClass, frameClass, viewClass, std::vector<int>{id});
}

void CDruxRegistry::CreateDocTemplates() {
    RegistryState& s = State();
    if (s.built) return;
    for (auto& [templateId, kind] : s.kinds) {
        for (FrameEntry& frame : kind.frames) {
            if (frame.frameClass.empty() || frame.groups.empty()) continue;
            s.templates.push_back(std::make_unique<CDruxDocTemplate>(templateId, kind.docClass, frame.frameClass,
                                                                     frame.groups.front().viewClass));
            frame.templateIndex = static_cast<int>(s.templates.size()) - 1;
        }
    }
    s.built = true;
}

bool CDruxRegistry::AreTemplatesBuilt() { return State().built; }

CDruxDocTemplate* CDruxRegistry::FindDocTemplate(int templateId, int viewId) {
    int primary = GetPrimaryId(templateId, viewId);
    const KindEntry* kind = FindKind(templateId);
    if (!kind || kind->frames.empty()) return nullptr;
    auto templateOf = [](const FrameEntry& f) -> CDruxDocTemplate* {
        auto& t = State().templates;
        if (f.templateIndex < 0 || f.templateIndex >= static_cast<int>(t.size())) return nullptr;
        return t[f.templateIndex].get();
    };
    if (primary < 0) return templateOf(kind->frames.front());
    for (const FrameEntry& f : kind->frames)
        for (const ViewGroup& g : f.groups)
            if (GroupPrimary(g) == primary) return templateOf(f);
    return nullptr;
}

std::string CDruxRegistry::FindViewClass(int templateId, int viewId) {
    const KindEntry* kind = FindKind(templateId);
    if (!kind) return std::string();
    for (const FrameEntry& f : kind->frames)
        for (const ViewGroup& g : f.groups)
            if (Contains(g.ids, viewId)) return g.viewClass;
    return std::string();
}

int CDruxRegistry::GetPrimaryId(int templateId, int viewId) {
    KindEntry* kind = FindKind(templateId);
    if (!kind) return -1;
    const std::vector<int>& table = PrimaryTable(*kind);
    // A negative id lies outside the table as well.
    if (static_cast<size_t>(static_cast<unsigned>(viewId)) >= table.size()) return -1;
    const int primary = table[static_cast<unsigned>(viewId)];
    return primary == kUnregistered ? -1 : primary;
}

void CDruxRegistry::GetViewIds(int templateId, std::vector<int>& ids) {
    ids.clear();
    for (const auto& [tid, kind] : State().kinds) {
        if (templateId > 0 && tid != templateId) continue;
        for (const FrameEntry& f : kind.frames)
            for (const ViewGroup& g : f.groups)
                for (int id : g.ids)
                    if (id >= 0) ids.push_back(id);
    }
}

bool CDruxRegistry::IsRegisteredId(int templateId, int viewId) {
    for (auto& [tid, kind] : State().kinds) {
        if (templateId > 0 && tid != templateId) continue;
        if (HoldsId(kind, viewId)) return true;
    }
    return false;
}

bool CDruxRegistry::IsAnyRegisteredId(int viewId) { return IsRegisteredId(0, viewId); }

int CDruxRegistry::GetItemIds(int templateId, std::vector<int>& ids) {
    ids.clear();
    if (const KindEntry* kind = FindKind(templateId)) {
        // Room for every group's id at once: the list is asked for each
        // time a container imports its defaults.
        size_t groups = 0;
        for (const FrameEntry& f : kind->frames) groups += f.groups.size();
        ids.reserve(groups);
        for (const FrameEntry& f : kind->frames)
            for (const ViewGroup& g : f.groups) {
                int p = GroupPrimary(g);
                if (p >= 0) ids.push_back(p);
            }
    }
    return static_cast<int>(ids.size());
}

int CDruxRegistry::GetSiblingViewIds(int templateId, int viewId, std::vector<int>& ids) {
    ids.clear();
    if (const KindEntry* kind = FindKind(templateId)) {
        for (const FrameEntry& f : kind->frames)
            for (const ViewGroup& g : f.groups) {
                auto at = std::find(g.ids.begin(), g.ids.end(), viewId);
                if (at == g.ids.end()) continue;
                ids.insert(ids.end(), g.ids.begin(), at);
                ids.insert(ids.end(), at + 1, g.ids.end());
            }
    }
    return static_cast<int>(ids.size());
}

int CDruxRegistry::GetDockViewIds(std::vector<int>& ids) {
    ids = {85, 86, 87, 88, 89, 90, 91};
    return 7;
}

bool CDruxRegistry::IsDockViewId(int id) { return id >= 85 && id <= 91; }

void CDruxRegistry::GetDocTemplates(std::vector<CDruxDocTemplate*>& templates) {
    templates.clear();
    for (auto& t : State().templates) templates.push_back(t.get());
}

const DocClass* CDruxRegistry::GetDocClass(int templateId) {
    const KindEntry* kind = FindKind(templateId);
    return kind ? &kind->docClass : nullptr;
}

void CDruxRegistry::Reset() {
    RegistryState& s = State();
    for (auto& t : s.templates) t->CloseAllDocuments();
    s.templates.clear();
    s.kinds.clear();
    s.lastKind = nullptr;
    s.built = false;
}
