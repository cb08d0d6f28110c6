// Configuration files read from disk: the scene list and the ad service's
// settings, each loaded or refused with error lines.
#include <unistd.h>

#include <fstream>

#include "FuzzSetup.h"
#include "platform/ads/AdServiceConfig.h"
#include "platform/scene/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Engine& engine = fuzzsupport::engine();
    static const std::string file = "/tmp/truckgame-fuzz-config-" + std::to_string(::getpid()) + ".json";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << fuzzsupport::text(data, size);
    std::vector<std::string> errors;
    (void)platform::AdServiceConfig::loadFile(file, errors);
    (void)engine.system<platform::SceneSystem>().loadSceneList(file);
    return 0;
}
