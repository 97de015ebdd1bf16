// Line breaking and glyph placement (see TextLayout.h).
#include "render/TextLayout.h"

namespace render {

float TextLayout::Measure(std::string_view text, FontFace face, float size) {
    float w = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t c = FontAtlas::NextCodepoint(text, i);
        if (c != '\n') w += Advance(face, c, size);
    }
    return w;
}

void TextLayout::BreakLines(std::string_view text, FontFace face, float size, float maxWidth) {
    lines_.clear();
    Line line;
    size_t lastSpace = std::string_view::npos;  // byte index of the last space on the line
    float widthAtSpace = 0;
    for (size_t i = 0; i < text.size();) {
        size_t at = i;
        char32_t c = FontAtlas::NextCodepoint(text, i);
        if (c == '\n') {
            line.end = at;
            lines_.push_back(line);
            line = {i, i, 0};
            lastSpace = std::string_view::npos;
            continue;
        }
        float a = Advance(face, c, size);
        if (c == ' ') {
            lastSpace = at;
            widthAtSpace = line.width;
        }
        if (maxWidth > 0 && line.width + a > maxWidth && c != ' ' && at > line.begin) {
            if (lastSpace != std::string_view::npos) {
                // Wrap at the last space: the space ends this line, the word starts the next.
                Line done{line.begin, lastSpace, widthAtSpace};
                lines_.push_back(done);
                line.begin = lastSpace + 1;
                line.width -= widthAtSpace + Advance(face, ' ', size);
            } else {
                // One word wider than the box: break it where it overflows.
                line.end = at;
                lines_.push_back(line);
                line = {at, at, 0};
            }
            lastSpace = std::string_view::npos;
        }
        line.width += a;
        line.end = i;
    }
    line.end = text.size();
    lines_.push_back(line);
}

void TextLayout::Layout(std::string_view text, FontFace face, float size, engine::Text::Align align,
                        engine::Rect box, std::vector<PlacedGlyph>& out) {
    out.clear();
    BreakLines(text, face, size, box.width);
    float lineHeight = font_->LineHeight(face) * size;
    float ascent = font_->Ascent(face) * size;
    float descent = font_->Descent(face) * size;
    // The block of lines is centred on the box: from the first line's ascent to the last's descent.
    float blockHeight = lineHeight * (lines_.size() - 1) + ascent - descent;
    float baseline = box.y + box.height * 0.5f + blockHeight * 0.5f - ascent;
    for (const Line& line : lines_) {
        float x = box.x;
        if (align == engine::Text::Align::Center) x = box.x + (box.width - line.width) * 0.5f;
        else if (align == engine::Text::Align::Right) x = box.x + box.width - line.width;
        for (size_t i = line.begin; i < line.end;) {
            char32_t c = FontAtlas::NextCodepoint(text, i);
            const FontAtlas::Glyph& g = font_->Find(face, c);
            if (g.present && g.box.width > 0)
                out.push_back({{x + g.box.x * size, baseline + g.box.y * size, g.box.width * size, g.box.height * size},
                               g.uv});
            x += g.advance * size;
        }
        baseline -= lineHeight;
    }
}

}  // namespace render
