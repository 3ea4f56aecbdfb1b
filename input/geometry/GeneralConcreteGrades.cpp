#include "input/geometry/GeneralConcreteGrades.h"

#include "document/dataset/FrameDataSets.h"
#include "input/geometry/FrameCodeValues.h"
#include "input/geometry/GeometryCommon.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"

namespace generalgrades {

namespace {

constexpr int kGradeInUseMessage = 33636;
constexpr int kGeneralGrid = 0;
constexpr int kDesignGrid = 189;
// The design data's gain rate that takes its constants from ACI 209.
constexpr short kAci209GainRate = 3;


}  // namespace

bool IsConcreteGradeInUse(const InGeneralDataSet& general, int first, int count) {
    for (short grade : {general.spanConcrete, general.columnConcrete, general.compositeConcrete}) {
        if (grade >= first && grade < first + count) {
            plat::Ui().MessageBox(LoadStr(kGradeInUseMessage), plat::MsgOk | plat::MsgIconWarning);
            return true;
        }
    }
    return false;
}

void OnConcreteGradeInserted(InGeneralDataSet& general, int position) {
    short* const refs[3] = {&general.spanConcrete, &general.columnConcrete, &general.compositeConcrete};
    for (int i = 0; i < 3; ++i)
        if (*refs[i] >= position) ++*refs[i];
    general.RefreshConcreteProperties();
    general.Update();
}

void OnConcreteGradesDeleted(InGeneralDataSet& general, int first, int count) {
    short* const refs[3] = {&general.spanConcrete, &general.columnConcrete, &general.compositeConcrete};
    for (int i = 0; i < 3; ++i) {
        short& grade = *refs[i];
        if (grade >= first + count) {
            grade = static_cast<short>(grade - count);
        } else if (grade >= first) {
            grade = static_cast<short>(first - 1 < 0 ? 0 : first - 1);
            // The spanning members' and the columns' cells show the change.
            if (i < 2) general.MarkForUpdate(kGeneralGrid);
        }
    }
    general.Update();
    general.MarkForUpdate(kGeneralGrid);
}

void OnConcreteGradeChanged(InGeneralDataSet& general, int grade) {
    auto* sets = dynamic_cast<FrameDataSets*>(general.GetItemList());
    // The design data's strength gain follows the spanning members' grade:
    // under ACI 209 its two constants by the grade's rate, else the rate.
    framecode::ConcreteGrade values;
    InDesignDataSet* design = sets ? sets->GetDesignDataSet() : nullptr;
    if (design && framecode::ReadConcreteGrade(sets, general.spanConcrete, values) &&
        values.gainRate != design->strengthGainRate) {
        if (design->strengthGainRate == kAci209GainRate) {
            static constexpr float kConstants[3][2] = {{6.2f, 0.78f}, {4.2f, 0.85f}, {2.3f, 0.92f}};
            const int rate = values.gainRate < 0 || values.gainRate > 2 ? 1 : values.gainRate;
            design->strengthGainA = kConstants[rate][0];
            design->strengthGainB = kConstants[rate][1];
            sets->HighlightRecord(kDesignGrid, 10, geomdata::kChangeColour, 0, 0, 0, true);
            sets->HighlightRecord(kDesignGrid, 11, geomdata::kChangeColour, 0, 0, 0, true);
        } else {
            design->strengthGainRate = values.gainRate;
            sets->HighlightRecord(kDesignGrid, 9, geomdata::kChangeColour, 0, 0, 0, true);
        }
    }
    // The aggregate size is the spanning members' concrete's.
    if (design) design->TakeAggregateSize();
    // The tendons of the spanning members' concrete are worked out again.
    InPrestressDataSet* prestress = sets ? sets->GetPrestressDataSet() : nullptr;
    if (prestress && grade == general.spanConcrete) prestress->RecalculateProfilesForConcrete();
    general.Update();
}

void OnConcreteDensityChanged(InGeneralDataSet& general, int grade) {
    // The unit weight follows the spanning members' density, and the self
    // weight (with the tendons balancing part of it) the unit weight.
    if (general.ApplySpanUnitWeight(1)) {
        auto* sets = dynamic_cast<FrameDataSets*>(general.GetItemList());
        if (InLoadsDataSet* loads = sets ? sets->GetLoadsDataSet() : nullptr) loads->OnSelfWeightInputsChanged();
    }
    OnConcreteGradeChanged(general, grade);
}

}  // namespace generalgrades
