// The window of the message view: a read-only plain-text box in a fixed-
// pitch font on white that shows the engine view's text and passes on the
// user's double clicks, selection and Copy.
#pragma once

#include <memory>

#include "app/MessageView.h"
#include "ui/qt/ViewFactory.h"

class QPlainTextEdit;

class CMessageViewWidget : public CViewWidget, public MessageViewWindow {
    Q_OBJECT
public:
    CMessageViewWidget(CDruxDoc* doc, int viewId, QWidget* parent = nullptr);
    ~CMessageViewWidget() override;

    DocView* GetDocView() override { return view_.get(); }
    std::vector<std::string> GetTextLines() const override { return view_->GetLines(); }
    CMessageView* GetMessageView() const { return view_.get(); }
    QPlainTextEdit* Edit() const { return edit_; }

    // Makes the class known to the view factory.
    static void Register();

    // ---- MessageViewWindow
    void OnTextReset() override;
    void OnTextAppended(const std::string& added) override;
    void SelectText(std::size_t start, std::size_t length) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Text positions of the box and byte offsets of the engine text.
    int PositionOf(std::size_t offset) const;
    std::size_t OffsetOf(int position) const;
    void OnSelectionChanged();

    std::unique_ptr<CMessageView> view_;
    QPlainTextEdit* edit_ = nullptr;
    bool selecting_ = false;
};
