// The message window (docked view 89): a read-only text of one message per
// line, each ended by "\r\n". It lists the input errors and warnings of the
// current document and the messages of its results, and whatever else is
// reported there; a double click on a line opens the input view of the
// record and field the message is about. The window side only shows the
// text, passes on double clicks, the selection and Copy.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "document/DocumentHost.h"
#include "document/DocumentPorts.h"

class CDruxDoc;
class CError;

// What the message view tells the window that shows it.
class MessageViewWindow {
public:
    virtual ~MessageViewWindow() = default;
    // The whole text changed (emptied, or ended by the warning line).
    virtual void OnTextReset() {}
    // Text was added at the end.
    virtual void OnTextAppended(const std::string& added) {}
    // Selects [start, start + length), byte offsets of the text.
    virtual void SelectText(std::size_t start, std::size_t length) {}
};

class CMessageView : public DocView {
public:
    static constexpr int kViewId = kMessageViewId;

    CMessageView() = default;

    void SetWindow(MessageViewWindow* window) { window_ = window; }

    // ---- DocView
    int GetViewId() const override { return kViewId; }
    bool IsMessageView() const override { return true; }
    void ClearText() override { Clear(); }
    void AppendLine(const std::string& line) override { AddMessage(line); }
    // Copy (57634) copies the selection; Cut (57635) and Paste (57637) are
    // disabled, Copy is enabled with a selection.
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, DocCommandState& state) override;

    // Appends a line. Once the text would grow past the text limit, the
    // warning line (21746) ends the text and later messages are dropped
    // until the view is cleared.
    void AddMessage(const std::string& text);
    // Empties the text; messages are taken again.
    void Clear();
    bool IsFull() const { return full_; }
    const std::string& GetText() const { return text_; }
    // The text of a line (counting from 0), at most 1023 bytes; "" beyond
    // the last line.
    std::string GetLine(int line) const;
    // Lines, the empty one after the last line break included.
    int GetLineCount() const;
    std::vector<std::string> GetLines() const;
    // The byte offset where a line starts; the text's length beyond the
    // last line.
    std::size_t LineStart(int line) const;

    // Clears the view and lists the messages of the main frame's current
    // document: the input messages, then "Output" and the word separator
    // before each message of the results.
    void ShowDocumentMessages();

    // A double click with the caret on a line: the line's text goes to the
    // status bar, the view of the message's grid opens at its record and
    // field, and the line is selected. Nothing for the last (empty) line
    // or without a current document.
    void OnLButtonDblClk(int line);

    // The selection, byte offsets [start, end) of the text (the window
    // reports it as the user selects).
    void SetSelection(std::size_t start, std::size_t end);
    std::size_t GetSelectionStart() const { return selStart_; }
    std::size_t GetSelectionEnd() const { return selEnd_; }
    std::string GetSelectedText() const;

    // The message a line stands for: line n is message n of the document's
    // input list, else message n - count of its results' list; null beyond
    // both.
    static const CError* MessageOfLine(CDruxDoc* doc, int line);

    // The text limit, kept for every message view (bytes).
    static std::size_t GetTextLimit();
    static void SetTextLimit(std::size_t limit);

private:
    MessageViewWindow* window_ = nullptr;
    std::string text_;
    bool full_ = false;
    std::size_t selStart_ = 0;
    std::size_t selEnd_ = 0;
    // The message selected before the list was written anew: selected
    // again when the same message comes back.
    std::string reselect_;
};
