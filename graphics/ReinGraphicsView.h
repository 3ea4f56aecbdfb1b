// The docked reinforcement view (view 91) beside the reinforcement pages,
// engine side: the reinforcement chart of the current strip for the page
// in front (design zones for the zone grids, user-defined bars and decks
// for the others), the row current in that page's grid highlighted, and
// the grid kept in step with the chart: a click selects the entry under
// the pointer (repeated clicks at one place cycle through the entries
// there) and its grid row becomes current; a double click zooms to the
// entry's spans or back to all spans.
#pragma once

#include <cstdint>
#include <memory>

#include "graphics/ViewMixins.h"

class CFrameDoc;
class CGlyph;
class CGridBaseView;
class CReinChart2D;
class InReinfDataSet;
class PrintViewState;

class CReinGraphicsView : public CScaleImp {
public:
    static constexpr int kViewId = 91;
    static constexpr int kNoKind = 6;
    static constexpr int kDefaultChartHeight = 120;

    CReinGraphicsView();
    ~CReinGraphicsView() override;
    CReinGraphicsView(const CReinGraphicsView&) = delete;
    CReinGraphicsView& operator=(const CReinGraphicsView&) = delete;

    // The reinforcement grid of a kind (0 to 5) of the open frame; null
    // when that page is not open.
    static CGridBaseView* GridOfKind(int kind);
    // The record (from 0) current in a grid; -1 none.
    static int CurrentRecord(const CGridBaseView* grid);
    // The reinforcement page last brought to the front tells its kind.
    static void SetActiveKind(int kind);
    static int GetActiveKind();

    // The kind shown: 0 and 1 the design zones, 2 to 5 the user-defined
    // reinforcement. A kind of the other group rebuilds the chart.
    void SetKind(int kind);
    int GetKind() const { return kind_; }

    // Rebuilds the chart of the frame for the view's kind (the active
    // page's when none is set); the entry of the grid's current row is
    // selected. The chart's size carries over.
    void RefreshView(CFrameDoc* frame, PrintViewState* state);
    // Whether the chart no longer shows the frame's reinforcement, the
    // page in front or the current row of its grid.
    bool IsStale(CFrameDoc* frame) const;

    // The chart selects the first entry of that kind and zone.
    void SelectEntry(int kind, int zone);

    // A left click at a document point: 0 it hit the entry selected
    // already, 1 it selected another entry (its grid row made current), 2
    // it hit nothing.
    int ClickAt(int docX, int docY);
    // A double click after a click on an entry: the chart shows the
    // entry's spans alone, or all spans again. False after a click that
    // hit nothing.
    bool DoubleClick(PrintViewState& view);
    // The grid of the selected entry's kind moves its current cell to the
    // entry's row and selects it. The grid row; -1 when nothing moved.
    int SyncGridToSelection();
    // How often a pick moved the grid (each pick moves it at most once).
    int GetGridMoves() const { return gridMoves_; }

    CGlyph* GetRoot() const;
    CReinChart2D* GetChart() const { return chart_.get(); }
    CFrameDoc* GetFrame() const { return frame_; }
    InReinfDataSet* Reinforcement() const;

protected:
    CGlyph* ScaleRoot() const override { return GetRoot(); }

private:
    // A digest of what the chart draws: the current strip and every layer
    // of the shown kinds.
    uint64_t DataDigest() const;

    CFrameDoc* frame_ = nullptr;
    std::unique_ptr<CReinChart2D> chart_;
    int kind_ = kNoKind;
    int shownKind_ = kNoKind;
    int shownRecord_ = -1;
    uint64_t shownDigest_ = 0;
    int clickState_ = 2;
    int gridMoves_ = 0;
};
