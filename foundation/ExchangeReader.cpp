#include "foundation/ExchangeReader.h"

#include "foundation/MyUtil.h"
#include "foundation/XmlDom.h"
#include "platform/Archive.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace {

const int kOpenFileFailedId = 33130;  // "Open file %s failed."

[[noreturn]] void Refuse(const std::string& why) {
    throw ArchiveException(ArchiveException::badIndex, std::string(), "exchange document: " + why);
}

// The child must be an element of the name, else the read fails.
void RequireElement(const XmlNode& node, const char* name) {
    if (!node.IsElement() || node.GetName() != name)
        Refuse("expected \"" + std::string(name) + "\", found \"" + node.GetName() + "\"");
}

float ReadNumber(const XmlNode& node) {
    float value = 0.0f;
    if (CMyUtil::ParseFloat(node.Text(), &value) != 1)
        Refuse("\"" + node.GetName() + "\" is not a number");
    return value;
}

// Reads the value elements of a member into its fields: each name maps to
// one field; children of other names and nodes that are no elements are
// skipped; a later element of a name wins.
struct ValueField {
    const char* name;
    float* field;
};

template <size_t N>
void ReadValues(const XmlNode& member, const ValueField (&fields)[N]) {
    for (size_t i = 0; i < member.GetChildCount(); ++i) {
        const XmlNode& child = *member.GetChild(i);
        if (!child.IsElement()) continue;
        for (const auto& f : fields) {
            if (child.GetName() == f.name) {
                *f.field = ReadNumber(child);
                break;
            }
        }
    }
}

ExchangeTrapezium ReadTrapezium(const XmlNode& node) {
    RequireElement(node, "Trapezium");
    float x = 0, y = 0, topWidth = 0, bottomWidth = 0, offset = 0, height = 0, z = 0;
    const ValueField fields[] = {{"X", &x},
                                 {"Y", &y},
                                 {"TopWidth", &topWidth},
                                 {"BottomWidth", &bottomWidth},
                                 {"TopOffsetX", &offset},
                                 {"Height", &height},
                                 {"ZPosition", &z}};
    ReadValues(node, fields);
    ExchangeTrapezium t;
    t.solid = true;
    t.topWidth = topWidth;
    t.bottomWidth = bottomWidth;
    t.offset = offset;
    t.height = height;
    t.x = x;
    t.y = y;
    t.repeat[0] = z;
    t.hasRepeatData = true;
    return t;
}

std::string OpenFailedText(const std::string& path) {
    return FillPlaceholders(LoadStr(kOpenFileFailedId), {path});
}

}  // namespace

void ReadExchangeHeader(const XmlNode& header, ExchangeDocument& doc) {
    RequireElement(header, "DruxExchangeDocumentHeader");
    for (size_t i = 0; i < header.GetChildCount(); ++i) {
        const XmlNode& child = *header.GetChild(i);
        if (!child.IsElement()) continue;
        if (child.GetName() == "Orientation") {
            std::string text = child.Text();
            if (text == "NorthSouth") doc.northSouth = true;
            else if (text == "EastWest") doc.northSouth = false;
            else Refuse("unknown orientation \"" + text + "\"");
        } else if (child.GetName() == "Version") {
            std::vector<std::string> parts;
            int count = CMyUtil::SplitString(parts, child.Text(), ".");
            if (count > 4 || count != static_cast<int>(parts.size())) Refuse("a version of more than four parts");
            for (int p = 0; p < count; ++p) {
                int value = 0;
                if (CMyUtil::ParseInt(parts[static_cast<size_t>(p)], &value) != 1)
                    Refuse("version part \"" + parts[static_cast<size_t>(p)] + "\" is not a number");
                if (p == 0) doc.versionPart1 = value;
                else if (p == 1) doc.versionPart2 = value;
                else if (p == 3) doc.versionPart4 = value;
            }
        }
    }
}

