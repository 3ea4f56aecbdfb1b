// The glyphs of one kind under a report's glyph, in tree order: the tables
// or the charts a test reads from a built report.
#pragma once

#include <vector>

#include "graphics/Glyph.h"

template <class T>
std::vector<T*> GlyphsOf(CGlyph* root) {
    std::vector<T*> out;
    auto walk = [&out](auto& self, CGlyph* g) -> void {
        if (!g) return;
        if (auto* found = dynamic_cast<T*>(g)) out.push_back(found);
        for (int i = 0; i < g->GetChildCount(); ++i) self(self, g->GetChild(i));
    };
    walk(walk, root);
    return out;
}
