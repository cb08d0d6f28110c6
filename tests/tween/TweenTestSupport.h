#pragma once
// A component with handlers of each signature a tween can call by name, and
// a fixture with a fresh engine stepped at a binary-exact frame time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"

namespace tweentest {

class ScoreLabel : public platform::Component {
    TRUCK_COMPONENT(ScoreLabel)
public:
    std::vector<float> values;
    std::vector<int> ints;
    int completions = 0;
    bool throwOnValue = false;
    // When set, the completion handler chains a second counter, as score
    // screens count one label after the other.
    float chainTo = -1;

    void OnValue(float v);
    void OnInt(int v) { ints.push_back(v); }
    void Done();
    void Named(const std::string&) {}
};

class TweenFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 16.0f;  // exact in binary, below the long-frame clamp
    void frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    platform::GameObject& object(const char* name = "O") { return *engine.createObject(name); }
    platform::Engine engine;
};

}  // namespace tweentest
