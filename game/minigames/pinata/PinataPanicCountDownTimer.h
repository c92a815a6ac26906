#pragma once
// A stand-alone count-down label: counts startingTime seconds down to 0 on the frame clock, shows
// the whole seconds, hides itself at 0 and asks the manager for the burst once fewer than ten
// seconds are left.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Label;
}

namespace game {

class PinatapanicManager;

class PinataPanicCountDownTimer : public eng::Component {
public:
    static constexpr float kBurstBelow = 10.0f;

    float startingTime = 60.0f;  // seconds to count down from (scene)
    float currentTime = 0.0f;    // seconds left
    eng::Ref<PinatapanicManager> pinatapanicManager;  // (scene)
    eng::Ref<eng::Label> cdText;                      // shows the count (scene)
    bool controlBurstmode = false;                    // the burst has been asked for

    void Start() override;
    void Update() override;
};

}  // namespace game
