#pragma once
// A store page opened over another page (the main menu, the truck
// showroom): its widgets slide in each time it opens, and its back button
// closes it.
#include <vector>

#include "menus/SlideIn.h"
#include "platform/core/Engine.h"
#include "platform/core/RunLocal.h"

namespace game {

class StorePage : public platform::Component {
    TRUCK_COMPONENT(StorePage)
public:
    static inline platform::RunHandle<StorePage> instance;

    std::vector<platform::Handle<platform::GameObject>> objToTween;

    void Awake() override;
    void OnEnable() override;

    void BackBtnclicked();

private:
    SlideIn slide_;
};

}  // namespace game
