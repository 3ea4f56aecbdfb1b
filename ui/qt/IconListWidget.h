// The icon list in its window: a column of items, each a picture over its
// label, one of them always shown pressed in as the selected one. The
// list's rules (what a press selects, how each frame is placed and
// bevelled) are the engine's CMyShortcutListCtrl; the window forwards the
// mouse and paints through the drawing context.
#pragma once

#include <QListWidget>
#include <functional>
#include <string>
#include <vector>

#include "ui/IconList.h"

class IconListWidget : public QListWidget {
public:
    static constexpr int kIconSize = 32;
    static constexpr int kIconOffset = 4;

    // selected: called when a press made another item the selected one.
    IconListWidget(QWidget* parent, std::function<void(int)> selected);

    // The items' labels and pictures (bitmap ids, else drawings; missing,
    // 0 or empty: no picture). The list is made again only when the
    // labels changed; the drawings are taken each time.
    void SetItems(const std::vector<std::string>& labels, const std::vector<int>& images = {},
                  const std::vector<IconDrawing>& drawings = {});
    // The item shown selected (an index outside the list shows none).
    void SetSelectedItem(int item);
    const CMyShortcutListCtrl& Model() const { return model_; }
    // Where a point of the viewport lies on its item: the hit-test flags.
    int HitFlags(const QPoint& at, int* item) const;
    // The icon's place of an item, in viewport coordinates.
    CMyShortcutListCtrl::IconPlacement Placement(int item) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    friend class IconListDelegate;
    CMyShortcutListCtrl model_;
    std::vector<IconDrawing> drawings_;
    std::function<void(int)> selected_;
};
