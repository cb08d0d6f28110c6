/*
 * Turns a JSON description of a terrain grid into heights in memory and answers height and slope
 * questions about it. The asset loader reads the file and hands it to decode, which validates the
 * numbers, undoes base64 and zlib, and sums the stored steps into absolute heights. The queries
 * then clamp a point to the grid, find its cell and work on one of the cell's two triangles. They
 * rely on decode having ensured at least two samples per side and a positive spacing.
 */
#include "platform/scene/Heightfield.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Json.h"
#include "platform/scene/Resources.h"

namespace platform {
namespace {

// Also bounds the memory taken before the stream is unpacked: 4097 x 4097 is 16,785,409 samples of
// two bytes each.
constexpr int kMaxSide = 4097;  // samples per side: far more than a level needs

// Collects six bits per character and emits a byte whenever eight are there. "TWE=" gives 19, 22
// and 4: after two characters 1238 >> 4 is 77, after the third the low byte of 79236 >> 2 is 97,
// so the result is "Ma" and two bits are dropped. Spaces and line breaks are refused, and after
// the first '=' only more of them may follow. On false, out may be partly filled.
bool base64Decode(const std::string& in, std::vector<unsigned char>& out) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    out.clear();
    out.reserve(in.size() * 3 / 4);
    unsigned buffer = 0;
    int bits = 0;
    size_t i = 0;
    for (; i < in.size() && in[i] != '='; ++i) {
        const int v = value(in[i]);
        if (v < 0) return false;
        // Old bits fall off the top of the unsigned buffer; that is harmless, because they have
        // already been emitted.
        buffer = (buffer << 6) | unsigned(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back((unsigned char)((buffer >> bits) & 0xFF));
        }
    }
    for (; i < in.size(); ++i) {
        if (in[i] != '=') return false;
    }
    return true;
}

bool readNumber(const Json& j, const char* key, float& out, std::string& error) {
    if (!j.contains(key) || !j.at(key).is_number()) {
        error = std::string("needs \"") + key + "\" as a number";
        return false;
    }
    out = j.at(key).get<float>();
    // Tested after the conversion, since a number such as 1e39 fits a double but not a float.
    if (!std::isfinite(out)) {
        error = std::string(key) + " is not finite";
        return false;
    }
    return true;
}

// A whole number written as 258.0 is refused too, because it parses as a floating-point value. Two
// is the least, as a cell needs a sample on either side and the queries use columns - 2 and rows -
// 2 as the last cell.
bool readSide(const Json& j, const char* key, int& out, std::string& error) {
    if (!j.contains(key) || !j.at(key).is_number_integer()) {
        error = std::string("needs \"") + key + "\" as a whole number";
        return false;
    }
    const long long v = j.at(key).get<long long>();
    if (v < 2 || v > kMaxSide) {
        error = std::string(key) + " must be 2 to " + std::to_string(kMaxSide) + ", got " + std::to_string(v);
        return false;
    }
    out = int(v);
    return true;
}

}  // namespace

bool Heightfield::decode(const Json& j, Heightfield& out, std::string& error) {
    if (!j.is_object()) {
        error = "expected an object, got " + jsonTypeName(j);
        return false;
    }
    // Everything is built in a local and moved to out at the end, so a failed decode leaves out
    // unchanged.
    Heightfield h;
    float base = 0, step = 0;
    if (!readSide(j, "columns", h.columns, error) || !readSide(j, "rows", h.rows, error) ||
        !readNumber(j, "spacing", h.spacing, error) || !readNumber(j, "baseHeight", base, error) ||
        !readNumber(j, "heightStep", step, error)) {
        return false;
    }
    // The queries divide by spacing, so zero must not get through.
    if (!(h.spacing > 0)) { error = "spacing must be positive"; return false; }
    if (!(step > 0)) { error = "heightStep must be positive"; return false; }
    if (j.contains("origin")) {
        const Json& o = j.at("origin");
        if (!o.is_array() || o.size() != 2 || !o[0].is_number() || !o[1].is_number()) {
            error = "origin must be [x, z]";
            return false;
        }
        h.origin = {o[0].get<float>(), o[1].get<float>()};
        // The origin is a 2D vector, so its y holds the z coordinate.
        if (!std::isfinite(h.origin.x) || !std::isfinite(h.origin.y)) { error = "origin is not finite"; return false; }
    }
    if (!j.contains("heights") || !j.at("heights").is_string()) {
        error = "needs \"heights\" as a base64 string";
        return false;
    }
    std::vector<unsigned char> packed;
    if (!base64Decode(j.at("heights").get<std::string>(), packed)) {
        error = "heights is not valid base64";
        return false;
    }
    const size_t count = size_t(h.columns) * size_t(h.rows);
    // For a 2 x 2 grid the samples take 8 bytes and the buffer has 9, so a stream that runs on
    // fills the ninth instead of ending at exactly the expected size.
    std::vector<unsigned char> raw(count * 2 + 1);  // one spare byte shows a stream that is too long
    uLongf rawSize = uLongf(raw.size());
    const int z = uncompress(raw.data(), &rawSize, packed.data(), uLong(packed.size()));
    const std::string grid = std::to_string(h.columns) + " x " + std::to_string(h.rows) + " = " + std::to_string(count);
    // zlib's buffer error counts as too many samples only when the output is full; other failures
    // get the general message below.
    if (z == Z_BUF_ERROR && rawSize == raw.size()) {
        error = "heights holds more than the " + grid + " samples";
        return false;
    }
    if (z != Z_OK) {
        error = "heights is not a deflated stream (zlib: " + std::string(zError(z)) + ")";
        return false;
    }
    if (rawSize != count * 2) {
        error = "heights holds " + std::to_string(rawSize / 2) + " samples for " + grid;
        return false;
    }
    h.heights.resize(count);
    // The sum stays a whole number, so rounding does not build up from sample to sample. It needs
    // 64 bits: 16,785,409 steps of 32,768 come to about 5.5e11.
    long long sum = 0;
    for (size_t k = 0; k < count; ++k) {
        // Low byte first, whatever the machine's own byte order; the cast brings back the sign, so
        // FF FF is -1. With base -20 and step 0.02, the steps 5 and -2 give sums 5 and 3, hence
        // heights -19.9 and -19.94.
        const int16_t d = int16_t(uint16_t(raw[2 * k]) | uint16_t(raw[2 * k + 1]) << 8);
        sum += d;
        h.heights[k] = base + step * float(sum);
    }
    auto [lo, hi] = std::minmax_element(h.heights.begin(), h.heights.end());
    h.minHeight = *lo;
    h.maxHeight = *hi;
    // Testing the two extremes covers every sample, since an infinite height would be one of them.
    if (!std::isfinite(h.minHeight) || !std::isfinite(h.maxHeight) || h.maxHeight - h.minHeight > 1.0e5f) {
        error = "heights span more than 100 km";
        return false;
    }
    // The description holds no path, so the one the caller set on out is carried over before out
    // is replaced.
    h.path = out.path;
    out = std::move(h);
    return true;
}

