#include "document/DruxDoc.h"

#include <array>
#include <atomic>

#include <cerrno>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "document/BackupFileNames.h"
#include "document/DocumentHost.h"
#include "document/CommentList.h"
#include "document/DocStrings.h"
#include "document/DocTemplate.h"
#include "document/DocumentPorts.h"
#include "document/DruxRegistry.h"
#include "document/ErrorList.h"
#include "document/GridDataItem.h"
#include "document/GridDataItemList.h"
#include "foundation/Language.h"
#include "foundation/MyUtil.h"
#include "foundation/UnitFormat.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace {

bool CheckingLogic() { return DocHost().IsCheckingLogic(); }

std::string FolderOf(const std::string& path) { return CMyUtil::GetFolderOfPath(path); }

bool HasFolder(const std::string& path) { return path.find_first_of("/\\") != std::string::npos; }

void ShowMessage(int msgId, const std::string& text, unsigned style) {
    plat::Ui().MessageBox(text, style, std::string(), msgId);
}

}  // namespace

DocumentReportHooks& DocReportHooks() {
    static DocumentReportHooks hooks;
    return hooks;
}

// ------------------------------------------------------------ construction, copy

CDruxDoc::CDruxDoc() : gridColumnTable_(CUnitFormat::GetSharedGridColumnTable()) {}

void CDruxDoc::SetGridColumnTable(const std::map<int, int>& table) {
    // The program's table is shared as it stands; another one is kept as
    // the document's own copy.
    if (&table == &CUnitFormat::GetGridColumnTable())
        gridColumnTable_ = CUnitFormat::GetSharedGridColumnTable();
    else if (!gridColumnTable_ || *gridColumnTable_ != table)
        gridColumnTable_ = std::make_shared<const std::map<int, int>>(table);
}

CDruxDoc::CDruxDoc(const CDruxDoc& other) { CopyMembers(other); }

CDruxDoc::CalculationRunScope::CalculationRunScope(CDruxDoc& document)
    : document_(document), opened_(document.calculationRun_ == 0) {
    static std::atomic<std::uint64_t> lastRun{0};
    if (opened_) document_.calculationRun_ = ++lastRun;
}

CDruxDoc::CalculationRunScope::~CalculationRunScope() {
    if (opened_) document_.calculationRun_ = 0;
}

CDruxDoc& CDruxDoc::operator=(const CDruxDoc& other) {
    if (this != &other) CopyMembers(other);
    return *this;
}

void CDruxDoc::CopyMembers(const CDruxDoc& other) {
    fileVersion_ = other.fileVersion_;
    xmlIndent_ = other.xmlIndent_;
    xmlMode_ = other.xmlMode_;
    restoredFromBackup_ = other.restoredFromBackup_;
    writeDenied_ = other.writeDenied_;
    saveAsRequired_ = other.saveAsRequired_;
    resultsValid_ = other.resultsValid_;
    loadedFromFile_ = other.loadedFromFile_;
    ownDesignCodeRow_ = other.ownDesignCodeRow_;
    ownMaterialsRow_ = other.ownMaterialsRow_;
    batchPrint_ = other.batchPrint_;
    printLogStarted_ = other.printLogStarted_;
    gridColumnTable_ = other.gridColumnTable_;
    // The copy is made before the old tree goes, so that a copy that fails
    // leaves the document with its own tree.
    CTreeDoc* copy = nullptr;
    if (other.materialsTree_ && other.materialsTreeOps_.clone)
        copy = other.materialsTreeOps_.clone(other.materialsTree_, this);
    DeleteMaterialsTree();
    if (copy) {
        materialsTree_ = copy;
        materialsTreeOps_ = other.materialsTreeOps_;
    }
}

CDruxDoc::~CDruxDoc() {
    ReleaseFile();
    DeleteMaterialsTree();
    if (template_) template_->RemoveDocument(this);
    // No current-document entry may outlive the document.
    DocumentHost* frame = &DocHost();
    for (int kind : {229, 230, 231, 232, 259, 952})
        if (frame->GetCurrentDoc(kind) == this) frame->SetCurrentDoc(kind, nullptr);
}

void CDruxDoc::AdoptMaterialsTree(CTreeDoc* model, const TreeOps& ops) {
    if (model == materialsTree_) return;
    DeleteMaterialsTree();
    materialsTree_ = model;
    materialsTreeOps_ = model ? ops : TreeOps();
}

