#pragma once
// Confetti drawn on the screen's canvas, over the menus (3D particles draw under the UI): a burst
// of coloured strips thrown up from a point that tumble and fall. The pieces are made once, hidden,
// and reused by every Play().
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace eng {
class RectTransform;
}

namespace game {

class UiConfetti : public eng::Component {
public:
    int count = 90;                   // pieces in a burst
    float lifetime = 2.6f;            // seconds a piece lives
    float gravity = 1500.0f;          // canvas units per second squared, downwards
    glm::vec2 speed{900.0f, 1900.0f}; // launch speed range, canvas units per second
    float spreadDegrees = 70.0f;      // half-angle of the launch fan around straight up
    float spawnWidth = 120.0f;        // canvas units: pieces start spread across this width
    // When set, a burst starts from this element's centre (a results row) instead of our own.
    eng::Ref<eng::RectTransform> origin;

    void Awake() override;
    void Update() override;
    // Throws a burst from the element's centre.
    void Play();
    bool isPlaying() const { return playing_; }

private:
    struct Piece {
        eng::Ref<eng::RectTransform> rect;
        glm::vec2 position{0.0f}, velocity{0.0f};
        float spin = 0.0f, angle = 0.0f, flip = 0.0f, age = 0.0f;
    };
    std::vector<Piece> pieces_;
    bool playing_ = false;
};

}  // namespace game
