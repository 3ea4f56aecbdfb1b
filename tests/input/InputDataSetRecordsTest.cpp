// Records of the frame input data sets: each round-trips through an archive,
// and a damaged record (cut short, or with counts that do not fit) is
// refused with an archive exception instead of being half read.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "defaults/InConcreteDataSet.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/geometry/InTransBeamsDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "platform/Archive.h"

namespace {

// Serialize works in both directions and the archive's mode picks which, so the item is taken by
// non-const reference even though storing is only meant to read it.
std::vector<uint8_t> Store(CGridDataItem& item) {
    Archive ar(Archive::store);
    item.Serialize(ar);
    return ar.TakeBytes();
}

// One data set kind: a filled item, an empty one to read into, a fingerprint
// of the content, and a damaging edit of the stored bytes (the offset of an
// int16 count and a value that no record may hold).
struct RecordCase {
    const char* name;
    // Both factories build a new item on each call, so a test can damage or fill one without
    // affecting the next. The lambdas return a pointer to the concrete class, which converts to
    // the base pointer here.
    std::function<std::unique_ptr<CGridDataItem>()> filled;
    std::function<std::unique_ptr<CGridDataItem>()> empty;
    // The tests also call this on items that were never read into, and again after a refused read.
    // It must therefore cope with an item whose arrays were not sized by the filled factory.
    std::function<std::string(CGridDataItem&)> content;
    // A byte offset into the output of Store. It depends on what Serialize writes ahead of the
    // count: a field added or widened before it shifts the count, and the offset has to move with
    // it, or the edit lands in some other value.
    size_t badCountOffset;
    int16_t badCount;
};

// The reference form of dynamic_cast throws std::bad_cast on a mismatch, so a case that pairs an
// item with the wrong fingerprint fails at once instead of reading the wrong class.
template <class T>
T& As(CGridDataItem& item) {
    return dynamic_cast<T&>(item);
}

std::vector<RecordCase> Cases() {
    // Static so that the lambdas can use it without a capture, and so that it still exists when
    // they run, which is after this function has returned.
    static const NewFrameSettings settings;
    std::vector<RecordCase> cases;
    cases.push_back({"general",
                     [] {
                         auto d = std::make_unique<InGeneralDataSet>(settings, nullptr);
                         d->projectName = "Tower";
                         d->designerName = "Ann";
                         // A negative number, so that a loss of sign on the way through the
                         // archive would show.
                         d->numOfStrips = -2;
                         d->prestressed = 'Y';
                         // Larger than 16 bits can hold: stored as an int16 or uint16 it would
                         // come back as 70000 - 65536 = 4464.
                         d->designCodeIdx = 70000;
                         d->concreteUnitWeight = 24.5f;
                         // The reserved block belongs to the record as well, so one of its values
                         // is set and put into the fingerprint.
                         d->reserved.ints[3] = 7;
                         return d;
                     },
                     [] { return std::make_unique<InGeneralDataSet>(); },
                     [](CGridDataItem& i) {
                         auto& d = As<InGeneralDataSet>(i);
                         // The first name is made a std::string because two C strings cannot be
                         // joined with +. The cast to char adds the flag as its letter rather than
                         // as a number.
                         return std::string(d.projectName.c_str()) + d.designerName.c_str() +
                                std::to_string(d.numOfStrips) + char(d.prestressed) + std::to_string(d.designCodeIdx) +
                                std::to_string(d.concreteUnitWeight) + std::to_string(d.reserved.ints[3]);
                     },
                     2, 0});
    cases.push_back({"spans",
                     [] {
                         NewFrameSettings s;
                         s.spanCount = 3;
                         s.rightCantilever = 1;
                         s.structuralSystem = 1;
                         s.spanLength = 6000.0f;
                         s.cantileverLength = 1500.0f;
                         auto d = std::make_unique<InSpansDataSet>(s, nullptr);
                         d->spanLength.At(2) = 7250.0f;
                         // Called after the length of row 2 has been changed, because the
                         // fingerprint reads the row ends as well as the lengths.
                         d->UpdateSpanPositions();
                         return d;
                     },
                     [] { return std::make_unique<InSpansDataSet>(); },
                     [](CGridDataItem& i) {
                         auto& d = As<InSpansDataSet>(i);
                         std::string s = std::to_string(d.numOfSpans) + std::to_string(d.rightCantilever);
                         // GetLastRow is an inclusive bound. Each row adds its length and its end,
                         // so a length that came back without its position, or the reverse,
                         // changes the text.
                         for (int r = 0; r <= d.GetLastRow(); ++r)
                             s += "," + std::to_string(d.GetSpanLength(r)) + "@" + std::to_string(d.GetRowEnd(r));
                         return s;
                     },
                     0, -1});
    cases.push_back({"columns",
                     [] {
                         NewFrameSettings s;
                         s.structuralSystem = 1;
                         s.heightBelow = 3000.0f;
                         s.internalColumnLength = 400.0f;
                         auto d = std::make_unique<InColumnsDataSet>(s, nullptr);
                         // One cell away from index 0 gets a value of its own, so the fingerprint
                         // depends on the array's contents and on where they land, not just on its
                         // size.
                         d->parallelDimension.At(2, 1) = 750.0f;
                         d->gridReference.At(2) = "B";
                         return d;
                     },
                     [] { return std::make_unique<InColumnsDataSet>(); },
                     [](CGridDataItem& i) {
                         auto& d = As<InColumnsDataSet>(i);
                         return std::to_string(d.GetSupportCount()) + std::to_string(d.parallelDimension.Get(2, 1)) +
                                d.gridReference.Get(2).c_str() + std::to_string(d.columnLength.Get(3, 2));
                     },
                     48, 7});
    cases.push_back({"beams",
                     [] {
                         auto d = std::make_unique<InBeamsDataSet>(settings, nullptr);
                         d->beamWidthTop.At(2) = 450.0f;
                         return d;
                     },
                     [] { return std::make_unique<InBeamsDataSet>(); },
                     [](CGridDataItem& i) { return std::to_string(As<InBeamsDataSet>(i).beamWidthTop.Get(2)); },
                     48, 7});
    cases.push_back({"drops",
                     [] {
                         auto d = std::make_unique<InDropsDataSet>(settings, nullptr);
                         d->lengthRightTop.At(3) = 1200.0f;
                         d->detailView = 1;
                         return d;
                     },
                     [] { return std::make_unique<InDropsDataSet>(); },
                     [](CGridDataItem& i) {
                         auto& d = As<InDropsDataSet>(i);
                         return std::to_string(d.lengthRightTop.Get(3)) + std::to_string(d.detailView);
                     },
                     48, 7});
    cases.push_back({"transverse beams",
                     [] {
                         auto d = std::make_unique<InTransBeamsDataSet>(settings, nullptr);
                         d->transverseType.At(2) = 2;
                         return d;
                     },
                     [] { return std::make_unique<InTransBeamsDataSet>(); },
                     [](CGridDataItem& i) { return std::to_string(As<InTransBeamsDataSet>(i).transverseType.Get(2)); },
                     50, 7});
    cases.push_back({"layers",
                     [] {
                         auto d = std::make_unique<InLayersDataSet>(settings, nullptr);
                         d->lastLayer = 4;
                         d->partLayer.At(2) = 3;
                         // The last layer is 4 and indexes start at 0, so the layer dimension
                         // needs 5 entries. It is the second dimension of layerKind and
                         // layerReserved but the first of layerDims.
                         d->layerKind.Resize(2, 5);
                         d->layerReserved.Resize(2, 5);
                         d->layerDescription.Resize(5);
                         d->layerDims.Resize(5, 6);
                         // Written after the resize, so the value does not depend on what Resize
                         // does with earlier contents.
                         d->layerDims.At(1, 1) = -150.0f;
                         return d;
                     },
                     [] { return std::make_unique<InLayersDataSet>(); },
                     [](CGridDataItem& i) {
                         auto& d = As<InLayersDataSet>(i);
                         // The space keeps the counts apart from the dimension: the filled item
                         // gives "43 -150.000000".
                         return std::to_string(d.lastLayer) + std::to_string(d.partLayer.Get(2)) + " " +
                                std::to_string(d.layerDims.Get(1, 1));
                     },
                     0, -9});
    cases.push_back({"elements",
                     [] {
                         auto d = std::make_unique<InElementsDataSet>(settings, nullptr);
                         d->SetElementCount(1, 6);
                         // Element 6 of row 1 is written below, so the second extent must be at
                         // least 7, to match the count of 6 set above.
                         d->elementRecords.Resize(3, 7);
                         d->elementDescription.Resize(3, 7);
                         d->elementRecords.At(1, 6).diameter = 90.0f;
                         return d;
                     },
                     [] { return std::make_unique<InElementsDataSet>(); },
                     [](CGridDataItem& i) {
                         auto& d = As<InElementsDataSet>(i);
                         return std::to_string(d.GetElementCount(1)) + " " +
                                std::to_string(d.elementRecords.Get(1, 6).diameter);
                     },
                     // The circular count, after the reserved values and
                     // the counts array's head.
                     62, -7});
    cases.push_back({"steps",
                     [] {
                         auto d = std::make_unique<InStepsDataSet>(settings, nullptr);
                         d->numOfSteps = 3;
                         // Three steps with indexes up to 3 need 4 entries, and every array kept
                         // per step is given that same size.
                         d->stepRecords.Resize(4);
                         d->stepDescription.Resize(4);
                         d->lastVerticalRow.Resize(4);
                         d->lastHorizontalRow.Resize(4);
                         // A braced list in a range-for must hold pointers of a single type, so
                         // the row, attribute and title tables are each resized in a loop of their
                         // own.
                         for (auto* t : {&d->verticalRows, &d->horizontalRows}) t->Resize(4, 1);
                         for (auto* t : {&d->verticalAttributes, &d->horizontalAttributes}) t->Resize(4, 1);
                         for (auto* t : {&d->verticalTitles, &d->horizontalTitles}) t->Resize(4, 1);
                         return d;
                     },
                     [] { return std::make_unique<InStepsDataSet>(settings, nullptr); },
                     [](CGridDataItem& i) { return std::to_string(As<InStepsDataSet>(i).numOfSteps); }, 0, -1});
    // The fingerprint is the number followed by the letter, "4Y" for the filled item.
    cases.push_back({"design",
                     [] {
                         auto d = std::make_unique<InDesignDataSet>(settings, nullptr);
                         d->lossesMethod = 4;
                         d->patternForDeflection = 'Y';
                         return d;
                     },
                     [] { return std::make_unique<InDesignDataSet>(); },
                     [](CGridDataItem& i) {
                         auto& d = As<InDesignDataSet>(i);
                         return std::to_string(d.lossesMethod) + d.patternForDeflection;
                     },
                     // The dimension count of the first array of the record.
                     199, 7});
    // Zero is the refused value for this record, where most other cases use a negative one. The
    // item to read into is built from settings, so it need not be blank before the read.
    cases.push_back({"loads",
                     [] {
                         NewFrameSettings s;
                         s.buildingType = 2054;
                         auto d = std::make_unique<InLoadsDataSet>(s, nullptr);
                         d->ApplyNewFrameSettings(s);
                         d->InsertLoadCase(-1, InLoadsDataSet::kLiveLoad);
                         return d;
                     },
                     [] { return std::make_unique<InLoadsDataSet>(settings, nullptr); },
                     [](CGridDataItem& i) {
                         auto& d = As<InLoadsDataSet>(i);
                         std::vector<std::string> titles;
                         d.GetLoadCaseTitles(titles);
                         std::string s = std::to_string(d.buildingTypeIdx);
                         for (const auto& t : titles) s += "," + t;
                         return s;
                     },
                     0, 0});
    cases.push_back({"reinforcement",
                     [] {
                         auto d = std::make_unique<InReinfDataSet>(settings, nullptr);
                         // Capacity comes first, since the writes below go to layer 2. The count
                         // for the same position is set to 2 to agree with them.
                         d->EnsureLayerCapacity(2);
                         d->layerCounts.At(1, 2) = 2;
                         d->Layer(1, 2, 2).leftCover = 35.0f;
                         d->Layer(1, 2, 2).description = "deck";
                         d->generalReinf.At(3).numberOfLegs = 4;
                         d->arrangementRules.At(1).staggerBars = 'Y';
                         d->spareInt2 = 7;
                         return d;
                     },
                     [] { return std::make_unique<InReinfDataSet>(); },
                     [](CGridDataItem& i) {
                         // The const reference limits the fingerprint to const members, so taking
                         // it cannot alter the item under test.
                         const auto& d = As<InReinfDataSet>(i);
                         // The extent of the layers array is included, so a refused read that had
                         // already resized the array would be noticed even if the values looked
                         // the same.
                         return std::to_string(d.layerCounts.Get(1, 2)) + "," + std::to_string(d.layers.GetExtent(2)) +
                                "," + std::to_string(d.Layer(1, 2, 2).leftCover) + "," +
                                d.Layer(1, 2, 2).description.c_str() + "," +
                                std::to_string(d.generalReinf.Get(3).numberOfLegs) + "," +
                                d.arrangementRules.Get(1).staggerBars + "," + std::to_string(d.spareInt2);
                     },
                     56, -3});
    cases.push_back({"prestress",
                     [] {
                         auto d = std::make_unique<InPrestressDataSet>(settings, nullptr);
                         d->tendonCount = 3;
                         // The count is set before this call and the span record of tendon 2 is
                         // written after it, once the arrays have been sized for three tendons.
                         d->ResizeForTendons();
                         d->spanRecords.At(2, 1, 1).profileType = 5;
                         return d;
                     },
                     [] { return std::make_unique<InPrestressDataSet>(); },
                     [](CGridDataItem& i) {
                         auto& d = As<InPrestressDataSet>(i);
                         return std::to_string(d.tendonCount) + std::to_string(d.spanRecords.Get(2, 1, 1).profileType);
                     }, 2,  // the tendon count follows the shown cover column
                     -1});
    cases.push_back({"tendon profiles",
                     [] {
                         auto d = std::make_unique<TendonProf>(nullptr, 1);
                         d->topHeight.At(0, 1) = 7.5f;
                         return d;
                     },
                     [] { return std::make_unique<TendonProf>(); },
                     [](CGridDataItem& i) { return std::to_string(As<TendonProf>(i).topHeight.Get(0, 1)); }, 4,
                     -7});
    cases.push_back({"concrete table",
                     [] {
                         auto d = std::make_unique<InConcreteDataSet>(nullptr);
                         d->AddType(-1, 216);
                         // Record 1 is reached only after AddType, and its strength at index 0
                         // only after a grade has been inserted.
                         d->GetTypeRecord(1).InsertGrade(-1, 26, nullptr);
                         d->GetTypeRecord(1).characteristicStrength.At(0) = 32.0f;
                         return d;
                     },
                     [] { return std::make_unique<InConcreteDataSet>(); },
                     [](CGridDataItem& i) {
                         auto& d = As<InConcreteDataSet>(i);
                         return std::to_string(d.GetTypeCount()) + d.GetTypeRecord(1).designation.c_str() +
                                std::to_string(d.GetTypeRecord(1).characteristicStrength.Get(0));
                     },
                     2, -1});
    return cases;
}

}  // namespace

