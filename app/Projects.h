// Projects: a project groups the frame, cross-section and column files
// that belong together. On disk it is a folder holding the project file
// "<name>.kprj", the project's documents in folders of their own and, in
// "Defaults/", the project's copies "Default.kdc" and "Default.kmc" of a
// design-code and a materials file.
//
// - ProjectMenuCreater reads the project file (XML, untrusted: the reader
//   bounds its size, depth and nodes, and the menu its items) into the
//   items of the project popup of the Project menu, the files numbered
//   from 1300.
// - ProjectManager holds the open project and runs the Project commands.
// - CProjectTree is the tree of the project explorer: folders and files,
//   kept in step with the disk, written as the project file.
// - CDruxProjExpDlg is the project explorer dialog.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/DlgBase.h"

namespace projects {
constexpr int kFirstFileId = 1300;
constexpr int kLastFileId = 1900;  // files beyond are listed, disabled
constexpr int kMaxMenuItems = 5000;  // items beyond are not read
constexpr int kMaxDepth = 64;
constexpr int kMaxLinkedFiles = 500;
const char* const kExtension = ".kprj";
const char* const kDefaultsFolder = "Defaults/";
const char* const kDefaultsName = "Default";
// Whether a name can be a file or folder name (not empty, none of
// \ / : * ? " < > |).
bool IsValidName(const std::string& name);
}  // namespace projects

// An item of the project popup: a folder (its items below it) or a file.
struct ProjectMenuItem {
    std::string label;
    bool container = false;
    int id = 0;  // files: the command id
    std::string path;
    std::vector<ProjectMenuItem> children;
};

class ProjectMenuCreater {
public:
    virtual ~ProjectMenuCreater();
    // Reads the project file and, when it could be read, builds the popup:
    // false (with message 82810 naming the file and the reason) when it
    // cannot be read or is not a project file, and nothing changes.
    bool LoadProject(const std::string& path, std::string& name, std::string& folder, std::string& designCode,
                     std::string& material);
    const std::vector<ProjectMenuItem>& GetItems() const { return items_; }
    const std::string& GetPopupName() const { return popupName_; }
    // Removes the popup from the Project menu; the map is kept.
    void ClearProjectMenu();
    std::map<int, std::string> GetFileMap() const { return map_; }

private:
    std::vector<ProjectMenuItem> items_;
    std::map<int, std::string> map_;
    std::string popupName_;
};

class ProjectManager {
public:
    virtual ~ProjectManager() = default;
    // Reads the project and shows its popup; the project becomes the last
    // project of the user configuration. False when the file could not be
    // read (the open project stays as it was).
    bool OpenProject(const std::string& path);
    void CloseProject();
    bool IsProjectOpen() const { return !name_.empty(); }
    const std::string& GetProjectName() const { return name_; }
    const std::string& GetProjectPath() const { return path_; }
    const std::string& GetProjectFolder() const { return folder_; }
    const std::string& GetNewFilePath() const { return newFilePath_; }
    void SetNewFilePath(const std::string& path) { newFilePath_ = path; }
    std::string GetDesignCodePath() const;
    std::string GetMaterialPath() const;
    // The current document takes the project's materials and design code.
    bool ApplyProjectDefaults();
    bool IsProjectFile(const std::string& path) const;
    std::vector<std::string> GetProjectFiles() const;
    // The main window's title names the project.
    void UpdateTitle();
    ProjectMenuCreater* GetMenuCreater() { return &menu_; }
    // The text of "Reload Last Project" and whether it is enabled.
    std::string ReloadText(bool& enabled) const;
    // The Project commands; false for an id that is not one.
    bool OnCommand(int id);
    // Whether a Project command can run, with the reason when not.
    bool IsCommandEnabled(int id, std::string& reason) const;
    // After a file was opened, or the last window closed: the project
    // follows the current document.
    void FollowCurrentDocument();

private:
    void OpenFileOfId(int id);
    ProjectMenuCreater menu_;
    std::string name_, path_, folder_, newFilePath_, designCode_, material_;
};

// The text-input dialog (644): a prompt, an edit (1000), OK and Cancel.
class CDlgTextInput : public CDlgBase {
public:
    static constexpr int kEdit = 1000, kPrompt = 1001;
    static constexpr int kMaxChars = 100;
    CDlgTextInput(const std::string& caption, const std::string& prompt, const std::string& text);
    bool OnInitDialog() override;
    void OnOK() override;
    const std::string& GetText() const { return text_; }

private:
    std::string prompt_, text_;
};

