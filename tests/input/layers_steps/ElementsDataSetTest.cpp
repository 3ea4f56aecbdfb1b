// The concrete elements on a frame made by File > New > Frame: the cells of
// the trapezoidal and circular grids with their rules, the commands of the
// grids with the data set's own clipboard, the elements across span
// changes, and the elements record of the frame file read by a second run
// of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "model/FrameModel.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "tests/app/FileNewFrame.h"
#include "tests/document/FrameDocTestSupport.h"
#include "tests/model/FrameSectionTestSupport.h"
#include "tests/support/SecondRun.h"
#include "tests/support/SaveTime.h"
#include "tests/support/TestEnvironment.h"
#include "ui/NewFrameDialog.h"

namespace elements_data_set_test {

constexpr int kTrap = 92;
constexpr int kCirc = 93;
constexpr const char* kFileVar = "DRUX_ELEMENTS_TEST_FILE";
constexpr const char* kDumpVar = "DRUX_ELEMENTS_TEST_DUMP";

// What a grid cell holds, as text.
std::string Cell(InElementsDataSet& el, int grid, int field, int record) {
    CellValueRef ref;
    if (!el.GetCellValuePointer(ref, field, record, grid, 0, nullptr)) return "?";
    std::ostringstream out;
    if (ref.AsText()) out << ref.AsText()->c_str();
    if (ref.AsShort()) out << *ref.AsShort();
    if (ref.AsFloat()) out << *ref.AsFloat();
    return out.str();
}

// A value typed into a cell as the grid view takes it: stored, checked,
// put back when refused, else applied. False when refused.
bool Enter(InElementsDataSet& el, int grid, int field, int record, float value) {
    CellValueRef ref;
    if (!el.GetCellValuePointer(ref, field, record, grid, 0, nullptr)) return false;
    float oldFloat = 0.0f;
    short oldShort = 0;
    if (ref.AsFloat()) {
        oldFloat = *ref.AsFloat();
        *ref.AsFloat() = value;
    } else if (ref.AsShort()) {
        oldShort = *ref.AsShort();
        *ref.AsShort() = static_cast<short>(value);
    } else {
        return false;
    }
    if (!el.IsCellValueValid(field, record, grid, 0, nullptr)) {
        if (ref.AsFloat()) *ref.AsFloat() = oldFloat;
        if (ref.AsShort()) *ref.AsShort() = oldShort;
        return false;
    }
    el.OnCellValueChanged(field, record, 0, grid, 0, nullptr);
    return true;
}

void EnterText(InElementsDataSet& el, int grid, int record, const char* text) {
    CellValueRef ref;
    ASSERT_TRUE(el.GetCellValuePointer(ref, 0, record, grid, 0, nullptr));
    *ref.AsText() = CStr(text);
    ASSERT_TRUE(el.IsCellValueValid(0, record, grid, 0, nullptr));
    el.OnCellValueChanged(0, record, 0, grid, 0, nullptr);
}

// Every cell of both grids, by grid, record and field.
std::map<std::string, std::string> Dump(InElementsDataSet& el) {
    std::map<std::string, std::string> out;
    for (int grid : {kTrap, kCirc}) {
        const int rows = el.GetRecordCount(grid, 0, nullptr);
        out[std::to_string(grid) + " rows"] = std::to_string(rows);
        for (int r = 0; r < rows; ++r)
            for (int f = -1; f <= (grid == kTrap ? 14 : 10); ++f)
                out[std::to_string(grid) + " " + std::to_string(r) + " " + std::to_string(f)] = Cell(el, grid, f, r);
    }
    return out;
}

std::string Write(const std::map<std::string, std::string>& values) {
    std::string text;
    for (const auto& [k, v] : values) text += k + "=" + v + "\n";
    return text;
}

std::map<std::string, std::string> Read(const std::string& path) {
    std::map<std::string, std::string> out;
    std::string text;
    if (!plat::ReadFileText(path, text)) return out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}

std::vector<uint8_t> Record(InElementsDataSet& el) {
    Archive ar(Archive::store);
    el.Serialize(ar);
    return ar.TakeBytes();
}

class Elements : public filenewframe::FreshRunTest {
protected:
    // File > New > Frame: a flat plate of three 8000 mm spans with a
    // 250 mm slab.
    CFrameDoc* NewFrame() {
        CFrameDoc* doc = filenewframe::NewFrame(filenewframe::FillThreeSpanFlatPlate);
        if (doc) {
            sets_ = doc->GetDataSets();
            el_ = sets_->GetElementsDataSet();
        }
        return doc;
    }
    // "Add element via dialog" on the trapezoidal grid with no current row,
    // then the rib typed in: 400 wide, 300 deep under the 250 slab, from
    // support 1 + 1000 to support 2 - 1000.
    void AddRib() {
        ASSERT_TRUE(el_->AddElement(0, 0, -1));
        el_->UpdateStepDescriptions(0);
        const int r = el_->GetElementCount(0) - 1;
        EnterText(*el_, kTrap, r, "rib");
        ASSERT_TRUE(Enter(*el_, kTrap, 2, r, 250));
        ASSERT_TRUE(Enter(*el_, kTrap, 3, r, 300));
        ASSERT_TRUE(Enter(*el_, kTrap, 4, r, 200));
        ASSERT_TRUE(Enter(*el_, kTrap, 8, r, 1));
        ASSERT_TRUE(Enter(*el_, kTrap, 9, r, 1000));
        ASSERT_TRUE(Enter(*el_, kTrap, 10, r, 2));
        ASSERT_TRUE(Enter(*el_, kTrap, 11, r, -1000));
    }
    // A void of diameter 200 at depth 125 over span 2.
    void AddVoid() {
        ASSERT_TRUE(el_->AddElement(1, 1, -1));
        const int r = el_->GetElementCount(1) - 1;
        ASSERT_TRUE(Enter(*el_, kCirc, 2, r, 125));
        ASSERT_TRUE(Enter(*el_, kCirc, 3, r, 200));
        ASSERT_TRUE(Enter(*el_, kCirc, 4, r, 2));
        ASSERT_TRUE(Enter(*el_, kCirc, 5, r, 0));
        ASSERT_TRUE(Enter(*el_, kCirc, 6, r, 3));
        ASSERT_TRUE(Enter(*el_, kCirc, 7, r, 0));
    }
    // Elements of a kind with the left ends given, all 1000 long.
    void AddPlain(int kind, int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(el_->AddElement(0, kind, -1));
            ElementRecord& e = el_->elementRecords.At(kind, el_->GetElementCount(kind));
            e.leftReferenceColumn = e.rightReferenceColumn = 1;
            e.leftDistance = 100.0f * (i + 1);
            e.rightDistance = e.leftDistance + 1000.0f;
        }
    }
    std::vector<float> LeftDistances(int kind) {
        std::vector<float> out;
        for (int r = 1; r <= el_->GetElementCount(kind); ++r) out.push_back(el_->elementRecords.Get(kind, r).leftDistance);
        return out;
    }

