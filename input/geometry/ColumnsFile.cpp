// The columns' record in the frame file, with the layouts of older files,
// and the columns' part of the legacy text frame file.
#include <utility>

#include "document/dataset/FrameDataSets.h"
#include "foundation/MyUtil.h"
#include "input/geometry/GeometryVersion.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InTransBeamsDataSet.h"
#include "platform/Archive.h"

namespace columns_file {

// Up to this version the yes/no arrays were 16-bit.
constexpr int kLastVersionWithShortFlags = 6009;
// From these versions on the records hold more arrays.
constexpr int kFirstVersionWithSupportType = 6118;
constexpr int kFirstVersionWithReferences = 6126;
constexpr int kFirstVersionWithAuxValues = 6208;
// Files beyond version 6.3.10 hold the auxiliary percentages.
const int kLastVersionWithoutAuxPercent = CMyUtil::MakeVersionNumber(6, 3, 10, 0);

// A 16-bit yes/no array of an old file read into a one-byte array.
void LoadShortFlags(Archive& ar, MultiDimArray<char>& flags) {
    MultiDimArray<short> stored(0, 0);
    stored.Load(ar);
    const int e = stored.GetExtent(0);
    flags.Create('N', e);
    for (int i = 1; i < e; ++i) {
        const short v = stored.Get(i);
        flags.At(i) = (v == 'Y' || v == 22873) ? 'Y' : 'N';  // 22873: the two bytes "YY"
    }
}

}  // namespace columns_file

void InColumnsDataSet::Serialize(Archive& ar) {
    using namespace columns_file;
    if (IsStoringXml(ar)) return;
    if (ar.IsStoring()) {
        reserved.Serialize(ar);
        parallelDimension.Load(ar);
        columnHeightAbove.Load(ar);
        columnHeightBelow.Load(ar);
        capitalDepth.Load(ar);
        transverseSpacing.Load(ar);
        columnExists.Load(ar);
        columnWidth.Load(ar);
        pinBaseBelow.Load(ar);
        stiffnessPercent.Load(ar);
        bracedFrame.Load(ar);
        punchingCheck.Load(ar);
        transverseDepthDifference.Load(ar);
        transverseVc.Load(ar);
        transversePrestress.Load(ar);
        supportType.Load(ar);
        columnLength.Load(ar);
        columnDiameter.Load(ar);
        gridReference.Load(ar);
        shorteningRestrained.Load(ar);
        auxColumnValues.Load(ar);
        auxColumnPercent.Load(ar);
        return;
    }
    FrameDataSets::ReadReplacing(*this, itemList, [&ar](InColumnsDataSet& target) { target.LoadRecord(ar); });
}

void InColumnsDataSet::LoadRecord(Archive& ar) {
    using namespace columns_file;
    const int version = geomdata::RecordVersion(*this);
    const int n = GetSupportCount();
    reserved.Serialize(ar);
    pendingColumnChange.Create(-1, n + 1);
    parallelDimension.Load(ar);
    columnHeightAbove.Load(ar);
    columnHeightBelow.Load(ar);
    capitalDepth.Load(ar);
    transverseSpacing.Load(ar);
    columnExists.Load(ar);
    columnWidth.Load(ar);
    pinBaseBelow.Load(ar);
    stiffnessPercent.Load(ar);
    if (version <= kLastVersionWithShortFlags) {
        LoadShortFlags(ar, bracedFrame);
        LoadShortFlags(ar, punchingCheck);
    } else {
        bracedFrame.Load(ar);
        punchingCheck.Load(ar);
    }
    transverseDepthDifference.Load(ar);
    transverseVc.Load(ar);
    transversePrestress.Load(ar);

    const int e = columnHeightAbove.GetExtent(0);
    gridReference.Create(CStr(), e);
    supportType.Create(0, e);
    columnLength.Create(0.0f, e, 3);
    columnDiameter.Create(0.0f, e, 3);
    shorteningRestrained.Create('N', e);
    if (version >= kFirstVersionWithSupportType) {
        supportType.Load(ar);
        columnLength.Load(ar);
        columnDiameter.Load(ar);
    } else {
        // The support type and the shape follow from the heights and the
        // dimensions of an old file.
        for (int i = 1; i <= n; ++i) {
            const bool nothing = columnHeightAbove.Get(i) == 0.0f && columnHeightBelow.Get(i) == 0.0f &&
                                 columnWidth.Get(i, 1) == 0.0f && columnWidth.Get(i, 2) == 0.0f &&
                                 parallelDimension.Get(i, 1) == 0.0f && parallelDimension.Get(i, 2) == 0.0f;
            if (nothing) {
                supportType.At(i) = 0;
            } else if (columnHeightAbove.Get(i) == -1.0f && columnHeightBelow.Get(i) == -1.0f) {
                supportType.At(i) = 1;
            } else {
                supportType.At(i) = 2;
                for (int k = 1; k <= 2; ++k) {
                    if (columnWidth.Get(i, k) != 0.0f)
                        columnLength.At(i, k) = parallelDimension.Get(i, k);
                    else
                        columnDiameter.At(i, k) = parallelDimension.Get(i, k);
                }
            }
        }
    }
    if (version >= kFirstVersionWithReferences) {
        gridReference.Load(ar);
        shorteningRestrained.Load(ar);
    } else {
        InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
        const char restrained = general && general->columnShortening == 1 ? 'Y' : 'N';
        for (int i = 1; i <= n; ++i) {
            gridReference.At(i) = CStr(i);
            shorteningRestrained.At(i) = restrained;
        }
    }
    for (int i = 1; i <= n; ++i) {
        const char c = shorteningRestrained.Get(i);
        shorteningRestrained.At(i) = (c == '1' || c == 'Y') ? 'Y' : 'N';
    }
    if (version >= kFirstVersionWithAuxValues)
        auxColumnValues.Load(ar);
    else
        auxColumnValues.Create(0.0f, n + 1, 3);
    if (version > kLastVersionWithoutAuxPercent)
        auxColumnPercent.Load(ar);
    else
        auxColumnPercent.Create(100.0f, n + 1);
}

