/*
 * Slides a carousel card between slots, wraps it at the ends and pulses it in the centre. Move
 * sets the target and Update interpolates towards it, both positioning through Put, which ties
 * scale to x. tempPosition holds the last position put, and the wrap test reads it.
 */
#include "game/ui/CarouselItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

// At x = 36 this gives 324 / 360 = 0.9; from about 75 units out the lower limit 0.791 applies.
float CarouselItem::ScaleAt(float x) { return std::clamp((kSlot - std::abs(x)) / kSlot, kSideScale, 1.0f); }

void CarouselItem::Put(float x) {
    tempPosition.x = x;
    transform().SetLocalPosition(tempPosition);
    const float s = ScaleAt(x);
    transform().SetLocalScale(glm::vec3(s, s, 1.0f));
}

void CarouselItem::Place(float x) {
    tempPosition = transform().localPosition();
    currentX = targetX = x;
    Put(x);
}

void CarouselItem::Start() {
    tempPosition = transform().localPosition();
    if (!animate) {
        currentX = targetX = tempPosition.x;
        Put(tempPosition.x);
    }
}

void CarouselItem::Move(int direction, bool animateInUpdate) {
    // Starting from the old target keeps cards on whole slots when a move interrupts another.
    currentX = targetX;
    targetX = targetX + static_cast<float>(direction) * kSlot;
    progress = 0.0f;
    globalDirection = direction;
    animationStartTime = eng::Time::time + kPulseDelay;
    pulseProgress = 0.0f;
    if (animateInUpdate) {
        animate = true;
        return;
    }
    animate = false;
    const float a = std::abs(targetX) - kRange;
    if (a > 0.0f) targetX = direction < 0 ? kWrapTarget : -kWrapTarget;
    currentX = targetX;
    Put(targetX);
}

void CarouselItem::Update() {
    if (animate) {
        progress += eng::Time::deltaTime / kMoveSeconds;
        const float a = std::abs(tempPosition.x) - kRange;
        // Moving right from 1440, a card last put at 1500 has a = 60: it continues from -1380
        // towards -1080, with progress kept.
        if (a > 0.0f) {
            if (globalDirection < 0) {
                currentX = kRange - a;
                targetX = kWrapTarget;
            } else {
                currentX = a - kRange;
                targetX = -kWrapTarget;
            }
        }
        // The clamp stops a long frame from overshooting the slot.
        const float t = std::clamp(progress, 0.0f, 1.0f);
        Put(currentX + (targetX - currentX) * t);
        if (progress >= 1.0f) animate = false;
        return;
    }
    if (eng::Time::time < animationStartTime) return;
    const glm::vec3 p = transform().localPosition();
    // Exact comparison works because a finished move to the centre lands on 0.
    if (p.x == 0.0f && p.y == 0.0f && p.z == 0.0f) {
        pulseProgress += 2.0f * eng::Time::deltaTime;
        // Swings between 1.0 and 1.1, one beat in about 1.57 s.
        const float s = 1.0f + std::abs(std::sin(pulseProgress) * 0.1f);
        transform().SetLocalScale(glm::vec3(s, s, 1.0f));
    }
}

}  // namespace game