    FrameDataSets* sets_ = nullptr;
    InElementsDataSet* el_ = nullptr;
};


TEST_F(Elements, ARibAndAVoidEnteredOnANewFrameAreSavedAndOpenedByASecondRun) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    // A new frame shows both grids empty.
    EXPECT_TRUE(el_->IsGridEmpty(kTrap, kTrap, 0, 0, 0));
    EXPECT_TRUE(el_->IsGridEmpty(kCirc, kCirc, 0, 0, 0));
    EXPECT_EQ(el_->elementRecords.GetExtent(0), 3);
    EXPECT_EQ(el_->elementRecords.GetExtent(1), 1);
    EXPECT_EQ(sets_->GetGeneralDataSet()->designSurfaceLevels, 1);
    // The whole sections at mid-span 1, 2 and 3 before any element.
    FrameModel& model = *sets_->GetSectionModel();
    const float mids[] = {4000, 12000, 20000};
    double plain[3];
    for (int s = 0; s < 3; ++s) {
        const sectiontest::Section section = sectiontest::Properties(model, mids[s], 0, 1);
        ASSERT_EQ(section.result, 1);
        plain[s] = section.props.area;
        EXPECT_NEAR(section.props.centroid, 125.0, 0.01);
    }

    AddRib();
    // The first element makes the surface levels reduced levels.
    EXPECT_EQ(sets_->GetGeneralDataSet()->designSurfaceLevels, 0);
    AddVoid();
    const ElementRecord rib = el_->elementRecords.Get(0, 1);
    // One entry of the top-left width made a 400 wide rectangle.
    EXPECT_FLOAT_EQ(rib.widthTopLeft, 200.0f);
    EXPECT_FLOAT_EQ(rib.widthTopRight, 200.0f);
    EXPECT_FLOAT_EQ(rib.widthBottomLeft, 200.0f);
    EXPECT_FLOAT_EQ(rib.widthBottomRight, 200.0f);
    // Support 2 - 1000 lies in span 1.
    EXPECT_EQ(rib.rightReferenceColumn, 1);
    EXPECT_FLOAT_EQ(rib.rightDistance, 7000.0f);
    EXPECT_FLOAT_EQ(el_->GetLeftEnd(0, 1), 1000.0f);
    EXPECT_FLOAT_EQ(el_->GetRightEnd(0, 1), 7000.0f);
    EXPECT_EQ(el_->elementRecords.Get(1, 1).flags, 5);
    EXPECT_EQ(Cell(*el_, kTrap, 0, 0), "rib");
    EXPECT_EQ(Cell(*el_, kCirc, 0, 0), "new element");
    EXPECT_EQ(Cell(*el_, kTrap, -1, 0), "1");
    // The model sees them: the rib hangs from the soffit of span 1 and the
    // void goes through span 2 only.
    const double ribArea = 400.0 * 300.0, hole = 3.14159265 * 100.0 * 100.0;
    const sectiontest::Section one = sectiontest::Properties(model, mids[0], 0, 1);
    EXPECT_NEAR(one.props.area, plain[0] + ribArea, 1.0);
    EXPECT_NEAR(one.props.centroid, (plain[0] * 125.0 + ribArea * 400.0) / (plain[0] + ribArea), 0.01);
    const sectiontest::Section two = sectiontest::Properties(model, mids[1], 0, 1);
    EXPECT_NEAR(two.props.area, plain[1] - hole, 1.0);
    for (float x : {8000.5f, 15999.5f}) EXPECT_NEAR(sectiontest::Properties(model, x, 0, 1).props.area, plain[1] - hole, 1.0) << x;
    EXPECT_NEAR(sectiontest::Properties(model, mids[2], 0, 1).props.area, plain[2], 1.0);
    EXPECT_NEAR(sectiontest::Properties(model, 7500.0f, 0, 1).props.area, plain[0], 1.0);
    const std::map<std::string, std::string> entered = Dump(*el_);
    const std::vector<uint8_t> bytes = Record(*el_);

    const std::string first = folder_ + "elements.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(first));
    const std::string dump = folder_ + "dump.txt";
    const secondrun::Result run =
        secondrun::Run("Elements.DISABLED_SecondRunOpensTheFile", {{kFileVar, first}, {kDumpVar, dump}});
    ASSERT_TRUE(run.Passed()) << run.output;
    std::map<std::string, std::string> reopened = Read(dump);
    const std::string second = reopened["saved as"];
    reopened.erase("saved as");
    const std::string record = reopened["record"];
    reopened.erase("record");
    EXPECT_EQ(reopened, entered);
    std::string hex;
    for (uint8_t b : bytes) hex += std::to_string(b) + ",";
    EXPECT_EQ(record, hex);
    // The second run's save of the same frame has the same bytes but for
    // the save time.
    const std::vector<uint8_t> a = savetime::Blanked(framedoctest::ReadBytes(first)),
                               b = savetime::Blanked(framedoctest::ReadBytes(second));
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a, b);
}

