#include "platform/input/Input.h"

namespace platform {

InputState& Input::state() {
    static InputState s;
    return s;
}

}  // namespace platform
