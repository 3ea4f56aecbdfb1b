// The output items: every calculation and result item of a frame document
// derives from OutputDataItem. An item knows its owning document, whether
// its results are valid (`calculated`), its caption and the report sections
// it has already put into the report being built. COutputDataItemList is a
// document's list of output items; it owns them and the error list that
// collects the calculation messages.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "document/ErrorList.h"

class Archive;
class CDruxDoc;
class CGridDataItem;
class CGlyph;
// The report view that the glyphs are made for (the glyph tree's).
class PrintViewState;

class OutputDataItem {
public:
    explicit OutputDataItem(CDruxDoc* document);
    OutputDataItem();
    OutputDataItem(const OutputDataItem&) = delete;
    OutputDataItem& operator=(const OutputDataItem&) = delete;
    virtual ~OutputDataItem();

    // Report glyphs of the item; null when it has nothing for the request
    // (the caller owns a returned glyph).
    virtual CGlyph* BuildGraphic(PrintViewState* view, int reportType, std::vector<int>* context) { return nullptr; }
    virtual CGlyph* BuildTable(PrintViewState* view, int reportId, std::vector<int>* context) { return nullptr; }
    virtual void ResetResults() = 0;
    // The item's stored results.
    virtual void Serialize(Archive& ar) = 0;

    bool IsCalculated() const { return calculated != 0; }
    // Set by the calculation step that fills the item.
    void SetCalculated(bool on) { calculated = on ? 1 : 0; }
    // True when the item's results can be shown: calculated, and its
    // document's results are current (a new item counts as calculated
    // until a run resets it).
    bool HasShownResults() const;
    // The report glyphs of an item whose builders lie on the glyph floor
    // above: the installed hooks, null while there are no results to show.
    CGlyph* BuildHookedGraphic(PrintViewState* view, int reportType, std::vector<int>* context);
    CGlyph* BuildHookedTable(PrintViewState* view, int reportId, std::vector<int>* context);
    // The text of the caption id; "" when it is 0 or below.
    std::string GetCaption() const;
    int GetCaptionId() const { return captionId; }
    CDruxDoc* GetDocument() const { return document; }
    // The owning document's data item (null when none).
    CGridDataItem* GetDataSet(int id, int index);

    // Report ids emitted into the report being composed (no duplicates).
    void RegisterReportId(int id);
    bool ContainsReportId(int id) const;
    void ClearReportIds() { reportIds.clear(); }

    // Calculation messages, posted to the error list of the owning
    // document's output items (null when there is none). A negative gridId
    // files the message under the item's caption id; the record's last int
    // is always -1 (the last argument is not used). value1 and value2 below
    // 0 give an empty %1 / %2, otherwise their decimal text.
    CError* AddMessage(int msgId, int isWarning, int record = -1, int field = -1, int gridId = -1, int value1 = -1,
                       int value2 = -1, int sub = -1, int unused = -1);
    // The same with the arguments taken from string ids (0 or below: empty).
    CError* AddMessageById(int msgId, int isWarning, int record, int field, int gridId, int text1Id, int text2Id,
                           int sub = -1, int unused = -1);
    // The same with the arguments given as texts.
    CError* AddMessageText(int msgId, int isWarning, int record, int field, int gridId, const std::string& text1,
                           const std::string& text2, int sub = -1, int unused = -1);
    // A message that is its text (shown unchanged).
    CError* AddFreeTextMessage(int isWarning, const std::string& text, int record = -1, int field = -1,
                               int gridId = -1, int sub = -1, int unused = -1);

    // The title of a per-strip result: "Tendon" n " : " when withTendon,
    // "Column Strip" / "Middle Strip" on a frame of two design strips, and
    // " - Gross Extension: " with the value in the unit when withExtension.
    std::string FormatStripTitle(short strip, int withTendon, short tendon, int withExtension, float value,
                                 int unitId);

protected:
    // The error list the messages go to (null without a document or list).
    CErrorList* MessageList() const;
    // The base's part of every item's record: int32 `calculated` (read only
    // from files of version 6003 or later).
    void SerializeBase(Archive& ar);

    CDruxDoc* document = nullptr;
    int calculated = 1;
    int captionId = 0;
    std::vector<int> reportIds;
};

// A new text glyph for the view holding one line, the text of 33865 "No
// Output Available for this Run.", left aligned, single line, in the output
// font: what a report builder returns when its item has results but nothing
// for the report asked. Null until the glyph tree installs its maker.
CGlyph* BuildNoOutputGlyph(PrintViewState* view);

// Pads a value range before it is charted: both ends move apart by
// |b - a| x fraction (the larger one up); equal values stay equal.
void ExpandRangeByFraction(float* a, float* b, float fraction);

// What the output items' report builders take from the glyph tree, which
// lies on a floor above them; the glyph tree installs it.
struct OutputGlyphHooks {
    // A new text glyph for the view with one line (align 0 left, 1 centre,
    // 2 right), in the output font.
    std::function<CGlyph*(PrintViewState* view, const std::string& line, int align, bool singleLine)> makeTextGlyph;
    // The graphic report of a calculated item (its charts), by report type
    // and context; unset, or returning null, when the item has none.
    std::function<CGlyph*(OutputDataItem& item, PrintViewState* view, int reportType, std::vector<int>* context)>
        buildGraphic;
    // The text report of a calculated item (its tables), by report id and
    // context; unset, or returning null, when the item has none.
    std::function<CGlyph*(OutputDataItem& item, PrintViewState* view, int reportId, std::vector<int>* context)>
        buildTable;
};
OutputGlyphHooks& OutputGlyphHooksRef();

class COutputDataItemList {
public:
    COutputDataItemList() = default;
    COutputDataItemList(const COutputDataItemList&) = delete;
    COutputDataItemList& operator=(const COutputDataItemList&) = delete;
    virtual ~COutputDataItemList();

    // Appends; the list takes ownership.
    void Add(OutputDataItem* item);
    // The item at index in order of addition; null outside the list.
    OutputDataItem* GetAt(int index) const;
    int GetCount() const { return static_cast<int>(items.size()); }
    // Deletes every item and empties the list.
    void DeleteAll();
    CErrorList& GetErrorList() { return errorList; }
    const CErrorList& GetErrorList() const { return errorList; }

private:
    std::vector<OutputDataItem*> items;
    CErrorList errorList;
};