// The second run: the program started afresh opens the file named by the
// first, writes every element cell and saves the frame again.
TEST_F(Elements, DISABLED_SecondRunOpensTheFile) {
    const char* file = std::getenv(kFileVar);
    const char* dump = std::getenv(kDumpVar);
    ASSERT_TRUE(file && dump);
    auto* doc = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(file));
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    InElementsDataSet& el = *doc->GetDataSets()->GetElementsDataSet();
    std::map<std::string, std::string> values = Dump(el);
    std::string hex;
    for (uint8_t b : Record(el)) hex += std::to_string(b) + ",";
    values["record"] = hex;
    const std::string again = std::string(file) + ".again.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(again));
    values["saved as"] = again;
    const std::string text = Write(values);
    plat::WriteFileAtomic(dump, text.data(), text.size());
}

TEST_F(Elements, CellRulesOfBothGrids) {
    ASSERT_NE(NewFrame(), nullptr);
    InSpansDataSet& spans = *sets_->GetSpansDataSet();
    const float xS = spans.spanPosition.Get(0, 1);
    const float pEnd = spans.spanPosition.Get(spans.numOfSpans + 1, 2);
    ASSERT_LT(xS, 0.0f);
    struct Case {
        int grid, field;
        float value;
        bool accepted;
        const char* what;
    };
    // Each on a fresh element of its kind: the ends from support 1 + 1000
    // to support 1 + 3000, top widths 200 left and right.
    const Case cases[] = {
        {kTrap, 3, -1, false, "negative depth"},
        {kTrap, 3, 0, true, "zero depth"},
        {kTrap, 4, -300, false, "top face of negative width"},
        {kTrap, 4, -200, true, "top face of zero width"},
        {kTrap, 5, -250, false, "top face of negative width, from the right"},
        {kTrap, 8, 5, false, "left support beyond the last slot"},
        {kTrap, 8, -1, false, "negative left support"},
        {kTrap, 9, -8000, false, "left end before the frame"},
        {kTrap, 11, 500, false, "right end left of the left end"},
        {kTrap, 11, 1000, true, "right end on the left end"},
        {kTrap, 12, 0, false, "no member in the group"},
        {kTrap, 14, -1, false, "right group width left of the left one"},
        {kCirc, 3, -1, false, "negative diameter"},
        {kCirc, 3, 0, true, "zero diameter"},
        {kCirc, 7, 500, false, "right end left of the left end"},
        {kCirc, 8, 0, false, "no member in the group"},
        {kCirc, 10, -1, false, "right group width left of the left one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int kind = c.grid == kTrap ? 0 : 1;
        ASSERT_TRUE(el_->AddElement(0, kind, -1));
        const int r = el_->GetElementCount(kind) - 1;
        ElementRecord& e = el_->elementRecords.At(kind, r + 1);
        e.leftReferenceColumn = e.rightReferenceColumn = 1;
        e.leftDistance = 1000.0f;
        e.rightDistance = 3000.0f;
        e.widthTopLeft = e.widthTopRight = 200.0f;
        e.widthBottomLeft = e.widthBottomRight = 200.0f;
        EXPECT_EQ(Enter(*el_, c.grid, c.field, r, c.value), c.accepted);
    }
    // The left end of a trapezoidal element must lie before the end of the
    // frame; a circular one may lie exactly at the total length.
    ASSERT_TRUE(el_->AddElement(0, 0, -1));
    ElementRecord& t = el_->elementRecords.At(0, el_->GetElementCount(0));
    t.leftReferenceColumn = 0;
    t.leftDistance = pEnd - xS;
    EXPECT_FALSE(el_->IsCellValueValid(9, el_->GetElementCount(0) - 1, kTrap, 0, nullptr));
    t.leftDistance = pEnd - xS - 1.0f;
    EXPECT_TRUE(el_->IsCellValueValid(9, el_->GetElementCount(0) - 1, kTrap, 0, nullptr));
    ASSERT_TRUE(el_->AddElement(0, 1, -1));
    ElementRecord& c = el_->elementRecords.At(1, el_->GetElementCount(1));
    c.leftReferenceColumn = 0;
    c.leftDistance = spans.totalLength - xS;
    EXPECT_TRUE(el_->IsCellValueValid(5, el_->GetElementCount(1) - 1, kCirc, 0, nullptr));
    c.leftDistance += 1.0f;
    EXPECT_FALSE(el_->IsCellValueValid(5, el_->GetElementCount(1) - 1, kCirc, 0, nullptr));
    // Cells of other fields and grids.
    EXPECT_EQ(el_->GetCellState(14, 0, kTrap, 0, nullptr), 0);
    EXPECT_EQ(el_->GetCellState(11, 0, kCirc, 0, nullptr), 3);
    EXPECT_EQ(el_->GetCellState(0, 0, 6, 0, nullptr), 3);
    CellValueRef ref;
    EXPECT_FALSE(el_->GetCellValuePointer(ref, 15, 0, kTrap, 0, nullptr));
    EXPECT_FALSE(el_->GetCellValuePointer(ref, 0, -1, kTrap, 0, nullptr));
    // A record beyond the rows reads the default element harmlessly.
    ASSERT_TRUE(el_->GetCellValuePointer(ref, 12, 500, kTrap, 0, nullptr));
    EXPECT_EQ(*ref.AsShort(), 1);
}

TEST_F(Elements, EditsFillTheWidthsAndTheGroupAndLeaveDescriptionsOutOfTheGeometry) {
    ASSERT_NE(NewFrame(), nullptr);
    ASSERT_TRUE(el_->AddElement(0, 0, -1));
    ASSERT_TRUE(Enter(*el_, kTrap, 4, 0, 600));
    ElementRecord& e = el_->elementRecords.At(0, 1);
    EXPECT_EQ((std::vector<float>{e.widthTopLeft, e.widthTopRight, e.widthBottomLeft, e.widthBottomRight}),
              (std::vector<float>{600, 600, 600, 600}));
    ASSERT_TRUE(Enter(*el_, kTrap, 4, 0, 500));
    EXPECT_EQ((std::vector<float>{e.widthTopLeft, e.widthTopRight, e.widthBottomLeft, e.widthBottomRight}),
              (std::vector<float>{500, 600, 600, 600}));
    // One member: the two group widths move together.
    ASSERT_TRUE(Enter(*el_, kTrap, 13, 0, 300));
    EXPECT_FLOAT_EQ(e.groupWidthRight, 300.0f);
    ASSERT_TRUE(Enter(*el_, kTrap, 14, 0, 400));
    EXPECT_FLOAT_EQ(e.groupWidthLeft, 400.0f);
    // Void: bit 0 of the flags follows.
    ASSERT_TRUE(Enter(*el_, kTrap, 1, 0, 1));
    EXPECT_EQ(e.flags & 1, 1);
    ASSERT_TRUE(Enter(*el_, kTrap, 1, 0, 0));
    EXPECT_EQ(e.flags & 1, 0);
    // A description is no geometry change.
    el_->SetGeometryChanged(0);
    CellValueRef ref;
    ASSERT_TRUE(el_->GetCellValuePointer(ref, 0, 0, kTrap, 0, nullptr));
    *ref.AsText() = CStr("downstand");
    el_->OnCellValueChanged(0, 0, 1, kTrap, 0, nullptr);
    EXPECT_EQ(el_->IsGeometryChanged(), 0);
    el_->OnCellValueChanged(3, 0, 1, kTrap, 0, nullptr);
    EXPECT_EQ(el_->IsGeometryChanged(), 1);
}

TEST_F(Elements, AddAndDeleteKeepTheStepReferencesAndEmptyTheClipboard) {
    ASSERT_NE(NewFrame(), nullptr);
    AddPlain(0, 3);
    // A step whose vertical rows refer to trapezoidal elements 2 and 3 and
    // to circular element 2.
    InStepsDataSet& steps = *sets_->GetStepsDataSet();
    steps.numOfSteps = 1;
    steps.lastVerticalRow.Create(0, 2);
    steps.lastVerticalRow.At(1) = 2;
    steps.lastHorizontalRow.Create(-1, 2);
    steps.verticalRows.Create(StepAttributeRecord{}, 2, 3);
    steps.verticalAttributes.Create(0, 2, 3);
    steps.verticalTitles.Create(CStr(), 2, 3);
    const short refs[3][2] = {{3, 2}, {3, 3}, {4, 2}};
    for (int i = 0; i < 3; ++i) {
        steps.verticalRows.At(1, i).shapeKind = refs[i][0];
        steps.verticalRows.At(1, i).shapeIndex = refs[i][1];
    }
    auto stepRefs = [&]() {
        std::vector<short> out;
        for (int i = 0; i <= steps.lastVerticalRow.Get(1); ++i) out.push_back(steps.verticalRows.Get(1, i).shapeIndex);
        return out;
    };
    // Added with the current cell on the second row: the new element is
    // record 2 and the references to 2 and 3 move up.
    el_->CopyElements(0, {0});
    ASSERT_TRUE(el_->CanPaste(0));
    ASSERT_TRUE(el_->AddElement(1, 0, 1));
    EXPECT_FALSE(el_->CanPaste(0));
    EXPECT_EQ(LeftDistances(0), (std::vector<float>{100, 0, 200, 300}));
    EXPECT_EQ(el_->elementRecords.Get(0, 2).flags, 1);
    EXPECT_EQ(stepRefs(), (std::vector<short>{3, 4, 2}));
    // On the last row: inserted before the last element, whose references
    // move up as well.
    ASSERT_TRUE(el_->AddElement(0, 0, 3));
    EXPECT_EQ(LeftDistances(0), (std::vector<float>{100, 0, 200, 0, 300}));
    EXPECT_EQ(stepRefs(), (std::vector<short>{3, 5, 2}));
    // Without a current row: appended, no reference moves.
    ASSERT_TRUE(el_->AddElement(0, 0, -1));
    EXPECT_EQ(el_->GetElementCount(0), 6);
    EXPECT_EQ(stepRefs(), (std::vector<short>{3, 5, 2}));
    // Deleting records 2 and 3 of six: the step rows of element 3 go, those
    // of element 5 become 3's; the arrays shrink to the largest count + 1.
    el_->CopyElements(0, {0, 1});
    ASSERT_TRUE(el_->DeleteElements(0, 1, 2));
    EXPECT_FALSE(el_->CanPaste(0));
    EXPECT_EQ(LeftDistances(0), (std::vector<float>{100, 0, 300, 0}));
    EXPECT_EQ(steps.lastVerticalRow.Get(1), 1);
    EXPECT_EQ(stepRefs(), (std::vector<short>{3, 2}));
    EXPECT_EQ(el_->elementRecords.GetExtent(1), 5);
    EXPECT_EQ(el_->elementDescription.GetExtent(1), 5);
    // A range past the last element changes nothing.
    EXPECT_FALSE(el_->DeleteElements(0, 3, 2));
    EXPECT_EQ(el_->GetElementCount(0), 4);
}

TEST_F(Elements, PasteTakesTheClipboardOfItsOwnKindAgainAndAgain) {
    ASSERT_NE(NewFrame(), nullptr);
    AddPlain(0, 3);
    AddPlain(1, 1);
    el_->CopyElements(0, {0, 2});
    // Not into the other grid.
    EXPECT_FALSE(el_->CanPaste(1));
    EXPECT_FALSE(el_->PasteElements(1, 0));
    EXPECT_EQ(el_->GetElementCount(1), 1);
    // Twice before record 2, then appended.
    ASSERT_TRUE(el_->PasteElements(0, 2));
    ASSERT_TRUE(el_->PasteElements(0, 2));
    ASSERT_TRUE(el_->PasteElements(0, 0));
    EXPECT_EQ(LeftDistances(0), (std::vector<float>{100, 100, 300, 100, 300, 200, 300, 100, 300}));
    // Pasting into the short kind keeps the records of the long one.
    el_->CopyElements(1, {0});
    ASSERT_TRUE(el_->PasteElements(1, 0));
    EXPECT_EQ(el_->GetElementCount(1), 2);
    EXPECT_EQ(el_->GetElementCount(0), 9);
    EXPECT_EQ(LeftDistances(0).back(), 300.0f);
    EXPECT_GE(el_->elementRecords.GetExtent(1), 10);
}

TEST_F(Elements, ElementsFollowInsertedAndDeletedSpans) {
    ASSERT_NE(NewFrame(), nullptr);
    struct End {
        short left;
        float leftDistance;
        short right;
        float rightDistance;
    };
    auto set = [&](std::vector<End> ends) {
        while (el_->GetElementCount(0) > 0) el_->DeleteElements(0, 0, 1);
        for (const End& e : ends) {
            ASSERT_TRUE(el_->AddElement(0, 0, -1));
            ElementRecord& r = el_->elementRecords.At(0, el_->GetElementCount(0));
            r.leftReferenceColumn = e.left;
            r.leftDistance = e.leftDistance;
            r.rightReferenceColumn = e.right;
            r.rightDistance = e.rightDistance;
        }
    };
    auto ends = [&]() {
        std::vector<std::vector<float>> out;
        for (int r = 1; r <= el_->GetElementCount(0); ++r) {
            const ElementRecord& e = el_->elementRecords.Get(0, r);
            out.push_back({float(e.leftReferenceColumn), e.leftDistance, float(e.rightReferenceColumn), e.rightDistance});
        }
        return out;
    };
    // Two spans inserted at support 2: an element 500 into span 2 moves to
    // span 4; one starting on support 2 keeps its left end.
    set({{2, 500, 2, 1500}, {2, 0, 3, 0}, {1, 1000, 1, 2000}});
    ASSERT_TRUE(el_->OnSpansInserted(2, 2, 0, 0, 3));
    EXPECT_EQ(ends(), (std::vector<std::vector<float>>{{4, 500, 4, 1500}, {2, 0, 5, 0}, {1, 1000, 1, 2000}}));
    ASSERT_TRUE(el_->OnSpansInserted(0, 2, 0, 0, 5));
    EXPECT_EQ(ends(), (std::vector<std::vector<float>>{{4, 500, 4, 1500}, {2, 0, 5, 0}, {1, 1000, 1, 2000}}));
    // Span 2 of three deleted: an element from support 2 to 3 goes; one
    // from support 1 + 1000 to support 3 + 500 ends at support 2 + 500.
    set({{2, 0, 3, 0}, {1, 1000, 3, 500}, {2, 100, 2, 900}});
    ASSERT_TRUE(el_->OnSpansDeleted(2, 3, 1, 1));
    EXPECT_EQ(ends(), (std::vector<std::vector<float>>{{1, 1000, 2, 500}}));
}

TEST_F(Elements, ElementsAreFittedToAShortenedFrame) {
    ASSERT_NE(NewFrame(), nullptr);
    InSpansDataSet& spans = *sets_->GetSpansDataSet();
    const float xE = spans.spanPosition.Get(spans.numOfSpans + 1, 2);
    const float xS = spans.spanPosition.Get(0, 1);
    // One element beyond the end, one wholly before the start, one before
    // the start at its left end only.
    AddPlain(0, 3);
    ElementRecord* e = &el_->elementRecords.At(0, 1);
    e->leftReferenceColumn = 3;
    e->leftDistance = 7000.0f;
    e->rightReferenceColumn = 3;
    e->rightDistance = 9000.0f;
    e = &el_->elementRecords.At(0, 2);
    e->leftReferenceColumn = e->rightReferenceColumn = 0;
    e->leftDistance = -900.0f;
    e->rightDistance = -800.0f;
    e = &el_->elementRecords.At(0, 3);
    e->leftReferenceColumn = 0;
    e->leftDistance = -100.0f;
    e->rightReferenceColumn = 1;
    e->rightDistance = 500.0f;
    el_->FitElementsToFrame();
    ASSERT_EQ(el_->GetElementCount(0), 2);
    EXPECT_FLOAT_EQ(el_->GetRightEnd(0, 1), xE);
    EXPECT_FLOAT_EQ(el_->GetLeftEnd(0, 2), xS);
    EXPECT_FLOAT_EQ(el_->GetRightEnd(0, 2), 500.0f);
    EXPECT_NE(sets_->GetHighlightColour(kTrap, 0, 11, 0, 0), geomdata::kNormalColour);
}

TEST_F(Elements, TheRecordIsReadBackAndDamageIsRefused) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    AddRib();
    AddVoid();
    AddPlain(0, 2);
    el_->reservedInts[3] = 7;
    el_->reservedShorts[5] = -2;
    const std::vector<uint8_t> bytes = Record(*el_);
    // 32 + 16 reserved bytes, the counts (3 x 2 bytes) and the descriptions
    // and records (3 x 5 each, 64 bytes a record).
    const std::map<std::string, std::string> before = Dump(*el_);

    auto readInto = [&](const std::vector<uint8_t>& b) {
        Archive ar(b, "frame.kpf", doc);
        el_->Serialize(ar);
        return ar.AtEnd();
    };
    // Read back: every field, and a second write of the same bytes.
    ASSERT_TRUE(readInto(bytes));
    EXPECT_EQ(Dump(*el_), before);
    EXPECT_EQ(Record(*el_), bytes);
    EXPECT_EQ(el_->reservedInts[3], 7);
    EXPECT_EQ(el_->reservedShorts[5], -2);

    // A record with the counts form (elements record of the first form
    // this program wrote) followed by the steps item's header.
    Archive counts(Archive::store);
    MultiDimArray<short> three(0, 3);
    three.At(2) = 0;
    three.Load(counts);
    counts << int32_t(8) << int32_t(1);
    std::vector<uint8_t> countsOnly = counts.TakeBytes();
    {
        Archive ar(countsOnly, "frame.kpf", doc);
        el_->Serialize(ar);
        EXPECT_EQ(ar.Position(), 18u);
    }
    EXPECT_EQ(el_->GetElementCount(0), 0);
    EXPECT_EQ(el_->elementRecords.GetExtent(0), 3);
    ASSERT_TRUE(readInto(bytes));

    // Damage: each refused with the archive's bad index, nothing changed.
    auto damaged = [&](const char* what, std::vector<uint8_t> b) {
        SCOPED_TRACE(what);
        try {
            Archive ar(b, "frame.kpf", doc);
            el_->Serialize(ar);
            ADD_FAILURE() << "accepted";
        } catch (const ArchiveException& e) {
            EXPECT_TRUE(e.cause == ArchiveException::badIndex || e.cause == ArchiveException::endOfFile) << e.cause;
        }
        EXPECT_EQ(Dump(*el_), before);
    };
    const size_t countsAt = 48;
    auto withCount = [&](int kind, int16_t n) {
        std::vector<uint8_t> b = bytes;
        const size_t at = countsAt + 12 + 2 * kind;
        b[at] = static_cast<uint8_t>(n & 0xff);
        b[at + 1] = static_cast<uint8_t>((n >> 8) & 0xff);
        return b;
    };
    damaged("a count beyond the table", withCount(0, 5));
    damaged("a count beyond the grids' limit", withCount(1, 101));
    damaged("a negative count", withCount(2, -1));
    {
        // The records array given three dimensions.
        std::vector<uint8_t> b = bytes;
        const size_t descriptionsAt = countsAt + 12 + 6;
        size_t at = descriptionsAt + 4 + 8;
        const int32_t n = b[at] | (b[at + 1] << 8);
        at += 4;
        for (int i = 0; i < n; ++i) at += 1 + b[at];
        b[at] = 3;
        damaged("a three-dimensional element array", b);
    }
    damaged("a cut record", std::vector<uint8_t>(bytes.begin(), bytes.end() - 10));
}

