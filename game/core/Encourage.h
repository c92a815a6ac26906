#pragma once
// A word of encouragement ("NICE!") that rises and fades over the play. ShowWord starts it when it
// is idle; it then rises for 2 seconds towards (0, 4.5, -8) in its parent while turning opaque, fades
// for 2 seconds, and goes back to (0, 0, -8) with a new word, idle again. The HUD shows one each time
// the player's score rises.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Label;
}

namespace game {

class Encourage : public eng::Component {
public:
    static constexpr float kPhaseSeconds = 2.0f;  // rising, then fading
    static constexpr float kRiseRate = 4.0f;      // fraction of the way up per second
    static constexpr float kAppearRate = 6.0f;    // fraction of the way to opaque per second
    static constexpr float kFadeRate = 3.0f;      // fraction of the way to transparent per second

    std::vector<std::string> words;  // the words drawn from
    eng::Ref<eng::Label> word;       // the label that shows them
    int status = 0;                  // 0 idle, 1 rising, 2 fading
    float delay = 0.0f;              // seconds in the current phase

    // Starts a word when idle: at (0, 1.5, -8), transparent, a random word; rising.
    void ShowWord();
    // The same set-up, staying idle.
    void Init(int value);
    void Update() override;

private:
    void Prepare();
    void SetWord();
};

}  // namespace game
