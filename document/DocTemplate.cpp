#include "document/DocTemplate.h"

#include <algorithm>

#include "document/BackupFileNames.h"
#include "document/DocumentHost.h"
#include "document/DocumentPorts.h"
#include "document/DruxDoc.h"
#include "document/DocStrings.h"
#include "foundation/MyUtil.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"

namespace {

std::vector<std::string> SplitDocStringLines(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t nl = s.find('\n', start);
        out.push_back(s.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

void ShowFailedToCreate() {
    if (!DocHost().IsCheckingLogic())
        plat::Ui().MessageBox(LoadStr(kStrFailedToCreateDoc), plat::MsgOk | plat::MsgIconError, std::string(),
                              kStrFailedToCreateDoc);
}

}  // namespace

CDruxDocTemplate::CDruxDocTemplate(int templateId, DocClass docClass, std::string frameClass, std::string viewClass)
    : templateId_(templateId), docClass_(std::move(docClass)), frameClass_(std::move(frameClass)),
      viewClass_(std::move(viewClass)) {}

CDruxDocTemplate::~CDruxDocTemplate() {
    for (CDruxDoc* d : docs_) d->SetDocTemplate(nullptr);
}

bool CDruxDocTemplate::GetDocString(std::string& out, DocStringIndex index) const {
    out.clear();
    std::vector<std::string> fields = SplitDocStringLines(LoadStr(templateId_));
    if (static_cast<size_t>(index) >= fields.size()) return false;
    out = fields[index];
    return !out.empty();
}

CDruxDoc* CDruxDocTemplate::CreateNewDocument() {
    if (!docClass_.create) return nullptr;
    CDruxDoc* doc = docClass_.create();
    if (doc) AddDocument(doc);
    return doc;
}

void CDruxDocTemplate::AddDocument(CDruxDoc* doc) {
    if (!doc) return;
    if (doc->GetDocTemplate() && doc->GetDocTemplate() != this) doc->GetDocTemplate()->RemoveDocument(doc);
    if (std::find(docs_.begin(), docs_.end(), doc) == docs_.end()) docs_.push_back(doc);
    doc->SetDocTemplate(this);
}

void CDruxDocTemplate::RemoveDocument(CDruxDoc* doc) {
    auto it = std::find(docs_.begin(), docs_.end(), doc);
    if (it != docs_.end()) docs_.erase(it);
    if (doc && doc->GetDocTemplate() == this) doc->SetDocTemplate(nullptr);
}

void CDruxDocTemplate::CloseAllDocuments() {
    // Closing may delete the document, which takes it off the list.
    while (!docs_.empty()) {
        CDruxDoc* doc = docs_.back();
        size_t count = docs_.size();
        doc->SetAutoDelete(true);
        doc->OnCloseDocument();
        // The pointer may be gone now; only a list that did not shrink still
        // holds it at its end.
        if (docs_.size() == count) docs_.pop_back();
    }
}

CDruxDoc* CDruxDocTemplate::OpenDocumentFile(const char* path, bool addToRecentList, bool makeVisible) {
    DocumentHost* mainFrame = &DocHost();
    mainFrame->HideDockViews();

    CDruxDoc* doc = CreateNewDocument();
    if (!doc) {
        ShowFailedToCreate();
        return nullptr;
    }
    int kind = doc->GetTemplateId();
    // A file that cannot be read leaves the document that was current
    // before it current again (cross-section document).
    CDruxDoc* previous = mainFrame->GetCurrentDoc(kind);
    mainFrame->SetCurrentDoc(kind, doc);
    if (kind == 232) mainFrame->SetMaterialsActive(true);
    if (kind == 259) mainFrame->SetDesignCodeActive(true);
    mainFrame->SetActiveItemId(doc->GetDefaultItemId());

    DocFrame* frame = nullptr;
    bool haveFrame = false;
    if (!mainFrame->IsCheckingLogic()) {
        bool autoDelete = doc->IsAutoDelete();
        doc->SetAutoDelete(false);  // a failing frame must not delete the document under us
        haveFrame = DocWindow().CreateFrame(*this, *doc, frame);
        doc->SetAutoDelete(autoDelete);
        if (!haveFrame) {
            ShowFailedToCreate();
            if (mainFrame->GetCurrentDoc(kind) == doc) mainFrame->SetCurrentDoc(kind, nullptr);
            RemoveDocument(doc);
            delete doc;
            return nullptr;
        }
    }

    if (path && *path) {
        plat::WaitCursor wait;
        if (!doc->OnOpenDocument(path)) {
            if (haveFrame && frame) {
                DocWindow().DestroyFrame(frame);
                // The frame's destruction closes the document; make sure it
                // is gone when the window side did not.
            }
            // (Only while it is still one of this kind's open documents.)
            const auto& open = GetDocuments();
            const bool stillOpen = previous && previous != doc && std::find(open.begin(), open.end(), previous) != open.end();
            if (mainFrame->GetCurrentDoc(kind) == doc) mainFrame->SetCurrentDoc(kind, stillOpen ? previous : nullptr);
            doc->SetAutoDelete(true);
            doc->OnCloseDocument();
            return nullptr;
        }
        doc->SetPathName(path, addToRecentList);
    } else {
        SetDefaultTitle(doc);
        if (!makeVisible) doc->SetEmbedded(true);
        if (!doc->OnNewDocument()) {
            if (haveFrame && frame) DocWindow().DestroyFrame(frame);
            if (mainFrame->GetCurrentDoc(kind) == doc) mainFrame->SetCurrentDoc(kind, nullptr);
            doc->SetAutoDelete(true);
            doc->OnCloseDocument();
            return nullptr;
        }
        ++untitledCount_;
    }

    if (haveFrame && frame) DocWindow().InitialUpdateFrame(frame, *doc, makeVisible);
    return doc;
}

void CDruxDocTemplate::SetDefaultTitle(CDruxDoc* doc) {
    if (!doc) return;
    std::string name;
    if (!GetDocString(name, docName)) {
        doc->SetTitle(LoadStr(kStrUntitled));
        return;
    }
    std::string pending = DocServices().GetNewDocumentPath();
    if (!pending.empty()) {
        doc->SetTitle(CMyUtil::GetFileTitle(pending));
        return;
    }
    std::string ext;
    GetDocString(ext, filterExt);
    std::string unique = MakeUniqueFileName(DocServices().GetRuntimeDirectory() + name, ext, std::string());
    doc->SetTitle(CMyUtil::GetFileTitle(unique));
}