void ReadExchangeSlabs(const XmlNode& slabList, ExchangeDocument& doc) {
    RequireElement(slabList, "SlabList");
    for (size_t i = 0; i < slabList.GetChildCount(); ++i) {
        const XmlNode& slabNode = *slabList.GetChild(i);
        RequireElement(slabNode, "Slab");
        ExchangeSlab slab;
        for (size_t j = 0; j < slabNode.GetChildCount(); ++j) {
            const XmlNode& pairNode = *slabNode.GetChild(j);
            RequireElement(pairNode, "PolygonPair");
            if (pairNode.GetChildCount() != 2) Refuse("a \"PolygonPair\" needs exactly two trapezia");
            TrapeziumPair pair;
            pair.first = ReadTrapezium(*pairNode.GetChild(0));
            pair.second = ReadTrapezium(*pairNode.GetChild(1));
            slab.push_back(pair);
        }
        if (!slab.empty()) doc.slabs.push_back(std::move(slab));
    }
}

void ReadExchangeColumns(const XmlNode& columnList, ExchangeDocument& doc) {
    RequireElement(columnList, "ColumnList");
    for (size_t i = 0; i < columnList.GetChildCount(); ++i) {
        const XmlNode& node = *columnList.GetChild(i);
        RequireElement(node, "Column");
        ExchangeColumn c;
        const ValueField fields[] = {{"XLocation", &c.xLocation}, {"YLocation", &c.yLocation},
                                     {"ZLocation", &c.zLocation}, {"Height", &c.height},
                                     {"Width", &c.width},         {"Length", &c.length}};
        ReadValues(node, fields);
        for (size_t j = 0; j < node.GetChildCount(); ++j) {
            const XmlNode& child = *node.GetChild(j);
            if (child.IsElement() && child.GetName() == "IsRoundColumn")
                c.isRound = EqualsNoCase(child.Text(), "True");
        }
        doc.columns.push_back(c);
    }
}

void ReadExchangeBeams(const XmlNode& beamList, ExchangeDocument& doc) {
    RequireElement(beamList, "BeamList");
    for (size_t i = 0; i < beamList.GetChildCount(); ++i) {
        const XmlNode& node = *beamList.GetChild(i);
        RequireElement(node, "Beam");
        ExchangeBeam b;
        const ValueField fields[] = {{"StartX", &b.startX}, {"StartY", &b.startY}, {"StartZ", &b.startZ},
                                     {"EndX", &b.endX},     {"EndY", &b.endY},     {"EndZ", &b.endZ},
                                     {"Length", &b.length}, {"Width", &b.width},   {"Height", &b.height}};
        ReadValues(node, fields);
        doc.beams.push_back(b);
    }
}

void ReadExchangeRoot(const XmlNode& documentNode, ExchangeDocument& doc) {
    const size_t count = documentNode.GetChildCount();
    if (count == 0 || count > 2) Refuse("the document must hold its root element and at most a declaration");
    const XmlNode* root = documentNode.GetChild(0);
    if (root->GetType() == XmlNode::processingInstruction && root->GetName() == "xml") {
        if (count != 2) Refuse("a declaration without a root element");
        root = documentNode.GetChild(1);
    }
    RequireElement(*root, "DruxExchangeDocument");
    for (size_t i = 0; i < root->GetChildCount(); ++i) {
        const XmlNode& section = *root->GetChild(i);
        if (!section.IsElement()) Refuse("only section elements may stand in the document");
        const std::string& name = section.GetName();
        if (name == "DruxExchangeDocumentHeader") ReadExchangeHeader(section, doc);
        else if (name == "SlabList") ReadExchangeSlabs(section, doc);
        else if (name == "ColumnList") ReadExchangeColumns(section, doc);
        else if (name == "BeamList") ReadExchangeBeams(section, doc);
        else Refuse("unknown section \"" + name + "\"");
    }
}

bool ReadExchangeDocument(const std::string& path, ExchangeDocument& doc) {
    XmlDocument xml;
    if (!xml.LoadFile(path)) {
        plat::Ui().MessageBox(OpenFailedText(path), plat::MsgOk);
        return false;
    }
    try {
        ReadExchangeRoot(xml.GetDocumentNode(), doc);
    } catch (ArchiveException& e) {
        if (e.fileName.empty()) e.fileName = path;
        throw;
    }
    return true;
}
