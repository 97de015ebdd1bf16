// Signed-distance glyphs made on first use (see FontAtlas.h).
#include "render/FontAtlas.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include <stb/stb_truetype.h>

namespace render {
namespace {
// The header holds the font info as a void pointer, so stb_truetype's type stays in this file. The
// pointer is null until Load has set it, which is why Make tests loaded_ before calling this.
stbtt_fontinfo& Info(const std::shared_ptr<void>& p) { return *static_cast<stbtt_fontinfo*>(p.get()); }
}  // namespace

// Zero is a field value far outside any outline (the edge is at 128), so texels no glyph has
// filled read as empty.
FontAtlas::FontAtlas() : pixels_(static_cast<size_t>(kSize) * kSize, 0) {}
FontAtlas::~FontAtlas() = default;

bool FontAtlas::Load(const std::string& regularPath, const std::string& boldPath, std::string& error) {
    const std::string* paths[2] = {&regularPath, &boldPath};
    for (int i = 0; i < 2; ++i) {
        Face& f = faces_[i];
        std::ifstream in(*paths[i], std::ios::binary | std::ios::ate);
        if (!in) {
            error = *paths[i] + ": cannot be read (missing?)";
            return false;
        }
        // Read at its size: the faces stay in memory as long as the atlas.
        const std::streamoff size = in.tellg();
        in.seekg(0);
        f.data.assign(size > 0 ? static_cast<size_t>(size) : 0, 0);
        if (size > 0 && !in.read(reinterpret_cast<char*>(f.data.data()), size)) {
            error = *paths[i] + ": cannot be read";
            return false;
        }
        // stbtt_InitFont keeps a pointer into f.data instead of copying it, so the bytes must not
        // be resized or freed while this info is in use.
        auto info = std::make_shared<stbtt_fontinfo>();
        int offset = f.data.empty() ? -1 : stbtt_GetFontOffsetForIndex(f.data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(info.get(), f.data.data(), offset)) {
            error = *paths[i] + ": is not a TrueType font";
            return false;
        }
        f.info = info;
        int ascent, descent, gap;
        stbtt_GetFontVMetrics(info.get(), &ascent, &descent, &gap);
        float unit = stbtt_ScaleForMappingEmToPixels(info.get(), 1.0f);
        f.ascent = ascent * unit;
        f.descent = descent * unit;
        // Descent is negative below the baseline, so subtracting it adds its depth to the line.
        f.lineHeight = (ascent - descent + gap) * unit;
    }
    // No glyph is made yet: each is made the first time a text needs it, so start-up pays only for
    // the characters of the first frame.
    loaded_ = true;
    return true;
}

size_t FontAtlas::GlyphCount() const {
    size_t n = 0;
    for (const Face& f : faces_) {
        for (bool made : f.asciiMade) n += made;
        n += f.others.size();
    }
    return n;
}

const FontAtlas::Glyph& FontAtlas::Find(FontFace face, char32_t cp) {
    Face& f = faces_[Index(face)];
    if (cp < 128) {
        if (!f.asciiMade[cp]) {
            f.asciiMade[cp] = true;
            f.ascii[cp] = Make(Index(face), cp);
        }
        return f.ascii[cp];
    }
    auto it = f.others.find(cp);
    // Make may itself add the fallback glyph to this map, so the old iterator is replaced by
    // emplace's. References handed out earlier survive, since an unordered_map does not move its
    // elements when it grows.
    if (it == f.others.end()) it = f.others.emplace(cp, Make(Index(face), cp)).first;
    return it->second;
}

FontAtlas::Glyph FontAtlas::Make(int faceIndex, char32_t cp) {
    Glyph g;
    Face& f = faces_[faceIndex];
    if (!loaded_) return g;
    stbtt_fontinfo& info = Info(f.info);
    int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
    if (index == 0 && cp != '?') {
        // Not in the face: shown as the replacement mark, or a question mark.
        char32_t fallback = stbtt_FindGlyphIndex(&info, 0xFFFD) ? 0xFFFD : '?';
        // The copy shares the fallback's place in the atlas. A '?' that is itself missing goes on
        // with glyph 0, which ends the recursion.
        if (cp != fallback) return Find(static_cast<FontFace>(faceIndex), fallback);
    }
    float scale = stbtt_ScaleForMappingEmToPixels(&info, kBakeSize);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    g.advance = advance * scale / kBakeSize;
    g.present = true;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // 128 at the outline and 20 per texel must agree with kEdgeValue and kValuesPerTexel. At the
    // full padding of 6 texels the field has dropped to 128 - 6 * 20 = 8.
    unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, index, kPadding, 128, 20.0f, &w, &h, &xoff, &yoff);
    if (!sdf) return g;  // a blank (space): only its advance
    // Glyphs fill rows from left to right, one texel apart. With the pen at 1000, a glyph 30 wide
    // needs 1031 texels, so it starts a new row below the tallest glyph of this one.
    if (penX_ + w + 1 > kSize) {
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    if (penY_ + h + 1 > kSize) {
        stbtt_FreeSDF(sdf, nullptr);
        if (!fullReported_) {
            std::cerr << "kingsroll: the font atlas is full; some characters are not drawn\n";
            fullReported_ = true;
        }
        g.present = false;
        return g;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels_[static_cast<size_t>(penY_ + y) * kSize + penX_ + x] = sdf[y * w + x];
    stbtt_FreeSDF(sdf, nullptr);
    // stb measures y downwards, the box upwards from its bottom edge: yoff -36 with h 42 ends 6
    // texels below the baseline, giving y -0.125 and height 0.875.
    g.box = {xoff / kBakeSize, -(yoff + h) / kBakeSize, w / kBakeSize, h / kBakeSize};
    g.uv = {penX_ / float(kSize), penY_ / float(kSize), w / float(kSize), h / float(kSize)};
    dirtyFirst_ = std::min(dirtyFirst_, penY_);
    dirtyLast_ = std::max(dirtyLast_, penY_ + h);
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    return g;
}

char32_t FontAtlas::NextCodepoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 following bytes. E2 82
    // AC gives 2, then 0x82, then 0x20AC.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so the next call decodes it as a
        // start of its own.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

}  // namespace render
