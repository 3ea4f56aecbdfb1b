// "Graphical Input": the modal dialog that shows a graphical-input session
// of a frame element (app/GraphicInputSession.h): the section editor with
// its drawing palette, the editor's tool bar without the buttons that add
// shapes or reinforcement or cut, Undo and Redo on the session's own list,
// and OK and Cancel. It covers the screen from 5 % to 95 % of its width and
// height and can be resized and maximized.
#pragma once

#include <QDialog>
#include <functional>
#include <map>

class CGraphicInputSession;
class CXSectionPaletteWidget;
class CXSectionViewWidget;
class QAction;
class QPushButton;
class QTimer;
class QToolBar;

class CDlgGraphicInput : public QDialog {
    Q_OBJECT
public:
    CDlgGraphicInput(QWidget* parent, CGraphicInputSession& session);
    ~CDlgGraphicInput() override;

    CGraphicInputSession& GetSession() { return session_; }
    CXSectionViewWidget* GetSectionView() const { return sectionView_; }
    CXSectionPaletteWidget* GetPaletteView() const { return paletteView_; }
    QToolBar* GetToolBar() const { return toolBar_; }
    QPushButton* GetOkButton() const { return ok_; }
    // The tool bar's action of a command; null when the bar has none.
    QAction* ToolAction(int commandId) const;
    // Runs a command of the tool bar as its button does.
    void RunCommand(int commandId);
    // The tool buttons' states (and the reasons of the greyed ones) again.
    void UpdateToolBar();
    // Lays the bar, the views and the buttons out over the dialog.
    void ArrangeControls();

    // OK: the session keeps the edited shapes and the origin.
    void accept() override;

    // Makes the dialog the runner of the program's graphical-input
    // sessions (over the active window).
    static void Install();
    // Called with each dialog once it is shown (tests play the user).
    static void SetShownHook(std::function<void(CDlgGraphicInput&)> hook);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void AfterChange();

    CGraphicInputSession& session_;
    CXSectionPaletteWidget* paletteView_ = nullptr;
    CXSectionViewWidget* sectionView_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTimer* states_ = nullptr;
    std::map<int, QAction*> actions_;
    bool fitted_ = false;
};
