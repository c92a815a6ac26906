#pragma once
// The benchmark scene built straight on Bullet (no engine layer): the baseline of the ratio.
#include <memory>

namespace bench {

class BareBulletScene {
public:
    BareBulletScene();
    ~BareBulletScene();
    // One fixed step of 0.02 s in the same substeps and solver settings as the engine's world;
    // every tenth step kicks one bone of each ragdoll as the engine scene does.
    void Step();
    int bodyCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bench
