// A check of the grids a page shows, for the window tests.
#pragma once

#include <QFontMetrics>
#include <QWidget>
#include <gtest/gtest.h>

#include "grid/GridBaseView.h"
#include "grid/qt/GridWidget.h"

namespace gridheadings {

// Every heading of every grid shown on a page stands whole in its cell: a
// wrapped heading fits its column with each word and its row with all its
// lines, any other heading or row label fits on its line.
inline void ExpectHeadingsWhole(QWidget* page) {
    ASSERT_NE(page, nullptr);
    for (CGridViewWidget* grid : page->findChildren<CGridViewWidget*>()) {
        if (!grid->isVisible()) continue;
        CGridBaseView& v = grid->View();
        const QFontMetrics header(grid->HeaderFont()), cell(grid->CellFont());
        const int hr = v.GetHeaderRowCount(), hc = v.GetHeaderColCount();
        for (int r = 0; r < v.RowTotal(); ++r)
            for (int c = 0; c < v.ColTotal(); ++c) {
                if ((r >= hr && c >= hc) || v.IsRowHidden(r) || v.IsColHidden(c)) continue;
                bool spread = false;
                for (const GridRange& g : v.GetCoveredRanges())
                    if (r >= g.top && r <= g.bottom && c >= g.left && c <= g.right && g.right > g.left) spread = true;
                const GridCellPaint d = v.DescribeCell(r, c, false);
                if (spread || d.kind != GridCellPaint::kText || d.text.empty()) continue;
                const QString text = QString::fromStdString(d.text);
                const QFontMetrics& fm = d.header ? header : cell;
                const int room = v.GetColWidth(c) - 6;
                if (d.header && d.vAlign == kAlignBottom && r == 0) {
                    const QRect box = fm.boundingRect(QRect(0, 0, room, 10000), Qt::AlignCenter | Qt::TextWordWrap, text);
                    EXPECT_LE(box.width(), room) << text.toStdString();
                    EXPECT_LE(box.height(), v.GetRowHeight(r) - 2) << text.toStdString();
                } else {
                    for (const QString& line : text.split('\n')) EXPECT_LE(fm.horizontalAdvance(line), room) << line.toStdString();
                }
            }
    }
}

}  // namespace gridheadings
