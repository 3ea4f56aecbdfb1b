// Insertion of loads with the frame-extent checks, the copy buffer, and the
// insertion of a load case.

#include <algorithm>

#include "document/ColoredCellList.h"
#include "document/DocumentPorts.h"
#include "document/GridDataItemList.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/loads/LoadsFrame.h"
#include "input/prestress/InPrestressDataSet.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"

namespace {

constexpr int kMsgLeftEndOutside = 33025;
constexpr int kMsgRightEndOutside = 33026;
constexpr int kMsgNegativeLength = 33605;
constexpr uint32_t kAddedColour = kColourError;

// A message with its OK button (the answer does not matter).
void TellUser(int msgId) { plat::Ui().MessageBox(LoadStr(msgId), plat::MsgOk | plat::MsgIconQuestion); }

// A question with OK and Cancel; true for OK.
bool AskUser(int msgId) {
    return plat::Ui().MessageBox(LoadStr(msgId), plat::MsgOkCancel | plat::MsgIconQuestion) == plat::IdOk;
}

}  // namespace

// ------------------------------------------------------------ copy buffer

// A new row of a load table: marked in its grid when the views follow, and
// nothing copied is left to paste.
void InLoadsDataSet::MarkInsertedLoad(int gridId, short loadCase, short row) {
    if (itemList && notifyViews == 1)
        itemList->HighlightRecord(gridId, row - 1, kAddedColour, 1, loadCase - 1, 0, true);
    ClearCopiedLoads();
}

int InLoadsDataSet::ClearCopiedLoads() {
    copiedLoadCase = -1;
    copiedLoadKind = -1;
    copiedLineLoads.Create(LineLoadRecord{}, 1);
    copiedAreaLoads.Create(AreaLoadRecord{}, 1);
    copiedPointLoads.Create(PointLoadRecord{}, 1);
    copiedDescriptions.Create(CStr(), 1);
    return 1;
}

bool InLoadsDataSet::CanPasteData(int kind) const {
    if (copiedLoadCase < 0 || kind != copiedLoadKind || kind < 0 || kind > 7) return false;
    switch (kind) {
        case 0: case 1: case 5: return copiedLineLoads.GetExtent(0) >= 1;
        case 2: case 6: return copiedAreaLoads.GetExtent(0) >= 1;
        default: return copiedPointLoads.GetExtent(0) >= 1;
    }
}

// ------------------------------------------------------------ locations

void InLoadsDataSet::AddDistinctLocation(short& count, MultiDimArray<float>& locations, float x) {
    for (int i = 0; i < count; ++i)
        if (std::abs(locations.Get(i) - x) < 1.0f) return;
    ++count;
    if (count + 1 >= locations.GetExtent(0)) locations.Resize(count + 10);
    locations.At(count - 1) = x;
}

short InLoadsDataSet::ReferToContainingSpan(short column, float offset, float& distance) {
    const float base = ColumnX(column);
    short first = 0, last = 0;
    FindLoadSpans(base + offset, base + distance, &first, &last);
    distance -= ColumnX(last);
    return last;
}

// ------------------------------------------------------------ common steps

bool InLoadsDataSet::TruncateToFrame(short& leftColumn, float& leftDistance, short& rightColumn,
                                     float& rightDistance) {
    const loadsframe::FrameSpans frame(Spans());
    switch (frame.CheckLocation(leftColumn, leftDistance)) {
        case 2:
            TellUser(kMsgOutsideFrame);
            return false;
        case 0:
            if (!AskUser(kMsgLeftEndOutside)) return false;
            GetFrameStart(&leftColumn, &leftDistance);
            break;
        default:
            break;
    }
    switch (frame.CheckLocation(rightColumn, rightDistance)) {
        case 2:
            if (!AskUser(kMsgRightEndOutside)) return false;
            GetFrameEnd(&rightColumn, &rightDistance);
            break;
        case 0:
            TellUser(kMsgOutsideFrame);
            return false;
        default:
            break;
    }
    if (frame.X(leftColumn, leftDistance) >= frame.X(rightColumn, rightDistance)) {
        TellUser(kMsgNegativeLength);
        return false;
    }
    return true;
}