class CProjectTree {
public:
    struct Item {
        std::string text;
        bool file = false;
        Item* parent = nullptr;
        std::vector<std::unique_ptr<Item>> children;
    };
    CProjectTree();

    // The tree of a project folder: the root item alone ("DRUX Project").
    void ResetTree(const std::string& folder);
    void SetRootText(const std::string& text) { root_->text = text; }
    Item* GetRoot() const { return root_.get(); }
    Item* GetSelected() const { return selected_; }
    void Select(Item* item) { selected_ = item; }
    const std::string& GetBaseFolder() const { return base_; }
    // The folder followed by the texts of the item and its parents below
    // the root, each ended by "/"; strip (or a file) drops the last "/".
    std::string GetItemPath(const Item* item, bool strip) const;
    int GetFileCount() const;
    bool HasChildNamed(const Item* parent, const std::string& name) const;
    // A folder item under the selected folder (the disk folder made when
    // missing; 45034, 45035); null when refused.
    Item* AddFolder(const std::string& name);
    // A file item under the selected folder, its text relative to the
    // folder when the file lies inside it (45042 past 500 files).
    Item* AddExistingFile(const std::string& path);
    // A file item appended under an item.
    Item* AppendFile(Item* parent, const std::string& text);
    Item* AppendFolder(Item* parent, const std::string& text);
    // The full path of a new file of a kind named by the user (33893,
    // 33901); "" when refused.
    std::string MakeNewFilePath(int kind, const std::string& typed) const;
    std::string MakeUniqueName(const Item* parent, const std::string& name) const;
    // Removes the item and everything below it from the tree (no file is
    // deleted).
    void DeleteItem(Item* item);
    // Drops an item onto a folder: the file or folder moves on disk, never
    // over an existing one (45055: the tree and the disk stay as they
    // were), and the branch moves in the tree with the same name. False
    // when nothing moved.
    bool DropItem(Item* item, Item* target);
    // The project file's text.
    std::string SaveProjectFile(const std::string& name, const std::string& designCode, const std::string& material);
    // Reads a project file into the tree; false (82810) when it cannot be
    // read. The project's name comes back.
    bool LoadProjectFile(const std::string& path, std::string& name);

private:
    std::unique_ptr<Item> root_;
    Item* selected_ = nullptr;
    std::string base_;
};

class CDruxProjExpDlg : public CDlgBase {
public:
    static constexpr int kTree = 995, kAddFolder = 996, kDeleteLink = 997, kNewFile = 994;
    static constexpr int kDesignCodeCombo = 3554, kMaterialCombo = 3303;
    // The explorer of the open project, or (with an empty path) of a new one.
    CDruxProjExpDlg(const std::string& projectFile, ProjectManager* manager);
    // The new-project form: the folder of the project; false when the user
    // cancels. The project is named after the folder.
    bool ChooseProjectFolder();
    bool SetProjectFolder(const std::string& folder);
    bool OnInitDialog() override;
    bool OnCommand(int controlId) override;
    void OnOK() override;
    void OnSelChange(int controlId) override;
    // A dragged item dropped onto a folder moves there on disk and in the
    // tree, and the project is saved.
    void OnTreeDrop(int controlId, int item, int target) override;

    std::string GetDisplayName() const;
    bool SaveProject();
    bool WriteProjectFile(const std::string& path);
    // A new file of a kind (229, 230, 952) inside the selected folder: the
    // project is saved, the document made with the name, linked, given the
    // project's defaults, saved, and the project reopened.
    bool NewFileInProject(int kind, const std::string& name);
    CProjectTree& Tree() { return tree_; }
    const std::string& GetProjectFile() const { return projectFile_; }
    const std::string& GetProjectName() const { return name_; }
    // The defaults files the combos offer, with their paths; the selected
    // entry of each.
    const std::vector<std::string>& DesignCodeFiles() const { return codeFiles_; }
    const std::vector<std::string>& MaterialFiles() const { return materialFiles_; }

    // The tree control shows the tree as it is now (items in order, the
    // selected one chosen).
    void RefreshTreeControl();

private:
    std::vector<CProjectTree::Item*> Flatten() const;
    CProjectTree tree_;
    ProjectManager* manager_;
    std::string folder_, name_, projectFile_;
    std::vector<std::string> codeFiles_, materialFiles_;
    bool codeChanged_ = false, materialChanged_ = false, saved_ = false;
};
