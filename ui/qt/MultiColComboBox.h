// The window of a multi-column drop list: a combo box that draws the rows
// of its CMultiColCombo model column by column, with a header of the
// column titles beside the open list and a title tip kept hidden. Without
// a table it is an ordinary combo box. The model decides the rows, the
// hidden columns, the widths and where the list goes; this draws them.
#pragma once

#include <QComboBox>
#include <string>

#include "ui/MultiColCombo.h"

class QHeaderView;
class QLabel;
class QStandardItemModel;

class CMultiColComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CMultiColComboBox(QWidget* parent = nullptr);
    ~CMultiColComboBox() override;

    // Replaces the rows and titles with those of a text (see
    // CMultiColCombo::SetItemsFromText); the item texts are the rows'
    // visible cells side by side. An empty text makes a plain list.
    void SetTable(const std::string& text);
    const std::string& Table() const { return table_; }
    bool HasTable() const { return !table_.empty(); }
    CMultiColCombo& Model() { return model_; }

    // The column widths of the open list (hidden columns 0).
    std::vector<int> ColumnWidths();
    QHeaderView* Header() const { return header_; }
    QLabel* TitleTip() const { return tip_; }

    void showPopup() override;
    void hidePopup() override;

    // Draws one row into a rectangle: as the open list draws it or as the
    // closed selection field does.
    void DrawRow(QPainter& painter, const QRect& rect, int row, bool selected, bool open, bool enabled);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int TextWidth(const std::string& text) const;
    void RebuildHeader();
    void PlaceHeader();

    CMultiColCombo model_;
    std::string table_;
    QHeaderView* header_ = nullptr;
    QStandardItemModel* headerModel_ = nullptr;
    QLabel* tip_ = nullptr;
};