TEST_F(Elements, AFileOfVersion6218HeldTwoKinds) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    // A record with two kinds of three records each.
    Archive ar(Archive::store);
    for (int i = 0; i < 8; ++i) ar << int32_t(0);
    for (int i = 0; i < 8; ++i) ar << int16_t(0);
    MultiDimArray<short> counts(0, 2);
    counts.At(0) = 2;
    counts.At(1) = 1;
    counts.Load(ar);
    MultiDimArray<CStr> descriptions(CStr(), 2, 3);
    descriptions.At(0, 1) = CStr("first");
    descriptions.Load(ar);
    MultiDimArray<ElementRecord> records(ElementRecord(), 2, 3);
    records.At(0, 2).depthTop = 40.0f;
    records.At(1, 1).diameter = 80.0f;
    records.Load(ar);
    const std::vector<uint8_t> bytes = ar.TakeBytes();
    for (int version : {6218, 6219}) {
        SCOPED_TRACE(version);
        doc->SetFileVersion(version);
        try {
            Archive in(bytes, "old.kpf", doc);
            el_->Serialize(in);
            EXPECT_EQ(version, 6218);
        } catch (const ArchiveException& e) {
            EXPECT_EQ(version, 6219);
            continue;
        }
        EXPECT_EQ(el_->elementCount.GetExtent(0), 3);
        EXPECT_EQ(el_->GetElementCount(0), 2);
        EXPECT_EQ(el_->GetElementCount(1), 1);
        EXPECT_EQ(el_->GetElementCount(2), 0);
        EXPECT_EQ(el_->elementRecords.GetExtent(0), 3);
        EXPECT_EQ(Cell(*el_, kTrap, 0, 0), "first");
        EXPECT_EQ(Cell(*el_, kTrap, 2, 1), "40");
        EXPECT_EQ(Cell(*el_, kCirc, 3, 0), "80");
    }
}

