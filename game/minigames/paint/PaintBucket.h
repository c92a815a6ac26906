#pragma once
// The paint bucket: collected by the first contestant to touch it (AI contestants only once it
// has stopped flashing in), it pops, throws the collector's splash and hides; while shown its
// visual child pulses.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"

namespace eng {
class Collider;
class Transform;
}  // namespace eng

namespace game {

class Painter;

class PaintBucket : public eng::Component {
public:
    eng::Ref<eng::Transform> paintBucket;  // the visual child, which pulses
    eng::Ref<Painter> painterInstance;
    eng::Prefab bubblePop;
    bool isHologram = false;
    bool isPicked = false;

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
    // The touch of a contestant's top object named name.
    void Touched(const std::string& name);
    void collectBucket(int index);

private:
    eng::Routine Pulse();
};

}  // namespace game
