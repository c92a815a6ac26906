/*
 * Turns the start of a wallet effect into canvas pieces that pop out and fly to a chip. Place()
 * builds two hidden sets of pieces, each tied to a silent ParticleSystem that the wallet holds as
 * its splash effect. LateUpdate() watches that effect and calls Burst() when it begins emitting;
 * Burst() gives each piece a pop-out point and a delay, and later frames move the pieces by the
 * time elapsed since then. flights_ runs parallel to pieces by index, and nothing is created or
 * destroyed during a burst.
 */
#include "game/core/WalletBurst.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/art/Painter.h"
#include "game/profile/CashAnim.h"
#include "game/profile/CurrencyManager.h"
#include "game/ui/art/ArtSprites.h"
#include "game/ui/art/IconArt.h"
#include "game/ui/art/IconId.h"
#include "game/ui/art/Palette.h"
#include "game/ui/art/UiBuild.h"

namespace game {

namespace {

constexpr int kCoins = 12;
constexpr int kDiamonds = 8;
constexpr float kPieceSize = 96.0f;

float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

// The wallet's burst: emits nothing itself (the pieces are UI), it only keeps the burst's length.
eng::ParticleSystem& BurstEffect(eng::Transform& parent, const std::string& name, float seconds) {
    // The effect serves as a clock: with a zero rate and no particles allowed it draws nothing,
    // and LateUpdate() reads only isEmitting() from it. It doesn't play on awake, so a burst waits
    // until something plays it.
    eng::GameObject& go = eng::GameObject::Create(name, &parent);
    auto& effect = go.AddComponent<eng::ParticleSystem>();
    effect.duration = seconds;
    effect.loop = false;
    effect.playOnAwake = false;
    effect.rateOverTime = 0.0f;
    effect.maxParticles = 0;
    effect.useUnscaledTime = true;
    return effect;
}

WalletBurst& Pieces(eng::RectTransform& layer, const std::string& name, ui::IconId icon, int count) {
    eng::RectTransform& holder = ui::Stretch(name, layer.transform());
    auto& burst = holder.gameObject().AddComponent<WalletBurst>();
    // The icon is drawn 120 pixels wide for a 96-unit piece, a ratio of 1.25. All the pieces of a
    // set share this one sprite.
    const auto sprite = ui::ArtSprites::Sprite(ui::IconArt::Draw(icon, 120), 120.0f / kPieceSize);
    for (int i = 0; i < count; ++i) {
        eng::RectTransform& piece = ui::Node("Piece", holder.transform(), {0.5f, 0.5f}, {0, 0}, {kPieceSize, kPieceSize});
        auto& image = piece.gameObject().AddComponent<eng::UiImage>();
        image.sprite = sprite;
        image.raycastTarget = false;
        // Pieces stay inactive until Burst() switches them on, and LateUpdate() switches each off
        // again when it lands.
        piece.gameObject().SetActive(false);
        burst.pieces.emplace_back(&piece);
    }
    return burst;
}

// Seven banknotes fanned under the cash chip, shown one after another as they drift up.
eng::GameObject& Banknotes(eng::RectTransform& cashChip) {
    // Under the chip (the chip may sit at the screen's top edge), drifting up into it.
    eng::RectTransform& root = ui::Node("CashAnim", cashChip.transform(), {0.5f, 0.5f}, {0, -115}, {200, 120});
    eng::art::ArtImage glow(128, 128);
    eng::art::Painter p(glow, 1.0f);
    p.Fill(eng::art::Shape::Circle({64, 64}, 60), eng::art::Paint::Radial({64, 64}, 60, eng::art::color::WithAlpha(ui::Palette::gold, 0.55f),
                                                                          eng::art::color::WithAlpha(ui::Palette::gold, 0.0f)));
    auto& image = root.gameObject().AddComponent<eng::UiImage>();
    image.sprite = ui::ArtSprites::Sprite(glow, 128.0f / 200.0f);
    image.raycastTarget = false;
    // Notes stand 20 units apart, with y alternating between -10 and -4: note 0 is at (-60, -10),
    // note 3 at (0, -4).
    for (int i = 0; i < CashAnim::kNotes; ++i)
        ui::Icon(root.transform(), ui::IconId::Cash, {-60.0f + 20.0f * i, -10.0f + 6.0f * (i % 2)}, 84.0f);
    // Switched off before CashAnim is added, so the component joins an inactive object; Burst()
    // activates it through cashAnim.
    root.gameObject().SetActive(false);
    root.gameObject().AddComponent<CashAnim>();
    return root.gameObject();
}

}  // namespace

void WalletBurst::Place(CurrencyManager& wallet, eng::RectTransform& layer, eng::RectTransform& cashChip,
                        eng::RectTransform& diamondChip) {
    // These lengths don't limit the flights, which run on time_. The last of 12 coins starts at
    // 0.55 s and lands 0.9 s later, at 1.45 s, after this 1-second effect is over.
    eng::ParticleSystem& cash = BurstEffect(wallet.transform(), "SplashCash", 1.0f);
    eng::ParticleSystem& diamonds = BurstEffect(wallet.transform(), "SplashDiamonds", 0.8f);
    wallet.splashCash = &cash;
    wallet.splashDiamonds = &diamonds;
    WalletBurst& coins = Pieces(layer, "CashBurst", ui::IconId::Cash, kCoins);
    coins.effect = &cash;
    coins.chip = &cashChip;
    coins.cashAnim = &Banknotes(cashChip);
    WalletBurst& gems = Pieces(layer, "DiamondBurst", ui::IconId::Diamond, kDiamonds);
    gems.effect = &diamonds;
    gems.chip = &diamondChip;
    // Raises the diamonds' centre from y = -150 to -90. Only the coins get a cashAnim, so a
    // diamond burst shows no banknotes.
    gems.origin += glm::vec2(0.0f, 60.0f);
}

void WalletBurst::Burst() {
    // Fresh flights clear every landed flag, so calling this in mid-burst restarts all the pieces
    // from the centre.
    flights_.assign(pieces.size(), Flight{});
    eng::RandomStream& random = eng::Random::cosmetic();
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Each piece gets its own slice of the circle plus up to 0.6 of a slice of jitter, so
        // neighbours never swap order. With 12 pieces a slice is 30 degrees, and piece 3 falls
        // between 90 and 108.
        const float angle = 6.2831853f * (static_cast<float>(i) + random.Range(0.0f, 0.6f)) / static_cast<float>(pieces.size());
        // With the default spread of 260 the reach is 117 to 260 units; the 0.75 on the sine
        // flattens the ring into an ellipse.
        const float reach = spread * random.Range(0.45f, 1.0f);
        flights_[i].out = origin + reach * glm::vec2(std::cos(angle), std::sin(angle) * 0.75f);
        flights_[i].delay = kStagger * static_cast<float>(i);
        if (eng::RectTransform* piece = pieces[i].get()) {
            piece->SetAnchoredPosition(origin);
            // Zero scale keeps an active piece invisible until its delay has passed and the pop
            // starts to grow it.
            piece->transform().SetLocalScale(glm::vec3(0.0f, 0.0f, 1.0f));
            piece->gameObject().SetActive(true);
        }
    }
    time_ = 0.0f;
    flying_ = true;
    if (eng::GameObject* notes = cashAnim.get()) notes->SetActive(true);
}

