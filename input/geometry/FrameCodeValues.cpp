#include "input/geometry/FrameCodeValues.h"

#include <cmath>

#include "defaults/InConcreteDataSet.h"
#include "document/GridDataItem.h"
#include "document/GridDataItemList.h"

namespace framecode {

namespace {

CGridDataItem* ItemOf(CGridDataItemList* list, int itemId) { return list ? list->GetItem(itemId, 0) : nullptr; }

}  // namespace

bool ReadNumber(CGridDataItemList* list, int itemId, int gridId, int field, int record, double& out) {
    CGridDataItem* item = ItemOf(list, itemId);
    CellValueRef ref;
    if (!item || !item->GetCellValuePointer(ref, field, record, gridId, 0, nullptr)) return false;
    if (const short* s = ref.AsShort()) {
        out = *s;
        return true;
    }
    if (const int* i = ref.AsInt()) {
        out = *i;
        return true;
    }
    if (const float* f = ref.AsFloat()) {
        out = *f;
        return true;
    }
    if (const char* c = ref.AsChar()) {
        out = static_cast<unsigned char>(*c);
        return true;
    }
    return false;
}

float Float(CGridDataItemList* list, int itemId, int gridId, int field, int record, float fallback) {
    double v = 0.0;
    return ReadNumber(list, itemId, gridId, field, record, v) ? static_cast<float>(v) : fallback;
}

short Short(CGridDataItemList* list, int itemId, int gridId, int field, int record, short fallback) {
    double v = 0.0;
    return ReadNumber(list, itemId, gridId, field, record, v) ? static_cast<short>(v) : fallback;
}

char YesNo(CGridDataItemList* list, int itemId, int gridId, int field, int record, char fallback) {
    double v = 0.0;
    if (!ReadNumber(list, itemId, gridId, field, record, v)) return fallback;
    // A two-byte flag may hold "YY"; its low byte decides.
    const int code = static_cast<int>(v) & 0xFF;
    return code == 'Y' || code == 'y' ? 'Y' : 'N';
}

std::string Text(CGridDataItemList* list, int itemId, int gridId, int field, int record) {
    CGridDataItem* item = ItemOf(list, itemId);
    CellValueRef ref;
    if (!item || !item->GetCellValuePointer(ref, field, record, gridId, 0, nullptr)) return std::string();
    const CStr* text = ref.AsText();
    return text ? std::string(text->c_str()) : std::string();
}

// ------------------------------------------------------------ design-code general item

short DesignCodeNumber(CGridDataItemList* list) {
    // A code item that names no code yet (-1) counts as the first code.
    const short code = Short(list, kCodeGeneralItem, kCodeGeneralItem, 0, 0, 0);
    return code < 0 ? 0 : code;
}

short CodeStrengthBasis(CGridDataItemList* list) {
    return Short(list, kCodeGeneralItem, kCodeGeneralItem, 0, 14, 0);
}

short CodeColumnShortening(CGridDataItemList* list) {
    return Short(list, kCodeGeneralItem, kCodeGeneralItem, 0, 8, 0);
}

short CodeReinforcementType(CGridDataItemList* list) {
    return Short(list, kCodeGeneralItem, kCodeGeneralItem, 0, 3, 0);
}

short CodeMemberType(CGridDataItemList* list) { return Short(list, kCodeGeneralItem, kCodeGeneralItem, 0, 4, 0); }

short CodeSystemType(CGridDataItemList* list) { return Short(list, kCodeGeneralItem, kCodeGeneralItem, 0, 5, 0); }

char CodeBracedFrame(CGridDataItemList* list) { return YesNo(list, kCodeGeneralItem, kCodeGeneralItem, 0, 6, 'N'); }

char CodePinBasedColumns(CGridDataItemList* list) {
    return YesNo(list, kCodeGeneralItem, kCodeGeneralItem, 0, 7, 'N');
}

float CodeConcreteUnitWeight(CGridDataItemList* list) {
    return Float(list, kCodeGeneralItem, kCodeGeneralItem, 0, 15, 25.0f);
}

float CodeGeneralFloat(CGridDataItemList* list, int record, float fallback) {
    return Float(list, kCodeGeneralItem, kCodeGeneralItem, 0, record, fallback);
}

// ------------------------------------------------------------ other design-code items

float CodeDesignFloat(CGridDataItemList* list, int record, float fallback) {
    return Float(list, kCodeDesignItem, kCodeDesignItem, 0, record, fallback);
}

char CodeDesignYesNo(CGridDataItemList* list, int record, char fallback) {
    return YesNo(list, kCodeDesignItem, kCodeDesignItem, 0, record, fallback);
}

short CodePrestressShort(CGridDataItemList* list, int record, short fallback) {
    return Short(list, kCodePrestressItem, kCodePrestressItem, 0, record, fallback);
}

float CodeDeflectionFloat(CGridDataItemList* list, int record, float fallback) {
    return Float(list, kCodeDeflectionItem, kCodeDeflectionItem, 0, record, fallback);
}

short CodeDeflectionShort(CGridDataItemList* list, int record, short fallback) {
    return Short(list, kCodeDeflectionItem, kCodeDeflectionItem, 0, record, fallback);
}

float CodeDeflectionLimit(CGridDataItemList* list, int record, int field, float fallback) {
    // The limit table has one record per row and its two fields across.
    return Float(list, kCodeDeflectionItem, kDeflectionLimitGrid, field, record, fallback);
}

float CodeReinforcementLimit(CGridDataItemList* list, int column, int record, float fallback) {
    return Float(list, kCodeReinLimitItem, kCodeReinLimitItem, column, record, fallback);
}

double CodeEarthquakeValue(CGridDataItemList* list, int field, int column, double fallback) {
    double v = 0.0;
    return ReadNumber(list, kCodeDesignItem, kEarthquakeTableGrid, field, column, v) ? v : fallback;
}

// ------------------------------------------------------------ materials

short MaterialStrengthBasis(CGridDataItemList* list) {
    return Short(list, kMaterialsGeneralItem, kMaterialsGeneralItem, 0, 8, 0);
}

short MaterialDefaultConcreteType(CGridDataItemList* list) {
    return Short(list, kMaterialsGeneralItem, kMaterialsGeneralItem, 0, 3, 0);
}

short MaterialDefaultGrade(CGridDataItemList* list, int record) {
    // The three grades follow the heading row 4.
    if (record < 0 || record > 2) return -1;
    return Short(list, kMaterialsGeneralItem, kMaterialsGeneralItem, 0, 5 + record, -1);
}

// ------------------------------------------------------------ concrete table

// The concrete table's grades and property sets come with the materials
// documents; the first form of the table holds only the set in use, so a
// frame has no grade to read yet.
namespace {

bool ReadGradeOfTable(CGridDataItemList* list, int grade, bool defaultOutside, ConcreteGrade& out) {
    auto* table = dynamic_cast<InConcreteDataSet*>(ItemOf(list, kConcreteItem));
    if (!table) return false;
    ConcretePropertySet& set = table->GetCodeRecord();
    // Outside the set every column gives its default element.
    if (!defaultOutside && (grade < 0 || grade >= set.GetGradeCount())) return false;
    out.strength = set.characteristicStrength.Get(grade);
    out.meanStrength = set.meanStrength.Get(grade);
    out.density = set.density.Get(grade);
    out.shrinkageStrain = set.basicShrinkageStrain.Get(grade);
    out.creepFactor = set.basicCreepFactor.Get(grade);
    out.aggregateSize = set.maxAggregateSize.Get(grade);
    out.gainRate = set.strengthGainRate.Get(grade);
    out.designModulus = set.designModulus.Get(grade);
    out.meanModulus = set.meanModulus.Get(grade);
    out.shrinkageMultiplier = set.shrinkageMultiplier.Get(grade);
    out.creepMultiplier = set.creepMultiplier.Get(grade);
    return true;
}

}  // namespace

bool ReadConcreteGrade(CGridDataItemList* list, int grade, ConcreteGrade& out) {
    return ReadGradeOfTable(list, grade, false, out);
}

bool ReadConcreteGradeOrDefault(CGridDataItemList* list, int grade, ConcreteGrade& out) {
    return ReadGradeOfTable(list, grade, true, out);
}

int ConcreteGradeCount(CGridDataItemList* list) {
    auto* table = dynamic_cast<InConcreteDataSet*>(ItemOf(list, kConcreteItem));
    return table ? table->GetCodeRecord().GetGradeCount() : 0;
}

short ConcreteModel(CGridDataItemList* list) {
    auto* table = dynamic_cast<InConcreteDataSet*>(ItemOf(list, kConcreteItem));
    return table ? table->GetCodeRecord().shrinkageCreepModel : 0;
}

std::string ConcreteSetName(CGridDataItemList* list) {
    auto* table = dynamic_cast<InConcreteDataSet*>(ItemOf(list, kConcreteItem));
    return table ? std::string(table->GetCodeRecord().designation.c_str()) : std::string();
}

void SelectConcreteSet(CGridDataItemList* list, int index) {
    if (auto* table = dynamic_cast<InConcreteDataSet*>(ItemOf(list, kConcreteItem))) table->SetCodeIndex(index);
}

std::string ConcreteChoiceList(CGridDataItemList* list) {
    auto* table = dynamic_cast<InConcreteDataSet*>(ItemOf(list, kConcreteItem));
    return table ? table->GetConcreteChoiceList() : std::string();
}

std::string ShrinkageCreepChoiceList(CGridDataItemList* list) {
    auto* table = dynamic_cast<InConcreteDataSet*>(ItemOf(list, kConcreteItem));
    return table ? table->GetShrinkageCreepChoiceList() : std::string();
}

float ConcreteStrengthAtAge(float strength28, float ageDays, float a, float b, int gainRate) {
    if (!(ageDays > 0.0f)) return 0.0f;
    if (gainRate == 3) {
        const double d = static_cast<double>(a) + static_cast<double>(b) * ageDays;
        return d > 0.0 ? static_cast<float>(strength28 * ageDays / d) : strength28;
    }
    const double s = gainRate == 0 ? 0.38 : (gainRate == 2 ? 0.20 : 0.25);
    return static_cast<float>(strength28 * std::exp(s * (1.0 - std::sqrt(28.0 / ageDays))));
}

void RecalculateConcreteProperties(CGridDataItemList* list, int codeNumber, int model) {
    if (auto* table = dynamic_cast<InConcreteDataSet*>(ItemOf(list, kConcreteItem)))
        table->RecalculateCodeProperties(10100 + codeNumber, model);
}

}  // namespace framecode
