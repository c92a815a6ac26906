#include "tools/demo/EffectsScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Color.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Spline.h"
#include "engine/render/SpriteRenderer.h"

namespace demo {
namespace {

using eng::Color;
using eng::GameObject;

// A pennant: a downward-pointing triangle with a soft edge, white (tinted by the sprite).
eng::TexturePtr PennantTexture() {
    constexpr int w = 48, h = 64;
    auto tex = std::make_shared<eng::Texture>(w, h, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = (x + 0.5f) / w, v = (y + 0.5f) / h;  // v = 1 at the top edge
            // Inside when |u - 0.5| < 0.5 * v: the point sits at the bottom.
            const float edge = (0.5f * v - std::abs(u - 0.5f)) * w;  // pixels from the slanted sides
            const float top = (1.0f - v) * h;
            const float a = std::clamp(std::min(edge, top) + 0.5f, 0.0f, 1.0f);
            // A lighter stripe across the top third reads as a folded hem.
            const float shade = v > 0.78f ? 1.0f : 0.93f;
            tex->SetPixel(x, y, glm::vec4(shade, shade, shade, a));
        }
    tex->Apply();
    return tex;
}

eng::ParticleSystem& Emitter(const char* name, glm::vec3 pos, glm::vec3 euler) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(pos);
    go.transform().SetEulerAngles(euler);
    return go.AddComponent<eng::ParticleSystem>();
}

}  // namespace

EffectsScene BuildEffectsScene() {
    EffectsScene out;
    out.stage = BuildDemoScene();
    const float top = 0.36f;  // the stage's floor

    // ---- The figure breathes (±2 % over 2 s) through an animator ----
    {
        auto clip = std::make_shared<eng::AnimationClip>("breathe", true);
        clip->Scale(
            "", {{0.0f, glm::vec3(1.0f)}, {1.0f, glm::vec3(0.985f, 1.02f, 0.985f)}, {2.0f, glm::vec3(1.0f)}},
            eng::Interpolation::Smooth);
        auto controller = std::make_shared<eng::AnimatorController>();
        controller->AddState("idle", clip);
        out.breathing = &out.stage.figure->AddComponent<eng::Animator>(controller);
        // The figure's own soft shadow is part of the stage; this one is a touch wider for the feet.
        auto& shadow = out.stage.figure->AddComponent<eng::BlobShadow>();
        shadow.groundHeight = top;
        shadow.radius = 0.55f;
        shadow.maxAlpha = 0.25f;
    }

    // ---- A ball in mid-bounce, with a smaller, fainter shadow ----
    {
        GameObject& ball = GameObject::Create("BouncyBall");
        ball.transform().SetPosition({-0.5f, top + 0.55f, -1.5f});
        ball.AddComponent<eng::MeshRenderer>(eng::MeshBuilder::Sphere(0.17f, 28, 18),
                                             eng::Material::Toon(Color::Hex(0x2EC4B6)));
        GameObject& band = GameObject::Create("Band", &ball.transform());
        band.transform().SetLocalEulerAngles({75.0f, 0.0f, 25.0f});
        band.AddComponent<eng::MeshRenderer>(eng::MeshBuilder::Torus(0.16f, 0.025f, 28, 8),
                                             eng::Material::Toon(Color::white));
        auto& shadow = ball.AddComponent<eng::BlobShadow>();
        shadow.groundHeight = top;
        shadow.radius = 0.24f;
        shadow.heightForZeroAlpha = 2.5f;
        out.ballShadow = &shadow;
    }

    // ---- Bunting: a sagging spline rope across the top with pennants in the fiesta colours ----
    // (it takes the place of the stage's mesh bunting and its still confetti)
    if (GameObject* meshBunting = GameObject::Find("Bunting")) meshBunting->SetActive(false);
    {
        GameObject& rope = GameObject::Create("SplineBunting");
        auto& line = rope.AddComponent<eng::LineRenderer>();
        const std::vector<glm::vec3> knots = {{-1.7f, 3.12f, 1.2f},
                                              {-0.85f, 2.84f, 1.2f},
                                              {0.0f, 2.76f, 1.2f},
                                              {0.85f, 2.84f, 1.2f},
                                              {1.7f, 3.12f, 1.2f}};
        const std::vector<glm::vec3> points = eng::Spline::Through(knots, 10);
        line.SetPositions(points);
        line.width = 0.035f;
        line.color = Color::white;
        line.colorGradient = eng::ColorGradient(
            {{0.0f, Color::Hex(0xFF3FA4)}, {0.5f, Color::Hex(0xFFD23F)}, {1.0f, Color::Hex(0x2EC4B6)}});
        line.widthCurve = eng::FloatCurve({{0.0f, 1.0f}, {0.5f, 0.8f}, {1.0f, 1.0f}});
        out.bunting = &line;
        auto pennant = PennantTexture();
        const glm::vec4 colors[] = {Color::Hex(0xFF3FA4), Color::Hex(0xFFD23F), Color::Hex(0xFF8C42),
                                    Color::Hex(0x2EC4B6)};
        const int flags = 9;
        for (int i = 0; i < flags; ++i) {
            const size_t k = static_cast<size_t>((i + 0.5f) / flags * (points.size() - 1));
            const glm::vec3 at = points[k];
            const glm::vec3 dir = points[std::min(k + 1, points.size() - 1)] - points[k > 0 ? k - 1 : 0];
            GameObject& flag = GameObject::Create("Pennant", &rope.transform());
            flag.transform().SetPosition(at + glm::vec3(0.0f, -0.01f, -0.01f));
            flag.transform().SetEulerAngles({0.0f, 0.0f, glm::degrees(std::atan2(dir.y, dir.x))});
            auto& sprite = flag.AddComponent<eng::SpriteRenderer>(pennant, glm::vec2(0.2f, 0.27f));
            sprite.pivot = {0.5f, 1.0f};
            sprite.color = colors[i % 4];
            sprite.flipX = (i % 2) == 1;
            sprite.sortingOrder = -1;  // behind the rope
        }
    }

    // ---- Confetti from both corners of the stage, meeting above the figure ----
    out.confettiLeft = &Emitter("ConfettiLeft", {-1.3f, top, -0.6f}, {0.0f, 0.0f, -18.0f});
    eng::ParticlePresets::Confetti(*out.confettiLeft, 70);
    out.confettiRight = &Emitter("ConfettiRight", {1.3f, top, -0.6f}, {0.0f, 0.0f, 18.0f});
    eng::ParticlePresets::Confetti(*out.confettiRight, 70);
    for (eng::ParticleSystem* p : {out.confettiLeft, out.confettiRight}) p->startSpeed = {4.0f, 6.5f};

    // ---- Sparkles where a candy was just collected, bubbles drifting up at the side ----
    out.sparkles = &Emitter("Sparkles", {0.62f, top + 0.45f, -1.3f}, glm::vec3(0.0f));
    eng::ParticlePresets::Sparkles(*out.sparkles, 30);
    out.sparkles->startSize = {0.16f, 0.32f};
    out.bubbles = &Emitter("Bubbles", {-0.75f, top + 0.1f, -0.9f}, glm::vec3(0.0f));
    eng::ParticlePresets::Bubbles(*out.bubbles);
    out.bubbles->boxSize = {0.5f, 0.1f, 0.3f};
    out.bubbles->rateOverTime = 5.0f;
    out.bubbles->startSize = {0.06f, 0.14f};
    // Bubbles have been rising for a while when the scene opens.
    out.bubbles->Play();
    for (int i = 0; i < 60; ++i) out.bubbles->Simulate(0.1f);
    return out;
}

}  // namespace demo
