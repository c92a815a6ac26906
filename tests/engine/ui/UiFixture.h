#pragma once
// A headless world with a screen-space canvas for UI tests, and helpers to add elements.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tools/scenes/TestWorld.h"

namespace eng::test {

struct UiFixture : ::testing::Test {
    UiFixture() {
        Screen::SetSize(1080, 1920);
        GameObject& go = GameObject::Create("Canvas");
        go.AddComponent<RectTransform>();
        canvas = &go.AddComponent<Canvas>();
    }
    ~UiFixture() override { Screen::SetSize(1080, 1920); }

    // A child element with a centred anchor, the given size and anchored position.
    RectTransform& Element(const std::string& name, glm::vec2 size, glm::vec2 pos = glm::vec2(0.0f),
                           Transform* parent = nullptr) {
        GameObject& go = GameObject::Create(name, parent ? parent : &canvas->transform());
        RectTransform& rt = go.AddComponent<RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(pos);
        return rt;
    }

    TestWorld world;
    Canvas* canvas = nullptr;
};

}  // namespace eng::test
