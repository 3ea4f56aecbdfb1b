// Reader of the exchange document (".kpfx"): an XML file that describes the
// structural members of one floor in plan (slabs as lists of pairs of
// trapezia, columns and beams) with a header giving the plan's orientation
// and the document's version.
//
// Elements are matched by name, exactly and case-sensitively; attributes are
// never read; a value is the text of its element (see foundation/XmlDom.h
// for what the tree holds: indentation makes no nodes, comments do), stored
// as read, with no unit conversion.
#pragma once

#include <string>
#include <vector>

// One trapezium of a slab as the file gives it: a solid trapezium shape of
// the given widths, top offset and height, placed with its origin at
// (x, y), with the level "ZPosition" as the first value of its repeat data.
struct ExchangeTrapezium {
    bool solid = true;
    float topWidth = 0.0f;
    float bottomWidth = 0.0f;
    float offset = 0.0f;   // "TopOffsetX"
    float height = 0.0f;
    float x = 0.0f;        // origin
    float y = 0.0f;
    // Repeat data: the first value is the z position; the file gives
    // nothing for the other two, which stay 0.
    bool hasRepeatData = false;
    float repeat[3] = {0.0f, 0.0f, 0.0f};
};

struct TrapeziumPair {
    ExchangeTrapezium first;
    ExchangeTrapezium second;
};

using ExchangeSlab = std::vector<TrapeziumPair>;

struct ExchangeColumn {
    float xLocation = 0.0f;
    float yLocation = 0.0f;
    float zLocation = 0.0f;
    float height = 0.0f;
    float width = 0.0f;
    float length = 0.0f;
    bool isRound = false;
};

struct ExchangeBeam {
    float startX = 0.0f;
    float startY = 0.0f;
    float startZ = 0.0f;
    float endX = 0.0f;
    float endY = 0.0f;
    float endZ = 0.0f;
    float length = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct ExchangeDocument {
    bool northSouth = true;  // "NorthSouth" true, "EastWest" false
    int versionPart1 = 0;
    int versionPart2 = 0;
    int versionPart4 = 0;    // the third part must be a number and is dropped
    std::vector<ExchangeSlab> slabs;
    std::vector<ExchangeColumn> columns;
    std::vector<ExchangeBeam> beams;
};

class XmlNode;

// Reads the file into the record, which the caller has constructed. A file
// that cannot be loaded as XML (missing, unreadable, too large, not
// well-formed, or holding a document type declaration) shows "Open file %s
// failed." and returns false with the record unchanged. Content that breaks
// the document's rules raises ArchiveException (badIndex, for the file's
// path); what was read before stays in the record. True when read.
bool ReadExchangeDocument(const std::string& path, ExchangeDocument& doc);

// The readers of one level each; every one raises ArchiveException
// (badIndex) for content that breaks the rules. Each section reader checks
// the name of its own element first.
void ReadExchangeRoot(const XmlNode& documentNode, ExchangeDocument& doc);
void ReadExchangeHeader(const XmlNode& header, ExchangeDocument& doc);
void ReadExchangeSlabs(const XmlNode& slabList, ExchangeDocument& doc);
void ReadExchangeColumns(const XmlNode& columnList, ExchangeDocument& doc);
void ReadExchangeBeams(const XmlNode& beamList, ExchangeDocument& doc);
