#pragma once
// The keep-alive component: its object (with its whole root tree) survives
// every later scene load from the moment it is created. It does not look
// for an earlier copy, so a scene that holds one and is loaded twice leaves
// two. Scene data names it "DontDestroyOnLoad".
#include "platform/core/Engine.h"

namespace game {

class DontDestroyOnLoadComponent : public platform::Component {
    TRUCK_COMPONENT(DontDestroyOnLoadComponent)
public:
    void Awake() override;
};

}  // namespace game
