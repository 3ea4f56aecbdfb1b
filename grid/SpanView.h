// The spans page of a frame (view 1, grid 1 of the spans data set): one
// row per span with the left end or cantilever first and the right end or
// cantilever last, and the commands that change the number of spans and
// the frame's ends and recalculate the column strip widths. The frame
// data-set container carries every span change to every data set; the
// view asks, calls and refreshes.
#pragma once

#include <string>
#include <vector>

#include "grid/GridParentView.h"

class FrameDataSets;
class InSpansDataSet;

class CSpanView : public CGridParentView {
public:
    enum : int {
        kAddSpans = 12789, kDeleteSpans = 12790, kLeftCantilever = 12791, kRightCantilever = 12792,
        kLeftEnd = 12793, kRightEnd = 12794, kRecalculateStripWidth = 1215,
    };
    explicit CSpanView(CDruxDoc* doc);

    void OnInitialUpdate() override;
    void OnActivateView(bool activate) override;
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, DocCommandState& state) override;
    int FillDown() override;
    std::string GetHelpTopic() const override;
    std::string GetHelpAnchor(int dataIndex) const override;

    void OnAddSpans();
    bool OnUpdateAddSpans() const;
    void OnDeleteSpans();
    bool OnUpdateDeleteSpans() const;
    void OnChangeToLeftCantilever();
    void OnChangeToRightCantilever();
    void OnChangeToLeftEnd();
    void OnChangeToRightEnd();
    bool OnUpdateEndCommand(int commandId) const;
    // Why an end command cannot run at the current cell.
    std::string EndCommandReason(int commandId) const;
    void OnRecalculateStripWidth();
    bool OnUpdateRecalculateStripWidth() const;

    // The first data row (span index 0) and the last row.
    int FirstRow() const { return GetHeaderRowCount(); }
    int LastSpanRow() const { return LastRow(); }

private:
    FrameDataSets* DataSets() const;
    InSpansDataSet* Spans() const;
    std::string RowTitle(int row) const;
    // The whole-row ranges of the selection.
    std::vector<GridRange> WholeRowRanges() const;
    void FinishCommand(int commandId, bool rebuild);
};
