// Frame files of older program versions for the tests, made from a file
// this program saved: the head gets the older version and every record
// whose layout the version changes is written as that version wrote it
// (the geometry, loads, reinforcement, design parameter and prestress
// records, the design-code and materials items whose layout changed, and the
// frame analysis's stored results; the other records of a frame are the
// same in these versions).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "document/GridDataItem.h"
#include "input/loads/InLoadsDataSet.h"
#include "platform/Archive.h"
#include "tests/document/OldDefaultItems.h"
#include "tests/input/loads/OldLoadsRecord.h"
#include "tests/input/reinforcement/OldReinfRecord.h"
#include "tests/output/OldFrameSection.h"

namespace oldframe {

using Bytes = std::vector<uint8_t>;

inline int32_t I32(const Bytes& b, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b.at(at + i)) << (8 * i);
    return static_cast<int32_t>(v);
}

// The size of an array record at a position (elements of elemSize bytes;
// 0 for text elements).
inline size_t ArraySize(const Bytes& b, size_t at, size_t elemSize) {
    const int32_t dims = I32(b, at);
    const size_t countAt = at + 4 + 4 * static_cast<size_t>(dims);
    const int32_t count = I32(b, countAt);
    size_t end = countAt + 4;
    if (elemSize > 0) return end - at + static_cast<size_t>(count) * elemSize;
    for (int32_t i = 0; i < count; ++i) end += 1 + b.at(end);  // short texts: one length byte
    return end - at;
}

// The positions of a run of array records.
inline std::vector<size_t> ArrayStarts(const Bytes& b, size_t at, const std::vector<size_t>& elemSizes) {
    std::vector<size_t> starts;
    for (size_t e : elemSizes) {
        starts.push_back(at);
        at += ArraySize(b, at, e);
    }
    starts.push_back(at);
    return starts;
}

inline void Cut(Bytes& b, size_t from, size_t to) { b.erase(b.begin() + from, b.begin() + to); }

// One record in the layout of an older version.
inline Bytes OldRecord(int id, Bytes r, int version) {
    switch (id) {
    case 0: {  // general data
        size_t at = 10;
        for (int t = 0; t < 5; ++t) at += 1 + r.at(at);
        at += 16;  // file choices, reinforcement, code, strip type, column strip percentage
        if (version < 6300) r.resize(r.size() - 12);
        if (version <= 6125) r.insert(r.begin() + at, {0, 0});
        return r;
    }
    case 1: {  // spans
        const auto s = ArrayStarts(r, 60, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2, 4});
        if (version <= 6208) r.resize(s[14]);  // no flange width profile
        if (version <= 6207) r.resize(s[10]);
        return r;
    }
    case 2: {  // columns
        const auto s = ArrayStarts(r, 48, {4, 4, 4, 4, 4, 2, 4, 1, 4, 1, 1, 4, 4, 4, 2, 4, 4, 0, 1, 4, 4});
        if (version <= 60310000) r.resize(s[20]);
        if (version < 6208) r.resize(s[19]);
        if (version < 6126) r.resize(s[17]);
        return r;
    }
    case 3: {  // beams
        const auto s = ArrayStarts(r, 48, {4, 4, 4});
        if (version <= 6127) r.resize(s[3]);
        return r;
    }
    case 15: {  // design parameters
        if (version <= 60609000) r.resize(r.size() - 16);
        if (version < 60519000) Cut(r, 195, 199);
        if (version < 60318000) Cut(r, 194, 195);
        if (version < 6300) Cut(r, 190, 194);
        if (version <= 6203) Cut(r, 182, 190);
        if (version <= 60604000) Cut(r, 120, 128);
        return r;
    }
    case 16: {  // prestress: items 22-61 after 64 bytes of scalars
        const auto s = ArrayStarts(r, 64, {2, 2, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4, 2, 4, 2, 2, 4, 2, 2, 4, 4, 4, 4, 4,
                                           2, 2, 2, 2, 1, 4, 4, 506, 4, 4, 4, 2, 4, 2, 4, 2, 4, 4, 4, 1, 1, 1, 1});
        if (version < 60505000) r.resize(s[44]);
        if (version < 60319000) r.resize(s[43]);
        if (version <= 6009) {
            // The reverse curve flags as a short block.
            const size_t at = s[28];
            const int32_t dims = I32(r, at);
            const size_t countAt = at + 4 + 4 * static_cast<size_t>(dims);
            const int32_t count = I32(r, countAt);
            Bytes block(r.begin() + static_cast<long>(at), r.begin() + static_cast<long>(countAt + 4));
            for (int32_t i = 0; i < count; ++i) {
                block.push_back(r.at(countAt + 4 + static_cast<size_t>(i)));
                block.push_back(0);
            }
            r.erase(r.begin() + static_cast<long>(at), r.begin() + static_cast<long>(s[29]));
            r.insert(r.begin() + static_cast<long>(at), block.begin(), block.end());
        }
        return r;
    }
    default: return r;
    }
}

