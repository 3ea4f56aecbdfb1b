// The output items: every calculation and result item of a frame document
// derives from OutputDataItem. An item knows its owning document, whether
// its results are valid (`calculated`), its caption and the report sections
// it has already put into the report being built. COutputDataItemList is a
// document's list of output items; it owns them and the error list that
// collects the calculation messages.
#pragma once

#include <string>
#include <vector>

#include "document/ErrorList.h"

class Archive;
class CDruxDoc;
class CGridDataItem;
class CGlyph;
class DocView;

class OutputDataItem {
public:
    explicit OutputDataItem(CDruxDoc* document);
    OutputDataItem();
    OutputDataItem(const OutputDataItem&) = delete;
    OutputDataItem& operator=(const OutputDataItem&) = delete;
    virtual ~OutputDataItem();

    // Report glyphs of the item; null when it has nothing for the request
    // (the caller owns a returned glyph).
    virtual CGlyph* BuildGraphic(DocView* view, int reportType, std::vector<int>* context) { return nullptr; }
    virtual CGlyph* BuildTable(DocView* view, int reportId, std::vector<int>* context) { return nullptr; }
    virtual void ResetResults() = 0;
    // The item's stored results.
    virtual void Serialize(Archive& ar) = 0;

    bool IsCalculated() const { return calculated != 0; }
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

protected:
    // The base's part of every item's record: int32 `calculated` (read only
    // from files of version 6003 or later).
    void SerializeBase(Archive& ar);

    CDruxDoc* document = nullptr;
    int calculated = 1;
    int captionId = 0;
    std::vector<int> reportIds;
};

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
