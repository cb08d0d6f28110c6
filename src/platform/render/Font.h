#pragma once
// TrueType fonts through stb_truetype: glyphs are packed into one atlas per
// pixel size (Latin-1 plus a few typographic marks) on the CPU, so the null
// backend measures text exactly as the GL backend draws it.
//
// Fonts are found by name: data/fonts/<name>.ttf first, then Debian's
// DejaVu folder (/usr/share/fonts/truetype/dejavu). "DejaVuSans" and
// "DejaVuSans-Bold" come with fonts-dejavu-core.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Texture.h"

namespace platform {

// One glyph of an atlas, in pixels of the atlas's size; y points up from
// the baseline.
struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture corners matching (x0, y0) and (x1, y1)
    float advance = 0;
};

struct GlyphAtlas {
    int pixelSize = 0;
    float ascent = 0, descent = 0, lineGap = 0;  // descent is negative
    TexturePtr texture;                          // one channel: coverage
    const Glyph& glyph(uint32_t codepoint) const;

    std::vector<Glyph> latin;                    // codepoints 0..255 (unpacked ones are empty)
    std::unordered_map<uint32_t, Glyph> extra;
    Glyph fallback;                              // '?'
};

class Font {
public:
    // nullptr with `error` set when the file is missing or not a font.
    static std::shared_ptr<Font> loadFile(const std::string& file, std::string& error);

    const std::string& file() const { return file_; }
    // The atlas for a pixel size (rounded, 4 to 256), built on first use.
    const GlyphAtlas& atlas(float pixelSize);

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
    std::string file_;
    std::map<int, std::unique_ptr<GlyphAtlas>> atlases_;
};

class FontLibrary {
public:
    // The font of that name (or path to a .ttf), cached. A font that cannot
    // be found logs one error and gives the default font instead; nullptr
    // only when even the default is missing.
    static Font* get(const std::string& name);
    static const char* defaultName() { return "DejaVuSans"; }
    static std::string findFile(const std::string& name);
};

// Decodes one UTF-8 sequence at `i` (advancing it); malformed bytes give U+FFFD.
uint32_t decodeUtf8(const std::string& s, size_t& i);

}  // namespace platform
