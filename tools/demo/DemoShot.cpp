// The "demo" screenshot: the demo figure a moment after it appears.
#include "engine/app/ShotRegistry.h"
#include "tools/demo/DemoScene.h"

PG_SHOT("demo", [](eng::ShotContext& shot) {
    demo::BuildDemoScene();
    shot.StepSeconds(0.25);
});