void CDruxDoc::CopyMaterialsTreeFrom(const CDruxDoc& other) {
    if (&other == this || !other.materialsTree_) return;
    if (materialsTree_ && materialsTreeOps_.copyNodes) {
        materialsTreeOps_.copyNodes(materialsTree_, other.materialsTree_);
        return;
    }
    if (!other.materialsTreeOps_.clone) return;
    if (CTreeDoc* copy = other.materialsTreeOps_.clone(other.materialsTree_, this)) {
        DeleteMaterialsTree();
        materialsTree_ = copy;
        materialsTreeOps_ = other.materialsTreeOps_;
    }
}

void CDruxDoc::DeleteMaterialsTree() {
    if (materialsTree_ && materialsTreeOps_.destroy) materialsTreeOps_.destroy(materialsTree_);
    materialsTree_ = nullptr;
    materialsTreeOps_ = TreeOps();
}

// ------------------------------------------------------------ plain operations

void CDruxDoc::Serialize(Archive& ar) {}

void CDruxDoc::SetFileVersion(int version) {
    fileVersion_ = version;
    DocServices().SetDefaultItemsFileVersion(version);
}

bool CDruxDoc::IsHoldingFile() const { return heldFile_ && heldFile_->IsHeld(); }

void CDruxDoc::ReleaseFile() {
    if (heldFile_) heldFile_->Release();
    heldFile_.reset();
}

std::string CDruxDoc::GetDocTypeName() const {
    std::string entry = LoadStr(GetTemplateId());
    std::string name = CMyUtil::GetSubString(entry, 1, -1);
    return name.empty() ? LoadStr(kStrUntitled) : name;
}

void CDruxDoc::GetDesignCodeInfo(std::string& name, std::string& codeTitle, std::string& description) {
    name.clear();
    codeTitle.clear();
    description.clear();
}

void CDruxDoc::ImportDesignCodeFromCurrent() { ImportDesignCode(DocHost().GetCurrentDoc(259)); }

bool CDruxDoc::ImportMaterialsFromCurrent() { return ImportMaterials(DocHost().GetCurrentDoc(232)); }

void CDruxDoc::SetModifiedFlag(bool modified) {
    if (modified) {
        DocHost().CloseAllReportWindows();
        resultsValid_ = false;
    }
    modified_ = modified;
}

void CDruxDoc::OnDataChanged() {
    SetModifiedFlag(true);
    if (materialsTree_) DocWindow().RefreshTree(materialsTree_);
}

void CDruxDoc::SetTitle(const std::string& title) {
    if (title == title_) return;
    title_ = title;
    DocWindow().OnDocumentTitleChanged(*this);
}

void CDruxDoc::SetPathName(const std::string& path, bool addToRecentList) {
    pathName_ = path;
    SetTitle(CMyUtil::GetFileTitle(path));
    if (!DocServices().IsDefaultsFile(path)) {
        std::string folder = FolderOf(path);
        if (!folder.empty()) DocServices().SetRuntimeDirectory(folder);
    }
    if (addToRecentList) DocServices().AddToRecentFileList(path);
}

// ------------------------------------------------------------ new, open, close

bool CDruxDoc::OnNewDocument() {
    DocServices().SetReportStartPage(1);
    DeleteContents();
    pathName_.clear();
    modified_ = false;
    resultsValid_ = false;
    loadedFromFile_ = false;
    std::string pending = DocServices().GetNewDocumentPath();
    if (!pending.empty()) {
        SetPathName(pending, false);
        DocServices().SetNewDocumentPath(std::string());
    }
    return true;
}

std::unique_ptr<plat::FileLock> CDruxDoc::GetFile(const std::string& path, int* osError) {
    auto lock = std::make_unique<plat::FileLock>();
    if (!lock->AcquireShared(path, osError)) return nullptr;
    return lock;
}

