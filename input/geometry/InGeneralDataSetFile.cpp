// The general data's record in the frame file and the frame file's preview
// block.
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "document/DruxDoc.h"
#include "document/dataset/FrameDataSets.h"
#include "foundation/Language.h"
#include "foundation/MyUtil.h"
#include "foundation/UnitConverter.h"
#include "foundation/XmlWriter.h"
#include "input/geometry/FrameCodeValues.h"
#include "input/geometry/GeometryVersion.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

namespace general_file {

// Files of this version or older hold the column shortening.
constexpr int kLastVersionWithColumnShortening = 6125;
// Files of this version or older hold the pattern live load factor here.
constexpr int kLastVersionWithPatternFactor = 6203;
// From this version on the axis depth limits and the unit weight follow.
constexpr int kFirstVersionWithAxisLimits = 6300;
// Files of this version (6.4.5.0) or older have one concrete type only.
constexpr int kLastVersionWithOneConcreteType = 60405000;

// Labels of the preview lines.
constexpr int kStrDesigner = 13483;
constexpr int kStrConcrete = 36100;
constexpr int kStrTendons = 36101;
constexpr int kStrLeftCantilever = 36102;
constexpr int kStrRightCantilever = 36103;
constexpr int kStrSpans = 36104;
constexpr int kStrFrameLength = 36105;
constexpr int kStrBuildingType = 36106;
constexpr int kStrDownturnBeam = 10049;
constexpr int kStrUpturnBeam = 10053;
constexpr int kReinforcementTypes = 21331;
constexpr int kStripTypes = 21334;
// Base of the design code names; the code number is added to it.
constexpr int kCodeNames = 10100;
const char* const kLabelSeparator = ":- ";

// The label of a value in a choice list "value\tlabel\n...".
std::string_view ChoiceLabel(int listId, int value) {
    // Values are compared as text, so the list has to hold plain decimal numbers without padding.
    const std::string key = std::to_string(value);
    // A view of the string table's text. The returned label points into the same text and may be
    // used only as long as that stays in place.
    std::string_view rest = StrView(listId);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        // On the last line end is npos, and substr then takes the rest of the text.
        const std::string_view line = rest.substr(0, end);
        const size_t tab = line.find('\t');
        // In "0\tSlab\n1\tBeam" the value 1 skips the first line and returns "Beam". The whole key
        // has to match, so 1 does not find 10. Lines without a tab are passed over.
        if (tab != std::string_view::npos && line.substr(0, tab) == key) return line.substr(tab + 1);
        if (end == std::string_view::npos) break;
        // Steps over the line break as well, so the text gets shorter with each round and the loop
        // ends.
        rest.remove_prefix(end + 1);
    }
    // An unknown value gives an empty label, which leaves a gap in a preview line instead of
    // stopping the read.
    return {};
}

// The texts one after another, in one string made at its full length.
std::string Joined(std::initializer_list<std::string_view> texts) {
    // Two passes: the first adds up the lengths, so that the second can append without the string
    // growing again.
    size_t length = 0;
    for (std::string_view t : texts) length += t.size();
    std::string out;
    out.reserve(length);
    for (std::string_view t : texts) out += t;
    return out;
}

std::string TextOf(const CStr& s) { return std::string(s.c_str()); }

}  // namespace general_file

// ------------------------------------------------------------ record

void InGeneralDataSet::Serialize(Archive& ar) {
    using namespace general_file;
    if (ar.IsStoring()) {
        // The frame exchange form carries the general data in the preview
        // block only.
        if (IsStoringXml(ar)) return;
        // The pattern factor belongs to the design data but has a place in this record, so it is
        // fetched from there; without design data a 0 keeps the place filled.
        InDesignDataSet* design = geomdata::ItemAs<InDesignDataSet>(itemList, 15);
        // The record has no field names, so order and width have to match LoadRecord exactly. A
        // new field needs a version test there, or older files are read out of step from that
        // point on.
        ar << stripWidthType << numOfStrips << memberType << panelType << recordFlag << recordText << designerName
           << projectName << projectNumber << frameDescription << designCodeFileIdx << materialFileIdx << reinTypeIdx
           << static_cast<int32_t>(designCodeIdx) << stripTypeIdx << columnStripLoadPercent << columnStiffness
           << spanConcrete << compositeConcrete << columnConcrete << topCover << bottomCover << selfWeightDefinition
           << (design ? design->patternFactor : 0.0f) << patternLiveLoad << earthquakeDesign << momentRedistribution
           << hiddenChoice << spareShort1 << spareShort2 << bonded << spareShort3 << prestressed;
        // The reserved numbers stand at two fixed places, ints here and shorts further down, and
        // have to be written even when unused to keep the layout.
        reserved.SerializeInts(ar);
        ar << designSurfaceLevels << concreteType << eurocodeCombinationBasis;
        reserved.SerializeShorts(ar);
        ar << topAxisDepthLimit << bottomAxisDepthLimit << concreteUnitWeight;
        if (eurocodeCombinationBasis < 0 || eurocodeCombinationBasis > 1) eurocodeCombinationBasis = 0;
        return;
    }
    // The record is read into the target that ReadReplacing provides, which is why LoadRecord
    // works on its own members and not on this object.
    FrameDataSets::ReadReplacing(*this, itemList, [&ar](InGeneralDataSet& target) { target.LoadRecord(ar); });
}

