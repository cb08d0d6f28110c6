// Material files: parsed or refused with an error, never more.
#include "FuzzSetup.h"
#include "platform/render/Material.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::engine();
    std::string error;
    auto m = platform::Material::parse(fuzzsupport::text(data, size), error);
    if (!m && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
