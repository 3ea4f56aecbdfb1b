// What an accepted edit of the general data sets off in the frame's
// tendons: the jacking-stage strengths follow a new concrete strength basis
// of the design code or the materials, a frame turned reinforced loses its
// tendons, a change between bonded and unbonded prestress adapts them, the
// axis depth limits raise their covers, and a new concrete of the spanning
// members gives the jacking stages their stressing times again; the self
// weight of the concrete follows a new material, unit weight or self-weight
// definition. The questions before a change that alters the tendons go
// through the message port; on No the edited row takes its old value back.
#include <cmath>

#include "defaults/items/DesignCodes.h"
#include "document/DocumentHost.h"
#include "document/DocumentPorts.h"
#include "document/DruxDoc.h"
#include "document/GridDataItemList.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/FrameCodeValues.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "ui/tree/TreeDoc.h"

namespace generaleditrules {

constexpr int kGrid = 0;
constexpr int kRowDesignCode = 4;
constexpr int kRowMaterial = 5;
constexpr int kRowReinforcementType = 6;
constexpr int kRowMemberType = 7;
constexpr int kRowConcreteType = 12;
constexpr int kRowSpanConcrete = 13;
constexpr int kRowTopCover = 15;
constexpr int kRowBottomCover = 16;
constexpr int kRowTopAxisLimit = 17;
constexpr int kRowBottomAxisLimit = 18;
constexpr int kRowUnitWeight = 19;
constexpr int kRowSelfWeightDefinition = 20;
constexpr int kRowDesignSurfaceLevels = 24;
constexpr int kLastRow = 26;
constexpr int kRowPanelType = 8;
constexpr int kRowStripType = 9;
constexpr int kRowColumnStripLoad = 10;
constexpr int kRowPatternLiveLoad = 21;
constexpr int kRowEarthquakeDesign = 22;
constexpr int kRowEurocodeBasis = 25;
constexpr int kSpansGrid = 1;
constexpr int kBeamsView = 3;
constexpr int kPrestressView = 16;
constexpr int kEurocode2 = 2;
constexpr int kAskReinforced = 33046;
constexpr int kEarthquakeStaysOff = 79904;
constexpr int kEarthquakeRulesNotApplied = 79900;
constexpr int kAskBondChange = 33047;
constexpr int kAskSelfWeightDiagrams = 33043;
constexpr int kAskSelfWeightLoads = 33044;
constexpr int kAskSelfWeightUser = 33045;
constexpr short kSelfWeightCaseType = 0;

constexpr int kEarthquakeMemberNotCovered = 79902;
constexpr int kEarthquakeSlabsNotCovered = 79905;
constexpr int kEarthquakeBeyondStandard = 79906;
constexpr int kEarthquakeRefusedAtCalculate = 79232;

// What Calculate will say of a member the code's capacity clauses do not
// cover, its last sentence (the design not calculated) put as what
// Calculate will do.
std::string NotCoveredAtChoice(int code, const char* clause) {
    const defitem::DesignCode c = defitem::ToDesignCode(code);
    const int id = c == defitem::DesignCode::ACI318        ? kEarthquakeMemberNotCovered
                   : c == defitem::DesignCode::AS3600_2018 ? kEarthquakeBeyondStandard
                                                           : kEarthquakeSlabsNotCovered;
    std::string text = LoadStr(id);
    if (const size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, clause);
    const std::string tail = " The flexural design was not calculated.";
    if (text.size() > tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0)
        text.erase(text.size() - tail.size());
    return text + " " + LoadStr(kEarthquakeRefusedAtCalculate);
}

// A warning question: Yes unless the user says No; not asked (Yes) while
// the warning dialogs are suppressed.
bool Confirm(int msgId) {
    if (DocHost().IsSuppressWarningDialogs()) return true;
    return plat::Ui().MessageBox(LoadStr(msgId), plat::MsgYesNo | plat::MsgIconQuestion) == plat::IdYes;
}

// The panel widths, edge distances and design widths of every span, and
// the drops' side widths, after the panel became internal or external.
void ApplyPanelType(InGeneralDataSet& g, FrameDataSets& sets) {
    InSpansDataSet* spans = sets.GetSpansDataSet();
    InColumnsDataSet* columns = sets.GetColumnsDataSet();
    InDropsDataSet* drops = sets.GetDropsDataSet();
    if (!spans) return;
    const bool oneWayNominal = g.stripWidthType == 0 && g.numOfStrips == 1 && g.memberType == 0;
    const bool external = g.panelType == 1;
    for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s) {
        // A design width over the whole panel follows the panel.
        const float design = spans->slabDesignWidth.Get(s);
        if (oneWayNominal && design == spans->panelWidth.Get(s, 1) && design == spans->panelWidth.Get(s, 2)) {
            spans->slabDesignWidth.At(s) = external ? design / 2.0f : design * 2.0f;
            sets.HighlightCells(kSpansGrid, s, 2, s, 2, geomdata::kChangeColour);
        }
        if (!external) {
            spans->panelWidth.At(s, 1) = 2.0f * (spans->panelWidth.Get(s, 1) - spans->edgeDistance.Get(s, 0));
            spans->panelWidth.At(s, 2) = 2.0f * (spans->panelWidth.Get(s, 2) - spans->edgeDistance.Get(s, 1));
            spans->edgeDistance.At(s, 0) = 0.0f;
            spans->edgeDistance.At(s, 1) = 0.0f;
        } else {
            // The slab edge at the middle of the columns below.
            const int left = s == 0 ? 1 : s;
            const int right = s == spans->numOfSpans + 1 ? spans->numOfSupports : s + 1;
            const float halfLeft = columns ? columns->columnWidth.Get(left, 2) / 2.0f : 0.0f;
            const float halfRight = columns ? columns->columnWidth.Get(right, 2) / 2.0f : 0.0f;
            spans->edgeDistance.At(s, 0) = halfLeft;
            spans->edgeDistance.At(s, 1) = halfRight;
            spans->panelWidth.At(s, 1) = spans->panelWidth.Get(s, 1) / 2.0f + halfLeft;
            spans->panelWidth.At(s, 2) = spans->panelWidth.Get(s, 2) / 2.0f + halfRight;
        }
        spans->RecalculateStripWidth(s);
        sets.HighlightCells(kSpansGrid, s, 3, s, 3, geomdata::kChangeColour);
        sets.HighlightCells(kSpansGrid, s, 4, s, 4, geomdata::kChangeColour);
    }
    if (drops) {
        for (int i = 1; i <= spans->numOfSupports; ++i) {
            if (external) {
                drops->SetEdgeSideWidths(i);
                continue;
            }
            // An internal panel's drops are alike on both sides.
            drops->widthTop.At(i, 1) = drops->widthTop.Get(i, 2);
            drops->widthBottom.At(i, 1) = drops->widthBottom.Get(i, 2);
            if (drops->detailView == 0) drops->dropWidth.At(i) = drops->widthTop.Get(i, 1) + drops->widthTop.Get(i, 2);
        }
    }
    if (g.memberType == 1)
        for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s) spans->RecalculateEffectiveWidth(s, 0);
    g.SetGeometryChanged(1);
    sets.ApplyGeometryChanges();
    g.MarkForUpdate(1);
    g.MarkForUpdate(4);
}

