// The grid of a dialog with a value grid: a table over the dialog's grid
// window (grid/dialogs), row 0 its column titles and column 0 its row
// titles as the headers, the grey unit row with the units' pictures, the
// data cells in their colours. What the user types in a cell goes to the
// grid window, which reads it and marks a refused entry; the table then
// shows the window's cells again.
#pragma once

#include <QTableWidget>

#include "grid/GridCore.h"

class CDruxDlgGridWnd;

class CDialogGridWidget : public QTableWidget, public GridCoreListener {
    Q_OBJECT
public:
    CDialogGridWidget(CDruxDlgGridWnd* grid, QWidget* parent = nullptr);
    ~CDialogGridWidget() override;

    // Brings every cell up to the grid window.
    void SyncAll();
    // The grid window's cell of a table cell.
    static int GridRow(int tableRow) { return tableRow + 1; }
    static int GridCol(int tableCol) { return tableCol + 1; }
    CDruxDlgGridWnd* Grid() const { return grid_; }

    // GridCoreListener
    void OnGridShapeChanged() override { SyncAll(); }
    void OnGridContentChanged() override { SyncAll(); }

private:
    void OnCellEdited(QTableWidgetItem* item);
    CDruxDlgGridWnd* grid_;
    bool syncing_ = false;
};
