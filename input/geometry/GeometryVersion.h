// The version of the frame file a geometry record is read against.
#pragma once

#include "defaults/DefaultItemFrame.h"
#include "document/GridDataItem.h"
#include "foundation/MyUtil.h"

namespace geomdata {

// The version of the file being read into the item's document. A record
// read without a file version (a copy in memory, a record of a document
// that was never read from a file) has this program's own layout.
inline int RecordVersion(const CGridDataItem& item) {
    const int version = defitem::FileVersionOf(item);
    return version < 0 ? CMyUtil::GetProgramVersionNumber() : version;
}

}  // namespace geomdata
