// The New Frame dialog (dialog 2006 "New Frame"): every new frame starts
// here. It asks for the number of spans and cantilevers, the panel,
// building, loading and structural system, and group by group the typical
// dimensions of spans, supports, beams, transverse beams, drop panels,
// prestress, loading and metal decking. Which groups and fields are open
// follows the structural system and the other choices; many fields fill
// themselves from a related field while they are still empty.
//
// The dialog keeps one float per edit in internal units (mm, kN/m2, plain
// numbers for the balanced-load fraction and the tendon counts). A float
// changes only when its edit is committed: when the Tab key goes down, when
// the edit loses the focus, and on OK. Disabling an edit empties its text
// but keeps its float. After IDOK, GetSettings gives the choices as
// NewFrameSettings.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/DlgBase.h"

struct NewFrameSettings;

// Where the metal-decking lists come from: the metal-decking item of the
// current materials document. Until that item is installed the lists are
// empty (no supplier, no sheet) and the design width is never adjusted.
struct NewFrameDeckingSource {
    std::function<std::vector<std::string>()> supplierNames;
    std::function<int()> activeSupplier;  // -1 when none
    // Choice lists: a header line and one line per entry, fields by tabs.
    std::function<std::string(int supplier)> sheetChoiceList;
    std::function<std::string(int sheet, int supplier)> thicknessChoiceList;
    // The sheet width (mm) of a thickness record; false when there is none.
    std::function<bool(int thickness, int sheet, int supplier, float& width)> sheetWidth;
};
NewFrameDeckingSource& TheNewFrameDeckingSource();

class CNewFrameDialog : public CDlgBase {
public:
    // Control ids.
    enum : int {
        kSpans = 2000, kSpin = 2001, kLeft = 2002, kRight = 2003, kPrestressed = 2004, kSystem = 2005,
        kBuilding = 2007, kLoading = 2008, kInternalPanel = 1035, kExternalPanel = 1036,
        kGroupSpans = 3038, kGroupSupport = 3039, kGroupBeams = 3046, kGroupTrans = 3048, kGroupDrops = 3047,
        kGroupPrestress = 3049, kGroupLoading = 3074,
        kSpanLength = 3035, kCantileverLength = 3099, kSlabDepth = 3041, kPanelWidth = 3043, kDesignWidth = 3045,
        kHeightAbove = 3051, kHeightBelow = 3053, kBase = 3080,
        kIntWidth = 3056, kEdgeWidth = 3061, kIntLength = 3058, kEdgeLength = 3062, kIntDiameter = 3060,
        kEdgeDiameter = 3063,
        kBeamDepth = 3065, kBeamTop = 3067, kBeamSoffit = 3069,
        kTransIntDepth = 3081, kTransEdgeDepth = 3086, kTransIntTop = 3083, kTransEdgeTop = 3087,
        kTransIntBottom = 3085, kTransEdgeBottom = 3088, kEdgeType = 3079,
        kDropDepth = 3071, kDropWidth = 3073, kDropLength = 3075, kDropsAtEdge = 2632,
        kStressingEnds = 3077, kBalancedLoad = 3092, kTendons = 3094, kMiddleTendons = 3102,
        kInitialDead = 3096, kExtraDead = 3097, kLive = 3098,
        kMetalDecking = 3551, kSupplier = 3089, kSheet = 3082, kThickness = 3084,
        kHelp = 57670,
    };

    explicit CNewFrameDialog(void* parent = nullptr);

    // Preset before the dialog opens.
    void SetPrestressed(bool on) { prestressed_ = on ? 1 : 0; }

    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int controlId) override;
    void OnSpin(int spinId, int delta) override;
    void OnEditChange(int controlId) override;
    void OnKillFocus(int controlId) override;
    void OnSelChange(int controlId) override;
    void PreTranslateMessage(int message) override;

    // The unit of an edit in the unit system in use; -1 for an id the unit
    // table does not hold.
    int GetControlUnit(int controlId) const;
    // The committed value of an edit (internal units).
    float GetValue(int controlId) const;
    // Commits the control's text (see the rules in the source); true.
    bool CommitControl(int controlId);
    // The first check that fails on an enabled control; 0 when all pass.
    int CheckValues() const;
    void UpdateControlStates();
    void OnMetalDecking();
    void OnSupplierChanged();
    void OnSheetChanged();
    void OnThicknessChanged();

    // The choices after IDOK.
    void GetSettings(NewFrameSettings& settings) const;

    // The state after the last exchange.
    unsigned spanCount = 5;
    int leftCantilever = 0, rightCantilever = 0;
    int structuralSystem = 0;
    int dropsAtEdgeColumns = 0;
    int stressingEnds = 0;
    int loadingType = 1;
    int metalDecking = 0;
    int buildingTypeIndex = 1;
    int buildingType = 2053;
    int sheetIndex = -1, thicknessIndex = -1, supplierIndex = -1;
    int externalPanel = 0;
    int edgeTypeIsBand = 0;
    int fixedBase = 0;

protected:
    void DoDataExchange(DlgExchange& dx) override;

private:
    struct UnitRecord {
        int label, edit, si, metric, imperial;
    };
    void EnableGroup(int id, bool enable);
    void Enable(int id, bool enable);
    float ReadValue(int controlId, bool allowNegative);
    bool ReadAll();
    void UpdateColumnControls();
    void UpdateBaseCombo();
    void UpdateTransBeamControls();
    void SetEdgeTransBeamType(int type);
    void AdjustDesignWidthToSheets();
    void AppendUnitsToLabels();
    void CopyItemTextIfUnset(int sourceId, int destinationId);
    void SyncLabels();
    // Gives each disabled field the reason it is disabled.
    void SyncDisabledTips();
    bool BothCantilevers() const { return leftCantilever && rightCantilever; }
    bool Positive(int id) const { return GetValue(id) > 0.0f; }

    // The name a message gives a field: its label, with the group it stands
    // in (and Internal or Edge for a field of a pair) where another field
    // of the dialog carries the same label.
    std::string FieldName(const UnitRecord& u) const;

    std::vector<UnitRecord> units_;
    // Each field's group (the group's text offset) and its column in a
    // pair (0 alone, 1 internal, 2 edge), as the layout places them.
    std::map<int, std::pair<int, int>> fieldPlace_;
    std::map<int, float> values_;
    int prestressed_ = 0;
    bool committing_ = false;
};
