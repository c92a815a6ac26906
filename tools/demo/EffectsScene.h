#pragma once
// The effects demo: the renderer's demo stage with a confetti burst, sparkles, rising bubbles,
// fiesta bunting (a spline line with sprite flags), blob shadows under a bouncing ball and the
// figure, and an animator making the figure breathe. Shared by the "effects" screenshot and tests.
#include "tools/demo/DemoScene.h"

namespace eng {
class Animator;
class BlobShadow;
class LineRenderer;
class ParticleSystem;
}  // namespace eng

namespace demo {

struct EffectsScene {
    DemoScene stage;
    eng::ParticleSystem* confettiLeft = nullptr;
    eng::ParticleSystem* confettiRight = nullptr;
    eng::ParticleSystem* sparkles = nullptr;
    eng::ParticleSystem* bubbles = nullptr;
    eng::LineRenderer* bunting = nullptr;
    eng::BlobShadow* ballShadow = nullptr;  // under the ball in the air
    eng::Animator* breathing = nullptr;     // on the figure
};

// Builds it in the active scene; the confetti bursts when the scene first updates.
EffectsScene BuildEffectsScene();

}  // namespace demo
