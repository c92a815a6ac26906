#pragma once
// With --autoplay, the screens between rounds are answered as a player would: once a second the
// first visible, interactable button of a short list (collect the plain reward, decline videos,
// close the trophy) is tapped through the event system, so whole tournaments run headless.
#include <string_view>
#include <vector>

#include "engine/core/EngineService.h"

namespace eng {
class Button;
}

namespace game {

class AutoplayScreens final : public eng::EngineService {
public:
    explicit AutoplayScreens(eng::Engine& engine);
    // Seconds of real time between two taps.
    float interval = 1.0f;
    // The buttons autoplay presses, by object name, first match wins.
    std::vector<std::string_view> preferred = {"CollectButton", "NoThanksButton", "AwesomeButton"};
    // Taps made so far (for tests and logs).
    int taps() const { return taps_; }

    int order() const override { return 20; }  // after Input and the event system in the input step
    void OnReadInput() override;

private:
    eng::Button* FindPreferred() const;
    double nextTap_ = 0.0;
    int taps_ = 0;
};

}  // namespace game
