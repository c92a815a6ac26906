#pragma once
// A headless world with a 1080 x 1920 screen-space canvas for the input field, layout, safe-area
// and world-label tests. Logs that components write to come before the world, so they outlive it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tools/scenes/TestWorld.h"

namespace eng::test {

struct UibFixture : ::testing::Test {
    UibFixture() {
        Screen::SetSize(1080, 1920);
        GameObject& go = GameObject::Create("Canvas");
        RectTransform::Of(go);
        canvas = &go.AddComponent<Canvas>();
    }
    ~UibFixture() override { Screen::SetSize(1080, 1920); }

    // A centred element of this size under parent (the canvas by default).
    RectTransform& Element(const std::string& name, glm::vec2 size, Transform* parent = nullptr) {
        GameObject& go = GameObject::Create(name, parent ? parent : &canvas->transform());
        RectTransform& rt = RectTransform::Of(go);
        rt.SetSizeDelta(size);
        return rt;
    }
    // The element's centre in screen pixels.
    static glm::vec2 ScreenCentre(const RectTransform& rt) {
        rt.SyncChain();
        glm::vec3 c[4];
        rt.GetWorldCorners(c);
        return glm::vec2(c[0] + c[2]) * 0.5f;
    }

    std::vector<std::string> log;  // written by listeners: declared before the world
    TestWorld world;
    Canvas* canvas = nullptr;
};

}  // namespace eng::test
