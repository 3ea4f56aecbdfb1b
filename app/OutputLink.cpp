#include "app/OutputLink.h"

#include "graphics/TextGlyph.h"
#include "output/OutputDataItem.h"

namespace app_output {

void Install() {
    OutputGlyphHooksRef().makeTextGlyph = [](PrintViewState* view, const std::string& line, int align,
                                             bool singleLine) -> CGlyph* {
        auto* glyph = new CTextGlyph(view);
        glyph->AddLine(line, align, singleLine);
        return glyph;
    };
}

}  // namespace app_output
