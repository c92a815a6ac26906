/*
 * Throws a burst of coloured paper pieces over the UI. Awake creates the pieces once as inactive
 * children; Play gives every piece a fresh start and shows it, and Update moves, turns and fades
 * them until their lifetime ends. Hidden pieces are kept and reused by the next Play.
 */
#include "game/core/UiConfetti.h"

#include <cmath>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/ui/art/Palette.h"

namespace game {

namespace {
const glm::vec4 kColors[] = {ui::Palette::gold, ui::Palette::cyan, ui::Palette::pink, ui::Palette::greenTop,
                             ui::Palette::purpleTop, ui::Palette::blueTop, ui::Palette::white};
}

void UiConfetti::Awake() {
    pieces_.clear();
    eng::RandomStream& random = eng::Random::cosmetic();
    for (int i = 0; i < count; ++i) {
        eng::GameObject& go = eng::GameObject::CreateInactive("Confetti", &transform());
        eng::RectTransform& rt = eng::RectTransform::Of(go);
        rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // Every third piece is a square, the others are upright strips.
        rt.SetSizeDelta(i % 3 == 0 ? glm::vec2(26, 26) : glm::vec2(18, 38));
        auto& image = go.AddComponent<eng::UiImage>();
        image.color = kColors[static_cast<size_t>(random.Range(0, static_cast<int>(std::size(kColors))))];
        // Keeps flying pieces from catching clicks meant for the buttons beneath.
        image.raycastTarget = false;
        Piece piece;
        piece.rect = &rt;
        pieces_.push_back(piece);
    }
}

void UiConfetti::Play() {
    eng::RandomStream& random = eng::Random::cosmetic();
    // The pieces are children, so moving this object moves the whole burst. Without an origin it
    // starts where the object already is.
    if (eng::RectTransform* from = origin.get()) transform().SetPosition(from->transform().position());
    for (Piece& piece : pieces_) {
        eng::RectTransform* rt = piece.rect.get();
        if (!rt) continue;
        const float angle = glm::radians(random.Range(-spreadDegrees, spreadDegrees));
        const float v = random.Range(speed.x, speed.y);
        piece.position = glm::vec2(random.Range(-0.5f, 0.5f) * spawnWidth, random.Range(-20.0f, 20.0f));
        // The angle is measured from straight up: 30 degrees at speed 1000 gives (500, 866).
        piece.velocity = v * glm::vec2(std::sin(angle), std::cos(angle));
        piece.spin = random.Range(-540.0f, 540.0f);
        piece.angle = random.Range(0.0f, 360.0f);
        piece.flip = random.Range(0.0f, 6.28f);
        piece.age = 0.0f;
        rt->gameObject().SetActive(true);
        rt->SetAnchoredPosition(piece.position);
    }
    playing_ = true;
}

void UiConfetti::Update() {
    if (!playing_) return;
    const float dt = eng::Time::deltaTime;
    bool alive = false;
    for (Piece& piece : pieces_) {
        eng::RectTransform* rt = piece.rect.get();
        if (!rt || !rt->gameObject().activeSelf()) continue;
        piece.age += dt;
        if (piece.age >= lifetime) {
            rt->gameObject().SetActive(false);
            continue;
        }
        alive = true;
        piece.velocity.y -= gravity * dt;
        // The inner min stops the piece on a very long frame instead of reversing its velocity.
        piece.velocity *= 1.0f - std::min(1.0f, 1.2f * dt);  // air drag: pieces drift down slowly
        piece.position += piece.velocity * dt;
        piece.angle += piece.spin * dt;
        piece.flip += 7.0f * dt;
        rt->SetAnchoredPosition(piece.position);
        rt->SetRotation(piece.angle);
        // Scaling the width by a cosine makes the flat piece seem to tumble; negative values show
        // it mirrored.
        rt->SetLocalScale(glm::vec3(std::cos(piece.flip), 1.0f, 1.0f));
        // Full opacity until the last half second, then a linear fade: 0.25 s before the end alpha
        // is 0.5.
        if (auto* image = rt->gameObject().GetComponent<eng::UiImage>())
            image->color.a = std::min(1.0f, (lifetime - piece.age) * 2.0f);
    }
    // Turns false once no piece is left, so later updates return at once until the next Play.
    playing_ = alive;
}

}  // namespace game
