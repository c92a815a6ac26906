#pragma once
// The wallet's reward bursts drawn on the screen's canvas (3D particles would draw under the
// menus): when the wallet plays its burst effect (CurrencyManager::splashCash or splashDiamonds),
// a handful of coins or diamonds pop out around the screen's middle and fly along a curve into
// their chip, which bumps as each one lands. The particle effect keeps the burst's length (the
// wallet waits for it); this draws what the player sees. The pieces are made once and reused.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class ParticleSystem;
class RectTransform;
}  // namespace eng

namespace game {

class CurrencyManager;

class WalletBurst : public eng::Component {
public:
    static constexpr float kStagger = 0.05f;        // seconds between two pieces' launches
    static constexpr float kPopSeconds = 0.25f;     // a piece grows and drifts out of the burst
    static constexpr float kFlightSeconds = 0.65f;  // then flies into the chip

    eng::Ref<eng::ParticleSystem> effect;  // the wallet's burst; its start starts this
    eng::Ref<eng::RectTransform> chip;     // where the pieces land (bumps on each landing)
    eng::Ref<eng::GameObject> cashAnim;    // optional falling-banknotes effect switched on with the burst
    glm::vec2 origin{0.0f, -150.0f};       // the burst's centre, in this layer's units
    float spread = 260.0f;                 // how far the pieces pop out, canvas units
    std::vector<eng::Ref<eng::RectTransform>> pieces;  // hidden until a burst

    void LateUpdate() override;
    // Starts a burst now (what the effect's start does).
    void Burst();
    bool isFlying() const { return flying_; }
    // Puts both bursts and the banknotes on a wallet: the effects the wallet plays and, on
    // `layer` (a full-screen element over the screens), the coins flying into `cashChip` and the
    // diamonds into `diamondChip`.
    static void Place(CurrencyManager& wallet, eng::RectTransform& layer, eng::RectTransform& cashChip,
                      eng::RectTransform& diamondChip);

private:
    struct Flight {
        glm::vec2 out{0.0f};
        float delay = 0.0f;
        bool landed = false;
    };
    std::vector<Flight> flights_;
    float time_ = 0.0f;
    bool flying_ = false;
    bool wasEmitting_ = false;
};

}  // namespace game
