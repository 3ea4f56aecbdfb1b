// The document template: one per document kind and child-frame class. It
// makes documents of its kind (through the kind's document class), gives
// them a child frame through the window side (none while the main frame
// checks logic) and holds the list of its open documents. Its strings are
// the string-table entry of its template id: window title, document name,
// new-file name, filter name, filter extension, file-type id and file-type
// name, separated by line feeds.
#pragma once

#include <string>
#include <vector>

#include "document/DruxRegistry.h"

class CDruxDoc;
struct DocFrame;

class CDruxDocTemplate {
public:
    enum DocStringIndex {
        windowTitle = 0,
        docName = 1,
        fileNewName = 2,
        filterName = 3,
        filterExt = 4,
        regFileTypeId = 5,
        regFileTypeName = 6,
    };

    CDruxDocTemplate(int templateId, DocClass docClass, std::string frameClass, std::string viewClass);
    virtual ~CDruxDocTemplate();
    CDruxDocTemplate(const CDruxDocTemplate&) = delete;
    CDruxDocTemplate& operator=(const CDruxDocTemplate&) = delete;

    int GetTemplateId() const { return templateId_; }
    const DocClass& GetDocClass() const { return docClass_; }
    const std::string& GetFrameClass() const { return frameClass_; }
    const std::string& GetViewClass() const { return viewClass_; }

    // One field of the template's strings; false (and "") when missing.
    bool GetDocString(std::string& out, DocStringIndex index) const;

    // Opens a document: with a path it is read from the file, without one a
    // new document is made. Null on failure (after a message).
    virtual CDruxDoc* OpenDocumentFile(const char* path, bool addToRecentList, bool makeVisible);
    CDruxDoc* OpenDocumentFile(const char* path, bool makeVisible = true) {
        return OpenDocumentFile(path, true, makeVisible);
    }
    // The title of a new document: the project's pending file title, else
    // the first free "<name>", "<name>1", ... in the runtime folder.
    virtual void SetDefaultTitle(CDruxDoc* doc);

    // Makes a document of the kind (not yet opened); null when the class
    // has no factory.
    CDruxDoc* CreateNewDocument();

    // Open documents of this template (not owned: documents delete
    // themselves when closed with auto-delete set).
    const std::vector<CDruxDoc*>& GetDocuments() const { return docs_; }
    void AddDocument(CDruxDoc* doc);
    void RemoveDocument(CDruxDoc* doc);
    // Closes every open document (OnCloseDocument).
    void CloseAllDocuments();
    int GetUntitledCount() const { return untitledCount_; }

private:
    int templateId_;
    DocClass docClass_;
    std::string frameClass_;
    std::string viewClass_;
    std::vector<CDruxDoc*> docs_;
    int untitledCount_ = 0;
};