// The two comparisons cover different mistakes. A field that Serialize never writes leaves the
// bytes equal, and only the fingerprint can show it. A field the fingerprint leaves out is covered
// by the bytes.
TEST(InputDataSetRecords, RoundTripThroughAnArchive) {
    for (const RecordCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        auto source = c.filled();
        std::vector<uint8_t> bytes = Store(*source);
        auto read = c.empty();
        Archive in(bytes);
        read->Serialize(in);
        // A read that stops early could still match the fingerprint, but in a longer archive
        // whatever follows would start at the wrong byte.
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(c.content(*read), c.content(*source));
        // Stored again, the bytes are the same.
        EXPECT_EQ(Store(*read), bytes);
    }
}

TEST(InputDataSetRecords, ARecordCutShortIsRefusedAndLeavesTheItemAsItWas) {
    for (const RecordCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = Store(*c.filled());
        // For a record of 100 bytes this keeps 0, 50 and 99: nothing at all, a cut after many
        // values have been read, and only the last byte gone. Records must not be empty, as size()
        // - 1 would wrap round.
        for (size_t keep : {size_t(0), bytes.size() / 2, bytes.size() - 1}) {
            std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + keep);
            auto read = c.empty();
            // Taken from the new item rather than assumed blank, because some cases build it from
            // settings that already give it content.
            const std::string before = c.content(*read);
            Archive in(cut);
            EXPECT_THROW(read->Serialize(in), ArchiveException) << keep;
            // Serialize may therefore not leave values it read before the cut in the item, at
            // least not in the fields the fingerprint covers.
            EXPECT_EQ(c.content(*read), before) << keep;
        }
    }
}

