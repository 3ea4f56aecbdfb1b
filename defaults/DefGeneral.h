// The design-code general item (data item 17): the design code's number,
// name, description and general parameters.
//
// This holds what the frame's data-set container uses: the design-code
// number (0 AS3600, 1 ACI-318, 2 Eurocode 2, ...; its name is string 10100
// + the number) and the concrete strength basis (0 cylinder, 1 cube).
#pragma once

#include "document/GridDataItem.h"

class DefGeneral : public CGridDataItem {
public:
    explicit DefGeneral(CGridDataItemList* owner);
    DefGeneral();

    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    void Serialize(Archive& ar) override;

    short GetDesignCode() const { return designCode; }
    void SetDesignCode(short code) { designCode = code; }

    short designCode = 0;
    short strengthBasis = 0;
};
