#pragma once
// A junction built from scene data: four approaches of four lamps each
// (all showing "off" at first), the light cycle, the four stop volumes with
// their handler, and the glue that runs each approach's handlers when its
// lamps turn green.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneLoader.h"
#include "traffic/SignalBtnsHandler.h"
#include "traffic/TrafficSignalJunction.h"

namespace traffic_test {

using namespace platform;

inline const char* kOffLamp = "materials/traffic/signal_lens_off.json";
inline const char* kRedLamp = "materials/traffic/signal_red.json";
inline const char* kGreenLamp = "materials/traffic/signal_green.json";

// Text joined piece by piece (GCC 12 misreads long chains of + in release builds).
inline std::string join(std::initializer_list<std::string> parts) {
    std::string out;
    for (const auto& p : parts) out += p;
    return out;
}

// `clearance` > 0: every approach is held that long after each hand-over (the all-red calls).
inline std::string junctionJson(int delay = 5, const std::string& approach1Lights = "", int clearance = 0) {
    std::string approaches, lights[4];
    for (int a = 1; a <= 4; ++a) {
        const std::string an = std::to_string(a);
        std::string lamps;
        for (int i = 0; i < 4; ++i) {
            const std::string name = join({"L", std::to_string(i)});
            if (i) lamps += ",";
            lamps += join({R"({"name": ")", name, R"(", "components": [{"type": "MeshRenderer", )",
                           R"("mesh": {"primitive": "box"}, "material": ")", kOffLamp, R"("}]})"});
            if (i) lights[a - 1] += ",";
            lights[a - 1] += join({"\"./A", an, "/", name, "\""});
        }
        if (a > 1) approaches += ",";
        approaches += join({R"({"name": "A)", an, R"(", "children": [)", lamps, "]}"});
    }
    if (!approach1Lights.empty()) lights[0] = approach1Lights;
    std::string volumes;
    const char* names[4] = {"One", "Two", "Three", "Four"};
    for (int a = 0; a < 4; ++a) {
        if (a) volumes += ",";
        volumes += join({R"({"name": "Stop)", names[a],
                         R"(", "tag": "Redsignal", "components": [{"type": "BoxCollider", "isTrigger": true}]})"});
    }
    // k = 0: every approach red.
    auto phase = [&](int k) {
        const char* green[4] = {"signalonegreenbtn", "signaltwogreenbtn", "signalthreegreenbtn", "signalfourgreenbtn"};
        const char* red[4] = {"signaloneredbtn", "signaltworedbtn", "signalthreeredbtn", "signalfourrednbtn"};
        std::string calls = "[";
        for (int a = 1; a <= 4; ++a) {
            if (a > 1) calls += ",";
            calls += join({R"({"target": ".", "component": "SignalBtnsHandler", "method": ")",
                           (a == k ? green : red)[a - 1], "\"}"});
        }
        return calls + "]";
    };
    return join({R"({"objects": [{"name": "Junction", "components": [
        {"type": "TrafficSignalJunction", "signalTimeDelay": )", std::to_string(delay),
                 R"(, "signal1_PoleLights": [)", lights[0], R"(], "signal2_PoleLights": [)", lights[1],
                 R"(], "signal3_PoleLights": [)", lights[2], R"(], "signal4_PoleLights": [)", lights[3],
                 R"(], "redSignalMat": ")", kRedLamp, R"(", "greenSignalMat": ")", kGreenLamp, R"("},
        {"type": "SignalBtnsHandler", "SignalOne": "./Stops/StopOne", "SignalTwo": "./Stops/StopTwo",
         "SignalThree": "./Stops/StopThree", "SignalFour": "./Stops/StopFour"},
        {"type": "SignalPhaseEvents", "junction": ".", "approach1Green": )", phase(1),
                 R"(, "approach2Green": )", phase(2), R"(, "approach3Green": )", phase(3),
                 R"(, "approach4Green": )", phase(4),
                 clearance > 0 ? join({R"(, "clearanceSeconds": )", std::to_string(clearance), R"(, "allRed": )", phase(0)})
                               : std::string(),
                 R"(}], "children": [)", approaches,
                 R"(, {"name": "Stops", "children": [)", volumes, "]}]}]}"});
}

struct JunctionScene : ::testing::Test {
    Engine engine;
    GameObject* junction = nullptr;

    void load(int delay = 5, int clearance = 0) {
        LoadedTrees t = SceneLoader::loadText(junctionJson(delay, "", clearance), "junction.json");
        ASSERT_TRUE(t.ok()) << t.errors.front();
        junction = t.roots.front().get();
        engine.adoptLive(std::move(t.roots));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
    }
    // Runs until game time reaches `t` seconds.
    void until(float t) {
        while (Time::time() < t - 1e-4f) engine.frame(1.0f / 60.0f);
    }
    // The material path of lamp i of approach a (1-based).
    std::string lamp(int a, int i) const {
        std::string path = "A";
        path += std::to_string(a);
        path += "/L";
        path += std::to_string(i);
        return junction->findChild(path)->GetComponent<MeshRenderer>()->sharedMaterial->path;
    }
    // The approach whose driven lamps are all green while the others' are all red; 0 if none is.
    int greenApproach() const {
        int green = 0;
        for (int a = 1; a <= 4; ++a) {
            bool allGreen = true, allRed = true;
            for (int i = 0; i < 3; ++i) {
                allGreen = allGreen && lamp(a, i) == kGreenLamp;
                allRed = allRed && lamp(a, i) == kRedLamp;
            }
            if (allGreen) {
                if (green) return 0;
                green = a;
            } else if (!allRed) {
                return 0;
            }
        }
        return green;
    }
    bool volumeClosed(const char* name) const {
        return junction->findChild(std::string("Stops/Stop") + name)->GetComponent<BoxCollider>()->enabled();
    }
};

}  // namespace traffic_test
