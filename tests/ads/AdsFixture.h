#pragma once
// A fresh, fast ad service for each test: loads and start-up take a few
// milliseconds, everything fills, and a LogCapture collects the lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/AdService.h"
#include "platform/ads/MainThread.h"
#include "platform/core/Log.h"

namespace adstest {

inline platform::AdServiceConfig fastConfig() {
    platform::AdServiceConfig c;
    c.initDelaySeconds = 0.002;
    c.loadDelaySeconds = 0.002;
    c.consent.delaySeconds = 0.002;
    return c;
}

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::MainThread::adopt();
        platform::MainThread::setFatal(false);  // counted and checked instead
        platform::MainThread::resetViolations();
        ads().reset();
        ads().configure(fastConfig());
        log.clear();
    }
    void TearDown() override {
        ads().reset();
        EXPECT_EQ(platform::MainThread::violations(), 0) << "a scene-object path ran off the main thread";
    }
    static platform::AdService& ads() { return platform::AdService::instance(); }
    static void configure(void (*edit)(platform::AdServiceConfig&)) {
        platform::AdServiceConfig c = fastConfig();
        edit(c);
        ads().configure(c);
    }
    static void settle() { ASSERT_TRUE(ads().settle(5)) << "the ad service's thread did not go idle"; }
    // The info lines, in order.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (auto& l : log.lines()) out.push_back(l.text);
        return out;
    }

    platform::LogCapture log;
};

}  // namespace adstest
