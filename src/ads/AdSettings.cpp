/*
 * Turns a JSON text into the ad unit ids and request keyword, collecting faults instead of
 * stopping at the first bad entry. The default load reads the data file, passes its text and path
 * to the parser and logs what was collected. Callers get a settings object in every case, so an
 * empty field, not a null result, marks a value that was not read.
 */
#include "ads/AdSettings.h"

#include "platform/core/FieldCodec.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"

namespace game {
namespace {

// Writes `out` only on success. `where` is glued straight to `key`, so it must end with its own
// separator: label "ads.json" and key "banner" give "ads.json: units.banner: missing".
void readString(const platform::Json& o, const char* key, const std::string& where, std::string& out,
                std::vector<std::string>& errors) {
    if (!o.contains(key)) {
        errors.push_back(where + key + ": missing");
        return;
    }
    if (!o[key].is_string() || o[key].get<std::string>().empty()) {
        errors.push_back(where + key + ": expected a non-empty string");
        return;
    }
    out = o[key].get<std::string>();
}

}  // namespace

AdSettings AdSettings::fromText(const std::string& text, const std::string& label, std::vector<std::string>& errors) {
    AdSettings s;
    platform::Json doc;
    try {
        // The third argument makes a syntax error throw, which the catch below turns into one
        // error line; the fourth lets the file hold comments.
        doc = platform::Json::parse(text, nullptr, true, true);
    } catch (const std::exception& e) {
        errors.push_back(label + ": not valid JSON (" + e.what() + ")");
        return s;
    }
    if (!doc.is_object()) {
        errors.push_back(label + ": expected an object");
        return s;
    }
    // A bad `units` gives one line rather than three, and the keyword is still read.
    if (!doc.contains("units") || !doc["units"].is_object()) {
        errors.push_back(label + ": units: expected an object with banner, interstitial and rewarded");
    } else {
        const platform::Json& units = doc["units"];
        readString(units, "banner", label + ": units.", s.bannerUnitId, errors);
        readString(units, "interstitial", label + ": units.", s.interstitialUnitId, errors);
        readString(units, "rewarded", label + ": units.", s.rewardedUnitId, errors);
    }
    readString(doc, "requestKeyword", label + ": ", s.requestKeyword, errors);
    return s;
}

AdSettings AdSettings::loadFile(const std::string& path, std::vector<std::string>& errors) {
    std::string text;
    if (!platform::readTextFile(path, text)) {
        errors.push_back(path + ": cannot read the ad settings");
        return {};
    }
    return fromText(text, path, errors);
}

AdSettings AdSettings::loadDefault() {
    std::vector<std::string> errors;
    AdSettings s = loadFile(platform::dataPath("config/ads.json"), errors);
    for (auto& e : errors) platform::Debug::LogError(e);
    return s;
}

}  // namespace game
