#pragma once
// The Vurizo Doroz scene in a headless test world, built by the game's own scene builder, with
// handles to the pieces the tests drive and helpers to fake the contacts the rules react to.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tools/scenes/TestWorld.h"

namespace game {
class Human;
class MiniGameCommonController;
class Pinata;
class PinataPanicAIController;
class PinataPanicPlayerController;
class PinatapanicManager;
class Toffee;
}  // namespace game

namespace pinata_test {

class PinataScene {
public:
    explicit PinataScene(bool autoplay = false, uint64_t seed = 1, double frameDt = 1.0 / 60.0);
    ~PinataScene();

    eng::test::TestWorld& world() { return *world_; }
    const eng::LogCapture& logs() const { return logs_; }
    // Steps until the round is in play (false if it never was).
    bool StartPlay();
    // Switches both contestants' deciding off, so only the test moves things.
    void Freeze();
    // Sets the HUD's seconds left in the round.
    void SetTimeLeft(float seconds);

    // A contact of the pinata with other, carrying an impulse that makes this hit force.
    void HitPinata(eng::GameObject& other, float force);
    // A contact of the pinata with the ceiling.
    void TouchCeiling();
    // A contact of the candy with other (the candy's side of it).
    void Touch(game::Toffee& toffee, eng::GameObject& other);

    // Candies of a pool shown now.
    static std::vector<game::Toffee*> Active(const std::vector<eng::Ref<game::Toffee>>& pool);
    int ActiveHitCandies() const;

    game::PinataPanicPlayerController* player = nullptr;
    game::Human* opponent = nullptr;
    game::PinataPanicAIController* opponentAI = nullptr;
    game::PinatapanicManager* manager = nullptr;
    game::Pinata* pinata = nullptr;
    game::MiniGameCommonController* round = nullptr;
    eng::GameObject* ceiling = nullptr;

private:
    eng::LogCapture logs_;  // outlives what writes to it
    std::unique_ptr<eng::test::TestWorld> world_;
};

}  // namespace pinata_test
