#include "app/MessageView.h"

#include <algorithm>

#include "app/MainFrame.h"
#include "document/DruxDoc.h"
#include "document/ErrorList.h"
#include "document/GridDataItemList.h"
#include "foundation/Language.h"
#include "foundation/MyUtil.h"
#include "platform/StringTable.h"

namespace message_view {

constexpr int kStrTooLong = 21746;
constexpr int kStrOutput = 21728;
constexpr int kCmdCopy = 57634;
constexpr int kCmdCut = 57635;
constexpr int kCmdPaste = 57637;
// A line is read through a buffer of this many bytes, its end included.
constexpr std::size_t kLineBuffer = 1024;
const char kLineEnd[] = "\r\n";

std::size_t& TextLimit() {
    // The edit window's limit of the message view, in bytes.
    static std::size_t limit = 1024u * 1024u - 1u;
    return limit;
}

const std::string& WarningText() {
    static const std::string text = LoadStr(kStrTooLong);
    return text;
}

// Cuts a text to at most `max` bytes without splitting a UTF-8 character.
std::string CutToBytes(const std::string& s, std::size_t max) {
    if (s.size() <= max) return s;
    std::size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return s.substr(0, n);
}

CGridDataItemList* InputListOf(CDruxDoc* doc) {
    if (!doc) return nullptr;
    return doc->GetDataItemList() ? doc->GetDataItemList() : doc->GetItemList();
}

}  // namespace message_view

std::size_t CMessageView::GetTextLimit() { return message_view::TextLimit(); }
void CMessageView::SetTextLimit(std::size_t limit) { message_view::TextLimit() = limit; }

void CMessageView::AddMessage(const std::string& text) {
    if (full_) return;
    const std::string& warning = message_view::WarningText();
    std::string added;
    if (GetTextLimit() < warning.size() + text_.size() + text.size()) {
        added = warning + message_view::kLineEnd;
        full_ = true;
    } else {
        added = text + message_view::kLineEnd;
    }
    const std::size_t start = text_.size();
    text_ += added;
    if (window_) window_->OnTextAppended(added);
    // A list written anew keeps the message the user had selected.
    if (!reselect_.empty() && !full_ && text == reselect_) {
        reselect_.clear();
        SetSelection(start, start + text.size());
        if (window_) window_->SelectText(selStart_, selEnd_ - selStart_);
    }
}

void CMessageView::Clear() {
    // A clear of an already empty list keeps the message to select again.
    if (selEnd_ > selStart_) reselect_ = GetSelectedText();
    text_.clear();
    full_ = false;
    selStart_ = selEnd_ = 0;
    if (window_) window_->OnTextReset();
}

std::size_t CMessageView::LineStart(int line) const {
    if (line <= 0) return 0;
    std::size_t pos = 0;
    for (int i = 0; i < line; ++i) {
        std::size_t end = text_.find(message_view::kLineEnd, pos);
        if (end == std::string::npos) return text_.size();
        pos = end + 2;
    }
    return pos;
}

int CMessageView::GetLineCount() const {
    int count = 1;
    for (std::size_t pos = text_.find(message_view::kLineEnd); pos != std::string::npos;
         pos = text_.find(message_view::kLineEnd, pos + 2))
        ++count;
    return count;
}

std::string CMessageView::GetLine(int line) const {
    if (line < 0 || line >= GetLineCount()) return std::string();
    const std::size_t start = LineStart(line);
    std::size_t end = text_.find(message_view::kLineEnd, start);
    if (end == std::string::npos) end = text_.size();
    return message_view::CutToBytes(text_.substr(start, end - start), message_view::kLineBuffer - 1);
}

std::vector<std::string> CMessageView::GetLines() const {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    for (;;) {
        std::size_t end = text_.find(message_view::kLineEnd, pos);
        if (end == std::string::npos) {
            lines.push_back(text_.substr(pos));
            return lines;
        }
        lines.push_back(text_.substr(pos, end - pos));
        pos = end + 2;
    }
}

void CMessageView::ShowDocumentMessages() {
    CMainFrame* mf = GetMainFrame();
    CDruxDoc* doc = mf->GetCurrentDoc(mf->GetCurrentDocType());
    Clear();
    if (!doc) return;
    if (CGridDataItemList* list = message_view::InputListOf(doc))
        for (int i = 0; i < list->GetErrorCount(); ++i)
            if (const CError* e = list->GetError(i)) AddMessage(e->GetText());
    if (CErrorList* output = doc->GetOutputErrorList())
        for (int i = 0; i < output->GetCount(); ++i)
            if (const CError* e = output->GetAt(i))
                AddMessage(LoadStr(message_view::kStrOutput) + LanguageWordSeparator() + e->GetText());
}

const CError* CMessageView::MessageOfLine(CDruxDoc* doc, int line) {
    if (!doc || line < 0) return nullptr;
    int inputCount = 0;
    if (CGridDataItemList* list = message_view::InputListOf(doc)) {
        inputCount = list->GetErrorCount();
        if (line < inputCount) return list->GetError(line);
    }
    CErrorList* output = doc->GetOutputErrorList();
    return output ? output->GetAt(line - inputCount) : nullptr;
}

void CMessageView::OnLButtonDblClk(int line) {
    CMainFrame* mf = GetMainFrame();
    if (line < 0 || line >= GetLineCount() - 1) return;
    const int kind = mf->GetCurrentDocType();
    if (kind < 0) return;
    const std::string text = GetLine(line);
    const std::size_t start = LineStart(line);
    mf->SetMessageNavigation(true);
    mf->SetStatusText(text, 0);
    // The message is copied: opening a page runs the input checks, which
    // fill the message lists anew.
    if (const CError* found = MessageOfLine(mf->GetCurrentDoc(kind), line)) {
        const CError e = *found;
        if (e.gridId >= 0) {
            mf->OpenView(kind, e.gridId, e.record, e.field, 0, e.sub, e.extra);
            // The page's checks wrote the list anew from the input alone;
            // written again in full, its lines stand for the same messages
            // as before, the results' ones included.
            ShowDocumentMessages();
        }
    }
    mf->SetMessageNavigation(false);
    // The page opened at the message's cell shows that cell's prompt; the
    // status bar keeps the message the user chose.
    mf->SetStatusText(text, 0);
    // The checks may have written the text anew; the selection stays in it.
    const std::size_t from = std::min(start, text_.size());
    SetSelection(from, std::min(from + text.size(), text_.size()));
    if (window_) window_->SelectText(selStart_, selEnd_ - selStart_);
}

void CMessageView::SetSelection(std::size_t start, std::size_t end) {
    start = std::min(start, text_.size());
    end = std::min(end, text_.size());
    if (end < start) std::swap(start, end);
    selStart_ = start;
    selEnd_ = end;
}

std::string CMessageView::GetSelectedText() const { return text_.substr(selStart_, selEnd_ - selStart_); }

bool CMessageView::OnCommand(int commandId) {
    if (commandId == message_view::kCmdCopy) {
        if (selEnd_ > selStart_) CMyUtil::CopyToClipboard(GetSelectedText());
        return true;
    }
    return commandId == message_view::kCmdCut || commandId == message_view::kCmdPaste;
}

bool CMessageView::OnUpdateCommand(int commandId, DocCommandState& state) {
    if (commandId == message_view::kCmdCopy) {
        state.enabled = selEnd_ > selStart_;
        return true;
    }
    if (commandId == message_view::kCmdCut || commandId == message_view::kCmdPaste) {
        state.enabled = false;
        return true;
    }
    return false;
}
