// The "ui-demo" screenshots: the mock menu on a 9:16 screen, and on a 9:19.5 screen with a notch
// (a taller canvas and a smaller safe area; nothing may be clipped).
#include "engine/app/ShotRegistry.h"
#include "engine/render/Screen.h"
#include "engine/ui/InputField.h"
#include "tools/uidemo/UiDemoScene.h"

namespace {

void Run(eng::ShotContext& shot) {
    eng::InputField& field = uidemo::UiDemoScene::Build();
    shot.Step(2);
    field.ActivateInputField();
    field.AppendTyped("Joe");
    shot.StepSeconds(0.2);  // the caret is in the lit half of its blink
}

}  // namespace

PG_SHOT("ui-demo", [](eng::ShotContext& shot) {
    eng::Screen::SetSize(1080, 1920);
    Run(shot);
});

PG_SHOT("ui-demo-tall", [](eng::ShotContext& shot) {
    // 9:19.5 within the runner's 1080 x 1920 surface: 886 x 1920 pixels, a 1080 x 2340 canvas,
    // with a notch of 100 px at the top and a home bar of 34 px at the bottom.
    eng::Screen::SetSize(886, 1920);
    eng::Screen::safeArea = eng::Rect{0, 34, 886, 1920 - 34 - 100};
    Run(shot);
    shot.Capture();
    eng::Screen::SetSize(1080, 1920);
});
