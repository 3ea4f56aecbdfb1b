// The concrete table of the materials (data item 26): the concrete grades
// with their code-dependent properties.
//
// This holds what the frame's data-set container uses: the index of the
// property record in use and the design code whose defaults and derived
// properties the grades carry.
#pragma once

#include <string>

#include "document/GridDataItem.h"

class InConcreteDataSet : public CGridDataItem {
public:
    explicit InConcreteDataSet(CGridDataItemList* owner);
    InConcreteDataSet();

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    void Serialize(Archive& ar) override;

    void SetCodeIndex(int index) { codeIndex = index; }
    int GetCodeIndex() const { return codeIndex; }
    // Sets every grade's code-dependent defaults (code: 10100 + the design
    // code number); marks the item changed.
    void ApplyCodeDefaults(int code, int flag);
    // Recomputes every grade's derived properties.
    void RecalculateCodeProperties(int code, int formulaOption);
    // The choice lists of the grades and of the types: a title line, then
    // one line per grade (type) led by its row. This table holds no grades
    // or types of its own yet: both lists hold their title line only.
    std::string GetConcreteChoiceList() const;
    std::string GetShrinkageCreepChoiceList() const;

    int codeIndex = 0;
    int defaultsCode = 0;    // the code of the last ApplyCodeDefaults
    int propertiesCode = 0;  // the code of the last RecalculateCodeProperties
    int formulaOption = 0;
};