void InLoadsDataSet::NormaliseEnd(short& column, float& distance, bool isRight) {
    const loadsframe::FrameSpans frame(Spans());
    const bool beyond = distance > frame.Length(column) && (!isRight || column <= frame.LastSlot());
    if (distance < 0.0f || beyond) frame.NormaliseLocation(&column, &distance);
}

template <class Record>
short InLoadsDataSet::InsertRecordRow(short loadCase, short requested, MultiDimArray<Record>& records,
                                      MultiDimArray<CStr>& descriptions, MultiDimArray<short>& counts,
                                      int countKind, int selfWeightCountKind) {
    const int count = counts.Get(loadCase, countKind);
    if (selfWeightCountKind > 0 && loadCaseInfo.Get(loadCase).loadType == kSelfWeight &&
        requested < loadCount.Get(0, selfWeightCountKind))
        requested = -1;
    int r = requested < 0 ? count : std::min<int>(requested, count);
    const int newCount = count + 1;
    counts.At(loadCase, countKind) = static_cast<short>(newCount);
    if (newCount + 1 >= records.GetExtent(1)) {
        records.Resize(numOfLoadCases + 1, newCount + 1);
        descriptions.Resize(numOfLoadCases + 1, newCount + 1);
    }
    if (descriptions.GetExtent(1) < records.GetExtent(1)) descriptions.Resize(numOfLoadCases + 1, records.GetExtent(1));
    records.InsertAt(1, loadCase, r + 1);
    descriptions.InsertAt(1, loadCase, r + 1);
    records.At(loadCase, r + 1) = Record{};
    descriptions.At(loadCase, r + 1) = CStr();
    return static_cast<short>(r + 1);
}

// ------------------------------------------------------------ distributed loads

short InLoadsDataSet::InsertLineLoad(short loadCase, short& row, short leftRefColumn, short rightRefColumn,
                                     float leftDistance, float rightDistance, float leftLoad, float rightLoad) {
    if (loadCase < 1 || loadCase > numOfLoadCases) return 0;
    if (!TruncateToFrame(leftRefColumn, leftDistance, rightRefColumn, rightDistance)) return 0;
    NormaliseEnd(leftRefColumn, leftDistance, false);
    NormaliseEnd(rightRefColumn, rightDistance, true);
    row = InsertRecordRow(loadCase, row, lineLoads, lineLoadDescription, loadCount, 1, 1);
    LineLoadRecord& r = lineLoads.At(loadCase, row);
    r.leftRefColumn = leftRefColumn;
    r.leftDistance = leftDistance;
    r.leftLoad = leftLoad;
    r.rightRefColumn = rightRefColumn;
    r.rightDistance = rightDistance;
    r.rightLoad = rightLoad;
    if (itemList) itemList->HighlightRecord(kLineGrid, row - 1, kAddedColour, 1, loadCase - 1, 0, true);
    ClearCopiedLoads();
    return row;
}

short InLoadsDataSet::InsertPanelLoad(short loadCase, short& row, short leftRefColumn, short rightRefColumn,
                                      float leftDistance, float rightDistance, float leftLoad, float rightLoad) {
    if (loadCase < 1 || loadCase > numOfLoadCases) return 0;
    if (!TruncateToFrame(leftRefColumn, leftDistance, rightRefColumn, rightDistance)) return 0;
    NormaliseEnd(leftRefColumn, leftDistance, false);
    NormaliseEnd(rightRefColumn, rightDistance, true);
    row = InsertRecordRow(loadCase, row, panelLoads, panelLoadDescription, loadCount, 7, 7);
    LineLoadRecord& r = panelLoads.At(loadCase, row);
    r.leftRefColumn = leftRefColumn;
    r.leftDistance = leftDistance;
    r.leftLoad = leftLoad;
    r.rightRefColumn = rightRefColumn;
    r.rightDistance = rightDistance;
    r.rightLoad = rightLoad;
    MarkInsertedLoad(kPanelGrid, loadCase, row);
    return row;
}

