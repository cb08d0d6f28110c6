/*
 * Finds TrueType files, rasterises their glyphs into one texture atlas per pixel size, and decodes
 * the UTF-8 text that is drawn with them. FontLibrary::get() resolves a name through findFile()
 * and Font::loadFile() and caches the font per engine; Font::atlas() then builds an atlas the
 * first time a size is asked for. Missing fonts and missing glyphs both fall back to a substitute:
 * the default font, and the question mark.
 */
#include "platform/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"

namespace platform {

// info keeps pointers into data, so the bytes must stay unchanged for as long as the font is used.
struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

namespace {

// Marks that UI text uses beyond Latin-1: dashes, quotes, bullet, ellipsis, euro, trade mark.
const int kExtras[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122};

// Converts stb's packed box to a y-up quad. Offsets yoff = -12 and yoff2 = 3 become y1 = 12 and y0
// = -3, and the bottom edge y0 is paired with the lower atlas row, c.y1.
Glyph toGlyph(const stbtt_packedchar& c, int w, int h) {
    Glyph g;
    // stb's offsets point down from the baseline; ours point up.
    g.x0 = c.xoff;
    g.x1 = c.xoff2;
    g.y0 = -c.yoff2;
    g.y1 = -c.yoff;
    // The atlas's first memory row is uploaded as texture row 0, so stb's
    // top-down t is the texture's v as it stands.
    g.u0 = float(c.x0) / float(w);
    g.u1 = float(c.x1) / float(w);
    g.v0 = float(c.y1) / float(h);
    g.v1 = float(c.y0) / float(h);
    g.advance = c.xadvance;
    return g;
}

}  // namespace

const Glyph& GlyphAtlas::glyph(uint32_t cp) const {
    if (cp < latin.size()) {
        const Glyph& g = latin[cp];
        // A slot with no advance counts as empty and gives the fallback, except for the space,
        // which is accepted as it is.
        if (g.advance > 0 || cp == 32) return g;
        return fallback;
    }
    auto it = extra.find(cp);
    return it == extra.end() ? fallback : it->second;
}

std::shared_ptr<Font> Font::loadFile(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) { error = "cannot open font " + file; return nullptr; }
    auto impl = std::make_shared<Impl>();
    impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file is given -1 here, so stb never reads from an empty buffer.
    const int offset = impl->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        error = "not a TrueType font: " + file;
        return nullptr;
    }
    auto f = std::make_shared<Font>();
    // Only the pointer moves. The Impl stays where it was allocated, so the addresses inside info
    // remain valid.
    f->impl_ = std::move(impl);
    f->file_ = file;
    return f;
}

const GlyphAtlas& Font::atlas(float pixelSize) {
    // Sizes are rounded to whole pixels and limited to 4..256, so 15.6 and 16.2 share the atlas
    // for 16. NaN and infinity also give 16.
    const int size = std::clamp(int(std::lround(std::isfinite(pixelSize) ? pixelSize : 16.0f)), 4, 256);
    auto& slot = atlases_[size];
    if (slot) return *slot;
    auto a = std::make_unique<GlyphAtlas>();
    a->pixelSize = size;
    // The scale maps ascent minus descent, in font units, onto size pixels. Descent is normally
    // negative, being below the baseline.
    const float scale = stbtt_ScaleForPixelHeight(&impl_->info, float(size));
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &asc, &desc, &gap);
    a->ascent = float(asc) * scale;
    a->descent = float(desc) * scale;
    a->lineGap = float(gap) * scale;

    // latin1 is indexed by code point minus 32. The first range fills entries 0 to 94 and the
    // second starts at entry 128, leaving the control codes 127 to 159 between them unpacked.
    std::vector<stbtt_packedchar> latin1(256 - 32), extras(std::size(kExtras));
    stbtt_pack_range ranges[3] = {};
    ranges[0].font_size = float(size);
    ranges[0].first_unicode_codepoint_in_range = 32;
    ranges[0].num_chars = 127 - 32;
    ranges[0].chardata_for_range = latin1.data();
    ranges[1].font_size = float(size);
    ranges[1].first_unicode_codepoint_in_range = 160;
    ranges[1].num_chars = 256 - 160;
    ranges[1].chardata_for_range = latin1.data() + (160 - 32);
    ranges[2].font_size = float(size);
    ranges[2].array_of_unicode_codepoints = const_cast<int*>(kExtras);
    ranges[2].num_chars = int(std::size(kExtras));
    ranges[2].chardata_for_range = extras.data();

    // Grow the atlas until every glyph fits.
    int w = 128, h = 128;
    while (size * size * 260 > w * h * 2) (w <= h ? w : h) *= 2;
    std::vector<unsigned char> pixels;
    // The estimate above starts size 16 at 256 by 256. Each failed try doubles the smaller side
    // and packs again into a cleared buffer; a width of 4096 ends the loop whether or not
    // everything fitted.
    for (;;) {
        pixels.assign(size_t(w) * size_t(h), 0);
        stbtt_pack_context ctx;
        // The padding of 1 keeps a pixel between glyphs, so filtering at an edge does not pick up
        // a neighbour.
        bool ok = stbtt_PackBegin(&ctx, pixels.data(), w, h, 0, 1, nullptr) != 0;
        if (ok) {
            stbtt_PackSetOversampling(&ctx, 1, 1);
            ok = stbtt_PackFontRanges(&ctx, impl_->data.data(), 0, ranges, 3) != 0;
            stbtt_PackEnd(&ctx);
        }
        if (ok || w >= 4096) break;
        (w <= h ? w : h) *= 2;
    }
    a->texture = std::make_shared<Texture>(w, h, Texture::Format::R8);
    a->texture->pixels() = std::move(pixels);
    a->texture->wrap = Texture::Wrap::Clamp;
    a->texture->mipmaps = false;
    a->latin.resize(256);
    for (int cp = 32; cp < 256; ++cp) {
        if (cp >= 127 && cp < 160) continue;
        a->latin[size_t(cp)] = toGlyph(latin1[size_t(cp - 32)], w, h);
    }
    // stb writes the results in the order of kExtras, so the same index gives both the code point
    // and its glyph.
    for (size_t i = 0; i < std::size(kExtras); ++i) a->extra[uint32_t(kExtras[i])] = toGlyph(extras[i], w, h);
    a->fallback = a->latin['?'];
    slot = std::move(a);
    return *slot;
}

