// Queries for `print` and `expect` that read the world as the player would
// meet it, and `restart`, a new run on the same save.
//
//   position PATH | rotation PATH | scale PATH   world pose ("(x, y, z)"; the
//                                                rotation in Euler degrees)
//   poses COMPONENT                              every live object with the
//                                                component, in hierarchy
//                                                order: "path (x, y, z) (rx, ry, rz); ..."
//   enabled PATH COMPONENT                       the component's own flag
//   playing PATH                                 the AudioSource is playing
//   listener volume                              the listener's volume
//   fog | ambient | skybox                       the scene's fog colour,
//                                                ambient light, skybox material
//   logcount TEXT                                log lines containing TEXT
//   rss                                          the process's resident memory (kB)
//   restart                                      ends every object and opens
//                                                the first scene again
#include <unistd.h>

#include <fstream>

#include "platform/ads/AdService.h"
#include "platform/app/Scenario.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/SceneManager.h"

namespace platform {
namespace {

GameObject* queriedObject(ScenarioRunner& r, const std::string& path) {
    GameObject* g = r.engine().findByPath(path);
    if (!g) r.fail("no object at this path", path, "nothing");
    return g;
}

ScenarioQuery pose(Vec3 (*read)(const Transform&)) {
    return {1, [read](ScenarioRunner& r, const std::vector<std::string>& a, std::string& out) {
        GameObject* g = queriedObject(r, a[0]);
        if (!g) return false;
        out = toText(read(g->transform()));
        return true;
    }};
}

void collectPoses(const GameObject& g, const std::string& type, std::string& out) {
    if (g.componentOfType(type)) {
        if (!out.empty()) out += "; ";
        out += g.path() + " " + toText(g.transform().position()) + " " + toText(g.transform().eulerAngles());
    }
    for (auto& c : g.children()) collectPoses(*c, type, out);
}

const bool registeredQueries = [] {
    ScenarioQueries::add("position", pose([](const Transform& t) { return t.position(); }));
    ScenarioQueries::add("rotation", pose([](const Transform& t) { return t.eulerAngles(); }));
    ScenarioQueries::add("scale", pose([](const Transform& t) { return t.lossyScale(); }));

    ScenarioQueries::add("poses", {1, [](ScenarioRunner& r, const std::vector<std::string>& a, std::string& out) {
        out.clear();
        r.engine().forEachRoot([&](GameObject& root) { collectPoses(root, a[0], out); });
        if (out.empty()) out = "none";
        return true;
    }});

    ScenarioQueries::add("enabled", {2, [](ScenarioRunner& r, const std::vector<std::string>& a, std::string& out) {
        GameObject* g = queriedObject(r, a[0]);
        if (!g) return false;
        Component* c = g->componentOfType(a[1]);
        if (!c) {
            r.fail("object has no such component", a[1] + " on " + a[0], "none");
            return false;
        }
        out = toText(c->enabled());
        return true;
    }});

    ScenarioQueries::add("playing", {1, [](ScenarioRunner& r, const std::vector<std::string>& a, std::string& out) {
        GameObject* g = queriedObject(r, a[0]);
        if (!g) return false;
        AudioSource* s = g->GetComponent<AudioSource>();
        if (!s) {
            r.fail("object has no such component", "AudioSource on " + a[0], "none");
            return false;
        }
        out = toText(s->isPlaying());
        return true;
    }});

    ScenarioQueries::add("listener", {1, [](ScenarioRunner& r, const std::vector<std::string>& a, std::string& out) {
        if (a[0] != "volume") {
            r.fail("unknown listener value", "volume", a[0]);
            return false;
        }
        out = toText(AudioListener::volume());
        return true;
    }});

    ScenarioQueries::add("fog", {0, [](ScenarioRunner&, const std::vector<std::string>&, std::string& out) {
        out = toText(RenderSettings::FogColor());
        return true;
    }});
    ScenarioQueries::add("ambient", {0, [](ScenarioRunner&, const std::vector<std::string>&, std::string& out) {
        out = toText(RenderSettings::AmbientLight());
        return true;
    }});
    ScenarioQueries::add("skybox", {0, [](ScenarioRunner&, const std::vector<std::string>&, std::string& out) {
        MaterialPtr sky = RenderSettings::Skybox();
        out = sky ? sky->path : "none";
        return true;
    }});

    ScenarioQueries::add("logcount", {1, [](ScenarioRunner& r, const std::vector<std::string>& a, std::string& out) {
        out = std::to_string(r.log().count(a[0]));
        return true;
    }});

    ScenarioQueries::add("rss", {0, [](ScenarioRunner&, const std::vector<std::string>&, std::string& out) {
        long pages = 0, resident = 0;
        std::ifstream("/proc/self/statm") >> pages >> resident;
        out = std::to_string(resident * (sysconf(_SC_PAGESIZE) / 1024));
        return true;
    }});

    ScenarioCommands::add("restart", {"restart",
        [](const std::vector<std::string>& w) -> std::string { return w.size() == 1 ? "" : "takes no words"; },
        [](ScenarioRunner& r, const std::vector<std::string>&) {
            // A new run as a player's next launch meets it: the save stays
            // open as it is; the objects, the ads and the values the scenes
            // hand each other start afresh.
            r.info("restart: a new run on the same save");
            r.engine().endRun();
            AdService::instance().reset();
            SceneSystem& scenes = SceneManager::system();
            if (scenes.list().empty()) {
                r.fail("restart has no first scene", "a scene list", "none");
                return;
            }
            if (!SceneManager::LoadScene(scenes.list().front().first)) {
                r.fail("the first scene did not load", scenes.list().front().first, "error (see log)");
            }
        }});
    return true;
}();

}  // namespace
}  // namespace platform