short InLoadsDataSet::InsertAreaLoad(short loadCase, short& row, short leftRefColumn, short rightRefColumn,
                                     float leftDistance, float rightDistance, float load, float leftWidth,
                                     float rightWidth) {
    if (loadCase < 1 || loadCase > numOfLoadCases) return 0;
    if (!TruncateToFrame(leftRefColumn, leftDistance, rightRefColumn, rightDistance)) return 0;
    NormaliseEnd(leftRefColumn, leftDistance, false);
    NormaliseEnd(rightRefColumn, rightDistance, true);
    row = InsertRecordRow(loadCase, row, areaLoads, areaLoadDescription, loadCount, 6, 0);
    AreaLoadRecord& r = areaLoads.At(loadCase, row);
    r.leftRefColumn = leftRefColumn;
    r.leftDistance = leftDistance;
    r.leftWidth = leftWidth;
    r.rightRefColumn = rightRefColumn;
    r.rightDistance = rightDistance;
    r.rightWidth = rightWidth;
    r.load = load;
    MarkInsertedLoad(kAreaGrid, loadCase, row);
    return row;
}

short InLoadsDataSet::InsertPointLoad(short loadCase, short& row, short refColumn, float distance, float load,
                                      float loadLength) {
    if (loadCase < 1 || loadCase > numOfLoadCases) return 0;
    const loadsframe::FrameSpans frame(Spans());
    // The spread of the load must lie on the frame; it is never cut back.
    if (frame.CheckLocation(refColumn, distance - loadLength / 2.0f) != 1 ||
        frame.CheckLocation(refColumn, distance + loadLength / 2.0f) != 1) {
        TellUser(kMsgOutsideFrame);
        return 0;
    }
    NormaliseEnd(refColumn, distance, true);
    row = InsertRecordRow(loadCase, row, pointLoads, pointLoadDescription, loadCount, 2, 0);
    PointLoadRecord& r = pointLoads.At(loadCase, row);
    r.refColumn = refColumn;
    r.distance = distance;
    r.load = load;
    r.loadLength = loadLength;
    MarkInsertedLoad(kPointGrid, loadCase, row);
    return row;
}

// ------------------------------------------------------------ moving loads

short InLoadsDataSet::InsertMovingLineLoad(short loadCase, short& row, float gap, float length, float leftLoad,
                                           float rightLoad) {
    if (loadCase < 1 || loadCase > numOfLoadCases) return 0;
    row = InsertRecordRow(loadCase, row, movingLineLoads, movingLineLoadDescription, movingLoadCount, 1, 0);
    LineLoadRecord& r = movingLineLoads.At(loadCase, row);
    r.leftDistance = gap;
    r.leftLoad = leftLoad;
    r.rightDistance = length;
    r.rightLoad = rightLoad;
    MarkInsertedLoad(kMovingLineGrid, loadCase, row);
    return row;
}

short InLoadsDataSet::InsertMovingAreaLoad(short loadCase, short& row, float gap, float length, float load,
                                           float leftWidth, float rightWidth) {
    if (loadCase < 1 || loadCase > numOfLoadCases) return 0;
    row = InsertRecordRow(loadCase, row, movingAreaLoads, movingAreaLoadDescription, movingLoadCount, 6, 0);
    AreaLoadRecord& r = movingAreaLoads.At(loadCase, row);
    r.leftDistance = gap;
    r.leftWidth = leftWidth;
    r.rightDistance = length;
    r.rightWidth = rightWidth;
    r.load = load;
    MarkInsertedLoad(kMovingAreaGrid, loadCase, row);
    return row;
}

short InLoadsDataSet::InsertMovingPointLoad(short loadCase, short& row, float gap, float load, float loadLength) {
    if (loadCase < 1 || loadCase > numOfLoadCases) return 0;
    row = InsertRecordRow(loadCase, row, movingPointLoads, movingPointLoadDescription, movingLoadCount, 2, 0);
    PointLoadRecord& r = movingPointLoads.At(loadCase, row);
    r.distance = gap;
    r.load = load;
    r.loadLength = loadLength;
    MarkInsertedLoad(kMovingPointGrid, loadCase, row);
    return row;
}

// ------------------------------------------------------------ load cases

