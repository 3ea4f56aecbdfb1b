/*
 * Pins down the static registry that maps a document kind and a view id to a primary id, a view
 * class and a document template, then what those templates do when they open documents, and last
 * how command line arguments are parsed. The lookup tests are tables of literal kinds and ids, so
 * a changed registration shows up as a failing row. Registrations live in static state: a test
 * that registers a group again or resets the registry changes what every later lookup sees until
 * the groups are registered anew.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "document/CommandLine.h"
#include "document/dataset/FrameDataSets.h"
#include "platform/Files.h"
#include "platform/StringTable.h"
#include "tests/document/DocTestSupport.h"
#include "tests/support/TestEnvironment.h"

using namespace doctest;

namespace {

// Adds nothing to the fixture and only gives these tests their suite name. The CommandLine tests
// use plain TEST and so run without the fixture.
class Registry : public DocFixture {};

// Takes its argument by value, so the caller's vector keeps its order. Used where the order of the
// ids is not part of the expectation.
std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

TEST_F(Registry, PrimaryIdsAndViewClassesFollowTheGroups) {
    struct Case {
        int kind, view, primary;
        const char* viewClass;
    };
    // A primary id of -1 does not by itself mean "unknown". 229/-1 is a real view with class
    // CGraphicsView, while 259/24, 229/999 and 777/0 also give an empty class. The same view can
    // resolve alike under two kinds: 216 leads to 26 in both 232 and 229.
    const Case cases[] = {
        {232, 216, 26, "CConcreteCtrlView"},
        {232, 26, 26, "CConcreteCtrlView"},
        {229, 105, 10, "CLoadCombinationUltimateView"},
        {229, 267, 10, "CLoadCombinationUltimateView"},
        {229, 93, 7, "CTrapezoidalView"},
        {229, 204, 9, "CLoadCaseView"},
        {229, -1, -1, "CGraphicsView"},
        {229, 17, 17, "CDefGeneralView"},   // recognised without a template
        {229, 216, 26, "CConcreteCtrlView"},
        {230, 200, 200, "CTextView"},
        {952, 570, 186, "CColumnDesignPointCtrlView"},
        {259, 24, -1, ""},
        {229, 999, -1, ""},
        {777, 0, -1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CDruxRegistry::GetPrimaryId(c.kind, c.view), c.primary) << c.kind << "/" << c.view;
        EXPECT_EQ(CDruxRegistry::FindViewClass(c.kind, c.view), c.viewClass) << c.kind << "/" << c.view;
    }
}

TEST_F(Registry, RegisteredIdsPerKindAndOverall) {
    struct Case {
        int kind, view;
        bool registered;
    };
    // Being registered is narrower than having a view class: 229/-1 has a class in the test above
    // but is not a registered id. Kinds 0 and -5 do hold registered ids, although no template
    // belongs to them.
    const Case cases[] = {
        {0, 611, true}, {259, 24, false}, {259, 143, true}, {229, 24, true}, {229, -1, false},
        {231, 42, true}, {231, 0, false}, {-5, 626, true}, {0, 85, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDruxRegistry::IsRegisteredId(c.kind, c.view), c.registered) << c.kind << "/" << c.view;
    EXPECT_TRUE(CDruxRegistry::IsAnyRegisteredId(216));
    // 85 is a dock view id, and those are not counted among the registered ids.
    EXPECT_FALSE(CDruxRegistry::IsAnyRegisteredId(85));
}

TEST_F(Registry, ItemIdsOfTheDefaultsKinds) {
    std::vector<int> ids;
    EXPECT_EQ(CDruxRegistry::GetItemIds(259, ids), 7);
    EXPECT_EQ(Sorted(ids), (std::vector<int>{17, 18, 19, 20, 21, 22, 23}));
    // ids still holds the seven entries of the previous call. The exact comparison below therefore
    // also shows that GetItemIds replaces the content instead of appending. Ids 24 to 40 make the
    // 17.
    EXPECT_EQ(CDruxRegistry::GetItemIds(232, ids), 17);
    std::vector<int> materials;
    for (int i = 24; i <= 40; ++i) materials.push_back(i);
    EXPECT_EQ(Sorted(ids), materials);
    // The frame kind lists its own items, the defaults items and no -1.
    CDruxRegistry::GetItemIds(229, ids);
    std::set<int> frame(ids.begin(), ids.end());
    EXPECT_TRUE(frame.count(0) && frame.count(16) && frame.count(23) && frame.count(26) && frame.count(40));
    // 216 is a view of group 26 but not its primary id, so it is no item of its own.
    EXPECT_FALSE(frame.count(-1) || frame.count(216));
}

TEST_F(Registry, SiblingsAreTheOtherIdsOfTheGroup) {
    std::vector<int> ids;
    // The group is 7, 92 and 93; asking for 93 leaves the other two. The result is compared
    // unsorted, so the order counts.
    EXPECT_EQ(CDruxRegistry::GetSiblingViewIds(229, 93, ids), 2);
    EXPECT_EQ(ids, (std::vector<int>{7, 92}));
    EXPECT_EQ(CDruxRegistry::GetSiblingViewIds(232, 26, ids), 1);
    EXPECT_EQ(ids, (std::vector<int>{216}));
    // A group with a single id and an id that is not known both give 0, so the count cannot tell
    // them apart.
    EXPECT_EQ(CDruxRegistry::GetSiblingViewIds(229, 0, ids), 0);
    EXPECT_EQ(CDruxRegistry::GetSiblingViewIds(229, 4711, ids), 0);
}

TEST_F(Registry, SeventeenTemplatesInKindOrder) {
    std::vector<CDruxDocTemplate*> templates;
    CDruxRegistry::GetDocTemplates(templates);
    ASSERT_EQ(templates.size(), 17u);
    std::map<int, int> perKind;
    int lastKind = 0;
    for (auto* t : templates) {
        ++perKind[t->GetTemplateId()];
        // Not strictly greater, because a kind has several templates in a row.
        EXPECT_GE(t->GetTemplateId(), lastKind);
        lastKind = t->GetTemplateId();
        EXPECT_FALSE(t->GetFrameClass().empty());
    }
    // The whole map is compared, so a template of any other kind fails too. 5 + 3 + 1 + 2 + 3 + 3
    // gives the 17.
    EXPECT_EQ(perKind, (std::map<int, int>{{229, 5}, {230, 3}, {231, 1}, {232, 2}, {259, 3}, {952, 3}}));
    // A second build changes nothing.
    CDruxRegistry::CreateDocTemplates();
    // The vector is already full here. A size of 17 needs both a repeated build that adds nothing
    // and a GetDocTemplates that refills the vector.
    CDruxRegistry::GetDocTemplates(templates);
    EXPECT_EQ(templates.size(), 17u);
}

TEST_F(Registry, TemplateLookupByViewId) {
    struct Case {
        int kind, view;
        const char* frame;  // nullptr: no template
    };
    // A template that is found does not prove that the view is known. 229/4711 falls back to the
    // kind's first template, whereas 229/17 is recognised but has no template and gives null, as
    // does the unknown kind 500.
    const Case cases[] = {
        {229, -1, "CBaseChildFrame"},  {229, 0, "CBaseChildFrame"},    {229, 105, "CTabsFrame"},
        {229, 95, "CCrossSplitterFrame"}, {229, 2, "CTSplitterFrame"}, {229, 17, nullptr},
        {229, 216, "CSplitterFrame"},  {259, 17, "CBaseChildFrame"},   {259, 147, "CTabsFrame"},
        {232, 216, "CSplitterFrame"},  {231, 42, "CFrameWnd"},         {952, 42, "CXSectionSplitterFrame"},
        {229, 4711, "CBaseChildFrame"}, {500, 0, nullptr},  // an unknown id takes the first entry
    };
    for (const Case& c : cases) {
        CDruxDocTemplate* t = CDruxRegistry::FindDocTemplate(c.kind, c.view);
        if (!c.frame) {
            EXPECT_EQ(t, nullptr) << c.kind << "/" << c.view;
            continue;
        }
        ASSERT_NE(t, nullptr) << c.kind << "/" << c.view;
        EXPECT_EQ(t->GetTemplateId(), c.kind);
        EXPECT_EQ(t->GetFrameClass(), c.frame) << c.kind << "/" << c.view;
        // The template's view class shows the ids of one of its groups.
        EXPECT_FALSE(t->GetViewClass().empty());
    }
}

TEST_F(Registry, ReRegisteringAViewClassReplacesItsIds) {
    DocClass cls{"CFrameDoc", &TestDoc::Create229};
    // The view class decides which group is replaced: 7, 92 and 93 give way to 7 and 92, so 93 is
    // lost and not merged in. The first id of the list is the primary one.
    CDruxRegistry::RegisterViewGroup(229, cls, "CTSplitterFrame", "CTrapezoidalView", {7, 92});
    EXPECT_EQ(CDruxRegistry::GetPrimaryId(229, 93), -1);
    EXPECT_EQ(CDruxRegistry::GetPrimaryId(229, 92), 7);
}

TEST_F(Registry, AFramesItemIdsFollowTheRegistrationsMadeAfterTheyWereAskedFor) {
    // A frame's container maps view and grid ids to its items; asked again
    // after a group changed, it gives the new mapping.
    FrameDataSets sets(nullptr);
    EXPECT_EQ(sets.GetDataItemId(93), 7);
    // The container does not simply repeat the registry, where the primary id of 229/105 is 10.
    EXPECT_EQ(sets.GetDataItemId(105), 9);  // a combination grid: the loads item
    EXPECT_EQ(sets.GetDataItemId(192), CDruxRegistry::GetPrimaryId(229, 22));
    DocClass cls{"CFrameDoc", &TestDoc::Create229};
    CDruxRegistry::RegisterViewGroup(229, cls, "CTSplitterFrame", "CTrapezoidalView", {7, 92});
    // The same container has already answered 7 for this id, so a mapping kept from the first
    // question would fail here.
    EXPECT_EQ(sets.GetDataItemId(93), -1);
    EXPECT_EQ(sets.GetDataItemId(92), 7);
    EXPECT_EQ(sets.GetDataItemId(105), 9);
    // A registry emptied knows no ids at all.
    CDruxRegistry::Reset();
    EXPECT_EQ(sets.GetDataItemId(92), -1);
    // The loads item for combination grids also depends on the registry and is no fixed answer.
    EXPECT_EQ(sets.GetDataItemId(105), -1);
}

TEST_F(Registry, DockViewIds) {
    std::vector<int> ids;
    EXPECT_EQ(CDruxRegistry::GetDockViewIds(ids), 7);
    EXPECT_EQ(ids, (std::vector<int>{85, 86, 87, 88, 89, 90, 91}));
    EXPECT_TRUE(CDruxRegistry::IsDockViewId(89));
    // 84 and 92 lie just outside the range 85 to 91; 92 belongs to a view group of kind 229.
    EXPECT_FALSE(CDruxRegistry::IsDockViewId(84));
    EXPECT_FALSE(CDruxRegistry::IsDockViewId(92));
}

TEST_F(Registry, DocStringsOfTheFrameTemplate) {
    CDruxDocTemplate* t = FrameTemplate();
    ASSERT_NE(t, nullptr);
    std::string s;
    // A string the template does not have is reported through the return value.
    EXPECT_FALSE(t->GetDocString(s, CDruxDocTemplate::windowTitle));
    struct Case {
        CDruxDocTemplate::DocStringIndex index;
        const char* text;
    };
    const Case cases[] = {{CDruxDocTemplate::docName, "Frame"},
                          {CDruxDocTemplate::filterName, "DRUX Frame Files (*.kpf)"},
                          {CDruxDocTemplate::filterExt, ".kpf"},
                          {CDruxDocTemplate::regFileTypeId, "DRUXW.kpf"},
                          {CDruxDocTemplate::regFileTypeName, "DRUX Frame"}};
    // s is reused for each index, so GetDocString has to overwrite it.
    for (const Case& c : cases) {
        EXPECT_TRUE(t->GetDocString(s, c.index));
        EXPECT_EQ(s, c.text);
    }
}

TEST_F(Registry, NewDocumentsTakeTheFirstFreeNameInTheRuntimeFolder) {
    std::string folder = testenv::MakeTempFolder("titles");
    DocServices().SetRuntimeDirectory(folder);
    CDruxDocTemplate* t = FrameTemplate();

    // A null path asks for a new document instead of opening a file.
    CDruxDoc* first = t->OpenDocumentFile(nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTitle(), "Frame");

    plat::WriteFileAtomic(folder + "Frame.kpf", "x", 1);
    // A backup of "Frame1" counts as taken too.
    plat::WriteFileAtomic(folder + "Frame1_12345.~kpf", "x", 1);
    // "Frame" is taken by the file and "Frame1" by the backup, whose name carries a suffix after
    // the underscore, so the search ends at "Frame2".
    CDruxDoc* second = t->OpenDocumentFile(nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetTitle(), "Frame2");

    // A pending project path gives its file title.
    DocServices().SetNewDocumentPath(folder + "Project Beam.kpf");
    CDruxDoc* third = t->OpenDocumentFile(nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetTitle(), "Project Beam");
    EXPECT_EQ(third->GetPathName(), folder + "Project Beam.kpf");
    // The pending path is used up by one document; if it stayed, the next new document would get
    // the same path.
    EXPECT_EQ(DocServices().GetNewDocumentPath(), "");
    EXPECT_EQ(GetMainFrame()->GetCurrentDoc(229), third);
}

TEST_F(Registry, OpeningWhileCheckingLogicMakesNoFrame) {
    GetMainFrame()->SetCheckingLogic(true);
    // The document is still created and returned; only the request for a frame is left out.
    CDruxDoc* doc = FrameTemplate()->OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(window.framesAsked, 0);
    GetMainFrame()->SetCheckingLogic(false);
    doc = FrameTemplate()->OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(window.framesAsked, 1);
}

TEST_F(Registry, AFrameThatCannotBeMadeDropsTheDocument) {
    window.frameResult = false;
    CDruxDocTemplate* t = FrameTemplate();
    EXPECT_EQ(t->OpenDocumentFile(nullptr), nullptr);
    // After the failure the document must be gone from the template's list and must not be the
    // main frame's current one, or either would refer to a dropped document.
    EXPECT_TRUE(t->GetDocuments().empty());
    EXPECT_EQ(GetMainFrame()->GetCurrentDoc(229), nullptr);
    // Exactly one message is expected, and the assertion also guards the access to the first
    // element below.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, LoadStr(61700));
}

TEST_F(Registry, DefaultsKindsBecomeTheActiveDefaultsDocument) {
    // Both flags start as false, so a true value below can only come from opening the document.
    GetMainFrame()->SetMaterialsActive(false);
    GetMainFrame()->SetDesignCodeActive(false);
    ASSERT_NE(CDruxRegistry::FindDocTemplate(232, 24)->OpenDocumentFile(nullptr), nullptr);
    EXPECT_TRUE(GetMainFrame()->IsMaterialsActive());
    ASSERT_NE(CDruxRegistry::FindDocTemplate(259, 17)->OpenDocumentFile(nullptr), nullptr);
    EXPECT_TRUE(GetMainFrame()->IsDesignCodeActive());
    GetMainFrame()->SetMaterialsActive(false);
    GetMainFrame()->SetDesignCodeActive(false);
}

TEST(CommandLine, SwitchesAndFileNames) {
    using C = DruxCommandLineInfo;
    struct Case {
        std::vector<std::string> args;
        C::ShellCommand command;
        const char* file;
        const char* printer;
        const char* driver;
        const char* port;
        bool splash;
    };
    // Switches start with a slash or a dash and ignore case. They must match as a whole, since an
    // absolute path also starts with a slash: "/pdf" is a file and not "/p" with a rest. A bare
    // file name turns FileNew into FileOpen, while after a print switch it leaves the command
    // alone. The splash screen goes away for printing, DDE and unregistering.
    const Case cases[] = {
        {{}, C::FileNew, "", "", "", "", true},
        {{"/home/x/a.kpf"}, C::FileOpen, "/home/x/a.kpf", "", "", "", true},
        {{"/p", "/home/x/a.kpf"}, C::FilePrint, "/home/x/a.kpf", "", "", "", false},
        {{"-P", "a.kpf"}, C::FilePrint, "a.kpf", "", "", "", false},
        {{"/pt", "/data/b.kpf", "Office", "drv", "lpt1"}, C::FilePrintTo, "/data/b.kpf", "Office", "drv", "lpt1", false},
        {{"/dde"}, C::FileDDE, "", "", "", "", false},
        {{"-Unregister"}, C::AppUnregister, "", "", "", "", false},
        // Not a standard switch: a file name.
        {{"/pdf"}, C::FileOpen, "/pdf", "", "", "", true},
        {{"-x.kpf"}, C::FileOpen, "-x.kpf", "", "", "", true},
        {{"/"}, C::FileOpen, "/", "", "", "", true},
    };
    for (const Case& c : cases) {
        // A fresh object per row, because parsing leaves its results in the members.
        C info;
        info.ParseArguments(c.args);
        std::string where = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(info.m_nShellCommand, c.command) << where;
        EXPECT_EQ(info.m_strFileName, c.file) << where;
        EXPECT_EQ(info.m_strPrinterName, c.printer) << where;
        EXPECT_EQ(info.m_strDriverName, c.driver) << where;
        EXPECT_EQ(info.m_strPortName, c.port) << where;
        EXPECT_EQ(info.m_bShowSplash, c.splash) << where;
    }
}

TEST(CommandLine, EveryFileNamedIsKeptInOrder) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> files;
    } cases[] = {
        {{"/d/a.kpf", "/d/b.kmc", "c.kpx"}, {"/d/a.kpf", "/d/b.kmc", "c.kpx"}},
        {{"/dde", "/d/a.kpf", "/d/b.kpf"}, {"/d/a.kpf", "/d/b.kpf"}},
        // The printer, driver and port after /pt are not files.
        {{"/pt", "/d/a.kpf", "Office", "drv", "lpt1", "/d/b.kpf"}, {"/d/a.kpf", "/d/b.kpf"}},
        {{}, {}},
    };
    // In the /pt row the first argument after the switch is a file, the next three are skipped,
    // and the sixth is a file again.
    for (const Case& c : cases) {
        DruxCommandLineInfo info;
        info.ParseArguments(c.args);
        EXPECT_EQ(info.m_fileNames, c.files) << (c.args.empty() ? "(none)" : c.args[0]);
    }
}

TEST(CommandLine, EmbeddingAndAutomationFlags) {
    DruxCommandLineInfo info;
    const char* argv[] = {"druxw", "/Embedding", "-automation"};
    // The first entry is the program name and has to be skipped; taken as an argument it would be
    // a file name and give FileOpen. ParseArguments, used above, gets its list without it.
    info.ParseCommandLine(3, argv);
    EXPECT_TRUE(info.m_bRunEmbedded);
    EXPECT_TRUE(info.m_bRunAutomated);
    EXPECT_FALSE(info.m_bShowSplash);
    EXPECT_EQ(info.m_nShellCommand, DruxCommandLineInfo::FileNew);
}

TEST_F(Registry, EveryMaterialPageOpensInEachDocumentThatCarriesMaterialItems) {
    for (int id = 24; id <= 40; ++id) {
        SCOPED_TRACE(id);
        CDruxDocTemplate* own = CDruxRegistry::FindDocTemplate(232, id);
        ASSERT_NE(own, nullptr);
        for (int kind : {229, 230, 952}) {
            SCOPED_TRACE(kind);
            CDruxDocTemplate* t = CDruxRegistry::FindDocTemplate(kind, id);
            ASSERT_NE(t, nullptr);
            // A null check is not enough, since an unknown id falls back to the kind's first
            // template. The template must belong to the asking kind and yet agree with kind 232 in
            // frame class, view class and primary id.
            EXPECT_EQ(t->GetTemplateId(), kind);
            EXPECT_EQ(t->GetFrameClass(), own->GetFrameClass());
            EXPECT_EQ(CDruxRegistry::FindViewClass(kind, id), CDruxRegistry::FindViewClass(232, id));
            EXPECT_EQ(CDruxRegistry::GetPrimaryId(kind, id), CDruxRegistry::GetPrimaryId(232, id));
        }
    }
    // The design-code pages stay without windows in those documents.
    for (int kind : {229, 230, 952}) EXPECT_EQ(CDruxRegistry::FindDocTemplate(kind, 17), nullptr) << kind;
}