bool CDruxDoc::OnOpenDocument(const std::string& path) {
    DocServices().SetReportStartPage(1);
    bool checking = CheckingLogic();

    if (!plat::PathExists(path)) {
        // Shown even while checking logic.
        ShowMessage(kStrFileStatusFailed, FillPlaceholders(LoadStr(kStrFileStatusFailed), {path}),
                    plat::MsgOk | plat::MsgIconError);
        return false;
    }
    // A file that cannot be read is said so, and only that: it is not also
    // called read-only first.
    if (::access(plat::NormalizeSeparators(path).c_str(), R_OK) != 0) {
        const int err = errno;
        FileException e(FileException::CauseFromErrno(err), err, path);
        ReportSaveLoadException(path, &e, false, kStrFailedToOpenDoc);
        return false;
    }
    // A file far larger than any this program writes is refused before a
    // byte of it is read: reading it whole would take the memory the other
    // documents' unsaved work needs.
    if (const int64_t size = plat::FileSize(path); size > 0 && static_cast<uint64_t>(size) > kLargestDocumentFile) {
        constexpr uint64_t kMegabyte = 1024 * 1024;
        ShowMessage(kStrFileFarTooLarge,
                    FillPlaceholders(LoadStr(kStrFileFarTooLarge),
                                     {path, std::to_string((static_cast<uint64_t>(size) + kMegabyte - 1) / kMegabyte),
                                      std::to_string(kLargestDocumentFile / kMegabyte)}),
                    plat::MsgOk | plat::MsgIconError);
        return false;
    }
    bool readOnlyWarned = false;
    bool readOnly = plat::IsReadOnly(path);
    if (readOnly && !checking) {
        ShowMessage(kStrReadOnlyWarning, LoadStr(kStrReadOnlyWarning), plat::MsgOk | plat::MsgIconWarning);
        readOnlyWarned = true;
    }
    // Could this program write the file, with nobody else holding it?
    // The file this program's own documents hold (the frame open in the
    // window, opened again) is not held by another program.
    bool writable = !readOnly && ::access(plat::NormalizeSeparators(path).c_str(), W_OK) == 0 &&
                    IsFreeOfOtherPrograms(path);
    if (!writable && !readOnlyWarned) {
        writeDenied_ = true;
        if (!checking) ShowMessage(kStrFileInUse, LoadStr(kStrFileInUse), plat::MsgOk | plat::MsgIconWarning);
    }

    int osError = 0;
    heldFile_ = GetFile(path, &osError);
    if (!heldFile_) {
        FileException e(FileException::CauseFromErrno(osError), osError, path);
        ReportSaveLoadException(path, &e, false, kStrFailedToOpenDoc);
        return false;
    }

    DeleteContents();
    bool result = false;
    try {
        plat::WaitCursor wait;
        // The head first: a file of no kind is refused on its first bytes,
        // not after all of it was read (a file of hundreds of megabytes).
        if (std::vector<uint8_t> head; plat::ReadFileHead(path, kFileHeadBytes, head) && !head.empty()) {
            Archive start(std::move(head), path, this);
            CheckFileHead(start);
        }
        Archive ar = Archive::OpenForLoad(path, this);
        if (ar.Size() == 0) {
            if (!checking)
                ShowMessage(kStrZeroLength, FillPlaceholders(LoadStr(kStrZeroLength), {path}),
                            plat::MsgOk | plat::MsgIconWarning);
            result = false;
        } else {
            loadedFromFile_ = true;
            Serialize(ar);
            result = true;
        }
    } catch (const std::exception& e) {
        ReleaseFile();
        DeleteContents();
        loadedFromFile_ = false;
        ReportSaveLoadException(path, &e, false, kStrFailedToOpenDoc);
        SetFileVersion(-1);
        return false;
    } catch (...) {
        ReleaseFile();
        DeleteContents();
        loadedFromFile_ = false;
        ReportSaveLoadException(path, nullptr, false, kStrFailedToOpenDoc);
        SetFileVersion(-1);
        return false;
    }
    // A file we cannot write is not kept, and neither is one whose open
    // failed: the document holds nothing it did not load.
    if (writeDenied_ || !result) ReleaseFile();
    diskStamp_ = result ? StampOf(path) : DiskStamp();
    return result;
}

void CDruxDoc::OnCloseDocument() {
    ReleaseFile();
    bool checking = CheckingLogic();
    DocWindow().DestroyFramesOf(*this);
    if (!checking) {
        std::vector<int> dock;
        CDruxRegistry::GetDockViewIds(dock);
        for (int id : dock)
            if (DocView* v = DocWindow().GetDockView(id))
                if (v->IsPrintView()) v->ResetPrintState();
    }
    DocWindow().ResetGraphicsCursor();
    if (DocWindow().IsChartInfoVisible()) DocWindow().ToggleChartInfo();
    if (autoDelete_) delete this;
}

