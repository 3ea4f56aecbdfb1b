#include "input/loads/InLoadsDataSet.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "document/GridDataItemList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "foundation/OwnCopy.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/LoadsFrame.h"
#include "input/prestress/InPrestressDataSet.h"
#include "model/FrameModel.h"
#include "platform/StringTable.h"

using namespace loadfactors;

namespace {

constexpr int kLoadModelMode = 3;
constexpr int kRowNumberCount = 300;
constexpr int kDefaultMovingPoints = 20;
constexpr float kDefaultMovingIncrement = 1000.0f;
constexpr short kDefaultBuildingType = 2053;
constexpr short kFirstBuildingType = 2051;
constexpr short kLastPredefinedBuildingType = 2058;
constexpr short kUserBuildingType = 2060;
constexpr short kStorageBuildingType = 2055;
constexpr int kLoadTypeNames = 21340;
constexpr int kStrReversal = 15108;

// Strings of the load grids' set-up.
constexpr int kLoadTypeList = 21340;
constexpr int kLoadDefinitionList = 21344;
constexpr int kMovingDirectionList = 21341;

}  // namespace

// ------------------------------------------------------------ load model

LoadModelHolder::LoadModelHolder(FrameDataSets* sets) : pendingSets_(sets) {}

// A copy is made of the model itself (made first when it is still to be
// made), as a copy of one made with the data set.
LoadModelHolder::LoadModelHolder(const LoadModelHolder& other)
    : model_(other.get() ? std::make_unique<FrameModel>(*other.model_, other.model_->GetDataSets()) : nullptr) {}

LoadModelHolder& LoadModelHolder::operator=(const LoadModelHolder& other) {
    if (this == &other) return *this;
    model_ = other.get() ? std::make_unique<FrameModel>(*other.model_, other.model_->GetDataSets()) : nullptr;
    pendingSets_ = nullptr;
    return *this;
}

LoadModelHolder::LoadModelHolder(LoadModelHolder&& other) noexcept
    : model_(std::move(other.model_)), pendingSets_(std::exchange(other.pendingSets_, nullptr)) {}

LoadModelHolder& LoadModelHolder::operator=(LoadModelHolder&& other) noexcept {
    if (this == &other) return *this;
    model_ = std::move(other.model_);
    pendingSets_ = std::exchange(other.pendingSets_, nullptr);
    return *this;
}

LoadModelHolder::~LoadModelHolder() = default;

FrameModel* LoadModelHolder::get() const {
    if (!model_ && pendingSets_)
        model_ = std::make_unique<FrameModel>(kLoadModelMode, std::exchange(pendingSets_, nullptr));
    return model_.get();
}

void LoadModelHolder::Rebind(FrameDataSets* sets) {
    if (!sets) return;
    model_ = get() ? std::make_unique<FrameModel>(*model_, sets) : std::make_unique<FrameModel>(kLoadModelMode, sets);
}

// ------------------------------------------------------------ row numbers

LoadRowNumbers LoadRowNumbers::Standard() {
    static const std::shared_ptr<MultiDimArray<CStr>> numbers = [] {
        auto made = std::make_shared<MultiDimArray<CStr>>(CStr(), kRowNumberCount + 1);
        for (int i = 1; i <= kRowNumberCount; ++i) made->At(i) = CStr(std::to_string(i).c_str());
        return made;
    }();
    LoadRowNumbers shared;
    shared.table_ = numbers;
    return shared;
}

MultiDimArray<CStr>& LoadRowNumbers::Own() {
    // Held by anyone else (the table made once, or another data set that
    // shares it): this data set's copy first.
    return OwnCopy(table_);
}

// ------------------------------------------------------------ construction

InLoadsDataSet::InLoadsDataSet() { id = 9; }

InLoadsDataSet::InLoadsDataSet(const NewFrameSettings&, FrameDataSets* owner)
    : FrameItemDataSet(owner), loadModel(owner) {
    id = 9;
    SetupGrids();
    notifyViews = 0;
    diagramSpan = 0;
    // Every loads data set numbers its rows alike: the table is made once.
    rowNumbers = LoadRowNumbers::Standard();
    buildingTypeIdx = -1;
    numOfLoadCases = 1;
    CreateTables();
    LoadCaseInfo& selfWeight = loadCaseInfo.At(1);
    selfWeight.loadType = kSelfWeight;
    selfWeight.loadDefinition = 0;
    selfWeight.liveLoadDeflectionCase = 'N';
    ClearCopiedLoads();
    SetDesignCodeFamily();
    notifyViews = 1;
    for (int i = 0; i < 8; ++i) {
        reservedInts[i] = 0;
        reservedShorts[i] = 0;
    }
}

