/*
 * Looks up an object by path, then the widget on it, and reads or presses that widget. A failure
 * at either step fills error and returns false; success leaves error as it was, so callers must
 * test the return value. Output values are written only on success.
 */
#include "platform/ui/UIAutomation.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

GameObject* findObject(Engine& engine, std::string_view path, std::string& error) {
    GameObject* g = engine.findByPath(path);
    if (!g) error = "no object " + std::string(path);
    return g;
}

}  // namespace

bool UIAutomation::pressButton(Engine& engine, std::string_view path, std::string& error) {
    GameObject* g = findObject(engine, path, error);
    if (!g) return false;
    Button* b = g->GetComponent<Button>();
    if (!b) { error = std::string(path) + " has no Button"; return false; }
    // Separate checks instead of one IsInteractable call, so that the message names the reason.
    if (!g->activeInHierarchy()) { error = "button " + std::string(path) + " is not active"; return false; }
    if (!b->enabled()) { error = "button " + std::string(path) + " is disabled"; return false; }
    if (!b->interactable()) { error = "button " + std::string(path) + " is not interactable"; return false; }
    b->Click();
    return true;
}

bool UIAutomation::labelText(Engine& engine, std::string_view path, std::string& text, std::string& error) {
    GameObject* g = findObject(engine, path, error);
    if (!g) return false;
    Text* t = g->GetComponent<Text>();
    if (!t) { error = std::string(path) + " has no Text"; return false; }
    // The raw string, also for an inactive label; only pressButton demands an active object.
    text = t->text;
    return true;
}

bool UIAutomation::sliderValue(Engine& engine, std::string_view path, float& value, std::string& error) {
    GameObject* g = findObject(engine, path, error);
    if (!g) return false;
    Slider* s = g->GetComponent<Slider>();
    if (!s) { error = std::string(path) + " has no Slider"; return false; }
    // In the slider's own units, not normalised.
    value = s->value();
    return true;
}

}  // namespace platform