void InLoadsDataSet::InsertCaseSlices(int at) {
    loadCaseInfo.InsertSlices(0, at, 1);
    loadCaseInfo.At(at) = LoadCaseInfo{};
    loadCaseInfo.At(at).loadDefinition = 0;
    auto slice = [at](auto& table) { table.InsertSlices(0, at, 1); };
    slice(loadCaseDescription);
    slice(columnActions);
    slice(diagramPointCount);
    slice(spanDiagramPoints);
    slice(loadCount);
    slice(momentLoads);
    slice(pointLoads);
    slice(lineLoads);
    slice(areaLoads);
    slice(panelLoads);
    slice(loadSegments);
    slice(spanLoadSegments);
    slice(momentLoadDescription);
    slice(pointLoadDescription);
    slice(lineLoadDescription);
    slice(areaLoadDescription);
    slice(panelLoadDescription);
    slice(movingLoadPointCount);
    slice(movingLoadMaxIncrement);
    slice(movingLoadDirection);
    slice(movingLoadLimitExtent);
    slice(movingLoadExtentColumn);
    slice(movingLoadExtentDistance);
    slice(movingLoadCount);
    slice(movingMomentLoads);
    slice(movingPointLoads);
    slice(movingLineLoads);
    slice(movingAreaLoads);
    slice(movingMomentLoadDescription);
    slice(movingPointLoadDescription);
    slice(movingLineLoadDescription);
    slice(movingAreaLoadDescription);
}

int InLoadsDataSet::InsertLoadCase(short position, short loadType) {
    const int m = position < 0 ? numOfLoadCases + 1 : (position == 0 ? 2 : position + 1);
    if (itemList)
        if (DocView* view = itemList->FindView(kLoadCaseGrid)) {
            int row = 0, col = 0;
            if (!view->GetCurrentCell(row, col)) col = view->GetHeaderColCount();
            view->SetCurrentCell(view->GetHeaderRowCount() + m - 1, col);
        }
    bool hasLive = false, hasInitialDead = false, hasDeflectionCase = false;
    for (int c = 1; c <= numOfLoadCases; ++c) {
        const LoadCaseInfo& info = loadCaseInfo.At(c);
        hasLive = hasLive || info.loadType == kLiveLoad;
        hasInitialDead = hasInitialDead || info.loadType == kInitialDead;
        hasDeflectionCase = hasDeflectionCase || info.liveLoadDeflectionCase == 'Y';
    }
    ++numOfLoadCases;
    InsertCaseSlices(m);
    for (int kind = kUltimate; kind <= kCharacteristic; ++kind)
        ComboFactors(kind).InsertSlices(1, CaseColumn(kind, m), 1);

    LoadCaseInfo& info = loadCaseInfo.At(m);
    bool applyFactors = true;
    if (loadType >= 0) {
        info.loadType = loadType;
        info.liveLoadDeflectionCase = (loadType == kLiveLoad && !hasDeflectionCase) ? 'Y' : 'N';
    } else if (numOfLoadCases <= 4 && !(hasInitialDead && hasLive)) {
        if (!hasInitialDead) {
            info.loadType = kInitialDead;
            info.liveLoadDeflectionCase = 'N';
        } else {
            info.loadType = kLiveLoad;
            info.liveLoadDeflectionCase = hasDeflectionCase ? 'N' : 'Y';
        }
    } else {
        info.loadType = kOtherNormal;
        info.liveLoadDeflectionCase = 'N';
        applyFactors = false;
    }
    if (applyFactors) ApplyLoadCaseFactors(static_cast<short>(m));
    UpdateCombinationGridColumns();
    NumberMovingLoadCases();

    if (itemList) {
        const uint32_t colour = notifyViews == 1 ? kAddedColour : kColourWhite;
        if (notifyViews == 1) itemList->HighlightRecord(kLoadCaseGrid, m - 1, colour, 1, 0, 0, true);
        for (int grid : {96, 97, 98, 99, 100, 201, 202, 203, 101, 102, 103, 104})
            itemList->InsertHighlightEntry(grid, m - 1, -1);
        itemList->HighlightRecord(105, m + 2, colour, 1, 0, 0, false);
        for (int grid : {106, 267, 107, 108, 109, 205, 206}) itemList->HighlightRecord(grid, m + 1, colour, 1, 0, 0, false);
    }
    MarkForUpdate(kLoadCaseGrid);
    MarkForUpdate(kLoadGridGroup);
    MarkForUpdate(kCombinationGroup);
    ClearCopiedLoads();
    return 1;
}