TEST_F(Elements, CheckLogicFindsReversedEndsAndShapesThatDoNotMeetTheSlab) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    // The messages of the elements' check, as "id side" or "id record
    // field grid".
    auto check = [&]() {
        sets_->ClearErrors();
        const bool ok = el_->CheckInput();
        std::vector<std::string> out;
        for (int i = 0; i < sets_->GetErrorCount(); ++i) {
            const CError* e = sets_->GetError(i);
            if (e->msgId == 14999)
                out.push_back("14999 " + e->text1);
            else
                out.push_back(std::to_string(e->msgId) + " " + std::to_string(e->record) + " " +
                              std::to_string(e->field) + " " + std::to_string(e->gridId));
        }
        EXPECT_EQ(ok, out.empty());
        return out;
    };
    EXPECT_TRUE(check().empty());
    // The rib touching the soffit of the 250 slab.
    AddRib();
    EXPECT_TRUE(check().empty());
    // 1 mm below it: the solids are not connected, at both ends of every
    // segment the rib spans.
    ASSERT_TRUE(Enter(*el_, kTrap, 2, 0, 251));
    std::vector<std::string> found = check();
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.size() % 2, 0u);
    EXPECT_EQ(found.front(), "14999 Right");
    EXPECT_EQ(found.back(), "14999 Left");
    ASSERT_TRUE(Enter(*el_, kTrap, 2, 0, 250));
    // A circular element whose ends meet: 15160 on its right distance.
    ASSERT_TRUE(el_->AddElement(1, 1, -1));
    ElementRecord& c = el_->elementRecords.At(1, 1);
    c.leftReferenceColumn = c.rightReferenceColumn = 2;
    c.leftDistance = c.rightDistance = 1000.0f;
    c.diameter = 100.0f;
    c.depthToCentroid = 125.0f;
    EXPECT_EQ(check(), (std::vector<std::string>{"15160 0 7 93"}));
    // A void of 0.2 mm across half out of the slab is no shape.
    c.rightDistance = 3000.0f;
    c.diameter = 0.2f;
    c.depthToCentroid = 250.0f;
    sets_->ApplyGeometryChanges();
    EXPECT_TRUE(check().empty());
    c.diameter = 100.0f;
    sets_->RebuildModels(0);
    found = check();
    EXPECT_FALSE(found.empty());
    // Check Logic of the whole frame runs the elements' check too.
    EXPECT_FALSE(doc->CheckInput(0, -1, false));
}

}  // namespace elements_data_set_test