void InGeneralDataSet::LoadRecord(Archive& ar) {
    using namespace general_file;
    // Decides which fields the record holds and which are filled from the design code instead.
    const int version = geomdata::RecordVersion(*this);
    ar >> stripWidthType >> numOfStrips >> memberType >> panelType >> recordFlag >> recordText >> designerName >>
        projectName >> projectNumber >> frameDescription >> designCodeFileIdx >> materialFileIdx >> reinTypeIdx;
    // Readers take the strip count as the number of design strips: any
    // other value is damage.
    if (numOfStrips == 0 || numOfStrips < -2 || numOfStrips > 2) ar.Fail(ArchiveException::badIndex);
    // Stored as a 32-bit integer, unlike the shorts around it; Serialize casts to the same width.
    designCodeIdx = ar.ReadInt32();
    ar >> stripTypeIdx >> columnStripLoadPercent;
    // A file of version 6125 has this field, one of 6126 does not. Skipping the read in newer
    // files keeps the fields below in step, and the member then keeps the value it had.
    if (version <= kLastVersionWithColumnShortening) ar >> columnShortening;
    // Read into a local because its place is in the record whatever the version, while only older
    // files pass it on to the design data further down.
    float patternFactor = 0.0f;
    ar >> columnStiffness >> spanConcrete >> compositeConcrete >> columnConcrete >> topCover >> bottomCover >>
        selfWeightDefinition >> patternFactor >> patternLiveLoad >> earthquakeDesign >> momentRedistribution >>
        hiddenChoice >> spareShort1 >> spareShort2 >> bonded >> spareShort3 >> prestressed;
    reserved.SerializeInts(ar);
    ar >> designSurfaceLevels >> concreteType >> eurocodeCombinationBasis;
    reserved.SerializeShorts(ar);
    // Older records end before these three values; they are derived below, once the member type
    // and the concrete set are known.
    if (version >= kFirstVersionWithAxisLimits) ar >> topAxisDepthLimit >> bottomAxisDepthLimit >> concreteUnitWeight;

    // Versions up to 6300 are four-digit numbers and later ones eight-digit, so plain comparison
    // still orders them. The type read from such a file is replaced by 0 before the set is
    // selected with it.
    if (version <= kLastVersionWithOneConcreteType) concreteType = 0;
    // Has to follow the line above and come before any use of the grades, which are indexes into
    // the selected set.
    framecode::SelectConcreteSet(itemList, concreteType);
    if (version < kFirstVersionWithAxisLimits) {
        // Uses the same records as ApplyCoverDefaults, 4 and 5 for a beam and 1 and 2 for a slab,
        // but leaves the reinforcement alone and highlights nothing, since loading is no change by
        // the user. The covers are not touched, as they were in the file.
        const bool beam = memberType == 1;
        topAxisDepthLimit = framecode::CodeReinforcementLimit(itemList, 1, beam ? 4 : 1, topAxisDepthLimit);
        bottomAxisDepthLimit = framecode::CodeReinforcementLimit(itemList, 1, beam ? 5 : 2, bottomAxisDepthLimit);
        concreteUnitWeight = framecode::CodeConcreteUnitWeight(itemList);
    }
    // An unknown value becomes 0, Reduced Levels, although a new object starts with 1.
    if (designSurfaceLevels != 0 && designSurfaceLevels != 1) designSurfaceLevels = 0;
    // The code read is the code in use, also for the next change of it.
    previousDesignCodeIdx = designCodeIdx;
    // Newer files have the factor in the design data itself, so the copy in this record must not
    // overwrite it. The design data has to be in the item list already, or the factor is dropped.
    if (version <= kLastVersionWithPatternFactor)
        if (InDesignDataSet* design = geomdata::ItemAs<InDesignDataSet>(itemList, 15))
            design->patternFactor = patternFactor;
    // Anything but 0 and 1 falls back to Eqn 6.10, so readers can rely on the two choices.
    if (eurocodeCombinationBasis < 0 || eurocodeCombinationBasis > 1) eurocodeCombinationBasis = 0;
}

// ------------------------------------------------------------ preview block

