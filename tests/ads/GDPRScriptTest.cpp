// The consent form flow against the simulated consent module.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/GDPRScript.h"
#include "platform/ads/AdFrameSystem.h"
#include "platform/core/Engine.h"

using namespace platform;
using game::GDPRScript;

namespace {

// Runs the consent component in a small engine scene and checks what comes of it: the consent
// status, the form the script holds, whether a form is on screen, and the log. start() sets up the
// simulated module, runs the component's first frame and waits for the service to go idle. Later
// steps play the user through ads(), and need another settle() before their result is checked.
// TearDown resets the service while the engine still exists.
class GDPRScriptTest : public adstest::AdsTest {
protected:
    // Starts the component's scene with the module set up by `edit`.
    GDPRScript& start(void (*edit)(ConsentSimulation&)) {
        // Built anew from fastConfig() on each call, so an edit made for one case does not reach
        // the next.
        AdServiceConfig cfg = adstest::fastConfig();
        edit(cfg.consent);
        ads().configure(cfg);
        script = engine.createObject("Consent")->AddComponent<GDPRScript>();
        engine.frame(1 / 60.f);
        settle();
        return *script;
    }
    bool formOnScreen() const { return ads().screen(1280, 720).consent.has_value(); }

    Engine engine;
    GDPRScript* script = nullptr;
};

TEST_F(GDPRScriptTest, FormIsLoadedButNotShownUnlessConsentIsRequired) {
    struct Case {
        const char* name;
        void (*edit)(ConsentSimulation&);
        bool consentedBefore;
        ConsentStatus status;
    };
    // Both cases load a form that stays hidden. The second has the same EEA user as the next test;
    // only the consent given beforehand turns Required into Obtained.
    const Case cases[] = {
        {"outside the EEA", [](ConsentSimulation&) {}, false, ConsentStatus::NotRequired},
        {"already consented", [](ConsentSimulation& s) { s.userInEea = true; }, true, ConsentStatus::Obtained},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ads().reset();
        if (k.consentedBefore) {
            // An earlier run of the form this session, accepted.
            AdServiceConfig cfg = adstest::fastConfig();
            cfg.consent.userInEea = true;
            ads().configure(cfg);
            // Status, then form, then consent: acceptConsent() needs a form on screen, and that
            // form is shown from the load callback, so the service has to settle in between.
            ConsentInformation::update({}, nullptr);
            settle();
            ConsentForm::load([](std::shared_ptr<ConsentForm> f, std::optional<FormError>) { f->show(nullptr); });
            settle();
            ASSERT_TRUE(ads().acceptConsent());
            settle();
        }
        log.clear();
        GDPRScript& s = start(k.edit);
        EXPECT_EQ(ConsentInformation::consentStatus(), k.status);
        EXPECT_TRUE(s.heldForm());
        EXPECT_FALSE(formOnScreen());
        EXPECT_TRUE(lines().empty());
    }
}

// Goes through three forms: the first is dismissed, the second accepted, and the third is loaded
// but stays hidden because consent is then Obtained.
TEST_F(GDPRScriptTest, RequiredConsentShowsTheFormAgainUntilTheUserConsents) {
    GDPRScript& s = start([](ConsentSimulation& c) { c.userInEea = true; });
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Required);
    ASSERT_TRUE(formOnScreen());
    const auto first = s.heldForm();

    ASSERT_TRUE(ads().closeTop());  // dismissed without consenting
    settle();
    ASSERT_TRUE(formOnScreen()) << "still required: a fresh form is shown at once";
    EXPECT_NE(s.heldForm(), first);
    const auto second = s.heldForm();

    ASSERT_TRUE(ads().acceptConsent());
    settle();
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained);
    EXPECT_FALSE(formOnScreen());
    EXPECT_NE(s.heldForm(), second) << "a fresh form is loaded after the dismissal";
    EXPECT_EQ(log.errorCount(), 0);
}

// userInEea stays unset, so Required can only come from the debug geography; the same user without
// testDevice is NotRequired in the first test.
TEST_F(GDPRScriptTest, DebugGeographyActsOnTestDevicesOnly) {
    // The script asks for the EEA debug geography without test devices.
    start([](ConsentSimulation& c) { c.testDevice = true; });
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Required);
    EXPECT_TRUE(formOnScreen());
}

TEST_F(GDPRScriptTest, NoFormAvailableEndsQuietly) {
    GDPRScript& s = start([](ConsentSimulation& c) {
        c.userInEea = true;
        c.formAvailable = false;
    });
    EXPECT_FALSE(s.heldForm());
    EXPECT_FALSE(formOnScreen());
    EXPECT_TRUE(lines().empty());
}

TEST_F(GDPRScriptTest, EachErrorIsOneErrorLineAndEndsTheFlow) {
    struct Case {
        const char* name;
        void (*edit)(ConsentSimulation&);
        const char* text;
    };
    // Each error hits a later stage. The show case needs an EEA user, since the script puts a form
    // on screen only when consent is required.
    const Case cases[] = {
        {"update", [](ConsentSimulation& c) { c.updateError = "Network unavailable."; }, "Network unavailable."},
        {"load", [](ConsentSimulation& c) { c.userInEea = true; c.loadError = "Form failed."; }, "Form failed."},
        {"show", [](ConsentSimulation& c) { c.userInEea = true; c.showError = "Cannot present."; }, "Cannot present."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ads().reset();
        log.clear();
        start(k.edit);
        const auto all = log.lines();
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].level, LogLevel::Error);
        EXPECT_NE(all[0].text.find(k.text), std::string::npos) << all[0].text;
        EXPECT_FALSE(formOnScreen());
        engine.Destroy(&script->gameObject());
    }
}

}  // namespace
