// Lays a label's text out in its rectangle: words wrap at the rectangle's width (and at line
// breaks), lines are aligned left, centred or right, and the block of lines is centred vertically.
// Produces glyph quads in the element's local space; the output storage is reused between calls.
#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/ui/Text.h"
#include "render/FontAtlas.h"

namespace render {

class TextLayout {
public:
    struct PlacedGlyph {
        engine::Rect quad;  // local space
        engine::Rect uv;
    };
    struct Line {
        size_t begin = 0, end = 0;  // byte range of the text
        float width = 0;
    };

    explicit TextLayout(FontAtlas& font) : font_(&font) {}

    // Width of `text` on one line (line breaks ignored) at em size `size`.
    float Measure(std::string_view text, FontFace face, float size);
    // Fills `out` (cleared first) with the glyphs of `text` laid out in `box`.
    void Layout(std::string_view text, FontFace face, float size, engine::Text::Align align, engine::Rect box,
                std::vector<PlacedGlyph>& out);
    // The lines of the last Layout.
    const std::vector<Line>& Lines() const { return lines_; }

private:
    void BreakLines(std::string_view text, FontFace face, float size, float maxWidth);
    float Advance(FontFace face, char32_t c, float size) { return font_->Find(face, c).advance * size; }

    FontAtlas* font_;
    std::vector<Line> lines_;
};

}  // namespace render