void InGeneralDataSet::SerializePreview(Archive& ar) {
    using namespace general_file;
    if (ar.IsLoading()) ar.Fail(ArchiveException::writeOnly);
    // Any of these data sets may be absent; the values taken from them below then get a neutral
    // replacement, so the block keeps its full layout.
    InSpansDataSet* spans = geomdata::ItemAs<InSpansDataSet>(itemList, 1);
    InBeamsDataSet* beams = geomdata::ItemAs<InBeamsDataSet>(itemList, 3);
    InLoadsDataSet* loads = geomdata::ItemAs<InLoadsDataSet>(itemList, 9);
    InPrestressDataSet* prestress = geomdata::ItemAs<InPrestressDataSet>(itemList, 16);

    // Taken from the design code in use and not from designCodeIdx, so that the number belongs to
    // the code texts gathered next to it.
    const short codeNumber = framecode::DesignCodeNumber(itemList);
    const std::string code = framecode::Text(itemList, framecode::kCodeGeneralItem, framecode::kCodeGeneralItem, 0, 1) +
                             kLabelSeparator +
                             framecode::Text(itemList, framecode::kCodeGeneralItem, framecode::kCodeGeneralItem, 0, 2);
    const std::string material =
        framecode::Text(itemList, framecode::kMaterialsGeneralItem, framecode::kMaterialsGeneralItem, 0, 0) +
        kLabelSeparator +
        framecode::Text(itemList, framecode::kMaterialsGeneralItem, framecode::kMaterialsGeneralItem, 0, 1);
    // Tendons still held by the prestress data are not counted once the frame is reinforced only.
    const short tendons = (prestress && prestressed == 'Y') ? prestress->tendonCount : short(0);
    // -2 marks a slab, for which the reader shows the strip type instead. A beam gives 1 for a
    // downturn and 0 for an upturn one.
    short downBeam = -2;
    if (memberType != 0) {
        // The first member is 0 when there is a left cantilever (1 - 1) and 1 when there is none
        // (1 - 0), so the beam type is judged by the leftmost member.
        const int first = spans ? 1 - spans->leftCantilever : 1;
        // A positive depth means a downturn beam; zero, a negative depth or missing beam data
        // gives 0.
        downBeam = (beams && beams->beamDepth.Get(first) > 0.0f) ? 1 : 0;
    }
    const short spanCount = spans ? spans->numOfSpans : short(0);
    const short left = spans ? spans->leftCantilever : short(0);
    const short right = spans ? spans->rightCantilever : short(0);
    // Taken from the edge entry one past the last support: with 4 supports, entry 5.
    const float length = spans ? spans->edgePosition.Get(spans->numOfSupports + 1, 2) : 0.0f;
    // The building type is itself a string id, as the reader passes it straight to StrView; 2053
    // takes its place when there are no load data.
    const short building = loads ? loads->buildingTypeIdx : short(2053);

    // Without a document the binary form is written.
    CDruxDoc* doc = ar.GetDocument();
    if (doc && doc->IsXmlMode()) {
        MyXMLUtil::WriteStartTag(ar, "previewData", doc->GetXmlIndent());
        doc->IncXmlIndent();
        // Read after the indent was raised, so the elements sit one step inside the start tag.
        const int level = doc->GetXmlIndent();
        MyXMLUtil::WriteElement(ar, "designerName", TextOf(designerName), level);
        MyXMLUtil::WriteElement(ar, "projectName", TextOf(projectName), level);
        MyXMLUtil::WriteElement(ar, "projectNumber", TextOf(projectNumber), level);
        MyXMLUtil::WriteElement(ar, "frameDescription", TextOf(frameDescription), level);
        MyXMLUtil::WriteElement(ar, "designCodeIdx", static_cast<int16_t>(codeNumber), level);
        MyXMLUtil::WriteElement(ar, "codeDescription", code, level);
        MyXMLUtil::WriteElement(ar, "material", material, level);
        MyXMLUtil::WriteElement(ar, "reinTypeIdx", static_cast<int16_t>(reinTypeIdx), level);
        MyXMLUtil::WriteElement(ar, "numOfTendons", static_cast<int16_t>(tendons), level);
        MyXMLUtil::WriteElement(ar, "downBeam", static_cast<int16_t>(downBeam), level);
        MyXMLUtil::WriteElement(ar, "stripTypeIdx", static_cast<int16_t>(stripTypeIdx), level);
        MyXMLUtil::WriteElement(ar, "numOfSpans", static_cast<int16_t>(spanCount), level);
        MyXMLUtil::WriteElement(ar, "leftCantilever", static_cast<int16_t>(left), level);
        MyXMLUtil::WriteElement(ar, "rightCantilever", static_cast<int16_t>(right), level);
        MyXMLUtil::WriteElement(ar, "frameLength", length, level);
        MyXMLUtil::WriteElement(ar, "buildingTypeIdx", static_cast<int16_t>(building), level);
        // Undoes the increase from the start tag. It has to come before the end tag, which is to
        // line up with the start tag, and on every path out of this branch, or the rest of the
        // document is shifted.
        doc->DecXmlIndent();
        MyXMLUtil::WriteEndTag(ar, "previewData", doc->GetXmlIndent());
        return;
    }
    // The sequence is the contract with ReadPreviewLines, and the block carries no version, so a
    // field added or moved here has to be changed there in the same way.
    ar << designerName << projectName << projectNumber << frameDescription << codeNumber << code << material
       << reinTypeIdx << tendons << downBeam << stripTypeIdx << spanCount << left << right << length << building;
}

