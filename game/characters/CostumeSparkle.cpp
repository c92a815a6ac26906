#include "game/characters/CostumeSparkle.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Time.h"

namespace game {

float CostumeSparkle::TwinkleScale(size_t i, float t) const {
    // Each twinkle flashes once per period, offset from the others; it is dark for the rest.
    const float offset = float(i) * 0.37f;
    const float u = std::fmod(t / std::max(period, 0.05f) + offset, 1.0f);
    const float flash = u < 0.45f ? std::sin(glm::pi<float>() * u / 0.45f) : 0.0f;
    return size * flash * flash;
}

void CostumeSparkle::Update() {
    const float t = eng::Time::time;
    for (size_t i = 0; i < twinkles.size(); ++i) {
        if (!twinkles[i]) continue;
        const float s = TwinkleScale(i, t);
        twinkles[i]->SetLocalScale(glm::vec3(std::max(s, 0.001f)));
        twinkles[i]->SetLocalEulerAngles({0.0f, 0.0f, 40.0f * t + 30.0f * float(i)});
    }
}

}  // namespace game
