// The options tree: which unit system the program uses, the display
// precision of each unit, the feet-inch separator and the label of SI
// stresses. One model of 434 nodes for the whole program, stored in the
// preferences file and shown on the "Units" page of the preference sheet.
#pragma once

#include <string>

#include "ui/tree/TreeDoc.h"

class CPropertiesTreeDoc : public CTreeDoc {
public:
    // Node indexes of the options tree.
    enum Node {
        kNodeCellFormat = 0,
        kNodeSavedDocumentFormat = 2,  // "Saved Document Format"
        kNodeUserDefined = 3,          // "User Defined"
        kNodeSI = 4,                   // "SI"
        kNodeMetric = 5,               // "Metric"
        kNodeImperial = 6,             // "Imperial"
        kNodeDelimiter = 51,           // "Delimiter" under "Feet"
        kNodeStressMPa = 346,          // "mPa"
        kNodeStressNmm2 = 347,         // "N/mm2"
        kNodeFonts = 414,              // "Fonts" and its four items 415..418
        kNodeLastFont = 418,
    };
    enum NodeState { kStateOn = 2, kStateOff = 3 };
    static constexpr int kNodeCount = 434;
    static constexpr int kMaxNodeCount = 534;

    // The single model, made and built on first use.
    static CPropertiesTreeDoc* GetInstance();

    // Back to the nodes of a new model, with the units-type node (4 SI,
    // 5 metric, 6 imperial) on.
    void Reset(int unitsNode = kNodeSI);

    void InitTree() override;
    CTreeDoc* Clone(CDruxDoc* owner) const override;
    // The node list. Reading refuses fewer than 434 or more than 534 nodes
    // (bad index); a file of version 6015 or older gets the "Output font for
    // printer" item appended; "Saved Document Format" is never left on.
    void Serialize(Archive& ar) override;

    // Precision code of a unit: decimals 0-5; for 691 "ft-in" and 692 "in"
    // also -1..-4, fractions of an inch with the denominator 2, 4, 8, 16.
    // -1 (-5 for the inch groups) when no option of the group is on. 2 for
    // 655, 0 for 735 and 790, 4 for a unit without a precision group.
    int GetPrecision(int unitId) const;
    // Selects the option of the unit's group; false (nothing changed) for a
    // unit without a group or a code the group does not offer.
    bool SetPrecision(int unitId, int code);

    // "-" when "Delimiter" is on, a blank otherwise.
    std::string GetFeetInchSeparator() const;
    void SetFeetInchDelimiter(bool on);

    // The SI stress label: true for 657 "MPa" ("mPa" on), false for
    // 658 "N/mm2".
    bool IsStressLabelMPa() const { return GetNodeState(kNodeStressMPa) == kStateOn; }
    void SetStressLabelMPa(bool mpa) { SelectRadioItem(mpa ? kNodeStressMPa : kNodeStressNmm2); }

    // 4, 5 or 6 when SI, Metric or Imperial is on (tested in that order);
    // otherwise 3 (user defined).
    int GetUnitsType() const;
    // The first of the nodes 2..6 that is on; 4 when none is.
    int GetSelectedUnitsNode() const;
    // Turns the units-type radio node 2..6 on and the others off; false for
    // any other node.
    bool SelectUnitsNode(int node);

    // A click on a node as the options tree handles it: a check box
    // toggles, a radio button is selected; folders and disabled nodes do
    // nothing. True when the model changed.
    bool ClickNode(int index);
    // F4: a selected "Saved Document Format" moves to "User Defined", then
    // the node's availability is inverted.
    void ToggleSavedFormatAvailability();
    // The nodes the page shows: every node but "Fonts" and its four items.
    static bool IsShownNode(int index) { return index < kNodeFonts || index > kNodeLastFont; }

private:
    CPropertiesTreeDoc();
};
