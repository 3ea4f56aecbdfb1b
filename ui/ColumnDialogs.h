// The dialogs a column's range calculations ask first: the reinforcement
// type and the smallest and largest bar size to try, and the lowest and
// highest concrete grade. Both refuse a largest choice below the smallest
// (a reversed range would size nothing) with their own message and stay
// open.
#pragma once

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

namespace columndialogs {
// Makes these dialogs the column document's range choosers.
void Install();
}  // namespace columndialogs