void InColumnsDataSet::ReadLegacyColumns(Archive& ar, int mode, float version, const std::string& frameKind) {
    FrameDataSets* sets = GetDataSets();
    if (!sets) ar.Fail(ArchiveException::genericException, "columns outside a frame");
    const int n = GetSupportCount();
    if (mode != 1) {
        for (int i = 1; i <= n; ++i) {
            for (int t = 0; t < 10; ++t) sets->ReadLegacyFloat(ar);
            sets->ReadLegacyString(ar);
        }
        return;
    }
    gridReference.Create(CStr(), n + 2);
    columnHeightAbove.Create(0.0f, n + 2);
    columnHeightBelow.Create(0.0f, n + 2);
    capitalDepth.Create(0.0f, n + 2);
    transverseSpacing.Create(0.0f, n + 2);
    parallelDimension.Create(0.0f, n + 1, 3);
    columnWidth.Create(0.0f, n + 2, 3);
    columnLength.Create(0.0f, n + 1, 3);
    columnDiameter.Create(0.0f, n + 1, 3);
    auxColumnValues.Create(0.0f, n + 1, 3);
    supportType.Create(0, n + 1);
    pinBaseBelow.Create('N', n + 1);
    bracedFrame.Create('N', n + 1);
    shorteningRestrained.Create('N', n + 1);
    punchingCheck.Create('Y', n + 1);
    stiffnessPercent.Create(100.0f, n + 1);
    auxColumnPercent.Create(100.0f, n + 1);
    transverseDepthDifference.Create(0.0f, n + 1);
    transverseVc.Create(0.0f, n + 1);
    transversePrestress.Create(0.0f, n + 1);
    columnExists.Create(0, n + 1);
    pendingColumnChange.Create(-1, n + 1);
    InTransBeamsDataSet* trans = geomdata::ItemAs<InTransBeamsDataSet>(itemList, 5);
    if (trans) trans->CreateArrays(n);

    InGeneralDataSet* general = geomdata::ItemAs<InGeneralDataSet>(itemList, 0);
    const char restrained = general && general->columnShortening == 1 ? 'Y' : 'N';
    const char braced = frameKind == "B" ? 'Y' : 'N';
    for (int i = 1; i <= n; ++i) {
        gridReference.At(i) = CStr(i);
        columnWidth.At(i, 1) = sets->ReadLegacyFloat(ar);
        parallelDimension.At(i, 1) = sets->ReadLegacyFloat(ar);
        columnHeightAbove.At(i) = sets->ReadLegacyFloat(ar);
        columnWidth.At(i, 2) = sets->ReadLegacyFloat(ar);
        parallelDimension.At(i, 2) = sets->ReadLegacyFloat(ar);
        columnHeightBelow.At(i) = sets->ReadLegacyFloat(ar);
        const float above = columnHeightAbove.Get(i), below = columnHeightBelow.Get(i);
        if (above == -1.0f && below == -1.0f) {
            supportType.At(i) = 1;
        } else if (above <= 0.0f && below <= 0.0f) {
            supportType.At(i) = 0;
        } else {
            supportType.At(i) = 2;
            for (int k = 1; k <= 2; ++k) {
                const float along = parallelDimension.Get(i, k);
                if (columnWidth.Get(i, k) == 0.0f && along > 0.0f) {
                    columnDiameter.At(i, k) = along;
                    columnLength.At(i, k) = 0.0f;
                } else {
                    columnDiameter.At(i, k) = 0.0f;
                    columnLength.At(i, k) = along;
                }
            }
        }
        const float transWidth = sets->ReadLegacyFloat(ar);
        const float transDepth = sets->ReadLegacyFloat(ar);
        if (trans) {
            trans->transverseWidth.At(i) = transWidth;
            trans->transverseDepth.At(i) = transDepth;
            trans->transverseType.At(i) = transDepth > 0.0f ? 2 : 0;
        }
        capitalDepth.At(i) = sets->ReadLegacyFloat(ar);
        transverseSpacing.At(i) = sets->ReadLegacyFloat(ar);
        const std::string pin = sets->ReadLegacyString(ar);
        pinBaseBelow.At(i) = pin.empty() ? 'N' : pin[0];
        bracedFrame.At(i) = braced;
        shorteningRestrained.At(i) = restrained;
        punchingCheck.At(i) = 'Y';
        transverseDepthDifference.At(i) = 0.0f;
        transverseVc.At(i) = 0.0f;
        transversePrestress.At(i) = 0.0f;
        UpdateColumnExists(i);
    }
}