InLoadsDataSet::~InLoadsDataSet() = default;

void InLoadsDataSet::SetupGrids() {
    static SharedTables made;
    SetUpTablesOnce(made, [this] {
        SetHeaderCounts(kLoadCaseGrid, 2, 1);
        // The load panes head their columns with titles: the corner title
        // first (over the row numbers), then one per field, hidden ones too.
        // No picture strips are shipped for these grids, and a strip without
        // its picture would leave the columns unnamed.
        struct Titles {
            int grid, first;
        };
        const Titles titles[] = {{98, 14040},  {101, 14080}, {102, 14075}, {103, 14100}, {104, 14090}, {96, 14010},
                                 {100, 14065}, {97, 14025},  {99, 14055},  {201, 14010}, {202, 14040}, {203, 14055}};
        for (const Titles& t : titles) SetColumnTitles(t.grid, 0, t.first, 0);
        SetHeaderCounts(kMovingSettingsGrid, 1, 2);
        SetRowTitles(kMovingSettingsGrid, 0, 14426, 1);
        SetColumnTitles(kLoadCaseGrid, 0, 13351, 0);
        SetColumnTitles(kLateralGrid, 0, 13370, 0);
        SetChoiceList(102, 0, 0, std::string(), false);
        SetChoiceList(104, 0, 0, std::string(), false);
        const int rows = GetHeaderRowCount(kLoadCaseGrid), cols = GetHeaderColCount(kLoadCaseGrid);
        SetChoiceListById(kLoadCaseGrid, rows, cols, kLoadTypeList, true);
        SetChoiceListById(kLoadCaseGrid, rows, cols + 1, kLoadDefinitionList, true);
        SetChoiceListById(kMovingSettingsGrid, GetHeaderRowCount(kMovingSettingsGrid) + 2,
                          GetHeaderColCount(kMovingSettingsGrid), kMovingDirectionList, false);
    });
}

void InLoadsDataSet::CreateTables() {
    const loadsframe::FrameSpans frame(Spans());
    const InGeneralDataSet* general = General();
    const int n = numOfLoadCases;
    const int supports = frame.ColumnCount();
    const int diagramSpans = frame.SpanCount() + frame.RightCantilever();
    const int strips = general ? std::abs(static_cast<int>(general->GetStripCount())) : 1;

    loadCaseInfo.Create(LoadCaseInfo{}, n + 1);
    loadCaseDescription.Create(CStr(), n + 1);
    columnActions.Create(ColumnActionRecord{}, n + 1, supports + 1);
    diagramPointCount.Create(0, n + 1, diagramSpans + 1);
    spanDiagramPoints.Create(DiagramPointRecord{}, n + 1, diagramSpans + 1, 3);
    loadCount.Create(0, n + 1, 10);
    movingLoadCount.Create(0, n + 1, 10);
    for (auto* t : {&momentLoads, &pointLoads, &movingMomentLoads, &movingPointLoads})
        t->Create(PointLoadRecord{}, n + 1, 1);
    for (auto* t : {&lineLoads, &movingLineLoads, &panelLoads}) t->Create(LineLoadRecord{}, n + 1, 1);
    for (auto* t : {&areaLoads, &movingAreaLoads}) t->Create(AreaLoadRecord{}, n + 1, 1);
    loadSegments.Create(LoadSegmentRecord{}, n + 1, 1);
    spanLoadSegments.Create(LoadSegmentRecord{}, n + 1, 1);
    legacySpanTable.Create(0.0f, supports + 1, 2 * strips + 3);
    for (auto* t : {&lineLoadDescription, &areaLoadDescription, &panelLoadDescription, &pointLoadDescription,
                    &momentLoadDescription, &movingMomentLoadDescription, &movingPointLoadDescription,
                    &movingLineLoadDescription, &movingAreaLoadDescription})
        t->Create(CStr(), n + 1, 1);
    // The generated positions of the moving-load cases are made, sized to
    // the frame, when the cases are generated; until then every read of
    // them gives the fill element, as the cells do.
    movingPositionLoadCount.Create(0, 0, 0, 0);
    movingPositionX.Create(0.0f, 0, 0);
    movingPositionPieces.Create(LoadSegmentRecord{}, 0, 0, 0);
    movingPositionPointLoads.Create(PointLoadRecord{}, 0, 0, 0);
    movingPositionMoments.Create(PointLoadRecord{}, 0, 0, 0);
    movingGeneratedCases.Create(0, 0, 2);
    movingCaseNumber.Create(0, 0);
    movingLoadPointCount.Create(static_cast<short>(kDefaultMovingPoints), n + 1);
    movingLoadMaxIncrement.Create(kDefaultMovingIncrement, n + 1);
    movingLoadDirection.Create(0, n + 1);
    movingLoadLimitExtent.Create('N', n + 1, 2);
    movingLoadExtentColumn.Create(0, n + 1, 2);
    movingLoadExtentDistance.Create(0.0f, n + 1, 2);
    combinationCount.Create(0, 9);
    // The ultimate, service and permanent kinds get their rows (row 0 and
    // the default combinations) in one go when the default combinations
    // are made: they start without cells.
    for (int kind = kUltimate; kind <= kCharacteristic; ++kind) {
        const int rows = kind == kDeflection ? 4 : (kind >= kTransfer && kind <= kConstruction ? 2 : 0);
        ComboNames(kind).Create(CStr(), rows);
        ComboTypes(kind).Create(0, rows);
        ComboFactors(kind).Create(0.0f, rows, n + 3);
    }
    legacyComboCount.Create(0, 11);
    spareFactorTable.Create(0.0f, 12, 0, n + 3);
    legacyComboFactor.Create(0.0f, 11, 17, 15);
    beamMomentPercent.Create(0.0f, 2, supports + 1);
    columnStripPercent.Create(0.0f, 2, supports + 1, 4);
    defaultColumnStripPercent.Create(0.0f, supports + 1, 4);
    for (auto* t : {&defaultBeamMomentPercent, &beamInertia, &torsionalConstant, &slabInertia})
        t->Create(0.0f, supports + 1);
}