CDruxDoc::DiskStamp CDruxDoc::StampOf(const std::string& path) {
    DiskStamp stamp;
    struct stat st;
    if (::stat(plat::NormalizeSeparators(path).c_str(), &st) != 0) return stamp;
    stamp.known = true;
    stamp.seconds = st.st_mtim.tv_sec;
    stamp.nanoseconds = st.st_mtim.tv_nsec;
    stamp.size = st.st_size;
    stamp.inode = st.st_ino;
    return stamp;
}

bool CDruxDoc::IsFreeOfOtherPrograms(const std::string& path) {
    if (plat::FileLock::IsFree(path)) return true;
    // The locks of this program's documents on the file are let go for the
    // probe and taken again at once (no one takes a lock that keeps a
    // shared one out).
    std::vector<CDruxDoc*> holders;
    std::vector<CDruxDocTemplate*> templates;
    CDruxRegistry::GetDocTemplates(templates);
    for (CDruxDocTemplate* t : templates)
        for (CDruxDoc* d : t->GetDocuments())
            if (d != this && d->heldFile_ && d->heldFile_->Holds(path)) holders.push_back(d);
    if (holders.empty()) return false;
    std::vector<std::string> held;
    for (CDruxDoc* d : holders) {
        held.push_back(d->heldFile_->Path());
        d->ReleaseFile();
    }
    const bool free = plat::FileLock::IsFree(path);
    for (size_t i = 0; i < holders.size(); ++i) holders[i]->heldFile_ = holders[i]->GetFile(held[i], nullptr);
    return free;
}

// ------------------------------------------------------------ save

bool CDruxDoc::OnSaveDocument(const std::string& path) {
    // The lock stands in for denying others write access, so a file that
    // another document or program holds is not replaced. This document's own
    // lock is let go first, and taken again when the target is not free.
    std::string heldPath = IsHoldingFile() ? heldFile_->Path() : std::string();
    // The temporary files a killed save of this file left beside it, found
    // while the file is held (nobody else saves it meanwhile): they go once
    // this save has replaced the file.
    const std::vector<std::string> leftOver =
        heldFile_ ? plat::LeftSaveTemporaries(path, *heldFile_) : std::vector<std::string>();
    ReleaseFile();
    if (plat::FileExists(path) && !plat::FileLock::IsFree(path)) {
        if (!heldPath.empty()) heldFile_ = GetFile(heldPath, nullptr);
        FileException e(FileException::sharingViolation, EBUSY, path);
        ReportSaveLoadException(path, &e, true, kStrFailedToSaveDoc);
        return false;
    }
    try {
        Archive ar(Archive::store, path, this);
        Serialize(ar);
        std::vector<uint8_t> bytes = ar.TakeBytes();
        plat::WaitCursor wait;
        plat::WriteFileAtomic(path, bytes.data(), bytes.size());
    } catch (const std::exception& e) {
        if (!heldPath.empty()) heldFile_ = GetFile(heldPath, nullptr);
        ReportSaveLoadException(path, &e, true, kStrFailedToSaveDoc);
        return false;
    } catch (...) {
        if (!heldPath.empty()) heldFile_ = GetFile(heldPath, nullptr);
        ReportSaveLoadException(path, nullptr, true, kStrFailedToSaveDoc);
        return false;
    }
    // The new file replaced the old one: hold the new one.
    heldFile_ = GetFile(path, nullptr);
    diskStamp_ = StampOf(path);
    for (const std::string& left : leftOver) plat::RemoveFile(left);
    SetModifiedFlag(false);
    return true;
}

bool CDruxDoc::SaveModified() {
    if (!IsModified() || CheckingLogic()) return true;
    std::string name = title_.empty() ? LoadStr(kStrUntitled) : title_;
    int answer = plat::Ui().MessageBox(FormatMessageArgs(LoadStr(kStrSaveChanges), name),
                                       plat::MsgYesNoCancel | plat::MsgIconQuestion, std::string(), kStrSaveChanges);
    if (answer == plat::IdCancel) return false;
    saveFailureShown_ = false;
    if (answer == plat::IdYes && !DoFileSave()) {
        // A Save As given up: the command that asked stops here, and says
        // why rather than doing nothing. A save that failed has said why
        // itself, once.
        if (!saveFailureShown_)
            ShowMessage(kStrNotSavedSoStays, FormatMessageArgs(LoadStr(kStrNotSavedSoStays), name),
                        plat::MsgOk | plat::MsgIconInformation);
        return false;
    }
    return true;
}

