// "Balanced Loads": for one tendon row, one row per span with the shares
// of the self weight, extra dead and live loads the tendon is to balance,
// an extra load, the strips' shares and the minimum number of tendons the
// data set derives from them. Every accepted entry goes to the prestress
// data set at once; Calculate hands the rounding and the "as spacing"
// choice to the recalculation.
//
// "Basic Shrinkage Strain": whether a basic shrinkage strain was entered as
// a 56-day test value or as the 30-year basic value.
#pragma once

#include "grid/dialogs/DruxDlgGrid.h"

class CGridBaseView;
class InPrestressDataSet;
class InGeneralDataSet;

class CBalancedLoadDlg : public CDruxDlgGrid {
public:
    enum : int {
        kGrid = 3092, kAccept = 3214, kRoundUp = 3215, kRoundDown = 3216, kAsNumber = 3227, kAsSpacing = 3228,
        kAsGroup = 3229,
    };
    // The grid columns: 0 the span, 1 to 6 the inputs, 7 and 8 the minimum
    // numbers of tendons (column strip, middle strip).
    static constexpr int kFirstMiddleStripColumn = 5, kMinimumColumn = 7, kMiddleMinimumColumn = 8;

    // tendonView: the tendon grid (16), whose current row is the tendon row.
    explicit CBalancedLoadDlg(CGridBaseView* tendonView);
    ~CBalancedLoadDlg() override;
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int controlId) override;

    int m_nRoundingChoice = kAccept;
    bool m_bAsSpacing = false;
    // The data-relative tendon row the dialog shows (-1 none).
    int TendonRow() const { return tendonRow_; }

private:
    void FillGrid();
    // The six inputs of a grid row stored in the data set, the row shown
    // again as the data set holds it.
    void StoreRow(int row);
    void ShowRow(int row);

    CGridBaseView* tendonView_ = nullptr;
    InPrestressDataSet* prestress_ = nullptr;
    InGeneralDataSet* general_ = nullptr;
    int tendonRow_ = -1;
};

class CDlgShrinkageStrain : public CDlgBase {
public:
    enum : int { kTestValue = 3561, kBasicValue = 3564 };
    explicit CDlgShrinkageStrain(void* parent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int controlId) override;
    // 0 the 56-day test value, 1 the 30-year basic value.
    int GetBasis() const { return m_nBasis; }

    int m_nBasis = 0;
};