CGridDataItem* InLoadsDataSet::Clone(CGridDataItemList* owner) const {
    auto* copy = new InLoadsDataSet(*this);
    copy->SetItemList(owner ? owner : itemList);
    if (auto* sets = dynamic_cast<FrameDataSets*>(owner)) copy->loadModel.Rebind(sets);
    return copy;
}

// ------------------------------------------------------------ access

InSpansDataSet* InLoadsDataSet::Spans() const {
    return itemList ? dynamic_cast<InSpansDataSet*>(itemList->GetItem(1, 0)) : nullptr;
}

InGeneralDataSet* InLoadsDataSet::General() const {
    return itemList ? dynamic_cast<InGeneralDataSet*>(itemList->GetItem(0, 0)) : nullptr;
}

MultiDimArray<CStr>& InLoadsDataSet::ComboNames(int kind) {
    switch (kind) {
        case kUltimate: return ultimateComboName;
        case kShortTerm: return shortTermComboName;
        case kPermanent: return permanentComboName;
        case kDeflection: return deflectionComboName;
        case kTransfer: return transferComboName;
        case kPreExisting: return preExistingComboName;
        case kConstruction: return constructionComboName;
        default: return characteristicComboName;
    }
}

MultiDimArray<short>& InLoadsDataSet::ComboTypes(int kind) {
    switch (kind) {
        case kUltimate: return ultimateComboType;
        case kShortTerm: return shortTermComboType;
        case kPermanent: return permanentComboType;
        case kDeflection: return deflectionComboType;
        case kTransfer: return transferComboType;
        case kPreExisting: return preExistingComboType;
        case kConstruction: return constructionComboType;
        default: return characteristicComboType;
    }
}

bool InLoadsDataSet::HasEarthquakeCombination() const {
    const int count = combinationCount.Get(kUltimate);
    for (int j = 1; j <= count; ++j)
        for (int l = 1; l <= numOfLoadCases; ++l) {
            const short t = loadCaseInfo.Get(l).loadType;
            if ((t == kEarthquakeLoad || t == kAlternateEarthquake) &&
                ultimateComboFactor.Get(j, CaseColumn(kUltimate, l)) != 0.0f)
                return true;
        }
    return false;
}

