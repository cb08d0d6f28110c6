/*
 * Records the values and completions that tweens deliver to a test component by method name, can
 * start one follow-up counter on completion, and registers the callable names.
 */
#include "TweenTestSupport.h"

#include <stdexcept>

namespace tweentest {

using namespace platform;

void ScoreLabel::OnValue(float v) {
    if (throwOnValue) throw MissingReference("label text");
    values.push_back(v);
}

void ScoreLabel::Done() {
    ++completions;
    if (chainTo >= 0) {
        Tween::value(gameObject(), 0, chainTo, 0.25f).setOnUpdate("OnValue").setOnComplete("Done");
        // Cleared so that the follow-up counter's own call to Done chains nothing more.
        chainTo = -1;
    }
}

TRUCK_REGISTER(ScoreLabel) {
    r.method("OnValue", &ScoreLabel::OnValue);
    r.method("OnInt", &ScoreLabel::OnInt);
    r.method("Done", &ScoreLabel::Done);
    r.method("Named", &ScoreLabel::Named);
}

}  // namespace tweentest
