// Two small dialogs of the drawing settings: "Change Line Style" (the style
// and colour of one pen, with a preview line) and "Change View Size" (the
// four borders of a drawing area moved out or in, with the sizes before and
// after and arrows that show each border's way).
#pragma once

#include <QDialog>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "graphics/ViewSizeChange.h"

class QLabel;
class QLineEdit;
class QRadioButton;

class CDlgChangeLineStyle : public QDialog {
    Q_OBJECT
public:
    // style: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot; colour
    // 0x00BBGGRR.
    CDlgChangeLineStyle(uint32_t colour, int style, QWidget* parent = nullptr);
    int GetStyle() const { return style_; }
    uint32_t GetColour() const { return colour_; }
    // The colour chooser "Color" opens (the system's colour dialog unless
    // set): true with the chosen colour.
    static void SetColourChooser(std::function<bool(uint32_t& colour, QWidget* parent)> chooser);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ChooseColour();
    int style_;
    uint32_t colour_;
    QWidget* colourButton_ = nullptr;
};

class CDlgChangeViewSize : public QDialog {
    Q_OBJECT
public:
    // Without a source every change starts at 0 and no sizes are shown.
    CDlgChangeViewSize(QWidget* parent, const ViewSizeSource* source);
    // The border changes in mm (positive: outward).
    const ViewSizeChange& GetChange() const { return change_; }
    QString CurrentSizeText() const;
    QString NewSizeText() const;
    const std::vector<ViewSizeArrow>& Arrows() const { return arrows_; }
    // Reads the four edits again (what leaving one of them does).
    void ReadEdits();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool hasSource_;
    ViewSizeSource source_;
    ViewSizeChange change_;
    int displayUnit_;
    QLineEdit* edits_[4] = {};  // top, left, right, bottom
    QLabel* current_ = nullptr;
    QLabel* newSize_ = nullptr;
    QWidget* frame_ = nullptr;
    std::vector<ViewSizeArrow> arrows_;
};
