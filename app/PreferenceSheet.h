// The option sheets: "User Preference" with the program's option pages and
// "DXF Export Options" with the three pages of the drawing export. Each page
// is a dialog of the dialog base holding a working copy of the settings it
// edits: it fills its controls when it is first visited and writes the copy
// back when the sheet applies. A page never visited is skipped by Apply. A
// page that refuses its input stops Apply at that page, with its message
// and the focus on the offending control; the preferences are then not
// applied and OK keeps the sheet open.
//
// The window side shows a sheet through the sheet port (tabs of the pages'
// dialog windows, OK, Cancel, Apply and Help); headless, a script plays the
// user.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "reports/DxfWriter.h"
#include "ui/DlgBase.h"

class CModalPropSheet;
struct LogFont;

// ---------------------------------------------------------------- pages

class CDruxPropPage : public CDlgBase {
public:
    explicit CDruxPropPage(int templateId = 2128, int captionId = 0);

    const std::string& GetPageCaption() const { return pageCaption_; }
    void SetSheet(CModalPropSheet* sheet) { sheet_ = sheet; }
    CModalPropSheet* GetSheet() const { return sheet_; }
    // The page's window exists once the page was visited.
    bool HasWindow() const { return created_; }
    // The first visit: the page fills its controls.
    void CreatePageWindow();
    void DestroyPageWindow() { created_ = false; }
    // A control changed: the page is modified and the sheet's Apply button
    // is enabled.
    virtual void OnControlChanged(int controlId);
    bool IsModified() const { return modified_; }
    void SetModified(bool on) { modified_ = on; }

    bool OnCommand(int controlId) override;
    void OnEditChange(int controlId) override { OnControlChanged(controlId); }
    void OnSelChange(int controlId) override { OnControlChanged(controlId); }

protected:
    // "Reset To Defaults" (3213) of the pages that have one.
    virtual void OnResetToDefaults() {}
    // The check box's value in and out of an int.
    void DDX_Check(DlgExchange& dx, int controlId, int& value);
    // A whole number in min..max, the framework's messages otherwise.
    void DDX_IntRange(DlgExchange& dx, int controlId, int& value, int minValue, int maxValue);

    // Control ids of the texts that never change.
    int NextStaticId() { return 90000 + staticIds_++; }

    std::string pageCaption_;
    // Radio buttons that exclude each other.
    std::vector<std::vector<int>> radioGroups_;
    int staticIds_ = 0;
    CModalPropSheet* sheet_ = nullptr;
    bool created_ = false;
    bool modified_ = false;
};

// Shared id of the pages' reset button.
constexpr int kIdResetToDefaults = 3213;

// "Units": the options tree (every click changes the model at once, so the
// page has nothing to exchange). The window side shows the tree.
class CPropertiesTreeDialog : public CDruxPropPage {
public:
    CPropertiesTreeDialog();
    bool OnInitDialog() override;
    // A node was clicked in the tree: the model changes (check boxes
    // toggle, radio buttons are selected); nodes 2..6 switch the unit format
    // of the program, every change refreshes the views. True when the model
    // changed.
    bool OnTreeClick(int node);
    // Esc in the tree closes the sheet; F4 inverts the availability of
    // "Saved Document Format".
    void OnTreeKey(int key);
    // Help asked for in the tree: the options tree's own help page.
    void OnTreeHelp();
};

// "User Options".
class CPropPage1 : public CDruxPropPage {
public:
    CPropPage1();
    bool OnInitDialog() override;
    void OnSpin(int spinId, int delta) override;

    // The working copy.
    struct Values {
        int showAllTendons = 0, reprofileBasis = 3238, profileSpacingRounding = 3240;
        int backupEnabled = 0, backupMinutes = 10;
        int suppressWarningDialogs = 0, suppressGraphicsTooltips = 0, acceptBarSizeOutsideRange = 0;
        int suppressErrorReportWhileEditing = 0, realTimeScrolling = 0;
        int quadCircleSegments = 4, extendRadius = 0, circleSegments = 12, levelTop = 0;
        int undoLevels = 10;
        std::string defaultDesigner;
        int language = 0;
    };
    const Values& GetValues() const { return v_; }

protected:
    void DoDataExchange(DlgExchange& dx) override;
    void OnResetToDefaults() override;

private:
    void LoadFromSettings();
    Values v_;
};

// "Page Options".
class CPropPage2 : public CDruxPropPage {
public:
    CPropPage2();
    bool OnInitDialog() override;
    // Row k of the header and footer table: label, Show, Align and
    // Header/Footer control ids and the record it edits.
    struct FieldRow {
        const char* label;
        int labelId;  // 0: the text above
        int show, align, position;
        int record;
    };
    static const std::vector<FieldRow>& FieldRows();
    // Limits of each margin in millimetres: the printer's minimum and a
    // third of the page.
    float MinMargin(int side) const;
    float MaxMargin(int side) const;
    // The unit the margins show in: 694 SI, 693 metric, 691 imperial.
    static int MarginUnit();
    bool OnCommand(int controlId) override;
    // The window side's file dialog of "..." (filter 33179, title 33180);
    // false when cancelled.
    using LogoDialog = std::function<bool(std::string& path)>;
    static void SetLogoDialog(LogoDialog dialog);

protected:
    void DoDataExchange(DlgExchange& dx) override;
    void OnResetToDefaults() override;

private:
    void LoadFromSettings();
    float margins_[4] = {};  // left, top, right, bottom
    float minimum_[4] = {};
    float pageWidth_ = 210.0f, pageHeight_ = 297.0f;
    std::string logoPath_;
    int showFullVersion_ = 1;
    int unitShown_ = 0;
};