void InGeneralDataSet::ReadPreviewLines(Archive& ar, std::vector<std::string>& lines) {
    using namespace general_file;
    if (ar.IsStoring()) ar.Fail(ArchiveException::readOnly);
    // The lines of an earlier call are dropped, so the result holds exactly nine lines and a
    // caller can address them by position.
    lines.clear();
    short codeNumber = 0, reinType = 0, tendons = 0, downBeam = 0, stripType = 0, spans = 0, left = 0, right = 0,
          building = 0;
    float length = 0.0f;
    // The texts stay in the archive's bytes while the lines are made.
    const std::string_view designer = ar.ReadText(), project = ar.ReadText(), number = ar.ReadText(),
                           description = ar.ReadText();
    ar >> codeNumber;
    // The variables of one declaration are set from left to right, so the texts are read in the
    // order in which they were written.
    const std::string_view code = ar.ReadText(), material = ar.ReadText();
    ar >> reinType >> tendons >> downBeam >> stripType >> spans >> left >> right >> length >> building;

    const std::string sep = LanguageWordSeparator();
    // A view, because the joined texts are passed as a list of views.
    const std::string_view labelSep = kLabelSeparator;
    lines.reserve(9);  // the six labelled lines, reinforcement, member and building type
    lines.push_back(Joined({StrView(kStrDesigner), labelSep, designer}));
    lines.push_back(Joined({StrView(kStrDesigner + 1), labelSep, project}));
    lines.push_back(Joined({StrView(kStrDesigner + 2), labelSep, number}));
    lines.push_back(Joined({StrView(kStrDesigner + 3), labelSep, description}));
    // The name shown comes from the number, so code number 2 takes string 10102, in the language
    // of the running program; the description after it is the text stored in the file.
    lines.push_back(Joined({StrView(kStrDesigner + 4), labelSep, StrView(kCodeNames + codeNumber), labelSep, code}));
    lines.push_back(Joined({StrView(kStrDesigner + 5), labelSep, material}));

    const std::string_view reinforcement = ChoiceLabel(kReinforcementTypes, reinType);
    // Without tendons the count is left out altogether, rather than shown as 0.
    if (tendons > 0)
        lines.push_back(Joined({reinforcement, sep, StrView(kStrConcrete), labelSep, std::to_string(tendons), sep,
                                StrView(kStrTendons)}));
    else
        lines.push_back(Joined({reinforcement, sep, StrView(kStrConcrete)}));

    // Tells slabs from beams by the -2 that SerializePreview writes; a slab shows the label of its
    // strip type, a beam its direction.
    const std::string_view memberType =
        downBeam == -2 ? ChoiceLabel(kStripTypes, stripType)
                       : StrView(downBeam == 1 ? kStrDownturnBeam : kStrUpturnBeam);
    const std::string_view leftCantilever = left == 1 ? StrView(kStrLeftCantilever) : std::string_view();
    // Each plus sign goes with its cantilever, so with a left one, 3 spans and no right one the
    // middle part reads as left cantilever, " + ", 3 and the word for spans, with nothing left
    // hanging at the end.
    const std::string_view leftJoin = left == 1 ? " + " : "";
    const std::string_view rightJoin = right == 1 ? " + " : "";
    const std::string_view rightCantilever = right == 1 ? StrView(kStrRightCantilever) : std::string_view();
    std::string lengthText;
    // The block holds the bare number; the unit is chosen here, when the line is made, so the same
    // file can show its length in different units.
    UnitConverter::FormatValue(length, UnitConverter::GetQuantityUnit(4), lengthText, true, true, -1, false);
    lines.push_back(Joined({memberType, labelSep, leftCantilever, leftJoin, std::to_string(spans), sep,
                            StrView(kStrSpans), rightJoin, rightCantilever, labelSep, StrView(kStrFrameLength), sep,
                            lengthText}));

    // Ids above 2090 are moved down by 50 before the lookup: 2095 shows string 2045, while 2090 is
    // used as it is.
    lines.push_back(Joined({StrView(kStrBuildingType), labelSep, StrView(building > 2090 ? building - 50 : building)}));
}
