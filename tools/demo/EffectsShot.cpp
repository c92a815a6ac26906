// The "effects" screenshot: the effects demo while the confetti is at its height.
#include "engine/app/ShotRegistry.h"
#include "tools/demo/EffectsScene.h"

PG_SHOT("effects", [](eng::ShotContext& shot) {
    demo::BuildEffectsScene();
    shot.StepSeconds(0.55);
});