void WalletBurst::LateUpdate() {
    const eng::ParticleSystem* e = effect.get();
    const bool emitting = e && e->isEmitting();
    // Only the change from idle to emitting starts a burst; without wasEmitting_ every emitting
    // frame would restart it.
    if (emitting && !wasEmitting_) Burst();
    wasEmitting_ = emitting;
    if (!flying_) return;

    // Runs on real time, as the wallet's effect does: the coins land even on a paused screen.
    time_ += eng::Time::unscaledDeltaTime;
    eng::RectTransform* target = chip.get();
    // The target is read again every frame, so pieces follow a chip that moves. With no chip they
    // fly back to the burst's centre and land there.
    glm::vec2 end = origin;
    if (target) {
        // Pieces are anchored at this full-screen layer's centre, its pivot: local = anchored.
        end = glm::vec2(transform().InverseTransformPoint(target->transform().position()));
    }
    bool anyFlying = false;
    for (size_t i = 0; i < pieces.size() && i < flights_.size(); ++i) {
        eng::RectTransform* piece = pieces[i].get();
        Flight& f = flights_[i];
        if (!piece || f.landed) continue;
        // Set before the delay test, so pieces still waiting to launch keep the burst alive.
        // flying_ therefore clears on the frame after the last landing.
        anyFlying = true;
        const float t = time_ - f.delay;
        if (t < 0.0f) continue;
        if (t < kPopSeconds) {
            const float p = EaseOut(t / kPopSeconds);
            piece->SetAnchoredPosition(glm::mix(origin, f.out, p));
            // Scale overshoots to 1.15 at p = 0.8, then settles to 1 at p = 1, which is where the
            // flight's own scaling begins. At p = 0.4 it is 0.575.
            const float s = p < 0.8f ? 1.15f * p / 0.8f : 1.15f - 0.15f * (p - 0.8f) / 0.2f;
            piece->transform().SetLocalScale(glm::vec3(s, s, 1.0f));
            continue;
        }
        // Clamped to 1, so a long frame puts the piece exactly on the chip instead of past it.
        const float q = std::min(1.0f, (t - kPopSeconds) / kFlightSeconds);
        const float e2 = q * q;  // speeds up into the chip
        // A curve that first lifts, then dives into the chip.
        const glm::vec2 control = glm::vec2(f.out.x * 0.4f + end.x * 0.6f, std::max(f.out.y, end.y) + 240.0f);
        // Two rounds of mixing give a quadratic Bezier curve from f.out to end. Halfway through
        // the flight q = 0.5 and e2 = 0.25, so f.out, control and end weigh 0.5625, 0.375 and
        // 0.0625.
        const glm::vec2 a = glm::mix(f.out, control, e2), b = glm::mix(control, end, e2);
        piece->SetAnchoredPosition(glm::mix(a, b, e2));
        const float s = glm::mix(1.0f, 0.55f, e2);
        piece->transform().SetLocalScale(glm::vec3(s, s, 1.0f));
        if (q >= 1.0f) {
            f.landed = true;
            piece->gameObject().SetActive(false);
            if (target) eng::Tween::PunchScale(target->transform(), glm::vec3(0.12f), 0.2f);
        }
    }
    flying_ = anyFlying;
}

}  // namespace game