// The strips, beams and widths of a frame that became a beam or a slab.
void ApplyMemberType(InGeneralDataSet& g, FrameDataSets& sets) {
    InSpansDataSet* spans = sets.GetSpansDataSet();
    if (g.memberType == 1) {
        // A beam is designed on its own width: no full-width strip.
        g.stripWidthType = 0;
        if (g.stripTypeIdx == 1) {
            g.stripTypeIdx = 0;
            g.numOfStrips = 1;
            g.columnStripLoadPercent = 100.0f;
            if (InReinfDataSet* reinforcement = sets.GetReinfDataSet()) {
                reinforcement->currentStrip = 0;
                reinforcement->MarkForUpdate(13);
                reinforcement->MarkForUpdate(14);
            }
        }
    } else if (spans) {
        // A slab has no beams.
        if (InBeamsDataSet* beams = sets.GetBeamsDataSet())
            for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s) {
                beams->beamDepth.At(s) = 0.0f;
                beams->beamWidthTop.At(s) = 0.0f;
                beams->beamWidthBottom.At(s) = 0.0f;
            }
        spans->ResetDesignWidths();
        sets.ClearHighlights(3);
    }
    // The beams page belongs to beams: its node of the input tree follows
    // the member type, and a slab's open beams page closes.
    if (CDruxDoc* doc = sets.GetDocument())
        if (CTreeDoc* tree = doc->GetInputTreeDoc()) {
            const int node = tree->FindNthItemByViewId(kBeamsView, 1);
            if (node >= 0) {
                tree->SetItemDisabled(node, g.memberType != 1, true);
                DocWindow().RefreshTree(tree);
            }
        }
    if (g.memberType != 1)
        if (DocView* view = sets.FindView(kBeamsView)) view->CloseFrame();
}