TEST(InputDataSetRecords, ACountThatCannotBeRightIsRefused) {
    for (const RecordCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = Store(*c.filled());
        // Keeps the two writes below inside the buffer. ASSERT leaves the whole test, so the cases
        // after a failing one are not run.
        ASSERT_LE(c.badCountOffset + 2, bytes.size());
        // Made unsigned so that the split into bytes is plain: -9 becomes 0xFFF7, stored low byte
        // first as F7 FF, and 7 becomes 07 00. The record keeps its length, so only the value can
        // be the reason for a refusal.
        const uint16_t v = static_cast<uint16_t>(c.badCount);
        bytes[c.badCountOffset] = static_cast<uint8_t>(v & 0xFF);
        bytes[c.badCountOffset + 1] = static_cast<uint8_t>(v >> 8);
        auto read = c.empty();
        const std::string before = c.content(*read);
        Archive in(bytes);
        // Written out instead of EXPECT_THROW because the cause matters too: badIndex shows that
        // the count itself was rejected, not that the reader ran out of bytes later. An exception
        // of another type is not caught here and fails the test.
        try {
            read->Serialize(in);
            ADD_FAILURE() << "accepted";
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.cause, ArchiveException::badIndex);
        }
        // Checked whether or not the read threw, so a refusal that comes after part of the item
        // was overwritten also fails.
        EXPECT_EQ(c.content(*read), before);
    }
}
