#pragma once
// The Duvero Vev scene in a headless test world, built by the game's own scene builder, with
// handles to the pieces the tests drive.
#include <array>
#include <memory>

#include "engine/core/Log.h"
#include "tools/scenes/TestWorld.h"

namespace game {
class DeadlySeaController;
class FishController;
class MiniGameCommonController;
class Player;
}  // namespace game

namespace eng {
class GameObject;
class Rigidbody;
}  // namespace eng

namespace sea_test {

class SeaScene {
public:
    explicit SeaScene(bool autoplay = false, uint64_t seed = 1);
    ~SeaScene();

    eng::test::TestWorld& world() { return *world_; }
    const eng::LogCapture& logs() const { return logs_; }
    // Steps until the count-down has ended and the round is in play.
    bool StartPlay();
    // Steps until the round is over or maxSeconds have passed.
    bool PlayOut(double maxSeconds = 90.0);
    // The root bone's body of contestant i (0 the player).
    eng::Rigidbody* RootBody(int i) const;

    std::array<game::Player*, 4> players{};
    std::array<eng::GameObject*, 4> contestants{};
    game::DeadlySeaController* sea = nullptr;
    game::FishController* fish = nullptr;
    game::MiniGameCommonController* round = nullptr;

private:
    eng::LogCapture logs_;
    std::unique_ptr<eng::test::TestWorld> world_;
};

}  // namespace sea_test