MultiDimArray<float>& InLoadsDataSet::ComboFactors(int kind) {
    switch (kind) {
        case kUltimate: return ultimateComboFactor;
        case kShortTerm: return shortTermComboFactor;
        case kPermanent: return permanentComboFactor;
        case kDeflection: return deflectionComboFactor;
        case kTransfer: return transferComboFactor;
        case kPreExisting: return preExistingComboFactor;
        case kConstruction: return constructionComboFactor;
        default: return characteristicComboFactor;
    }
}

int InLoadsDataSet::ComboGrid(int kind) {
    static const int grids[9] = {0, 105, 106, 107, 108, 109, 205, 206, 267};
    return kind >= 1 && kind <= 8 ? grids[kind] : 0;
}

// ------------------------------------------------------------ locations

float InLoadsDataSet::ColumnX(int column) const {
    return static_cast<float>(loadsframe::FrameSpans(Spans()).X(static_cast<short>(column), 0.0f));
}

void InLoadsDataSet::GetFrameStart(short* column, float* distance) const {
    const loadsframe::FrameSpans frame(Spans());
    *column = static_cast<short>(frame.FirstSlot());
    *distance = frame.LeftCantilever() ? 0.0f : frame.Start(0);
}

void InLoadsDataSet::GetFrameEnd(short* column, float* distance) const {
    const loadsframe::FrameSpans frame(Spans());
    const int last = frame.SpanCount() + 1;
    *column = static_cast<short>(frame.ColumnCount() + frame.RightCantilever());
    *distance = frame.RightCantilever() ? 0.0f : frame.End(last) - frame.Start(last);
}

int InLoadsDataSet::NormaliseLoadLocation(int, short* column, float* distance) {
    return loadsframe::FrameSpans(Spans()).NormaliseLocation(column, distance);
}

short InLoadsDataSet::FindLoadSpans(float startX, float endX, short* firstSpan, short* lastSpan) {
    const InSpansDataSet* spans = Spans();
    const loadsframe::FrameSpans frame(spans);
    const int first = frame.FirstSlot(), last = frame.LastSlot();
    const int n = frame.SpanCount();
    constexpr float tol = 0.005f;
    // The slots' starts, ends and lengths read in place where the spans'
    // tables hold every slot, else as the frame gives them.
    const MultiDimArray<float>* positions = spans ? &spans->spanPosition : nullptr;
    const MultiDimArray<float>* lengths = spans ? &spans->spanLength : nullptr;
    const bool inPlace = positions && lengths && n >= 0 && positions->allocated && positions->GetNumDims() == 2 &&
                         positions->GetExtent(0) > n + 1 && positions->GetExtent(1) > 2 && lengths->allocated &&
                         lengths->GetNumDims() == 1 && lengths->GetExtent(0) > n + 1;
    auto start = [&](int i) {
        return inPlace ? positions->data[static_cast<long long>(i) * positions->strides[0] + positions->strides[1]]
                       : frame.Start(i);
    };
    auto end = [&](int i) {
        return inPlace ? positions->data[static_cast<long long>(i) * positions->strides[0] + 2LL * positions->strides[1]]
                       : frame.End(i);
    };
    auto takesPart = [&](int i) {
        return (inPlace ? lengths->data[static_cast<long long>(i) * lengths->strides[0]] : frame.Length(i)) > 0.0f;
    };

    // A start or end that lies in no slot is held at the frame end it lies
    // beyond: before the frame the first slot, after it the last.
    int from = startX < start(first) ? first : last;
    int to = endX > end(last) - tol ? last : first;
    bool onSupport = false;
    if (startX == endX) {
        for (int i = 0; i <= n + 1; ++i)
            if (takesPart(i) && std::abs(startX - start(i)) < tol) {
                from = i - 1;
                to = i;
                onSupport = true;
                break;
            }
    }
    if (!onSupport)
        for (int i = 0; i <= n + 1; ++i)
            if (takesPart(i) && startX - start(i) > -tol && startX - end(i) < -tol) {
                from = i;
                break;
            }
    from = std::clamp(from, first, last);
    if (!onSupport)
        for (int i = n + 1; i >= 0; --i)
            if (takesPart(i) && endX - start(i) > tol && endX - end(i) < tol) {
                to = i;
                break;
            }
    to = std::clamp(to, first, last);
    if (firstSpan) *firstSpan = static_cast<short>(from);
    if (lastSpan) *lastSpan = static_cast<short>(to);
    return static_cast<short>(to);
}

// ------------------------------------------------------------ the container's calls