bool CDruxDoc::DoSave(const std::string& path, bool replace) {
    return SaveDocumentAs(path, title_, DocServices().GetRuntimeDirectory(), replace, true);
}

bool CDruxDoc::DoFileSave() {
    bool readOnlyFile = !pathName_.empty() && plat::PathExists(pathName_) && plat::IsReadOnly(pathName_);
    if (readOnlyFile || writeDenied_ || saveAsRequired_) {
        if (!DoSave(std::string(), true)) return false;
        writeDenied_ = false;
        saveAsRequired_ = false;
    } else if (!DoSave(pathName_, true)) {
        return false;
    }
    restoredFromBackup_ = false;
    return true;
}

std::string CDruxDoc::WithFileExtension(const std::string& path) const {
    std::string normal = plat::NormalizeSeparators(path);
    size_t slash = normal.find_last_of('/');
    std::string name = slash == std::string::npos ? normal : normal.substr(slash + 1);
    if (name.empty()) return path;
    const std::string own = GetFileExtension();
    // A name given another extension keeps it and gets the kind's own after
    // it ("beam.txt" saved as "beam.txt.kpx"): Open tells a file's kind by
    // its extension, and would refuse the file under any other.
    if (own.empty() || (name.size() > own.size() && EqualsNoCase(name.substr(name.size() - own.size()), own)))
        return path;
    return path + own;
}

bool CDruxDoc::SaveDocumentAs(const std::string& path, const std::string& proposedName, const std::string& folder,
                              bool replace, bool rememberFolder) {
    std::string name = path;
    std::string proposedPath;
    bool asked = false;  // in the never-saved branch below only
    if (path.empty() && !HasFolder(pathName_)) {
        name = pathName_;
        if (replace && name.empty()) {
            name = proposedName;
            if (!CMyUtil::IsValidFileName(name)) name = title_;
            size_t cut = name.find_first_of("#%;/\\");
            if (cut != std::string::npos) name.erase(cut);
            std::string ext;
            if (template_ && template_->GetDocString(ext, CDruxDocTemplate::filterExt)) name += ext;
        }
        name = folder.empty() ? name : plat::JoinPath(folder, name);
        proposedPath = name;
        // The dialog opens in the folder of its proposal, which therefore
        // exists (a new user's documents folder may not yet).
        std::string proposedFolder = FolderOf(name);
        if (!proposedFolder.empty() && !plat::FolderExists(proposedFolder)) plat::CreateFolders(proposedFolder);
        if (!DocWindow().AskSaveFileName(*this, replace, name)) return false;
        name = WithFileExtension(name);
        asked = true;
    }
    std::string oldPath = pathName_;
    if (name.empty()) {
        // The framework asks, with the current path as proposal.
        name = pathName_;
        if (!DocWindow().AskSaveFileName(*this, replace, name)) return false;
        name = WithFileExtension(name);
    }
    // The document's own file, saved by someone else since this document
    // read it: replacing it loses that save, which the user is told first
    // (the file dialog's own question says only that the file exists).
    if (!pathName_.empty() && diskStamp_.known && plat::FileExists(name) &&
        plat::NormalizeSeparators(name) == plat::NormalizeSeparators(pathName_) && StampOf(name) != diskStamp_) {
        const std::string shown = CMyUtil::GetFileName(name).empty() ? name : CMyUtil::GetFileName(name);
        if (plat::Ui().MessageBox(FormatMessageArgs(LoadStr(kStrChangedOnDisk), shown),
                                  plat::MsgYesNo | plat::MsgIconWarning, std::string(), kStrChangedOnDisk) != plat::IdYes)
            return false;
    }
    std::string heldPath = IsHoldingFile() ? heldFile_->Path() : std::string();
    if (!OnSaveDocument(name)) return false;
    if (replace) {
        SetPathName(name, true);
    } else {
        // A copy leaves the document on its own file: hold that one again,
        // not the copy.
        ReleaseFile();
        if (!heldPath.empty()) heldFile_ = GetFile(heldPath, nullptr);
    }

    if (rememberFolder) {
        if ((asked || (path.empty() && replace)) && !pathName_.empty()) {
            if (!DocServices().IsDefaultsFile(pathName_)) DocServices().SetRuntimeDirectory(FolderOf(pathName_));
            std::string old = oldPath.empty() ? proposedPath : oldPath;
            if (!old.empty() && !EqualsNoCase(old, pathName_)) {
                std::string oldBackup = MakeBackupFileName(old);
                if (!oldBackup.empty() && plat::FileExists(oldBackup)) {
                    std::string newBackup = MakeBackupFileName(pathName_);
                    if (!newBackup.empty() && plat::RenameFile(oldBackup, newBackup))
                        DocHost().SetBackupFileName(newBackup);
                }
            }
        } else if (!path.empty() && !DocServices().IsDefaultsFile(path)) {
            DocServices().SetRuntimeDirectory(FolderOf(path));
        }
    }
    return true;
}

