// The UI's draw data is built again only when something it is made from changed: steady frames
// draw the kept mesh, and every kind of change (colour, fill, sprite, text and its style, layout,
// transforms, switching on and off, a button's press) builds it once, the same as built afresh.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTexture.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng {
namespace {

// Changes one property of a small UI scene after another and checks, through the UI system's build
// counter, that the kept mesh is rebuilt exactly once per change. The fixture makes a canvas with
// a panel, a filled bar, a caption and a button, then steps past the first builds. The changes run
// in table order on the same scene, so each one starts from what the earlier ones left. After each
// step the kept mesh is compared with one built on the spot. Both come from the same scene state,
// so SameMesh compares floats exactly, without a tolerance.
bool SameMesh(const UiMesh& a, const UiMesh& b) {
    // Sizes are compared first, because the loops below index b with a's counts.
    if (a.vertices.size() != b.vertices.size() || a.indices != b.indices || a.batches.size() != b.batches.size())
        return false;
    for (size_t i = 0; i < a.vertices.size(); ++i) {
        const UiVertex &x = a.vertices[i], &y = b.vertices[i];
        if (x.position != y.position || x.uv != y.uv || x.color != y.color || x.outlineColor != y.outlineColor ||
            x.outline != y.outline || x.mode != y.mode)
            return false;
    }
    // Textures and fonts compare by identity: two textures with equal pixels still count as
    // different.
    for (size_t i = 0; i < a.batches.size(); ++i)
        if (a.batches[i].texture != b.batches[i].texture || a.batches[i].font != b.batches[i].font ||
            a.batches[i].indexCount != b.batches[i].indexCount)
            return false;
    return true;
}

class UiMeshRebuildTest : public test::RenderFixture {
protected:
    void SetUp() override {
        // The base set-up goes first, since the surface size read next belongs to it.
        RenderFixture::SetUp();
        Screen::SetSize(surfaceWidth(), surfaceHeight());
        GameObject& root = GameObject::Create("Canvas");
        RectTransform::Of(root);
        root.AddComponent<Canvas>();
        panel = &Element(root, "Panel", {600, 300});
        image = &panel->gameObject().AddComponent<UiImage>();
        image->color = {0.2f, 0.4f, 0.8f, 1.0f};
        bar = &Element(panel->gameObject(), "Bar", {400, 40});
        fill = &bar->gameObject().AddComponent<UiImage>();
        fill->type = ImageType::Filled;
        fill->fillAmount = 0.5f;
        caption = &Element(panel->gameObject(), "Caption", {500, 120});
        label = &caption->gameObject().AddComponent<Label>();
        label->text = "Ready";
        RectTransform& press = Element(root, "Press", {300, 120}, {0, -400});
        press.gameObject().AddComponent<UiImage>();
        button = &press.gameObject().AddComponent<Button>();
        // The first builds happen here, so they stay out of the counts the test takes.
        Step(2);
    }
    static RectTransform& Element(GameObject& parent, const std::string& name, glm::vec2 size, glm::vec2 at = {}) {
        RectTransform& rt = RectTransform::Of(GameObject::Create(name, &parent.transform()));
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(at);
        return rt;
    }
    UiSystem& ui() { return engine().Service<UiSystem>(); }
    // The test calls this between two readings of meshBuilds that must agree, so BuildMesh must
    // not add to that count.
    UiMesh Fresh() {
        UiMesh m;
        ui().BuildMesh(m);
        return m;
    }

    RectTransform *panel = nullptr, *bar = nullptr, *caption = nullptr;
    UiImage *image = nullptr, *fill = nullptr;
    Label* label = nullptr;
    Button* button = nullptr;
};

TEST_F(UiMeshRebuildTest, SteadyFramesKeepTheMeshAndEachChangeBuildsItOnceAsBuiltAfresh) {
    // Fatal on purpose: with nothing drawn the counter would stand still, and the steady check
    // below would pass for the wrong reason.
    ASSERT_TRUE(ui().drewLastFrame()) << "no GL context: nothing is drawn, so nothing is built";
    const uint64_t steady = ui().meshBuilds();
    Step(30);
    EXPECT_EQ(ui().meshBuilds(), steady) << "the mesh was built again over frames where nothing changed";

    // The test keeps its own pointer, so a later row can edit the region in place: then the sprite
    // changes while the image still points to the same one.
    auto sprite = std::make_shared<UiSprite>();
    sprite->texture = UiTexture::FromPixels(2, 2, UiTexture::Format::RGBA8, std::vector<uint8_t>(16, 200));
    sprite->rect = Rect{0, 0, 2, 2};
    // Order matters: the region row needs the sprite already on the image, and "switched on" needs
    // the caption switched off just before. Each row must also differ from the current state, as
    // the fill does going from 0.5 to 0.75.
    const struct {
        const char* what;
        std::function<void()> change;
    } kChanges[] = {
        {"colour", [&] { image->color = {0.9f, 0.1f, 0.1f, 1.0f}; }},
        {"fill amount", [&] { fill->fillAmount = 0.75f; }},
        {"sprite", [&] { image->sprite = sprite; }},
        {"sprite region", [&] { sprite->rect = Rect{0, 0, 1, 1}; }},
        {"text", [&] { label->text = "Go!"; }},
        {"text size", [&] { label->fontSize = 72; }},
        {"outline", [&] { label->outlineWidth = 5; }},
        {"long text", [&] { label->text = "A much longer caption than fits its box"; }},
        {"layout size", [&] { bar->SetSizeDelta({300, 40}); }},
        {"moved", [&] { panel->SetAnchoredPosition({40, 60}); }},
        {"scaled through the transform", [&] { panel->transform().SetLocalScale(glm::vec3(1.2f)); }},
        {"switched off", [&] { caption->gameObject().SetActive(false); }},
        {"switched on", [&] { caption->gameObject().SetActive(true); }},
        {"graphic disabled", [&] { fill->SetEnabled(false); }},
        {"button disabled (its tint)", [&] { button->interactable = false; }},
        {"screen resized", [&] { Screen::SetSize(surfaceWidth(), surfaceHeight() - 40); }},
    };
    for (const auto& c : kChanges) {
        SCOPED_TRACE(c.what);
        const uint64_t before = ui().meshBuilds();
        c.change();
        Step();
        // An exact count catches both a missed change and a second build in the same frame.
        EXPECT_EQ(ui().meshBuilds(), before + 1) << "a change did not build the mesh once";
        EXPECT_TRUE(SameMesh(ui().lastMesh(), Fresh())) << "the kept mesh differs from one built afresh";
        // Three more frames without a change show whether the need to rebuild was cleared.
        Step(3);
        EXPECT_EQ(ui().meshBuilds(), before + 1) << "the mesh kept being built after the change";
    }
}

}  // namespace
}  // namespace eng
