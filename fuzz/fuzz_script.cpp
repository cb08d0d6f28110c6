// Scenario scripts: every line is read (tokenized, its verb's words checked)
// or named as bad; nothing runs.
#include "FuzzSetup.h"
#include "platform/app/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Engine& engine = fuzzsupport::engine();
    platform::ScenarioRunner runner(engine, 1.0f / 60, 0);
    std::vector<std::string> errors;
    const bool ok = runner.parse(fuzzsupport::text(data, size), "fuzz.script", errors);
    if (ok != errors.empty()) __builtin_trap();
    return 0;
}
