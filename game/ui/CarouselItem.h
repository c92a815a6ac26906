#pragma once
// One card of the main menu's mini-game carousel. Card slots are 360 local units apart with the
// centre at x = 0; the carousel spans -1440..+1440 and a card pushed past an end re-enters from
// the other side. The centre card is full size and pulses while it rests; the others are smaller.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace game {

class CarouselItem : public eng::Component {
public:
    static constexpr float kSlot = 360.0f;
    static constexpr float kRange = 1440.0f;
    static constexpr float kWrapTarget = 1080.0f;
    static constexpr float kMoveSeconds = 0.3f;
    static constexpr float kSideScale = 0.791f;
    static constexpr float kPulseDelay = 1.5f;   // after a move
    static constexpr float kStartPulse = 2.5f;   // after the application started

    float currentX = 0.0f, targetX = 0.0f;
    bool animate = false;
    float progress = 0.0f;
    glm::vec3 tempPosition{0.0f};
    int globalDirection = 0;
    float animationStartTime = kStartPulse;
    float pulseProgress = 0.0f;

    // Moves the card one slot in `direction` (-1 left, +1 right), animated over 0.3 s or at once.
    void Move(int direction, bool animateInUpdate);
    // Places the card at a slot position without a move (scene set-up).
    void Place(float x);
    // Uniform scale for a card at x: the centre card 1, the others 0.791.
    static float ScaleAt(float x);

    void Start() override;
    void Update() override;

private:
    void Put(float x);
};

}  // namespace game
