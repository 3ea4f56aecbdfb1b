// The dialogs a column's range calculations ask first: the reinforcement
// type and the smallest and largest bar size to try, and the lowest and
// highest concrete grade. Both refuse a largest choice below the smallest
// (a reversed range would size nothing) with their own message and stay
// open.
#pragma once

#include <string>
#include <vector>

#include "ui/DlgBase.h"

class CColumnDoc;

class CDlgBarSizeRange : public CDlgBase {
public:
    enum { kType = 3471, kMaxSize = 3472, kMinSize = 3473 };
    explicit CDlgBarSizeRange(CColumnDoc& doc, void* parent = nullptr);

    // The section holds a bar to take the type from.
    static bool CanShow(CColumnDoc& doc);
    bool OnInitDialog() override;
    void OnSelChange(int controlId) override;
    // Fills the size lists of the chosen type; the sizes nearest 200 and
    // 1000 mm2 in area are the defaults.
    void OnBarTypeChange();

    int GetBarType() const { return type_; }
    int GetMinSize() const { return minSize_; }
    int GetMaxSize() const { return maxSize_; }

protected:
    void DoDataExchange(DlgExchange& dx) override;

private:
    CColumnDoc& doc_;
    int minSize_ = -1;
    int maxSize_ = -1;
    int type_ = -1;
    int barTypeCount_ = 0;
};

class CDlgStrengthRange : public CDlgBase {
public:
    enum { kMaxStrength = 3472, kMinStrength = 3473 };
    explicit CDlgStrengthRange(CColumnDoc& doc, void* parent = nullptr);

    bool OnInitDialog() override;
    int GetMinStrength() const { return minStrength_; }
    int GetMaxStrength() const { return maxStrength_; }

protected:
    void DoDataExchange(DlgExchange& dx) override;

private:
    CColumnDoc& doc_;
    int minStrength_ = -1;
    int maxStrength_ = -1;
};

// "Select Design Points": the design points (the descriptions of the
// rotations' interaction points, each once) the column's charts show, and
// whether their labels give the values, the description or both. OK needs
// at least one point chosen.
class CDlgDesignPointSel : public CDlgBase {
public:
    enum { kList = 3416, kShowCoordinate = 3499, kShowDescription = 3500 };
    explicit CDlgDesignPointSel(CColumnDoc& doc, void* parent = nullptr);

    bool OnInitDialog() override;
    // A row of the list ticked or cleared: OK is enabled while one is.
    void OnSelChange(int controlId) override;
    const std::vector<std::string>& GetNames() const { return names_; }
    bool GetShowDescription() const { return showDescription_; }
    bool GetShowCoordinate() const { return showCoordinate_; }
    // The label mode of the flags: 1247 both, 1246 the description, 1245
    // the values, 0 neither.
    int GetDetail() const;

protected:
    void DoDataExchange(DlgExchange& dx) override;

private:
    // The names become the ticked rows' texts in list order.
    void CollectChecked();
    CColumnDoc& doc_;
    std::vector<std::string> rows_;
    std::vector<std::string> names_;
    bool showDescription_ = true;
    bool showCoordinate_ = true;
};

namespace columndialogs {
// Makes these dialogs the column document's range choosers.
void Install();
}  // namespace columndialogs