// After the member type's covers and reinforcement defaults: the widths,
// the geometry, the steps and the lateral distribution follow.
void FollowMemberType(InGeneralDataSet& g, FrameDataSets& sets) {
    InSpansDataSet* spans = sets.GetSpansDataSet();
    if (spans)
        for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s) spans->RecalculateEffectiveWidth(s, 0);
    g.SetGeometryChanged(1);
    sets.ApplyGeometryChanges();
    // The widths the steps can step follow the member type.
    if (InStepsDataSet* steps = sets.GetStepsDataSet()) steps->OnMemberOrStripTypeChanged();
    if (spans)
        if (InLoadsDataSet* loads = sets.GetLoadsDataSet())
            loads->SetDefaultLateralDistribution(spans->GetFirstMember(), spans->GetLastMember());
    g.MarkForUpdate(1);
}

// The first load case of type Self Weight; 0 when there is none.
short SelfWeightCase(const InLoadsDataSet& loads) {
    for (short k = 1; k <= loads.numOfLoadCases; ++k)
        if (loads.loadCaseInfo.Get(k).loadType == kSelfWeightCaseType) return k;
    return 0;
}

// A self-weight case defined by diagrams becomes one of applied loads: its
// diagram points in every span and its column diagram records go.
void DropSelfWeightDiagrams(InLoadsDataSet& loads, short k) {
    const short definition = loads.loadCaseInfo.Get(k).loadDefinition;
    for (int span = 0; span < loads.diagramPointCount.GetExtent(1); ++span) {
        const short points = loads.diagramPointCount.Get(k, span);
        if (points > 0) loads.DeleteDiagramPoints(static_cast<short>(k - 1), definition, static_cast<short>(span), 0, points, true);
    }
    for (int column = 0; column < loads.columnActions.GetExtent(1); ++column) loads.columnActions.At(k, column) = ColumnActionRecord();
    loads.loadCaseInfo.At(k).loadDefinition = 0;
}

// Every applied load of the case goes: line, area, panel, point and
// moment loads.
void DropSelfWeightLoads(InLoadsDataSet& loads, short k) {
    if (const short n = loads.loadCount.Get(k, 1)) loads.RemoveLineLoads(k, 1, n);
    if (const short n = loads.loadCount.Get(k, 6)) loads.RemoveAreaLoads(k, 1, n);
    if (const short n = loads.loadCount.Get(k, 7)) loads.RemovePanelLoads(k, 1, n);
    if (const short n = loads.loadCount.Get(k, 2)) loads.RemovePointLoads(99, k, 1, n);
    if (const short n = loads.loadCount.Get(k, 3)) loads.DeleteMomentLoads(static_cast<short>(k - 1), 0, n);
}

// The design data's concrete strength at loading after a new concrete or
// strength basis, with its cell highlighted.
void RecalculateStrengthAtLoading(FrameDataSets& sets) {
    if (InDesignDataSet* design = sets.GetDesignDataSet()) {
        design->RecalculateStrengthAtLoading();
        sets.HighlightRecord(190, 9, geomdata::kChangeColour, 0, 0, 0, true);
        design->MarkForUpdate(190);
    }
}

}  // namespace generaleditrules

void InGeneralDataSet::ApplyReinforcementType() {
    DeriveReinforcementFlags();
    if (prestressed == 'Y' && numOfStrips == 2) numOfStrips = -2;
    if (prestressed != 'Y' && numOfStrips == -2) numOfStrips = 2;
}

