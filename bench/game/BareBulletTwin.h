#pragma once
// A twin of the running scene's physics in bare Bullet: every body, joint and solid collider in
// the simulation when it is made, built straight on Bullet with the same shapes, masses, frozen
// axes, damping, materials and layer filters, without the engine or the game. Before each frame
// the twin takes the bodies' poses and speeds from the scene (what the game's own code decided),
// then steps as many fixed steps as the engine took: the cost of the same physics, bare.
#include <memory>

namespace bench {

class BareBulletTwin {
public:
    // Mirrors the current engine's scene (call once the bodies are in their world).
    BareBulletTwin();
    ~BareBulletTwin();
    // Copies the scene's body states into the twin (untimed).
    void Sync();
    // Steps `steps` fixed steps of the engine's length and substeps.
    void Step(int steps);
    int bodies() const;
    int joints() const;
    int solids() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bench