// "Line Options".
class CPropPage3 : public CDruxPropPage {
public:
    CPropPage3();
    bool OnInitDialog() override;
    static const std::vector<std::string>& StyleNames();
    // The style list's index of a pen style and back.
    static int StyleIndex(int penStyle);
    static int PenStyleOfIndex(int index);
    bool OnCommand(int controlId) override;
    // The window side's "Change Line Style" dialog ("Change"), opened on a
    // line's style (0 solid .. 4 dash-dot-dot) and colour; false when
    // cancelled.
    using LineStyleDialog = std::function<bool(int& style, unsigned& colour)>;
    static void SetLineStyleDialog(LineStyleDialog dialog);

protected:
    void DoDataExchange(DlgExchange& dx) override;
    void OnResetToDefaults() override;

private:
    void LoadFromSettings();
    int styles_[6] = {};
    unsigned colours_[6] = {};
    int thickness_ = 0;
};

// "Output Report Settings".
class CPropPage4 : public CDruxPropPage {
public:
    CPropPage4();
    bool OnInitDialog() override;
    void OnSpin(int spinId, int delta) override;
    // The control ids of item k's four flags; 0 where the item has none.
    struct FlagRow {
        const char* label;
        int reportText, reportGraphics, treeText, treeGraphics;
    };
    static const FlagRow kFlagRows[13];

protected:
    void DoDataExchange(DlgExchange& dx) override;
    void OnResetToDefaults() override;

private:
    void LoadFromSettings();
    int flags_[13][4] = {};
    int saveOutputData_ = 0, saveOutputXml_ = 0, truncateCellText_ = 0;
    int density_ = 0, spansPerReinforcementRow_ = 1, spansPerGraphicsRow_ = 1;
};

// "Check for Update": the automatic check's switch, stored with the
// preferences (off in new preferences), and "Check for Update Now", which
// fetches the release text from the update address on a worker thread.
// Nothing is fetched unless the user ticks the switch or clicks the button.
// The program ships without an update address: a check then says so.
class DlgCheckUpdate : public CDruxPropPage {
public:
    DlgCheckUpdate();
    ~DlgCheckUpdate() override;
    bool OnInitDialog() override;
    bool OnCommand(int controlId) override;

    // The version number of the text one character after the first
    // "release version" up to the next blank; 0 without "release version"
    // or without a blank after the version.
    static int ParseReleaseVersion(const std::string& text);
    // With a live page: button 3211 enabled again with its own text.
    static void RestoreCheckButton(DlgCheckUpdate* page);
    // The version the last check found, 0 until one found a version.
    static int GetLatestVersion();
    // Starts a check on a worker thread; the page (or null for the check
    // at start) hears of its end on the window's thread.
    static void StartCheck(DlgCheckUpdate* page);

    // The update address ("" in this program) and the fetch of its release
    // text: true with the text, false with the reason.
    using Fetch = std::function<bool(const std::string& address, std::string& text, std::string& error)>;
    static void SetUpdateAddress(const std::string& address);
    static std::string GetUpdateAddress();
    static void SetFetch(Fetch fetch);  // null: the built-in fetch
    // How the window side runs a task on its own thread (any thread may
    // call it). Without one, a finished check waits for RunFinishedChecks.
    using Poster = std::function<void(std::function<void()>)>;
    static void SetPoster(Poster poster);
    static void RunFinishedChecks();
    // The checks started whose ends are not yet handed on (posted, or kept
    // for RunFinishedChecks).
    static int ChecksRunning();

protected:
    void DoDataExchange(DlgExchange& dx) override;

private:
    // The end of the check a page started, found again by its serial.
    static void FinishCheck(unsigned serial, bool fetched, int version, const std::string& error);
    int automatic_ = 0;
    unsigned serial_ = 0;
};

// "Font": icon size, cell margin and the four font buttons.
class DlgFontSettings : public CDruxPropPage {
public:
    DlgFontSettings();
    bool OnInitDialog() override;
    bool OnCommand(int controlId) override;
    int GetIconSizeIndex() const { return iconSizeIndex_; }
    void OnSelChange(int controlId) override;

    // The window side's font dialog on a font and its colour; false when
    // the user cancels.
    using FontDialog = std::function<bool(LogFont& font, uint32_t& colour, bool trueTypeOnly)>;
    static void SetFontDialog(FontDialog dialog);

protected:
    void DoDataExchange(DlgExchange& dx) override;

private:
    int iconSizeIndex_ = 0;
    int cellMargin_ = 10;
};