void InLoadsDataSet::Recalculate(int flag, const FrameModel* builtLike) {
    if (FrameModel* model = loadModel.get())
        model->RecalculateOrCopy(builtLike);
    if (flag == 1) {
        UpdateSelfWeightLoadCase();
        UpdateAllLoadCases();
    }
    ClearCopiedLoads();
    MarkForUpdate(kLoadGridGroup);
}

void InLoadsDataSet::ApplyNewFrameSettings(const NewFrameSettings& settings) {
    notifyViews = 0;
    const float values[3] = {settings.initialDeadLoad, settings.extraDeadLoad, settings.liveLoad};
    const short types[3] = {kInitialDead, kExtraDead, kLiveLoad};
    for (int k = 0; k < 3; ++k) {
        if (values[k] == 0.0f) continue;
        InsertLoadCase(-1, types[k]);
        AddFullLengthPanelLoad(static_cast<short>(numOfLoadCases - 1), -1, values[k], values[k]);
    }
    // A building type outside the known ones is taken as Office, as a file
    // holding one is.
    const short type = settings.buildingType;
    buildingTypeIdx = (type >= kFirstBuildingType && type <= kUserBuildingType) ? type : kDefaultBuildingType;
    OnGeneralDataChanged(0);
    UpdateCombinationGridColumns();
    const loadsframe::FrameSpans frame(Spans());
    SetDefaultLateralDistribution(frame.FirstSlot(), frame.LastSlot());
    // The set-up ends with the self weight of the new frame's concrete and
    // every case's segments (the models were built just before).
    UpdateSelfWeightLoadCase();
    UpdateAllLoadCases();
    NumberMovingLoadCases();
    notifyViews = 1;
}

void InLoadsDataSet::GetLoadCaseTitles(std::vector<std::string>& titles, bool withReversal,
                                       std::vector<short>* definitions) const {
    titles.clear();
    if (definitions) definitions->clear();
    const std::string names = LoadStr(kLoadTypeNames);
    for (int c = 1; c <= numOfLoadCases; ++c) {
        const LoadCaseInfo& info = loadCaseInfo.At(c);
        std::string text;
        if ((info.loadType == kOtherNormal || info.loadType == kOtherSupportStrip) &&
            !std::string(loadCaseDescription.At(c).c_str()).empty()) {
            // The description, shortened to its first ten words.
            std::string description = loadCaseDescription.At(c).c_str();
            size_t at = 0;
            int words = 0;
            while (at < description.size() && words < 10) {
                while (at < description.size() && description[at] == ' ') ++at;
                if (at < description.size()) ++words;
                while (at < description.size() && description[at] != ' ') ++at;
            }
            while (at < description.size() && description[at] == ' ') ++at;
            text = at < description.size() ? description.substr(0, at) + "..." : description;
            while (!text.empty() && text.back() == ' ') text.pop_back();
        } else {
            // "value\tlabel\n" lines of the load-type list.
            const std::string key = std::to_string(info.loadType) + "\t";
            size_t line = 0;
            while (line < names.size()) {
                size_t end = names.find('\n', line);
                if (end == std::string::npos) end = names.size();
                if (names.compare(line, key.size(), key) == 0) {
                    text = names.substr(line + key.size(), end - line - key.size());
                    break;
                }
                line = end + 1;
            }
        }
        // An envelope's title for its reversal values.
        if (withReversal && info.loadDefinition == 2) text += " " + LoadStr(kStrReversal);
        titles.push_back(std::to_string(c) + ". " + text);
        if (definitions) definitions->push_back(info.loadDefinition);
    }
}

bool InLoadsDataSet::HasLiveLoadDeflectionCase() const {
    for (int c = 1; c <= numOfLoadCases; ++c)
        if (loadCaseInfo.Get(c).liveLoadDeflectionCase == 'Y' && loadCount.Get(c, 9) > 0) return true;
    return false;
}

// ------------------------------------------------------------ building type and load factors

float InLoadsDataSet::ReadCodeFactor(CGridDataItem* item, int gridId, int record, int field, bool* found) {
    CellValueRef value;
    if (item && item->GetCellValuePointer(value, field, record, gridId, 0, nullptr))
        if (float* f = value.AsFloat()) {
            *found = true;
            return *f;
        }
    *found = false;
    return 0.0f;
}

