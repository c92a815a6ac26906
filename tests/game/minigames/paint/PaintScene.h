#pragma once
// The Dudur ede Zadir scene in a headless test world, built by the game's own scene builder,
// with handles to the pieces the tests drive.
#include <array>
#include <memory>

#include "engine/core/Log.h"
#include "tools/scenes/TestWorld.h"

namespace game {
class MiniGameCommonController;
class PaintBucket;
class PaintTheWorldManager;
class Painter;
}  // namespace game

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace paint_test {

class PaintScene {
public:
    explicit PaintScene(bool autoplay = false, uint64_t seed = 1);
    ~PaintScene();

    eng::test::TestWorld& world() { return *world_; }
    const eng::LogCapture& logs() const { return logs_; }
    bool StartPlay();
    bool PlayOut(double maxSeconds = 90.0);
    // Aims pointer i at canvas coordinates (u, v) and keeps it there (no longer following its body).
    void Aim(int i, float u, float v);
    // Points pointer i away from the wall.
    void AimAway(int i);

    std::array<eng::GameObject*, 4> contestants{};
    std::array<eng::Transform*, 4> pointers{};
    game::PaintTheWorldManager* manager = nullptr;
    game::Painter* painter = nullptr;
    game::PaintBucket* bucket = nullptr;
    game::MiniGameCommonController* round = nullptr;

private:
    eng::LogCapture logs_;
    std::unique_ptr<eng::test::TestWorld> world_;
};

}  // namespace paint_test
