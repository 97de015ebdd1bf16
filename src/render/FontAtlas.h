// The game's font: the bundled DejaVu Sans faces (regular and bold) turned into signed-distance
// glyphs in one atlas, so text stays crisp from small labels to the title. Each glyph is made the
// first time a text needs it (none at start-up); the atlas records which rows changed so the
// renderer uploads only those.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Vec.h"

namespace render {

enum class FontFace { Regular = 0, Bold = 1 };

class FontAtlas {
public:
    static constexpr int kSize = 1024;        // the atlas is kSize x kSize, one byte per texel
    static constexpr float kBakeSize = 48;    // glyphs are made at this em size, in atlas texels
    static constexpr int kPadding = 6;        // distance field reach around a glyph, texels
    static constexpr float kEdgeValue = 0.5f; // the outline in the field's 0..1 values
    static constexpr float kValuesPerTexel = 20.0f / 255.0f;

    struct Glyph {
        bool present = false;  // false: the face has no such glyph, or the atlas is full
        float advance = 0;     // at em size 1
        engine::Rect box;      // the quad at em size 1, from the pen on the baseline (y up)
        engine::Rect uv;       // in the atlas, 0..1, y down from the top row
    };

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;

    // Reads the two faces (TrueType files). False with a message naming the file when one cannot
    // be read or is no font.
    bool Load(const std::string& regularPath, const std::string& boldPath, std::string& error);
    bool IsLoaded() const { return loaded_; }

    const Glyph& Find(FontFace face, char32_t codepoint);
    // At em size 1.
    float Ascent(FontFace face) const { return faces_[Index(face)].ascent; }
    float Descent(FontFace face) const { return faces_[Index(face)].descent; }
    float LineHeight(FontFace face) const { return faces_[Index(face)].lineHeight; }

    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    // Rows [first, last) changed since the last MarkUploaded; empty when first >= last.
    int DirtyFirstRow() const { return dirtyFirst_; }
    int DirtyLastRow() const { return dirtyLast_; }
    void MarkUploaded() { dirtyFirst_ = kSize, dirtyLast_ = 0; }
    void MarkAllDirty() { dirtyFirst_ = 0, dirtyLast_ = kSize; }  // a new texture needs every row
    // Every glyph made so far (tests, statistics).
    size_t GlyphCount() const;

    // Decodes one UTF-8 code point at `i`, advancing it; malformed bytes read as U+FFFD.
    static char32_t NextCodepoint(std::string_view text, size_t& i);

private:
    struct Face;
    static int Index(FontFace f) { return static_cast<int>(f); }
    Glyph Make(int face, char32_t codepoint);

    struct Face {
        std::vector<unsigned char> data;
        std::shared_ptr<void> info;  // stbtt_fontinfo
        float ascent = 0.8f, descent = -0.2f, lineHeight = 1.2f;
        std::array<Glyph, 128> ascii{};
        std::array<bool, 128> asciiMade{};
        std::unordered_map<char32_t, Glyph> others;
    };
    std::array<Face, 2> faces_;
    std::vector<std::uint8_t> pixels_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    int dirtyFirst_ = 0, dirtyLast_ = kSize;
    bool loaded_ = false;
    bool fullReported_ = false;
};

}  // namespace render