// ------------------------------------------------------------ error reports

void CDruxDoc::ReportSaveLoadException(const std::string& path, const std::exception* e, bool saving,
                                       int defaultMsgId) {
    int msgId = defaultMsgId;
    std::string typeName;
    if (template_) template_->GetDocString(typeName, CDruxDocTemplate::regFileTypeName);
    if (typeName.empty()) typeName = CMyUtil::GetSubString(LoadStr(GetTemplateId()), 6, -1);
    if (typeName.empty()) msgId = kStrInvalidFormat;

    if (dynamic_cast<const CUserException*>(e)) return;
    std::string filePath = path;
    if (const auto* ae = dynamic_cast<const ArchiveException*>(e)) {
        // A record that cannot be written is a failed save, not a damaged
        // file.
        switch (saving ? ArchiveException::none : ae->cause) {
        case ArchiveException::endOfFile:
        case ArchiveException::badIndex:
        case ArchiveException::badClass: msgId = kStrNotValidFile; break;
        case ArchiveException::badSchema: msgId = kStrNewerVersion; break;
        default: break;
        }
    } else if (const auto* fe = dynamic_cast<const FileException*>(e)) {
        if (!fe->fileName.empty()) filePath = fe->fileName;
        msgId = CMyUtil::FileFailureMessageId(*fe, saving, msgId);
    } else if (dynamic_cast<const std::bad_alloc*>(e) || dynamic_cast<const std::length_error*>(e)) {
        // A count in a damaged file asked for more than there can be.
        if (!saving) msgId = kStrNotValidFile;
    }

    std::string fileName = CMyUtil::GetFileName(filePath);
    if (fileName.empty()) fileName = filePath;
    std::string text;
    // A save refused by the folder (its temporary file could not be made)
    // names the folder and the file.
    const bool folderRefused = saving && msgId == kStrWriteAccess && filePath != path && plat::FolderExists(filePath);
    if (folderRefused) {
        std::string name = CMyUtil::GetFileName(path);
        text = FormatMessageArgs(LoadStr(kStrFolderNotWritable), name.empty() ? path : name, filePath);
    } else if (msgId == kStrNotValidFile) {
        text = FillPlaceholders(LoadStr(kStrNotValidFile), {fileName, typeName});
    } else if (msgId == kStrNewerVersion) {
        text = FillPlaceholders(LoadStr(kStrNewerVersion), {fileName, std::to_string(fileVersion_),
                                                            std::to_string(CMyUtil::GetProgramVersionNumber())});
    } else {
        text = FormatMessageArgs(LoadStr(msgId), fileName);
    }
    // The help context is the message the caller asked for, whatever text
    // the cause chose.
    if (CheckingLogic()) return;
    ShowMessage(defaultMsgId, text, plat::MsgOk | plat::MsgIconWarning);
    if (saving) saveFailureShown_ = true;
}

// ------------------------------------------------------------ check and report

