// The options tree's answers on units: the display precision of each unit,
// the feet-inch separator, the label of SI stresses and the units type. One
// model for the whole program. For now a plain class holding the states of
// the nodes that carry these answers; the nodes are addressed by the same
// indexes as in the options tree.
#pragma once

#include <map>
#include <string>

class CPropertiesTreeDoc {
public:
    // Node indexes of the options tree.
    enum Node {
        kNodeSavedDocumentFormat = 2,  // "Saved Document Format"
        kNodeUserDefined = 3,          // "User Defined"
        kNodeSI = 4,                   // "SI"
        kNodeMetric = 5,               // "Metric"
        kNodeImperial = 6,             // "Imperial"
        kNodeDelimiter = 51,           // "Delimiter" under "Feet"
        kNodeStressMPa = 346,          // "mPa"
        kNodeStressNmm2 = 347,         // "N/mm2"
    };
    enum NodeState { kStateOn = 2, kStateOff = 3 };

    // The single model, made on first use.
    static CPropertiesTreeDoc* GetInstance();

    // Back to the state of a new model.
    void Reset();

    // Precision code of a unit: decimals 0-5; for 691 "ft-in" and 692 "in"
    // also -1..-4, fractions of an inch with the denominator 2, 4, 8, 16.
    // 2 for 655, 0 for 735 and 790, 4 for a unit without a precision group.
    int GetPrecision(int unitId) const;
    // Selects the option of the unit's group; false (nothing changed) for a
    // unit without a group or a code the group does not offer.
    bool SetPrecision(int unitId, int code);

    // "-" when "Delimiter" is on, a blank otherwise.
    std::string GetFeetInchSeparator() const;
    void SetFeetInchDelimiter(bool on);

    // 2 (on) or 3 (off) for the nodes above; 0 for any other node.
    int GetNodeState(int index) const;

    // The SI stress label: true for 657 "MPa" ("mPa" on), false for
    // 658 "N/mm2".
    bool IsStressLabelMPa() const { return stressMPa_; }
    void SetStressLabelMPa(bool mpa) { stressMPa_ = mpa; }

    // 4, 5 or 6 when SI, Metric or Imperial is on (tested in that order);
    // otherwise 3 (user defined).
    int GetUnitsType() const;
    // The first of the nodes 2..6 that is on; 4 when none is.
    int GetSelectedUnitsNode() const;
    // Turns the units-type radio node 2..6 on and the others off; false for
    // any other node.
    bool SelectUnitsNode(int node);

private:
    CPropertiesTreeDoc();

    std::map<int, int> options_;  // unit id -> selected option index (0..9)
    bool delimiter_ = true;
    bool stressMPa_ = true;
    int unitsNode_ = kNodeSI;
};