namespace elements_data_set_test {

TEST_F(Elements, LegacyElementTablesGiveTheirKinds) {
    ASSERT_NE(NewFrame(), nullptr);
    // Element rows: code, members, group widths, section row, left end,
    // depth, right end; section rows: their size and four widths.
    auto element = [](int code, int section, float depth) {
        std::ostringstream row;
        row << "0," << code << ",2,-300,300," << section << ",1,1000," << depth << ",0,2,500,0\n";
        return row.str();
    };
    const std::string file = "5\n" + element(111, 1, 250) + element(112, 2, 50) + element(211, 1, 0) +
                             element(212, 2, 100) + element(21, 3, 20) + "2\n" + "0,300,200,200,150,150\n" +
                             "0,80,0,0,0,0\n";
    Archive ar(std::vector<uint8_t>(file.begin(), file.end()), "frame.dat");
    el_->ReadLegacy(ar, 1, 5.0f);
    EXPECT_TRUE(ar.AtEnd());
    ASSERT_EQ(el_->GetElementCount(0), 2);
    ASSERT_EQ(el_->GetElementCount(1), 3);
    EXPECT_EQ(el_->elementRecords.GetExtent(1), 4);
    const ElementRecord solidRib = el_->elementRecords.Get(0, 1), voidRib = el_->elementRecords.Get(0, 2);
    EXPECT_EQ(solidRib.flags, 0);
    EXPECT_EQ(voidRib.flags, 1);
    EXPECT_FLOAT_EQ(solidRib.depthTop, 250.0f);
    EXPECT_FLOAT_EQ(solidRib.elementDepth, 300.0f);
    EXPECT_FLOAT_EQ(solidRib.widthBottomRight, 150.0f);
    EXPECT_EQ(solidRib.numberInGroup, 2);
    EXPECT_FLOAT_EQ(solidRib.groupWidthLeft, -300.0f);
    EXPECT_EQ(solidRib.leftReferenceColumn, 1);
    EXPECT_FLOAT_EQ(solidRib.leftDistance, 1000.0f);
    EXPECT_EQ(solidRib.rightReferenceColumn, 2);
    EXPECT_FLOAT_EQ(solidRib.rightDistance, 500.0f);
    // 112 a solid circle, 212 a void one, 21 a void one whose section row
    // 3 lies outside the table.
    const int flags[] = {4, 5, 5};
    const float diameters[] = {80, 80, 0};
    const float centres[] = {90, 140, 20};
    for (int i = 0; i < 3; ++i) {
        const ElementRecord c = el_->elementRecords.Get(1, i + 1);
        EXPECT_EQ(c.flags, flags[i]) << i;
        EXPECT_FLOAT_EQ(c.diameter, diameters[i]) << i;
        EXPECT_FLOAT_EQ(c.depthToCentroid, centres[i]) << i;
    }
    // No elements: the section table is still read; another mode stores
    // nothing; a token that is no number is damage.
    const std::string empty = "0\n1\n0,1,2,3,4,5\n";
    Archive none(std::vector<uint8_t>(empty.begin(), empty.end()), "frame.dat");
    el_->ReadLegacy(none, 1, 5.0f);
    EXPECT_TRUE(none.AtEnd());
    EXPECT_EQ(el_->GetElementCount(0) + el_->GetElementCount(1), 0);
    Archive skipped(std::vector<uint8_t>(file.begin(), file.end()), "frame.dat");
    el_->ReadLegacy(skipped, 2, 5.0f);
    EXPECT_TRUE(skipped.AtEnd());
    EXPECT_EQ(el_->GetElementCount(1), 0);
    const std::string broken = "1\n0,x,1\n";
    Archive bad(std::vector<uint8_t>(broken.begin(), broken.end()), "frame.dat");
    EXPECT_THROW(el_->ReadLegacy(bad, 1, 5.0f), ArchiveException);
    // A member count, a code, a section row or a column no short holds (the
    // fuzzer's 60106 members) is damage too, not a number cast out of range.
    for (const char* field : {"60106", "1e9", "-40000", "nan"}) {
        for (int column : {1, 2, 5, 6, 10}) {
            std::vector<std::string> cells = {"0", "111", "2", "-300", "300", "1", "1", "1000", "250", "0", "2", "500", "0"};
            cells[static_cast<size_t>(column)] = field;
            std::string row;
            for (size_t i = 0; i < cells.size(); ++i) row += (i ? "," : "") + cells[i];
            const std::string text = "1\n" + row + "\n1\n0,300,200,200,150,150\n";
            Archive out(std::vector<uint8_t>(text.begin(), text.end()), "frame.dat");
            EXPECT_THROW(el_->ReadLegacy(out, 1, 5.0f), ArchiveException) << field << " in column " << column;
        }
    }
}

}  // namespace elements_data_set_test