void InLoadsDataSet::SetDesignCodeFamily() {
    const InGeneralDataSet* general = General();
    if (!general) return;
    switch (general->designCodeIdx) {
        case 0: case 9: case 11: case 12: case 13: designCodeFamily = 0; break;
        case 1: designCodeFamily = 1; break;
        case 2: designCodeFamily = 2; break;
        case 4: designCodeFamily = 4; break;
        case 10: designCodeFamily = 10; break;
        case 3: case 5: case 6: case 7: case 8: designCodeFamily = 3; break;
        default: break;  // NZS 3101 and unknown codes keep the family they had
    }
}

void InLoadsDataSet::OnGeneralDataChanged(int highlight) {
    const int saved = notifyViews;
    notifyViews = highlight;
    SetDesignCodeFamily();
    if (buildingTypeIdx < 0) buildingTypeIdx = kDefaultBuildingType;
    // The design code's load-factor item, found once for every factor.
    CGridDataItem* factors = itemList ? itemList->GetItem(kLoadFactorItem, 0) : nullptr;
    auto take = [factors](float& target, int grid, int record, int field) {
        bool found = false;
        const float v = ReadCodeFactor(factors, grid, record, field, &found);
        if (found) target = v;
    };
    // A user-defined building type keeps the user's own eleven factors: the
    // design code has no column for it.
    if (buildingTypeIdx != kUserBuildingType) {
        take(prestressFactorAdverse, kUltimateFactorGrid, 0, 0);
        take(prestressFactorBeneficial, kUltimateFactorGrid, 0, 1);
        take(deadFactorAdverse, kUltimateFactorGrid, 1, 0);
        take(deadFactorBeneficial, kUltimateFactorGrid, 1, 1);
        take(liveFactor, kUltimateFactorGrid, 2, 0);
        take(windFactor, kUltimateFactorGrid, 3, 0);
        take(earthquakeFactor, kUltimateFactorGrid, 4, 0);
        if (buildingTypeIdx >= kFirstBuildingType && buildingTypeIdx <= kLastPredefinedBuildingType) {
            const int field = buildingTypeIdx - kFirstBuildingType;
            take(factorTc, kPartialFactorGrid, 0, field);
            take(factorTm, kPartialFactorGrid, 1, field);
            take(factorTs, kPartialFactorGrid, 2, field);
            take(factorTl, kPartialFactorGrid, 3, field);
        }
    }
    take(windFactorTc, kPartialFactorGrid, 0, kWindPartialField);
    take(windFactorTs, kPartialFactorGrid, 2, kWindPartialField);
    take(windFactorTl, kPartialFactorGrid, 3, kWindPartialField);
    take(snowFactorTc, kPartialFactorGrid, 0, kSnowPartialField);
    take(snowFactorTs, kPartialFactorGrid, 2, kSnowPartialField);
    take(snowFactorTl, kPartialFactorGrid, 3, kSnowPartialField);
    spareFactor = 0.0f;
    factorTm2 = 0.0f;
    liveFactor2 = liveFactor;
    servicePrestressFactor = 1.0f;
    CreateDefaultCombinations();
    notifyViews = saved;
}

void InLoadsDataSet::SetBuildingType(const BuildingTypeChoice& choice) {
    buildingTypeIdx = choice.buildingType;
    prestressFactorAdverse = choice.prestressAdverse;
    prestressFactorBeneficial = choice.prestressBeneficial;
    deadFactorAdverse = choice.deadAdverse;
    deadFactorBeneficial = choice.deadBeneficial;
    liveFactor = choice.live;
    windFactor = choice.wind;
    earthquakeFactor = choice.earthquake;
    factorTc = choice.tc;
    factorTm = choice.tm;
    factorTs = choice.ts;
    factorTl = choice.tl;
    liveFactor2 = choice.live;
    factorTm2 = choice.tm;
    spareFactor = 0.0f;
    servicePrestressFactor = 1.0f;
    CreateDefaultCombinations();
    // Storage calls for pattern live loading.
    if (buildingTypeIdx == kStorageBuildingType) {
        if (InGeneralDataSet* general = General()) general->patternLiveLoad = 'Y';
        if (auto* design = itemList ? dynamic_cast<InDesignDataSet*>(itemList->GetItem(15, 0)) : nullptr)
            design->ApplyPatternLiveLoad(1);
    }
}

// ------------------------------------------------------------ load-case update

void InLoadsDataSet::UpdateAllLoadCases() {
    for (short c = 1; c <= numOfLoadCases; ++c) UpdateLoadCase(c);
}
