// The document-type registry: which view class shows which view ids, in
// which child-frame class, for each document kind (template id: 229 frame,
// 230 cross section, 231 graphical input, 232 materials, 259 design code,
// 952 column). From it one document template is built per kind and
// child-frame class, and the main frame, child frames, trees, grid views and
// data-item lists ask it which template opens an id, which view class a
// frame shows, which id heads a group and which ids a kind has.
//
// Classes are named by text: a document class also carries the factory that
// makes its documents; child frames and views are only names here (the
// window side maps them to its own classes). Inside a kind, child-frame
// entries and view classes keep the order in which they were first
// registered, so every "first" below is first in registration order.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CDruxDoc;
class CDruxDocTemplate;

// A document class: its name and the factory of its documents.
struct DocClass {
    std::string name;
    CDruxDoc* (*create)() = nullptr;
};

class CDruxRegistry {
public:
    // Registers (or replaces) the id list of a view class of a kind and
    // child-frame class. An empty child-frame name registers ids that the
    // kind recognises without a template. The first id of a list is the
    // group's primary id.
    static void RegisterViewGroup(int templateId, const DocClass& docClass, const std::string& frameClass,
                                  const std::string& viewClass, const std::vector<int>& ids);
    static void RegisterView(int templateId, const DocClass& docClass, const std::string& frameClass,
                             const std::string& viewClass, int id);

    // Builds one template per kind and child-frame class that has a view
    // class (the first one). Does nothing once built.
    static void CreateDocTemplates();
    static bool AreTemplatesBuilt();

    // The template that opens a view id of a kind; null when none.
    static CDruxDocTemplate* FindDocTemplate(int templateId, int viewId);
    // The first view class of the kind whose ids contain the view id; ""
    // when none.
    static std::string FindViewClass(int templateId, int viewId);
    // -1 for a negative id; the primary id of the first group that holds the
    // id (a group headed by 216 gives its last id, 26); -1 when none.
    static int GetPrimaryId(int templateId, int viewId);
    // Every id >= 0 of every group of the kind in registry order; of every
    // kind when templateId <= 0.
    static void GetViewIds(int templateId, std::vector<int>& ids);
    static bool IsRegisteredId(int templateId, int viewId);
    static bool IsAnyRegisteredId(int viewId);
    // The primary ids of all groups of the kind (216 as 26), negatives left
    // out; returns the count.
    static int GetItemIds(int templateId, std::vector<int>& ids);
    // For every group of the kind holding the id: its other ids (those
    // before it, then those after it). Returns the count.
    static int GetSiblingViewIds(int templateId, int viewId, std::vector<int>& ids);
    // The docked view ids 85-91; returns 7.
    static int GetDockViewIds(std::vector<int>& ids);
    static bool IsDockViewId(int id);
    // The templates in build order (owned by the registry).
    static void GetDocTemplates(std::vector<CDruxDocTemplate*>& templates);
    // The document class registered for a kind; null when none.
    static const DocClass* GetDocClass(int templateId);

    // Empties the registry and deletes its templates (tests; shutdown).
    static void Reset();
};

// Registers every view of the program's document kinds (the table the
// application registers at start-up). `classes` gives the document class
// of each kind; a kind missing from it is registered with a class that has
// a name and no factory.
void RegisterProgramViews(const std::vector<std::pair<int, DocClass>>& classes);
