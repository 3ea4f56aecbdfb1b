#include "defaults/InConcreteDataSet.h"

#include "platform/Archive.h"
#include "platform/StringTable.h"

InConcreteDataSet::InConcreteDataSet(CGridDataItemList* owner) : CGridDataItem(owner) { id = 26; }

InConcreteDataSet::InConcreteDataSet() { id = 26; }

CGridDataItem* InConcreteDataSet::Clone(CGridDataItemList* owner) const {
    auto* copy = new InConcreteDataSet(*this);
    copy->SetItemList(owner ? owner : itemList);
    return copy;
}

void InConcreteDataSet::ApplyCodeDefaults(int code, int flag) {
    defaultsCode = code;
    MarkForUpdate(26);
}

void InConcreteDataSet::RecalculateCodeProperties(int code, int option) {
    propertiesCode = code;
    formulaOption = option;
    MarkForUpdate(26);
}

void InConcreteDataSet::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(codeIndex) << static_cast<int32_t>(defaultsCode)
           << static_cast<int32_t>(propertiesCode) << static_cast<int32_t>(formulaOption);
        return;
    }
    int32_t index = 0, defaults = 0, properties = 0, option = 0;
    ar >> index >> defaults >> properties >> option;
    if (index < 0) ar.Fail(ArchiveException::badIndex);
    codeIndex = index;
    defaultsCode = defaults;
    propertiesCode = properties;
    formulaOption = option;
}

std::string InConcreteDataSet::GetConcreteChoiceList() const {
    return " \t" + LoadStr(13590) + "\t" + LoadStr(13591) + "\n";
}

std::string InConcreteDataSet::GetShrinkageCreepChoiceList() const {
    return " \t" + LoadStr(13607) + "\t" + LoadStr(13608) + "\n";
}
