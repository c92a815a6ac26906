#pragma once
// One page of the outfits shop's horizontal strip. It eases itself, linearly over
// `transitionTime`, from one strip position to another; while the player drags the strip it is
// placed directly under the finger. Positions are local to the strip's parent.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class UiImage;
}

namespace game {

class PanelScroller : public eng::Component {
public:
    static constexpr float kRestY = 595.0f;  // the pages' height in their parent

    // ---- Scene configuration ----
    int panelIndex = 0;                        // the page's home index in the strip
    std::vector<eng::Ref<eng::UiImage>> items; // the page's images (not used here)

    // ---- State ----
    float width = 0.0f;         // distance between two pages
    float progress = 2.0f;      // 0..1 while easing; above 1 at rest
    float transitionTime = 0.3f;
    int currentIndex = 0, targetIndex = 0;
    glm::vec3 currentPosition{0.0f}, targetPosition{0.0f};
    bool initiated = false;

    float TransitionTime() const { return transitionTime; }
    void TransitionTime(float seconds) { transitionTime = seconds; }
    bool IsInitiated() const { return initiated; }

    // Home position, from the page's own rectangle (its width is the page distance).
    void Init();
    // Eases by `direction` pages (+1: to the right).
    void AnimatePanel(int direction);
    // Eases back to the home index.
    void ResetPanelInitialPosition();
    // Eases from where the page is now back to its target.
    void ResetCurrentPosition();
    // Places the page at once `diff` to the left of its target.
    void SetSwipedValue(float diff);
    // Logs the steps; nothing moves.
    void MoveSteps(int steps);

    bool IsEasing() const { return progress <= 1.0f; }

    void Update() override;
};

}  // namespace game
