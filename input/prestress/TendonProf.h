// The tendon-profile item: the profiles of the frame's tendons per design
// strip, calculated from the prestress input and stored with the results.
// The frame document owns one (owner mode 1: its calculation messages go to
// that document's output item list); the prestress data set embeds another.
#pragma once

#include "document/GridDataItem.h"
#include "foundation/MultiDimArray.h"

class FrameDataSets;
struct NewFrameSettings;

class TendonProf : public CGridDataItem {
public:
    TendonProf(const NewFrameSettings* settings, FrameDataSets* sets, int ownerMode);
    TendonProf();
    TendonProf(const TendonProf&) = default;
    TendonProf& operator=(const TendonProf&) = default;

    // A copy for another data-set container (or, with null, this one's).
    CGridDataItem* Clone(CGridDataItemList* owner) const override;
    // The profiles stored with the results.
    void Serialize(Archive& ar) override;

    // Recalculates one tendon's profile in one strip.
    void CalculateProfile(int tendon, int strip);
    // Re-dimensions the tables to (tendons + 1) x strips x spans.
    void ResizeForTendons();

    FrameDataSets* GetDataSets() const { return dataSets; }
    void SetDataSets(FrameDataSets* sets) { dataSets = sets; }
    int GetOwnerMode() const { return ownerMode; }

    // The last calculation per tendon and strip (1 when calculated).
    MultiDimArray<short> calculated;

private:
    FrameDataSets* dataSets = nullptr;
    int ownerMode = 0;
};