namespace errorcheck {

bool SameMessage(const CError& a, const CError& b) {
    return a.msgId == b.msgId && a.isWarning == b.isWarning && a.record == b.record && a.field == b.field &&
           a.gridId == b.gridId && a.sub == b.sub && a.GetText() == b.GetText();
}

// Every message of found is one of the messages of shown.
bool AllAmong(const CErrorList& found, const CErrorList& shown) {
    for (int i = 0; i < found.GetCount(); ++i) {
        const CError* e = found.GetAt(i);
        bool among = false;
        for (int k = 0; e && !among && k < shown.GetCount(); ++k)
            if (const CError* s = shown.GetAt(k)) among = SameMessage(*e, *s);
        if (e && !among) return false;
    }
    return true;
}

bool SameList(const CErrorList& a, const CErrorList& b) {
    if (a.GetCount() != b.GetCount()) return false;
    for (int i = 0; i < a.GetCount(); ++i) {
        const CError* x = a.GetAt(i);
        const CError* y = b.GetAt(i);
        if (!x || !y ? x != y : !SameMessage(*x, *y)) return false;
    }
    return true;
}

// What the message view was last filled with by a check: the view, the
// list whose messages it shows and those messages. A quiet page check may
// leave the view as it is only while it still shows that list.
struct ViewListing {
    const DocView* view = nullptr;
    const CGridDataItemList* list = nullptr;
    CErrorList messages;
    // The run's messages listed after them (none when no results were).
    CErrorList output;
};
ViewListing& Listed() {
    static ViewListing listed;
    return listed;
}
bool ViewShows(const DocView* view, const CGridDataItemList* list, const CErrorList& messages) {
    const ViewListing& l = Listed();
    return view && l.view == view && l.list == list && SameList(l.messages, messages);
}

}  // namespace errorcheck

bool CDruxDoc::CheckAndReport(int mode, int highestId, bool withResults, CGridDataItemList* list,
                              const CErrorList* outputErrors, bool clearErrors, bool showOnError) {
    if (!list) return true;
    // The quiet check of the pages before one that opens (up to that page)
    // that finds no error leaves the messages shown as they were: those of
    // the last Check Logic or Calculate stay, with the list a double click
    // on a line reads, until the user runs one of them again.
    const bool pageGate = mode == 0 && highestId >= 0 && !CheckingLogic();
    // A quiet check of the whole input (the report's Errors and Warnings
    // page, the results file of a save) that finds what the view shows
    // leaves the view too: the last run's lines stay under its messages.
    const bool quietWhole = mode == 0 && highestId < 0 && !CheckingLogic();
    CErrorList shown;
    if (pageGate || quietWhole) shown = list->GetErrorList();
    if (clearErrors) list->ClearErrors();
    if (CheckingLogic()) {
        mode = 0;
        showOnError = true;
    }
    DocView* view = DocWindow().GetDockView(kMessageViewId);
    int failed = list->CheckAllItems(highestId, clearErrors);
    // The shortcuts below keep the view as it is; they are taken only when
    // the check started from an emptied list and the view shows the list's
    // messages already. Otherwise the view is emptied and every message of
    // the list is listed again, so it never stays empty (or stale) while
    // the list holds an error.
    const bool viewCurrent = clearErrors && (!view || batchPrint_ || errorcheck::ViewShows(view, list, shown));
    const CErrorList* listedOutput = withResults && resultsValid_ ? outputErrors : nullptr;
    if (quietWhole && viewCurrent && view && !batchPrint_ && !list->GetErrorList().HasErrors() &&
        !(listedOutput && listedOutput->HasErrors()) && errorcheck::SameList(list->GetErrorList(), shown) &&
        errorcheck::SameList(listedOutput ? *listedOutput : CErrorList(), errorcheck::Listed().output))
        return true;
    if (pageGate && !list->GetErrorList().HasErrors()) {
        list->GetErrorList() = shown;
        if (viewCurrent) return true;
    }
    // A page refused for errors that the messages shown already hold (the
    // check of the pages before it finds what Check Logic found) keeps
    // them all, Check Logic's later findings included; only new findings
    // replace them.
    else if (pageGate && errorcheck::AllAmong(list->GetErrorList(), shown)) {
        list->GetErrorList() = shown;
        const bool refuse = showOnError || (failed >= 0 && (highestId < 0 || highestId >= failed));
        if (viewCurrent) {
            if (!refuse) return true;
            DocHost().ShowDockView(kMessageViewId);
            return false;
        }
    }
    if (view && !batchPrint_) view->ClearText();

    const MessageCounts counts = ListMessages(view, list, listedOutput);
    if (!batchPrint_) NoteListed(view, list, listedOutput);
    const int total = counts.total, errorCount = counts.errors;

    bool show = mode != 0 || (showOnError && errorCount > 0) ||
                (!showOnError && errorCount > 0 && failed >= 0 && (highestId < 0 || highestId >= failed));
    if (show) {
        DocHost().ShowDockView(kMessageViewId);
        // Without a message window (headless, batch) a failing check still fails.
        if (errorCount > 0) return false;
    }
    if (total == 0 && view) view->AppendLine(LoadStr(kStrNoErrorsFound));
    return true;
}

