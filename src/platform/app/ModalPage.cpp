#include "platform/app/ModalPage.h"

#include <unordered_set>

#include "platform/core/Engine.h"

namespace platform {
namespace {

// The pages up now, kept by the engine so every run (and every test's
// engine) starts with none.
class OpenModalPages : public EngineSystem {
public:
    std::unordered_set<const ModalPage*> open;
};

OpenModalPages& pages() { return Engine::get().system<OpenModalPages>(); }

}  // namespace

TRUCK_REGISTER(ModalPage) {}

void ModalPage::OnEnable() { pages().open.insert(this); }
void ModalPage::OnDisable() { pages().open.erase(this); }
void ModalPage::OnDestroy() { pages().open.erase(this); }

bool ModalPage::anyOpen() { return !pages().open.empty(); }

}  // namespace platform