// All four edges count as inside. With 258 columns at spacing 8, x may lie up to 2056 beyond the
// origin.
bool Heightfield::contains(float x, float z) const {
    const float u = x - origin.x, v = z - origin.y;
    return u >= 0 && v >= 0 && u <= width() && v <= depth();
}

float Heightfield::heightAt(float x, float z) const {
    if (heights.empty()) return 0.0f;
    const float u = std::clamp((x - origin.x) / spacing, 0.0f, float(columns - 1));
    const float v = std::clamp((z - origin.y) / spacing, 0.0f, float(rows - 1));
    // On the far edge u equals columns - 1; without the min, i + 1 would run past the row.
    const int i = std::min(int(u), columns - 2), j = std::min(int(v), rows - 2);
    const float fu = u - float(i), fv = v - float(j);
    // Take corners h00 = 10, (i+1, j) = 12, (i, j+1) = 14 and h11 = 20. At fu 0.25, fv 0.5 the
    // near triangle gives 10 + 0.5 + 2 = 12.5. At fu 0.75, fv 0.5 the far one gives 20 - 1.5 - 4 =
    // 14.5. On the diagonal both formulas agree, so the surface has no step there.
    if (fu + fv <= 1.0f) {
        const float h00 = at(i, j);
        return h00 + fu * (at(i + 1, j) - h00) + fv * (at(i, j + 1) - h00);
    }
    const float h11 = at(i + 1, j + 1);
    return h11 + (1 - fu) * (at(i, j + 1) - h11) + (1 - fv) * (at(i + 1, j) - h11);
}

// Picks cell and triangle exactly as heightAt does; change both together, or the normal will not
// fit the height. Outside the grid it gives the normal of the nearest edge triangle.
Vec3 Heightfield::normalAt(float x, float z) const {
    if (heights.empty()) return kUp;
    const float u = std::clamp((x - origin.x) / spacing, 0.0f, float(columns - 1));
    const float v = std::clamp((z - origin.y) / spacing, 0.0f, float(rows - 1));
    const int i = std::min(int(u), columns - 2), j = std::min(int(v), rows - 2);
    float dx, dz;  // height change per sample along x and z, on this triangle
    if ((u - float(i)) + (v - float(j)) <= 1.0f) {
        dx = at(i + 1, j) - at(i, j);
        dz = at(i, j + 1) - at(i, j);
    } else {
        // The far triangle has its x edge on row j + 1 and its z edge on column i + 1, so the
        // slopes are taken there.
        dx = at(i + 1, j + 1) - at(i, j + 1);
        dz = at(i + 1, j + 1) - at(i + 1, j);
    }
    // A surface with slopes a and b along x and z has the normal (-a, 1, -b). A rise of 8 over
    // spacing 8 along x gives (-1, 1, 0) before scaling. The fixed 1 keeps the length above zero
    // and the normal pointing up.
    return glm::normalize(Vec3(-dx / spacing, 1.0f, -dz / spacing));
}

std::shared_ptr<Heightfield> AssetTraits<Heightfield>::load(const std::string& path, std::string& error) {
    std::string text;
    if (!readTextFile(dataPath(path), text)) {
        error = "cannot read the height map " + path;
        return nullptr;
    }
    // The arguments turn exceptions off and allow comments, so a syntax fault comes back as a
    // discarded value.
    Json j = Json::parse(text, nullptr, false, true);
    if (j.is_discarded()) {
        error = "the height map " + path + " is not valid JSON";
        return nullptr;
    }
    auto h = std::make_shared<Heightfield>();
    // Set before decode, which keeps the path it finds on its target.
    h->path = path;
    if (!Heightfield::decode(j, *h, error)) {
        error = "height map " + path + ": " + error;
        return nullptr;
    }
    return h;
}

}  // namespace platform