// The saved file of the document as the version would have written it.
inline Bytes AsOlderFile(CFrameDoc& doc, const Bytes& saved, int version) {
    FrameDataSets& sets = *doc.GetDataSets();
    Archive whole(Archive::store, "", &doc);
    sets.Serialize(whole);
    const Bytes body = whole.TakeBytes();
    const auto found = std::search(saved.begin(), saved.end(), body.begin(), body.end());
    EXPECT_NE(found, saved.end());
    const size_t bodyAt = static_cast<size_t>(found - saved.begin());

    Archive items(Archive::store, "", &doc);
    items << I32(body, 0);
    size_t itemsEnd = 4;
    for (int id : sets.GetIds()) {
        const int count = sets.GetItemCount(id);
        items << static_cast<int32_t>(id) << static_cast<int32_t>(count);
        itemsEnd += 8;
        for (int i = 0; i < count; ++i) {
            Archive record(Archive::store, "", &doc);
            sets.GetItemVector(id)->at(i)->Serialize(record);
            const Bytes r = record.TakeBytes();
            itemsEnd += r.size();
            auto* loads = dynamic_cast<InLoadsDataSet*>(sets.GetItemVector(id)->at(i));
            auto* reinf = dynamic_cast<InReinfDataSet*>(sets.GetItemVector(id)->at(i));
            const Bytes item = olddefaults::Record(*sets.GetItemVector(id)->at(i), version);
            const Bytes old = loads          ? oldloads::Record(*loads, version)
                              : reinf        ? oldreinf::Record(*reinf, version)
                              : !item.empty() ? item
                                             : OldRecord(id, r, version);
            items.Write(old.data(), old.size());
        }
    }
    Bytes out(saved.begin(), saved.begin() + bodyAt);
    const Bytes newItems = items.TakeBytes();
    out.insert(out.end(), newItems.begin(), newItems.end());
    out.insert(out.end(), body.begin() + itemsEnd, body.end());
    const size_t resultsAt = out.size();
    out.insert(out.end(), saved.begin() + bodyAt + body.size(), saved.end());
    // The frame analysis's section of stored results, when the file holds
    // results.
    if (OutFrame* frame = doc.GetOutFrame()) {
        Archive current(Archive::store, "", &doc);
        frame->Serialize(current);
        const Bytes now = current.TakeBytes();
        const int32_t flag = I32(now, now.size() - 4);
        const auto at = std::search(out.begin() + static_cast<long>(resultsAt), out.end(), now.begin(), now.end());
        if (at != out.end()) {
            const Bytes old = oldframesection::SectionOfVersion(*frame, version, flag);
            const long from = at - out.begin();
            out.erase(out.begin() + from, out.begin() + from + static_cast<long>(now.size()));
            out.insert(out.begin() + from, old.begin(), old.end());
        }
    }
    // The head: a 16-bit version in the first word for the old versions.
    if (version < 65536) {
        out.erase(out.begin(), out.begin() + 4);
        out[0] = static_cast<uint8_t>(version & 0xFF);
        out[1] = static_cast<uint8_t>(version >> 8);
    } else {
        for (int i = 0; i < 4; ++i) out[2 + i] = static_cast<uint8_t>(static_cast<uint32_t>(version) >> (8 * i));
    }
    return out;
}

}  // namespace oldframe
