// The project file as the Project menu reads it (ids, paths, what is
// skipped, what is refused), the explorer's tree with the disk (moves that
// would overwrite are refused), the written project file and the name a
// project without one is offered.
#include <gtest/gtest.h>

#include <functional>

#include "app/MainFrame.h"
#include "app/Projects.h"
#include "defaults/documents/DefaultProvider.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "tests/support/TestEnvironment.h"
#include "ui/DlgBase.h"

namespace projects_test {

class ProjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testenv::MakeTempFolder("projects");
        plat::DefaultHeadlessUi().Reset();
        last_ = CDefaultProvider::GetLastProjectPath();
    }
    void TearDown() override {
        DialogPort::SetScript(nullptr);
        CDefaultProvider::SetLastProjectPath(last_);
    }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = folder_ + name;
        plat::WriteFileAtomic(path, text.data(), text.size());
        return path;
    }
    static const ProjectMenuItem* Find(const std::vector<ProjectMenuItem>& items, const std::string& label) {
        for (const ProjectMenuItem& i : items)
            if (i.label == label) return &i;
        return nullptr;
    }
    std::string folder_, last_;
};

TEST_F(ProjectsTest, ThePopupNumbersTheFilesAndBuildsTheirPaths) {
    const std::string path = Write("p.kprj",
                                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                   "<DruxProject Name=\"Tower\" DesignCode=\"Default.kdc\" Material=\"Default.kmc\">\r\n"
                                   "  <Folder Name=\"Slabs\">\r\n"
                                   "    <Node>a.kpf</Node>\r\n"
                                   "  </Folder>\r\n"
                                   "  <!-- a remark between items -->\r\n"
                                   "  <Node>b.kpf</Node>\r\n"
                                   "  <Node Name=\"c.kpf\"/>\r\n"
                                   "  <Folder Name=\"Empty\"></Folder>\r\n"
                                   "</DruxProject>\r\n");
    ProjectManager manager;
    ASSERT_TRUE(manager.OpenProject(path));
    EXPECT_TRUE(manager.IsProjectOpen());
    EXPECT_EQ(manager.GetProjectName(), "Tower");
    EXPECT_EQ(manager.GetDesignCodePath(), folder_ + "Defaults/Default.kdc");
    const std::vector<ProjectMenuItem>& items = manager.GetMenuCreater()->GetItems();
    ASSERT_EQ(items.size(), 4u);
    const ProjectMenuItem* slabs = Find(items, "Slabs/");
    ASSERT_NE(slabs, nullptr);
    ASSERT_TRUE(slabs->container);
    ASSERT_EQ(slabs->children.size(), 1u);
    EXPECT_EQ(slabs->children[0].id, 1300);
    EXPECT_EQ(slabs->children[0].path, folder_ + "Slabs/a.kpf");
    struct Case { const char* label; int id; std::string path; };
    const Case cases[] = {{"b.kpf", 1301, folder_ + "b.kpf"}, {"c.kpf", 1302, folder_ + "c.kpf"},
                          {"Empty/", 1303, folder_ + "Empty/"}};
    for (const Case& c : cases) {
        const ProjectMenuItem* i = Find(items, c.label);
        ASSERT_NE(i, nullptr) << c.label;
        EXPECT_FALSE(i->container) << c.label;
        EXPECT_EQ(i->id, c.id) << c.label;
        EXPECT_EQ(i->path, c.path) << c.label;
    }
    EXPECT_TRUE(manager.IsProjectFile(folder_ + "SLABS/A.KPF"));
    EXPECT_EQ(manager.GetProjectFiles().size(), 4u);
    // The empty folder names no file.
    manager.OnCommand(1303);
    EXPECT_NE(plat::DefaultHeadlessUi().LastMessage().find("does not exist"), std::string::npos);
    EXPECT_EQ(CDefaultProvider::GetLastProjectPath(), path);
    bool enabled = true;
    EXPECT_EQ(manager.ReloadText(enabled), "Re&load last project");
    EXPECT_FALSE(enabled);
}

