// Copy and paste of user-defined layers: whole layer records held in the
// data set (not on the system clipboard), pasted into any strip's list of
// the same kind. The buffer is emptied whenever the layer structure
// changes (ClearCopiedLayers).
#include <algorithm>

#include "input/reinforcement/InReinfDataSet.h"

bool InReinfDataSet::CopyLayers(int kind, const std::vector<int>& rows) {
    const int strip = currentStrip + 1;
    if (rows.empty() || strip < 1 || strip >= layers.GetExtent(0) || kind < 0 || kind >= layers.GetExtent(1))
        return false;
    const int count = layerCounts.Get(strip, kind);
    for (int r : rows)
        if (r < 0 || r >= count) return false;
    clipboardKind = kind;
    clipboardStrip = static_cast<short>(strip);
    clipboardLayers.Resize(static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) clipboardLayers.At(static_cast<int>(i)) = layers.Get(strip, kind, rows[i] + 1);
    return true;
}

bool InReinfDataSet::CanPasteLayers(int kind) const {
    return kind == clipboardKind && clipboardStrip >= 1 && clipboardLayers.GetExtent(0) >= 1;
}

bool InReinfDataSet::PasteLayers(int kind, int position) {
    if (!CanPasteLayers(kind) || currentStrip < 0) return false;
    const int s = currentStrip + 1;
    if (s >= layers.GetExtent(0) || kind >= layers.GetExtent(1)) return false;
    const int n = clipboardLayers.GetExtent(0);
    const int m = layerCounts.Get(s, kind);
    if (position < 1 || position > m + 1) position = m + 1;
    if (layers.GetExtent(2) < m + n + 1)
        layers.Resize(layers.GetExtent(0), layers.GetExtent(1), m + n + 1);
    for (int i = m; i >= position; --i) layers.At(s, kind, i + n) = layers.Get(s, kind, i);
    for (int i = 0; i < n; ++i) layers.At(s, kind, position + i) = clipboardLayers.Get(i);
    layerCounts.At(s, kind) = static_cast<short>(m + n);
    if (kind >= 2 && kind <= 4) {
        MarkForUpdate(118 + kind);
        return true;
    }
    return false;
}
