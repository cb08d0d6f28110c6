// Scenario verbs for the simulated ad service, so a headless run can do
// what a player does with an ad on screen (close it, watch it to the end,
// click it, consent) and can wait for the service's own thread.
//
//   ads close                 the close button of what is on top
//   ads watch                 run the full-screen ad to its end
//   ads click                 click the full-screen ad, else the banner
//   ads consent               consent on the consent form shown
//   ads settle                wait (real time, at most 5 s) until every
//                             pending load and callback has been delivered;
//                             loads take real time, frames in a headless
//                             run almost none, so scripts settle before
//                             they look at what a load did
//   ads fill RATE             share of loads that fill from now on (0..1)
//   ads delay SECONDS         how long loads take from now on
//   ads error "MESSAGE"       what a load that does not fill reports
//   ads expect showing interstitial|rewarded|inspector|consent|none
//   ads expect banners N
//   ads print                 one line: what is on screen
//
// Registered by a static initialiser: the app module is linked whole, so
// the verbs exist in every program that runs scenarios.
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/ads/AdService.h"
#include "platform/app/Scenario.h"

namespace platform {
namespace {

using Words = std::vector<std::string>;

const char* kUsage =
    "ads close|watch|click|consent|settle|print | ads fill RATE | ads delay SECONDS | ads error MESSAGE | "
    "ads expect showing interstitial|rewarded|inspector|consent|none | ads expect banners N";

std::string showing(const AdScreenState& s) {
    if (s.consent) return "consent";
    if (s.inspector) return "inspector";
    if (s.fullScreen) return adFormatName(s.fullScreen->format);
    return "none";
}

std::string checkAds(const Words& w) {
    if (w.size() < 2) return "needs a sub-command";
    const std::string& sub = w[1];
    double v = 0;
    if (sub == "close" || sub == "watch" || sub == "click" || sub == "consent" || sub == "settle" || sub == "print") {
        return w.size() == 2 ? "" : "takes no more words";
    }
    if (sub == "fill") return w.size() == 3 && scriptNumber(w[2], v) && v >= 0 && v <= 1 ? "" : "needs a rate from 0 to 1";
    if (sub == "delay") return w.size() == 3 && scriptNumber(w[2], v) && v >= 0 && v <= 60 ? "" : "needs 0 to 60 seconds";
    if (sub == "error") return w.size() == 3 ? "" : "needs one message (quote it)";
    if (sub == "expect") {
        if (w.size() == 4 && w[2] == "showing") {
            const std::string& what = w[3];
            return what == "interstitial" || what == "rewarded" || what == "inspector" || what == "consent" || what == "none"
                       ? ""
                       : "showing takes interstitial, rewarded, inspector, consent or none";
        }
        if (w.size() == 4 && w[2] == "banners") return scriptNumber(w[3], v) && v >= 0 && v == std::floor(v) ? "" : "banners takes a count";
        return "expect showing WHAT | expect banners N";
    }
    return std::string("unknown sub-command \"") + sub + "\" (" + kUsage + ")";
}

void runAds(ScenarioRunner& r, const Words& w) {
    AdService& ads = AdService::instance();
    const std::string& sub = w[1];
    std::string why;
    if (sub == "close") {
        if (!ads.closeTop(&why)) r.fail("nothing could be closed", "an ad, inspector or consent form with its close button", why);
    } else if (sub == "watch") {
        if (!ads.watchToEnd(&why)) r.fail("no ad to watch", "a full-screen ad on screen", why);
    } else if (sub == "click") {
        if (!ads.clickFullScreenAd() && !ads.clickBanner()) r.fail("nothing to click", "a full-screen ad or a banner", "none");
    } else if (sub == "consent") {
        if (!ads.acceptConsent()) r.fail("no consent form", "a consent form on screen", showing(ads.screen(1920, 1080)));
    } else if (sub == "settle") {
        if (!ads.settle(5)) r.fail("the ad service did not settle", "idle within 5 s", "still busy");
    } else if (sub == "print") {
        r.info("ads: " + ads.screen(1920, 1080).describe());
    } else if (sub == "fill" || sub == "delay" || sub == "error") {
        AdServiceConfig c = ads.config();
        double v = 0;
        if (sub == "fill") { scriptNumber(w[2], v); c.fillRate = v; }
        if (sub == "delay") { scriptNumber(w[2], v); c.loadDelaySeconds = v; }
        if (sub == "error") c.noFillError.message = w[2];
        ads.configure(c);
    } else if (sub == "expect") {
        const AdScreenState s = ads.screen(1920, 1080);
        if (w[2] == "showing") {
            if (showing(s) != w[3]) r.fail("ads on screen", w[3], showing(s));
        } else {
            const std::string n = std::to_string(s.banners.size());
            if (n != w[3]) r.fail("banners on screen", w[3], n);
        }
    }
}

const bool registeredAds = [] {
    ScenarioCommands::add("ads", {kUsage, checkAds, runAds});
    return true;
}();

}  // namespace
}  // namespace platform
