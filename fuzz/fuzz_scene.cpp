// Scene and prefab files: any text is loaded or refused with fault lines,
// and what loads can be copied as a prefab copy would be.
#include "FuzzSetup.h"
#include "platform/scene/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::engine();
    platform::LoadedTrees t = platform::SceneLoader::loadText(fuzzsupport::text(data, size), "fuzz.json");
    if (!t.ok() && !(t.roots.empty() && t.templates.empty())) __builtin_trap();  // all or nothing
    for (auto& root : t.roots) (void)platform::Engine::cloneTemplate(*root);
    return 0;
}