void CDruxDoc::NoteListed(const DocView* view, CGridDataItemList* list, const CErrorList* output) {
    if (view && list) errorcheck::Listed() = {view, list, list->GetErrorList(), output ? *output : CErrorList()};
}

CDruxDoc::MessageCounts CDruxDoc::ListMessages(DocView* view, CGridDataItemList* list, const CErrorList* outputErrors) {
    MessageCounts counts;
    auto add = [&](const CError& e, const std::string& line) {
        ++counts.total;
        if (!e.isWarning) ++counts.errors;
        if (view) view->AppendLine(line);
    };
    if (list)
        for (int i = 0; i < list->GetErrorCount(); ++i)
            if (const CError* e = list->GetError(i)) add(*e, e->GetText());
    if (outputErrors)
        for (int i = 0; i < outputErrors->GetCount(); ++i)
            if (const CError* e = outputErrors->GetAt(i))
                add(*e, LoadStr(kStrOutput) + LanguageWordSeparator() + e->GetText());
    return counts;
}

// ------------------------------------------------------------ reports

CGlyph* CDruxDoc::CreateInputTable(CGlyph* parent, int id, int index, int gridId) {
    auto& hooks = DocReportHooks();
    if (!hooks.createInputTable) return nullptr;
    return hooks.createInputTable(*this, parent, id, index, gridId, 0, {});
}

void CDruxDoc::AddMaterialPropertiesGlyph(CGlyph* parent, const std::vector<MaterialUsage>& usages) {
    auto& hooks = DocReportHooks();
    if (!hooks.createHeaderGlyph || !hooks.createInputTable || !hooks.addChild) return;
    CGlyph* header = hooks.createHeaderGlyph(parent, LoadStr(kStrMaterialProperties));
    if (!header) return;
    CGridDataItemList* list = GetDataItemList();
    for (const MaterialUsage& u : usages) {
        CGridDataItem* item = list ? list->GetItem(u.itemId, u.index) : nullptr;
        if (!item) continue;
        if (!item->IsGridEmpty(u.gridId, u.gridId, 0, -1, -1))
            hooks.createInputTable(*this, header, u.itemId, u.index, u.gridId, 0, u.rows);
        for (int g : u.gridIds) {
            if (u.gridSub >= 0) {
                if (!u.gridRows.empty() && !item->IsGridEmpty(g, g, u.gridSub, -1, -1))
                    hooks.createInputTable(*this, header, u.itemId, u.index, g, u.gridSub, u.gridRows);
                continue;
            }
            for (int r : u.rows)
                if (!item->IsGridEmpty(g, g, 0, -1, -1))
                    hooks.createInputTable(*this, header, u.itemId, u.index, g, 0, {r});
        }
    }
    hooks.addChild(parent, header);
}

bool CDruxDoc::HasComment(int nodeIndex) {
    CGridDataItemList* list = GetDataItemList();
    if (!list) return false;
    CommentList& comments = list->GetCommentList();
    for (int i = 0; i < comments.GetCount(); ++i)
        if (comments.GetAt(i)->GetItemId() == nodeIndex) return true;
    return false;
}

void CDruxDoc::UpdateCommentMarks() {
    CTreeDoc* tree = GetOutputTreeDoc();
    if (!tree) return;
    DocWindow().MarkCommentNodes(tree, [this](int node) { return HasComment(node); });
}

void CDruxDoc::LogPrintStart(DocView* messageView) {
    if (!batchPrint_ || printLogStarted_) return;
    printLogStarted_ = true;
    if (messageView) messageView->AppendLine(FillPlaceholders(LoadStr(kStrPrintStart), {pathName_}));
}

void CDruxDoc::LogPrintEnd(DocView* messageView, bool aborted) {
    if (!batchPrint_) return;
    int id = aborted ? kStrPrintAborted : kStrPrintEnd;
    if (messageView) messageView->AppendLine(FillPlaceholders(LoadStr(id), {pathName_}));
}