TEST_F(ProjectsTest, FilesBeyondTheLastIdAreListedAboveIt) {
    std::string xml = "<DruxProject Name=\"Many\">";
    for (int i = 0; i < 602; ++i) xml += "<Node>f" + std::to_string(i) + ".kpf</Node>";
    xml += "</DruxProject>";
    ProjectManager manager;
    ASSERT_TRUE(manager.OpenProject(Write("many.kprj", xml)));
    const auto& items = manager.GetMenuCreater()->GetItems();
    ASSERT_EQ(items.size(), 602u);
    EXPECT_EQ(items[600].id, 1900);
    EXPECT_EQ(items[601].id, 1901);
}

TEST_F(ProjectsTest, AFileThatIsNoProjectIsRefusedAndTheOpenProjectStays) {
    ProjectManager manager;
    const std::string good = Write("good.kprj", "<DruxProject Name=\"Good\"><Node>a.kpf</Node></DruxProject>");
    ASSERT_TRUE(manager.OpenProject(good));
    std::string deep = "<DruxProject Name=\"Deep\">";
    for (int i = 0; i < 100; ++i) deep += "<Folder Name=\"d\">";
    deep += "<Node>x.kpf</Node>";
    for (int i = 0; i < 100; ++i) deep += "</Folder>";
    deep += "</DruxProject>";
    const std::string bad[] = {Write("cut.kprj", "<DruxProject Name=\"Cut\"><Node>a.k"),
                               Write("other.kprj", "<Frame Name=\"Other\"/>"), Write("deep.kprj", deep),
                               folder_ + "missing.kprj"};
    for (const std::string& path : bad) {
        SCOPED_TRACE(path);
        plat::DefaultHeadlessUi().Reset();
        EXPECT_FALSE(manager.OpenProject(path));
        EXPECT_NE(plat::DefaultHeadlessUi().LastMessage().find(path), std::string::npos)
            << plat::DefaultHeadlessUi().LastMessage();
        EXPECT_EQ(manager.GetProjectName(), "Good");
        EXPECT_EQ(manager.GetProjectPath(), good);
        EXPECT_EQ(manager.GetProjectFiles(), std::vector<std::string>{folder_ + "a.kpf"});
    }
}

