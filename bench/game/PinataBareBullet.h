#pragma once
// The Vurizo Doroz bodies built straight on Bullet, without the engine or the game: the arena's
// boxes, two jumping contestants (body, head, two-part arms touching nothing and two-part legs,
// on cone-twist joints, held in the play plane), the rope's hinged segments, the pinata hinged under them and a given number of candies
// held at their fixed diagonal speed. The contestants jump toward the pinata on the opponents'
// cadence. The baseline of the Vurizo Doroz scene's frame cost.
#include <memory>

namespace bench {

class PinataBareBullet {
public:
    explicit PinataBareBullet(int candies);
    ~PinataBareBullet();
    // One frame of 1/60 s: the fixed steps it holds (0.02 s each, the engine's substeps and
    // solver settings), the jumps and the candies' speed rule.
    void Frame();
    int bodyCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bench