namespace elements_data_set_test {

// The section at a location as the panes get it: the parts of the left
// (pane 0) or right (pane 1) section, built by the spans data set.
std::vector<const Shape2D*> SectionAt(FrameDataSets& sets, float viewLocation, int pane) {
    FrameItemDataSet::ResetPaneHandshake();
    FrameItemDataSet& spans = *sets.GetSpansDataSet();
    FrameItemDataSet::ShapeList other, list;
    CFRect bounds;
    spans.GetPaneSectionShapes(other, &viewLocation, 1 - pane, &bounds, 1);
    spans.GetPaneSectionShapes(list, &viewLocation, pane, &bounds, 1);
    return {list.begin(), list.end()};
}

TEST_F(Elements, ThePanesDrawTheRibAndTheVoidWhereTheyLie) {
    ASSERT_NE(NewFrame(), nullptr);
    AddRib();
    AddVoid();
    sets_->ApplyGeometryChanges();
    const float offset = sets_->GetSpansDataSet()->GetLeftEndOffset();
    constexpr uint32_t kWhite = ShapeRgb(255, 255, 255);
    // Mid-span 1: the rib hangs from the soffit, 400 wide and 300 deep,
    // laid over by the strip bands; no circle.
    std::vector<const Shape2D*> shapes = SectionAt(*sets_, 4000.0f + offset, 1);
    ASSERT_FALSE(shapes.empty());
    float ribTop = 1e9f, ribBottom = -1e9f, ribLeft = 1e9f, ribRight = -1e9f, slabBottom = 0.0f;
    int circles = 0;
    for (const Shape2D* s : shapes) {
        if (dynamic_cast<const CircleShape*>(s)) ++circles;
        const auto* t = dynamic_cast<const TrapezoidShape*>(s);
        if (!t) continue;
        if (t->ownerId == kTrap) {
            EXPECT_EQ(t->ownerRecord, 0);
            ribTop = std::min(ribTop, t->topY);
            ribBottom = std::max(ribBottom, t->bottomY);
            ribLeft = std::min({ribLeft, t->topLeftX, t->bottomLeftX});
            ribRight = std::max({ribRight, t->topRightX, t->bottomRightX});
        } else {
            slabBottom = std::max(slabBottom, t->bottomY);
        }
    }
    EXPECT_EQ(circles, 0);
    EXPECT_FLOAT_EQ(slabBottom, 250.0f);
    EXPECT_FLOAT_EQ(ribTop, 250.0f);
    EXPECT_FLOAT_EQ(ribBottom, 550.0f);
    EXPECT_FLOAT_EQ(ribRight - ribLeft, 400.0f);
    // Mid-span 2: the void circle, drawn white over the concrete, owned by
    // the circular grid's first row.
    shapes = SectionAt(*sets_, 12000.0f + offset, 0);
    const CircleShape* hole = nullptr;
    for (const Shape2D* s : shapes)
        if (auto* c = dynamic_cast<const CircleShape*>(s)) hole = c;
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->colour, kWhite);
    EXPECT_EQ(hole->ownerId, kCirc);
    EXPECT_EQ(hole->ownerRecord, 0);
    EXPECT_FLOAT_EQ(hole->diameter, 200.0f);
    EXPECT_FLOAT_EQ(hole->centreY, 125.0f);
    // Nothing of the rib in span 2; the circle drawn after the concrete.
    for (const Shape2D* s : shapes) EXPECT_NE(s->ownerId, kTrap);
    EXPECT_EQ(shapes.back(), hole);
}

}  // namespace elements_data_set_test