TEST_F(ProjectsTest, TheTreeIsWrittenAsTheProjectFileAndReadBack) {
    CProjectTree tree;
    tree.ResetTree(folder_);
    EXPECT_EQ(tree.GetItemPath(tree.GetRoot(), true) + "/", folder_);
    CProjectTree::Item* slabs = tree.AddFolder("Slabs & Beams");
    ASSERT_NE(slabs, nullptr);
    EXPECT_TRUE(plat::FolderExists(folder_ + "Slabs & Beams"));
    tree.AppendFile(slabs, "a.kpf");
    tree.AppendFile(tree.GetRoot(), "b.kpf");
    EXPECT_EQ(tree.SaveProjectFile("Tower", "Default.kdc", "Default.kmc"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<DruxProject Name=\"Tower\" DesignCode=\"Default.kdc\" Material=\"Default.kmc\">\r\n"
              "  <Folder Name=\"Slabs &amp; Beams\">\r\n"
              "    <Node>a.kpf</Node>\r\n"
              "  </Folder>\r\n"
              "  <Node>b.kpf</Node>\r\n"
              "</DruxProject>\r\n");
    const std::string path = Write("Tower.kprj", tree.SaveProjectFile("Tower", "Default.kdc", "Default.kmc"));
    CProjectTree again;
    again.ResetTree(folder_);
    std::string name;
    ASSERT_TRUE(again.LoadProjectFile(path, name));
    EXPECT_EQ(name, "Tower");
    ASSERT_EQ(again.GetRoot()->children.size(), 2u);
    EXPECT_EQ(again.GetRoot()->children[0]->text, "Slabs & Beams");
    EXPECT_FALSE(again.GetRoot()->children[0]->file);
    EXPECT_TRUE(again.GetRoot()->children[1]->file);
    EXPECT_EQ(again.GetFileCount(), 2);
    // Names that cannot be folders are refused.
    tree.Select(tree.GetRoot());
    for (const char* bad : {"", "a/b", "a:b", "a?b"}) {
        plat::DefaultHeadlessUi().Reset();
        EXPECT_EQ(tree.AddFolder(bad), nullptr) << bad;
        EXPECT_EQ(plat::DefaultHeadlessUi().LastMessage(), "Invalid folder name.");
    }
}

TEST_F(ProjectsTest, ADropThatWouldOverwriteIsRefusedAndNothingChanges) {
    CProjectTree tree;
    tree.ResetTree(folder_);
    CProjectTree::Item* slabs = tree.AddFolder("Slabs");
    tree.Select(tree.GetRoot());
    CProjectTree::Item* beams = tree.AddFolder("Beams");
    ASSERT_TRUE(slabs && beams);
    Write("plate.kpf", "top");
    Write("Slabs/plate.kpf", "inside");
    CProjectTree::Item* plate = tree.AppendFile(tree.GetRoot(), "plate.kpf");
    const std::string before = tree.SaveProjectFile("P", "", "");
    EXPECT_FALSE(tree.DropItem(plate, slabs));
    EXPECT_NE(plat::DefaultHeadlessUi().LastMessage().find("Failed to move file " + folder_ + "plate.kpf to " + folder_ +
                                                           "Slabs/plate.kpf."),
              std::string::npos)
        << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_EQ(tree.SaveProjectFile("P", "", ""), before);
    std::string text;
    ASSERT_TRUE(plat::ReadFileText(folder_ + "plate.kpf", text));
    EXPECT_EQ(text, "top");
    ASSERT_TRUE(plat::ReadFileText(folder_ + "Slabs/plate.kpf", text));
    EXPECT_EQ(text, "inside");
    // A folder onto itself or into itself moves nothing.
    EXPECT_FALSE(tree.DropItem(slabs, slabs));
    // Into a folder without that file: the file moves with its item.
    ASSERT_TRUE(tree.DropItem(plate, beams));
    EXPECT_FALSE(plat::FileExists(folder_ + "plate.kpf"));
    ASSERT_TRUE(plat::ReadFileText(folder_ + "Beams/plate.kpf", text));
    EXPECT_EQ(text, "top");
    ASSERT_EQ(beams->children.size(), 1u);
    EXPECT_EQ(tree.GetItemPath(beams->children[0].get(), false), folder_ + "Beams/plate.kpf");
    // A folder with its files moves into another.
    ASSERT_TRUE(tree.DropItem(beams, slabs));
    EXPECT_TRUE(plat::FileExists(folder_ + "Slabs/Beams/plate.kpf"));
    EXPECT_FALSE(tree.DropItem(slabs, slabs->children.back().get()));
}

TEST_F(ProjectsTest, AProjectWithoutANameIsOfferedProjectThenProject1) {
    std::vector<std::string> offered;
    DialogPort::SetScript([&](CDlgBase& d) {
        if (auto* input = dynamic_cast<CDlgTextInput*>(&d)) {
            offered.push_back(input->GetItemText(CDlgTextInput::kEdit));
            input->OnOK();
        }
    });
    // The explorer of a project without a name (read from a file that has
    // none) offers Project, then Project1 once Project.kprj exists.
    const std::string nameless = Write("nameless.kprj", "<DruxProject><Node>a.kpf</Node></DruxProject>");
    ProjectManager manager;
    ASSERT_TRUE(manager.OpenProject(nameless));
    EXPECT_FALSE(manager.IsProjectOpen());
    for (int run = 0; run < 2; ++run) {
        CDruxProjExpDlg dialog(nameless, &manager);
        dialog.OnInitDialog();
        ASSERT_EQ(dialog.GetProjectName(), "");
        EXPECT_EQ(dialog.Tree().GetFileCount(), 1);
        ASSERT_TRUE(dialog.SaveProject());
    }
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0], "Project");
    EXPECT_EQ(offered[1], "Project1");
    EXPECT_TRUE(plat::FileExists(folder_ + "Project.kprj"));
    EXPECT_TRUE(plat::FileExists(folder_ + "Project1.kprj"));
}

}  // namespace projects_test
