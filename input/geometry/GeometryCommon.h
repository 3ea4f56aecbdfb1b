// What the frame geometry data sets share: reaching a sibling data set of
// the same list, the run of reserved values that begins most records, the
// colour of the values the program changed, and the XML form of an array.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

#include "document/ColoredCellList.h"
#include "document/GridDataItemList.h"
#include "foundation/MultiDimArray.h"
#include "foundation/XmlWriter.h"
#include "platform/Archive.h"

namespace geomdata {

// Cells and records the program changes as a consequence of an edit.
constexpr uint32_t kChangeColour = kColourError;
constexpr uint32_t kNormalColour = MakeRgb(255, 255, 255);
// Section sketches: parts drawn in grey; parts of a substitute size in green.
constexpr uint32_t kSketchColour = MakeRgb(128, 128, 128);
constexpr uint32_t kPlaceholderColour = MakeRgb(50, 205, 50);

// The data set of an id in the list; null when there is none or it is of
// another class.
template <class T>
T* ItemAs(CGridDataItemList* list, int id) {
    return list ? dynamic_cast<T*>(list->GetItem(id, 0)) : nullptr;
}

// Eight 32-bit and eight 16-bit reserved values: zero in a new frame, held,
// copied and written back unchanged.
template <int Ints, int Shorts>
struct ReservedValues {
    int32_t ints[Ints > 0 ? Ints : 1] = {};
    int16_t shorts[Shorts > 0 ? Shorts : 1] = {};

    void SerializeInts(Archive& ar) {
        if (ar.IsStoring()) {
            for (int i = 0; i < Ints; ++i) ar << ints[i];
        } else {
            ar.RequireBytes(static_cast<uint64_t>(Ints), 4);
            for (int i = 0; i < Ints; ++i) ar >> ints[i];
        }
    }
    void SerializeShorts(Archive& ar) {
        if (ar.IsStoring()) {
            for (int i = 0; i < Shorts; ++i) ar << shorts[i];
        } else {
            ar.RequireBytes(static_cast<uint64_t>(Shorts), 2);
            for (int i = 0; i < Shorts; ++i) ar >> shorts[i];
        }
    }
    void Serialize(Archive& ar) {
        SerializeInts(ar);
        SerializeShorts(ar);
    }
    bool operator==(const ReservedValues& o) const {
        for (int i = 0; i < Ints; ++i)
            if (ints[i] != o.ints[i]) return false;
        for (int i = 0; i < Shorts; ++i)
            if (shorts[i] != o.shorts[i]) return false;
        return true;
    }
};
using ReservedBlock = ReservedValues<8, 8>;

// The XML form of an array: one element holding the elements in storage
// order, separated by blanks, with the extents as an attribute ("7" or
// "7,3").
template <class T>
void WriteArrayXml(Archive& ar, const std::string& tag, const MultiDimArray<T>& a, int level) {
    std::string extents, values;
    for (int k = 0; k < a.GetNumDims(); ++k) {
        if (k > 0) extents += ",";
        extents += std::to_string(a.GetExtent(k));
    }
    const int n = a.allocated ? a.count : 0;
    char buf[32];
    for (int i = 0; i < n; ++i) {
        if (i > 0) values += " ";
        if constexpr (std::is_floating_point_v<T>)
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(a.data[i]));
        else if constexpr (std::is_same_v<T, char>)
            std::snprintf(buf, sizeof buf, "%c", a.data[i] ? a.data[i] : ' ');
        else
            std::snprintf(buf, sizeof buf, "%d", static_cast<int>(a.data[i]));
        values += buf;
    }
    MyXMLUtil::WriteElement(ar, tag, values, level, "extents", extents.empty() ? std::string("0") : extents);
}

// True for 'Y' and 'N', the values of the yes/no fields.
inline bool IsYesNo(int v) { return v == 'Y' || v == 'N'; }

}  // namespace geomdata