// A name ending in .ttf is a path, tried as given and then under the data directory. Other names
// are looked up in the data fonts first, then among the system's DejaVu fonts. An empty result
// means not found.
std::string FontLibrary::findFile(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (name.size() > 4 && name.substr(name.size() - 4) == ".ttf") {
        if (fs::exists(name, ec)) return name;
        const std::string p = dataPath(name);
        return fs::exists(p, ec) ? p : std::string();
    }
    const std::string candidates[] = {dataPath("fonts/" + name + ".ttf"), "/usr/share/fonts/truetype/dejavu/" + name + ".ttf"};
    for (const std::string& c : candidates) if (fs::exists(c, ec)) return c;
    return {};
}

namespace {
// The current engine's fonts, and the names already reported missing.
struct FontCache {
    std::map<std::string, std::shared_ptr<Font>> fonts;
    std::set<std::string> reported;
};
}  // namespace

Font* FontLibrary::get(const std::string& nameIn) {
    FontCache& fonts = currentService<FontCache>();
    auto& cache = fonts.fonts;
    auto& reported = fonts.reported;
    const std::string name = nameIn.empty() ? defaultName() : nameIn;
    if (auto it = cache.find(name); it != cache.end()) return it->second.get();
    std::string error;
    const std::string file = findFile(name);
    std::shared_ptr<Font> f = file.empty() ? nullptr : Font::loadFile(file, error);
    if (!f) {
        // insert() reports true only for a new name, so each missing font is logged once per
        // engine.
        if (reported.insert(name).second) {
            Debug::LogError("Font \"" + name + "\" not found" + (error.empty() ? "" : " (" + error + ")") +
                            "; using " + defaultName());
        }
        // Stops the recursion when the default font itself is missing; callers then get null.
        if (name == defaultName()) return nullptr;
        Font* fallback = get(defaultName());
        // Stores the default font under the missing name too, so the next request ends at the
        // cache lookup without searching the disk.
        if (fallback) cache[name] = cache[defaultName()];
        return fallback;
    }
    cache[name] = f;
    return f.get();
}

// Reads one code point and moves i past it; i must be below s.size() on entry. The bytes E2 82 AC
// give 2, then 0x82, then 0x20AC, the euro sign.
uint32_t decodeUtf8(const std::string& s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = 0;
    uint32_t cp = 0;
    if ((c & 0xe0) == 0xc0) { extra = 1; cp = c & 0x1f; }
    else if ((c & 0xf0) == 0xe0) { extra = 2; cp = c & 0x0f; }
    else if ((c & 0xf8) == 0xf0) { extra = 3; cp = c & 0x07; }
    else return 0xfffd;
    for (int k = 0; k < extra; ++k) {
        // A broken or cut-off sequence gives U+FFFD and leaves i on the byte that did not fit, so
        // decoding resumes there. The lead byte is already consumed, so a loop over the text still
        // advances.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xc0) != 0x80) return 0xfffd;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
    }
    return cp;
}

}  // namespace platform