// ---------------------------------------------------------------- DXF pages

// "Drawing Scale".
class DlgDxfExport : public CDruxPropPage {
public:
    DlgDxfExport();
    bool OnInitDialog() override;
    bool OnCommand(int controlId) override;
    void OnSpin(int spinId, int delta) override;
    void OnKillFocus(int controlId) override;
    // "_Standard CAD font" first, then every installed face with a TrueType
    // file, with the file name the export writes.
    static std::vector<std::pair<std::string, std::string>> FontMap();

protected:
    void DoDataExchange(DlgExchange& dx) override;

private:
    void EnableDistortion();
    int distorted_ = 0, plotScale_ = 20, horizontalScale_ = 50, verticalScale_ = 20, distortHorizontal_ = 0;
    int openAfterExport_ = 1;
    float textHeight_ = 2.5f;
    std::string textStyle_;
    std::vector<std::pair<std::string, std::string>> fonts_;
    int textHeightLabel_ = 0;  // its label names the unit the value is shown in
    std::string shownHeightText_;  // the text height's field as shown
};

// "Profiles".
class DlgDxfProfile : public CDruxPropPage {
public:
    DlgDxfProfile();
    bool OnInitDialog() override;

protected:
    void DoDataExchange(DlgExchange& dx) override;

private:
    int elevation_ = 1, plan_ = 1, numberLeft_ = 1, numberRight_ = 1, heightsOnPlan_ = 1, heightsOnElevation_ = 0;
    int profilePoint_ = 3544, orientation_ = 3546;
};

// "Layers".
class DlgDxfLayer : public CDruxPropPage {
public:
    explicit DlgDxfLayer(std::vector<DxfLineType> lineTypes = {});
    bool OnInitDialog() override;
    // Rows: layer, name edit, colour list, line-type list.
    struct LayerRow {
        int element;  // CConfigSetting::DxfElement
        int labelId;
        int name, colour, lineType;
    };
    static const LayerRow kRows[5];

protected:
    void DoDataExchange(DlgExchange& dx) override;

private:
    std::vector<DxfLineType> lineTypes_;
};

// ---------------------------------------------------------------- sheets

class CModalPropSheet {
public:
    CModalPropSheet(int captionId, int firstPage);
    virtual ~CModalPropSheet();
    CModalPropSheet(const CModalPropSheet&) = delete;
    CModalPropSheet& operator=(const CModalPropSheet&) = delete;

    const std::string& GetCaption() const { return caption_; }
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    CDruxPropPage* GetPage(int index) const;
    int GetActivePage() const { return active_; }
    // Shows page i (its window is made on the first visit). False for an
    // index the sheet does not know.
    bool SetActivePage(int index);

    // Runs the sheet through the sheet port; kIdOk or kIdCancel.
    int DoModal();
    virtual void OnInitDialog();
    // Every visited page stores its values, in page order, then the main
    // frame applies the preferences. False when a page refused its input.
    virtual bool OnApply();
    void OnOK();
    void OnCancel();
    void OnDestroy();
    bool IsEnded() const { return ended_; }
    int GetResult() const { return result_; }
    bool IsApplyEnabled() const { return applyEnabled_; }
    void SetApplyEnabled(bool on) { applyEnabled_ = on; }
    // The help topic of the active page; empty when it has none.
    virtual std::string GetHelpTopic() const = 0;
    void OnHelp();

protected:
    void AddPage(std::unique_ptr<CDruxPropPage> page);

private:
    std::string caption_;
    std::vector<std::unique_ptr<CDruxPropPage>> pages_;
    int first_ = 0;
    int active_ = -1;
    bool ended_ = false;
    int result_ = kIdCancel;
    bool applyEnabled_ = false;
};

class CPreferenceSheet : public CModalPropSheet {
public:
    enum Page { kUnits, kUserOptions, kPageOptions, kLineOptions, kReportSettings, kCheckForUpdate, kFont };
    explicit CPreferenceSheet(int firstPage = kUnits);
    ~CPreferenceSheet() override;
    bool OnApply() override;
    std::string GetHelpTopic() const override;
};

class CDxfSheet : public CModalPropSheet {
public:
    explicit CDxfSheet(const std::vector<DxfLineType>& lineTypes);
    std::string GetHelpTopic() const override;
};

// ---------------------------------------------------------------- running

class PropSheetPort {
public:
    virtual ~PropSheetPort() = default;
    // Headless: the sheet is initialised, the script plays the user (and
    // ends the sheet); without a script the sheet is cancelled.
    virtual int RunModal(CModalPropSheet& sheet);
    using Script = std::function<void(CModalPropSheet&)>;
    static void SetScript(Script script);
};
PropSheetPort& ThePropSheetPort();
void SetPropSheetPort(PropSheetPort* port);

// The main frame's commands: "User Preference" (32940, page 0), "% Drape"
// (33059) and "Round Up" (33060) (page 1, only while a frame document is
// current; false otherwise).
bool RunPreferenceSheet(int command);
