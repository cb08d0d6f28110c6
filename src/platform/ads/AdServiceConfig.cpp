/*
 * Builds the ad service's settings from JSON. loadFile reads and parses the file and passes its
 * "simulation" object to fromJson, which starts from a default-built config and overwrites fields
 * through Reader. A Reader ties one JSON object to its label and the shared error list; nested
 * objects get a Reader of their own with a longer label. Bad input adds an error line and loading
 * goes on with defaults, so a config comes back either way.
 */
#include "platform/ads/AdServiceConfig.h"

#include <cmath>

#include "platform/core/Json.h"
#include "platform/scene/Resources.h"

namespace platform {
namespace {

// Holds references to the JSON object and the error list, so both must outlive it. The methods
// with an out parameter leave it untouched when the key is absent or its value is rejected, which
// is how the defaults survive.
class Reader {
public:
    Reader(const Json& o, std::string label, std::vector<std::string>& errors)
        : o_(o), label_(std::move(label)), errors_(errors) {}

    void number(const char* key, double& out, double lo, double hi) {
        if (!o_.contains(key)) return;
        const Json& v = o_[key];
        // NaN would pass both range comparisons, so isfinite has to reject it. The bounds are
        // inclusive: a fillRate of 1 is accepted, 1.5 is a fault.
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi) {
            fault(key, "expected a number from " + text(lo) + " to " + text(hi));
            return;
        }
        out = v.get<double>();
    }
    void integer(const char* key, int64_t& out) {
        if (!o_.contains(key)) return;
        // A number written with a fraction, such as 3.0, is stored as floating point and is
        // rejected.
        if (!o_[key].is_number_integer()) { fault(key, "expected a whole number"); return; }
        out = o_[key].get<int64_t>();
    }
    void string(const char* key, std::string& out) {
        if (!o_.contains(key)) return;
        if (!o_[key].is_string()) { fault(key, "expected a string"); return; }
        out = o_[key].get<std::string>();
    }
    void boolean(const char* key, bool& out) {
        if (!o_.contains(key)) return;
        if (!o_[key].is_boolean()) { fault(key, "expected true or false"); return; }
        out = o_[key].get<bool>();
    }
    // The pointer refers into the parent's JSON. It is null both for an absent key and for a wrong
    // type, but only the wrong type adds an error.
    const Json* object(const char* key) {
        if (!o_.contains(key)) return nullptr;
        if (!o_[key].is_object()) { fault(key, "expected an object"); return nullptr; }
        return &o_[key];
    }
    std::string sub(const char* key) const { return label_ + "." + key; }

private:
    // to_string writes six decimals, so 86400 starts as 86400.000000. The trailing zeros go first,
    // then the dot; the dot stops the loop, so the zeros of 86400 itself stay.
    static std::string text(double v) {
        std::string s = std::to_string(v);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    void fault(const char* key, const std::string& what) {
        errors_.push_back(label_ + "." + key + ": " + what + "; keeping the default");
    }
    const Json& o_;
    std::string label_;
    std::vector<std::string>& errors_;
};

}  // namespace

const char* consentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

AdServiceConfig AdServiceConfig::fromJson(const Json& o, const std::string& label, std::vector<std::string>& errors) {
    AdServiceConfig c;
    if (!o.is_object()) {
        errors.push_back(label + ": expected an object; using the defaults");
        return c;
    }
    Reader r(o, label, errors);
    constexpr double day = 86400;
    r.number("initDelaySeconds", c.initDelaySeconds, 0, day);
    r.number("loadDelaySeconds", c.loadDelaySeconds, 0, day);
    r.number("fillRate", c.fillRate, 0, 1);
    if (const Json* e = r.object("noFillError")) {
        Reader er(*e, r.sub("noFillError"), errors);
        int64_t code = c.noFillError.code;
        er.integer("code", code);
        c.noFillError.code = static_cast<int>(code);
        er.string("domain", c.noFillError.domain);
        er.string("message", c.noFillError.message);
    }
    r.boolean("emptyResults", c.emptyResults);
    r.number("interstitialCloseAfterSeconds", c.interstitialCloseAfterSeconds, 0, day);
    r.number("rewardedSeconds", c.rewardedSeconds, 0, day);
    r.string("rewardType", c.reward.type);
    r.number("rewardAmount", c.reward.amount, -1e15, 1e15);
    r.string("paidCurrency", c.paid.currencyCode);
    r.integer("paidValue", c.paid.value);
    r.string("inspectorError", c.inspectorError);
    // The seed passes through int64_t and back with its bits kept, so -1 in the file becomes
    // 18446744073709551615.
    int64_t seed = static_cast<int64_t>(c.seed);
    r.integer("seed", seed);
    c.seed = static_cast<uint64_t>(seed);
    if (const Json* k = r.object("consent")) {
        Reader cr(*k, r.sub("consent"), errors);
        cr.boolean("userInEea", c.consent.userInEea);
        cr.boolean("testDevice", c.consent.testDevice);
        cr.boolean("formAvailable", c.consent.formAvailable);
        cr.string("updateError", c.consent.updateError);
        cr.string("loadError", c.consent.loadError);
        cr.string("showError", c.consent.showError);
        cr.number("delaySeconds", c.consent.delaySeconds, 0, day);
    }
    return c;
}

AdServiceConfig AdServiceConfig::loadFile(const std::string& path, std::vector<std::string>& errors) {
    std::string text;
    if (!readTextFile(path, text)) {
        errors.push_back(path + ": cannot read the ad settings; using the defaults");
        return {};
    }
    Json doc;
    try {
        // No parser callback, exceptions on, comments in the file ignored.
        doc = Json::parse(text, nullptr, true, true);
    } catch (const std::exception& e) {
        errors.push_back(path + ": not valid JSON (" + e.what() + "); using the defaults");
        return {};
    }
    if (!doc.is_object()) {
        errors.push_back(path + ": expected an object; using the defaults");
        return {};
    }
    if (!doc.contains("simulation")) return {};
    // With this label a fault in a nested key is reported under the path followed by ":
    // simulation.consent.delaySeconds".
    return fromJson(doc["simulation"], path + ": simulation", errors);
}

}  // namespace platform