bool InGeneralDataSet::OnCellValueChanged(int col, int row, int flag, int gridId, int sub, DocView* view) {
    using namespace generaleditrules;
    (void)col, (void)flag, (void)sub, (void)view;
    if (gridId != kGrid || row <= 0 || row > kLastRow) return false;
    auto* sets = dynamic_cast<FrameDataSets*>(itemList);
    InPrestressDataSet* prestress = sets ? sets->GetPrestressDataSet() : nullptr;
    InReinfDataSet* reinforcement = sets ? sets->GetReinfDataSet() : nullptr;
    const short tendons = prestress ? prestress->tendonCount : 0;

    switch (row) {
        case kRowDesignCode: {
            // Every data item follows the new code (the tendons their steel
            // curve parameters).
            itemList->NotifyAllItems(1, 1);
            // The stage strengths are on the new code's basis.
            const short basis = framecode::CodeStrengthBasis(itemList);
            if (basis != codeStrengthBasis) {
                if (prestress) prestress->ConvertJackingStrengths(basis == 0 ? 1 : 0);
                if (sets) RecalculateStrengthAtLoading(*sets);
                codeStrengthBasis = basis;
            }
            break;
        }
        case kRowMaterial: {
            // Every data item follows the new materials (the tendons their
            // rows and material values), then the tendons their loads.
            itemList->NotifyAllItems(2, 1);
            if (prestress) prestress->UpdateAllTendons();
            const short basis = framecode::MaterialStrengthBasis(itemList);
            if (basis != materialStrengthBasis) {
                if (prestress) prestress->ConvertJackingStrengths(framecode::CodeStrengthBasis(itemList) != 1 ? 1 : 0);
                if (sets) RecalculateStrengthAtLoading(*sets);
                materialStrengthBasis = basis;
            }
            break;
        }
        case kRowReinforcementType: {
            const short wasPrestressed = prestressed;
            const short wasBonded = bonded;
            auto restore = [&]() {
                reinTypeIdx = static_cast<short>(wasBonded == 'Y' ? 1 : 2);
                MarkForUpdate(kGrid);
            };
            // Reinforced concrete: the tendons go, after the user agreed.
            if (wasPrestressed == 'Y' && reinTypeIdx == 0 && tendons > 0 && !Confirm(kAskReinforced)) {
                restore();
                return true;
            }
            ApplyReinforcementType();
            if (prestressed != wasPrestressed) {
                // The strips of a prestressed frame carry another share of
                // the load.
                ApplyStripType();
                // A slab's earthquake values depend on its prestress.
                if (earthquakeDesign != 0 && memberType == 0)
                    if (InDesignDataSet* design = sets ? sets->GetDesignDataSet() : nullptr)
                        design->UpdateEarthquakeDesign(1);
                InLoadsDataSet* loads = sets ? sets->GetLoadsDataSet() : nullptr;
                const bool nowPrestressed = prestressed == 'Y';
                if (!nowPrestressed && prestress) {
                    // Every row of the tendon table: with two strips a tendon
                    // has two rows.
                    if (prestress->tendonCount > 0)
                        prestress->DeleteTendons(0, static_cast<short>(prestress->tendonCount * prestress->GetStripCount()));
                    for (int grid : {110, 111, 112, 16}) itemList->ClearHighlights(grid);
                }
                // The combinations' prestress factors come and go with the
                // prestress, and so do the prestress pages and results.
                if (loads) {
                    if (nowPrestressed) loads->ApplyPrestressFactors();
                    else loads->ClearPrestressFactors();
                }
                // The frame's models follow the prestress, and with them what
                // the input model tells the layers of their sections: built
                // now, as a refresh (an Undo's) would build them.
                if (sets) sets->RebuildModels(1);
                if (CDruxDoc* doc = sets ? sets->GetDocument() : nullptr) {
                    if (CTreeDoc* tree = doc->GetInputTreeDoc()) {
                        const int node = tree->FindNthItemByViewId(kPrestressView, 1);
                        if (node >= 0) {
                            tree->SetItemDisabled(node, !nowPrestressed, true);
                            DocWindow().RefreshTree(tree);
                        }
                    }
                    if (FrameDocHooks().disablePrestressNodes) FrameDocHooks().disablePrestressNodes(*doc, !nowPrestressed);
                }
            } else if (bonded != wasBonded && prestressed == 'Y' && tendons > 0) {
                // Bonded and unbonded tendons have other anchorages and ducts.
                if (!Confirm(kAskBondChange)) {
                    bonded = wasBonded;
                    restore();
                    return true;
                }
                if (prestress) prestress->ApplyBondingChange();
            }
            MarkForUpdate(kGrid);
            break;
        }
        case kRowConcreteType: {
            // The concrete table shows the new set; each grade in use is
            // found again in it from its cached strength, on the same basis
            // as it was cached.
            framecode::SelectConcreteSet(itemList, concreteType);
            const int grades = framecode::ConcreteGradeCount(itemList);
            auto closest = [&](float strength) {
                short best = 0;
                float bestDistance = 0.0f;
                for (int g = 0; g < grades; ++g) {
                    const float d = std::fabs(GradeStrengthOnBasis(g, materialStrengthBasis) - strength);
                    if (g == 0 || d < bestDistance) {
                        best = static_cast<short>(g);
                        bestDistance = d;
                    }
                }
                return best;
            };
            if (grades > 0) {
                spanConcrete = closest(spanConcreteProperty);
                if (compositeConcrete >= 0) compositeConcrete = closest(compositeConcreteProperty);
                columnConcrete = closest(columnConcreteProperty);
            }
            RefreshConcreteProperties();
            if (InDesignDataSet* design = sets ? sets->GetDesignDataSet() : nullptr) design->TakeAggregateSize();
            MarkForUpdate(216);
            MarkForUpdate(26);
            break;
        }
        case kRowSpanConcrete: {
            RefreshConcreteProperties();
            if (InDesignDataSet* design = sets ? sets->GetDesignDataSet() : nullptr) design->TakeAggregateSize();
            if (sets) RecalculateStrengthAtLoading(*sets);
            // The stressing time of every jacking stage in use follows the
            // new concrete's strength gain.
            if (prestress) prestress->RefreshStressingTimes();
            MarkForUpdate(26);
            break;
        }
        case kRowMemberType:
            // The earthquake values of the other member type.
            if (earthquakeDesign != 0)
                if (InDesignDataSet* design = sets ? sets->GetDesignDataSet() : nullptr)
                    design->UpdateEarthquakeDesign(1);
            // A beam's tendons are laid out by number, not spacing; then
            // the beams or the slab, and the design code's covers and
            // limits of the member type, with the reinforcement following
            // each that changed.
            if (prestress) prestress->ClearTendonSpacingForBeams();
            if (sets) ApplyMemberType(*this, *sets);
            ApplyCoverDefaults();
            // The design zones and arrangement rules of the member type.
            if (reinforcement) reinforcement->ApplyDesignCodeReinforcementDefaults();
            if (sets) FollowMemberType(*this, *sets);
            break;
        case kRowTopCover:
        case kRowBottomCover: {
            float old = 0.0f;
            if (reinforcement && GetOldValue(&old)) {
                if (row == kRowTopCover) reinforcement->OnTopCoverChanged(old);
                else reinforcement->OnBottomCoverChanged(old);
            }
            break;
        }
        case kRowTopAxisLimit:
        case kRowBottomAxisLimit:
            if (reinforcement) {
                if (row == kRowTopAxisLimit) {
                    reinforcement->EnforceMinimumCoversOfKind(2);
                    reinforcement->EnforceMinimumCoversOfKind(4);
                } else {
                    reinforcement->EnforceMinimumCoversOfKind(3);
                }
            }
            if (prestress) prestress->RaiseCoversToMinimum(row == kRowBottomAxisLimit ? 1 : 0);
            break;
        case kRowSelfWeightDefinition: {
            // The self-weight case changes its kind of definition, after the
            // user agreed; on No the definition goes back. A frame without a
            // Self Weight case has nothing to lose and asks nothing.
            InLoadsDataSet* loads = sets ? sets->GetLoadsDataSet() : nullptr;
            const short k = loads ? SelfWeightCase(*loads) : 0;
            if (k > 0) {
                const bool programCalculated = selfWeightDefinition == 0;
                const bool diagrams = loads->loadCaseInfo.Get(k).loadDefinition != 0;
                const int question =
                    !programCalculated ? kAskSelfWeightUser : diagrams ? kAskSelfWeightDiagrams : kAskSelfWeightLoads;
                if (!Confirm(question)) {
                    selfWeightDefinition = static_cast<short>(programCalculated ? 1 : 0);
                    MarkForUpdate(kGrid);
                    return true;
                }
                if (programCalculated && diagrams) DropSelfWeightDiagrams(*loads, k);
                else if (programCalculated) DropSelfWeightLoads(*loads, k);
            }
            break;
        }
        case kRowDesignSurfaceLevels:
            if (reinforcement) reinforcement->RefreshLayerPages();
            if (prestress) prestress->OnDesignSurfaceLevelsChanged();
            break;
        case kRowPanelType:
            if (sets) ApplyPanelType(*this, *sets);
            break;
        case kRowStripType:
            ApplyStripType();
            break;
        case kRowColumnStripLoad:
            // The column strip of a prestressed frame of two strips carries
            // this share of the panel's load: the lateral distribution takes
            // it at every position, as it does when the strips are set up.
            if (numOfStrips == -2)
                if (InLoadsDataSet* loads = sets ? sets->GetLoadsDataSet() : nullptr) loads->ResetLateralDistribution();
            break;
        case kRowPatternLiveLoad:
            if (InDesignDataSet* design = sets ? sets->GetDesignDataSet() : nullptr) {
                design->ApplyPatternLiveLoad(1);
                design->MarkForUpdate(191);
            }
            break;
        case kRowEarthquakeDesign:
            // A code whose standard no capacity-design clause is cited for
            // keeps Earthquake Design off, and the user is told why.
            if (earthquakeDesign != 0) {
                const defitem::CapacityDesignScope scope =
                    defitem::EarthquakeCapacityDesign(designCodeIdx, memberType, earthquakeDesign);
                if (scope.cover == defitem::CapacityDesignCover::NoClause) {
                    earthquakeDesign = 0;
                    if (!DocHost().IsSuppressWarningDialogs())
                        plat::Ui().MessageBox(LoadStr(kEarthquakeStaysOff), plat::MsgOk | plat::MsgIconInformation);
                } else if (scope.cover == defitem::CapacityDesignCover::NotCovered &&
                           !DocHost().IsSuppressWarningDialogs()) {
                    // A member the standard's capacity-design clauses do not
                    // cover (slabs under EN 1998-1 and IS 13920, the slabs of
                    // special moment frames under ACI 318-05, AS 3600:2018 at
                    // High Risk): Calculate refuses the flexural design while
                    // the choice stands, which is said now.
                    plat::Ui().MessageBox(NotCoveredAtChoice(designCodeIdx, scope.clause),
                                          plat::MsgOk | plat::MsgIconWarning);
                } else if (scope.cover == defitem::CapacityDesignCover::NotBuilt && !DocHost().IsSuppressWarningDialogs()) {
                    // A standard whose capacity-design clauses are not built
                    // keeps the choice (its earthquake rows and combinations
                    // stand), and the frame is designed without the clauses:
                    // said now, as Calculate says it again.
                    std::string text = LoadStr(kEarthquakeRulesNotApplied);
                    if (const size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, scope.clause);
                    plat::Ui().MessageBox(text, plat::MsgOk | plat::MsgIconInformation);
                }
            }
            if (InDesignDataSet* design = sets ? sets->GetDesignDataSet() : nullptr) design->UpdateEarthquakeDesign(1);
            // The earthquake results belong to frames designed for it.
            if (CDruxDoc* doc = sets ? sets->GetDocument() : nullptr)
                if (FrameDocHooks().disableEarthquakeNodes) FrameDocHooks().disableEarthquakeNodes(*doc, earthquakeDesign == 0);
            MarkForUpdate(12);
            MarkForUpdate(117);
            break;
        case kRowEurocodeBasis:
            // The two bases are Eurocode 2's own.
            if (designCodeIdx != kEurocode2) eurocodeCombinationBasis = 0;
            // The default combinations follow the basis.
            if (InLoadsDataSet* loads = sets ? sets->GetLoadsDataSet() : nullptr) loads->CreateDefaultCombinations();
            break;
        default:
            break;
    }
    // The self weight of the concrete follows its material, unit weight and
    // definition.
    if (row == kRowMaterial || row == kRowUnitWeight || row == kRowSelfWeightDefinition)
        if (InLoadsDataSet* loads = sets ? sets->GetLoadsDataSet() : nullptr) loads->OnSelfWeightInputsChanged();
    if (reinforcement) reinforcement->OnGeneralDataEdited();
    return true;
}
