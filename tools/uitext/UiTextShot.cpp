// The "ui-text" screenshot: both faces at every size the screens use, with outlines and shadows,
// on the sky backdrop with a cream nine-sliced panel, so glyph quality can be judged at a glance.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/ShotRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace {

using namespace eng;

// Takes 0xRRGGBB and scales each channel to 0..1: 0xFF7A8A gives about (1.0, 0.478, 0.541). Alpha
// is passed separately.
glm::vec4 Hex(unsigned rgb, float a = 1.0f) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, a};
}

// A vertical gradient, bottom colour to top colour.
std::shared_ptr<UiSprite> Gradient(glm::vec4 bottom, glm::vec4 top) {
    std::vector<uint8_t> px;
    // Row 0 holds the bottom colour, so the pixel rows run upwards. Dividing by 255 makes the last
    // of the 256 rows exactly the top colour.
    for (int y = 0; y < 256; ++y) {
        const glm::vec4 c = glm::mix(bottom, top, float(y) / 255.0f);
        for (int i = 0; i < 4; ++i) px.push_back(uint8_t(std::lround(c[i] * 255.0f)));
    }
    // One pixel of width is enough, since the colour changes only with height. The buffer is moved
    // into the texture, so px must not be used afterwards.
    return UiSprite::Whole(UiTexture::FromPixels(1, 256, UiTexture::Format::RGBA8, std::move(px)));
}

// A white rounded square, 32-pixel corners, for nine-sliced panels.
std::shared_ptr<UiSprite> RoundedPanel() {
    const int n = 96;
    const float r = 32.0f;
    // Starts as opaque white. The loop rewrites only alpha, so the panel can take its colour from
    // the image's tint.
    std::vector<uint8_t> px(size_t(n) * n * 4, 255);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Clamps the pixel's centre to the inner square from 32 to 64 and measures the
            // distance to it, which rounds the corners and leaves the sides straight.
            const float cx = std::clamp(float(x) + 0.5f, r, float(n) - r);
            const float cy = std::clamp(float(y) + 0.5f, r, float(n) - r);
            const float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
            // Fades over about one pixel for a smooth edge. Pixel (9, 9) has d = 31.82 and gets
            // alpha 173, pixel (0, 48) has d = 31.5 and stays at 255, and (0, 0) is fully clear.
            px[(size_t(y) * n + x) * 4 + 3] = uint8_t(std::clamp(r - d + 0.5f, 0.0f, 1.0f) * 255.0f);
        }
    }
    // The borders equal the corner radius, so slicing stretches only the straight parts. Change r
    // and these together.
    return UiSprite::Whole(UiTexture::FromPixels(n, n, UiTexture::Format::RGBA8, std::move(px)), {32, 32, 32, 32});
}

RectTransform& Child(const char* name, Transform& parent) {
    return GameObject::Create(name, &parent).AddComponent<RectTransform>();
}

void Build() {
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();

    RectTransform& bg = Child("Backdrop", canvas.transform());
    bg.SetAnchors({0, 0}, {1, 1});
    bg.SetSizeDelta({0, 0});
    bg.gameObject().AddComponent<UiImage>().sprite = Gradient(Hex(0xC9F0FF), Hex(0x7FD3FF));

    RectTransform& panel = Child("Panel", canvas.transform());
    panel.SetAnchors({0, 0}, {1, 0});
    panel.SetPivot({0.5f, 0});
    // The panel spans the canvas width less 96, so it keeps 48 units free on either side, the same
    // as below it.
    panel.SetSizeDelta({-96, 560});
    panel.SetAnchoredPosition({0, 48});
    UiImage& panelImage = panel.gameObject().AddComponent<UiImage>();
    panelImage.sprite = RoundedPanel();
    panelImage.type = ImageType::Sliced;
    panelImage.color = Hex(0xFFF8EC);

    // Sizes and fills are read by the same index, so both need seven entries to match the loops.
    const float sizes[] = {150, 120, 90, 64, 60, 48, 44};
    const unsigned fills[] = {0xFFC93C, 0xFFFFFF, 0x3DDC84, 0xFFFFFF, 0x42E2F5, 0xFFFFFF, 0xFF7A8A};
    // A running top edge for the rows, negative because y grows upwards from the top anchor. Both
    // loops share it, so the body rows continue below the display rows.
    float y = -60;
    for (int i = 0; i < 7; ++i) {
        RectTransform& row = Child("Display", canvas.transform());
        row.SetAnchors({0, 1}, {1, 1});
        row.SetPivot({0.5f, 1});
        row.SetSizeDelta({-96, sizes[i] * 1.25f});
        row.SetAnchoredPosition({0, y});
        Label& l = row.gameObject().AddComponent<Label>();
        l.font = FontFace::Display;
        l.fontSize = sizes[i];
        l.alignment = TextAnchor::MiddleLeft;
        l.allCaps = i == 0;
        // The first row tries capitals, the fourth a colour tag inside the text, and the rest
        // print their own size.
        l.text = i == 0 ? "Win! 150" : (i == 3 ? "<color=#FFC93C>$1,250</color> 64" : "Instant Win " + std::to_string(int(sizes[i])));
        l.color = Hex(fills[i]);
        l.outlineWidth = sizes[i] >= 90 ? 6.0f : 4.0f;
        l.shadow = true;
        y -= sizes[i] * 1.22f;
    }
    // The body face: on colour with a shadow, then dark on the cream panel.
    for (int i = 2; i < 7; ++i) {
        RectTransform& row = Child("BodyOnSky", canvas.transform());
        row.SetAnchors({0, 1}, {1, 1});
        row.SetPivot({0.5f, 1});
        row.SetSizeDelta({-96, sizes[i] * 1.3f});
        row.SetAnchoredPosition({0, y});
        Label& l = row.gameObject().AddComponent<Label>();
        l.font = FontFace::Body;
        l.fontSize = sizes[i];
        l.alignment = TextAnchor::MiddleLeft;
        // The umlaut checks a letter outside ASCII in the body face.
        l.text = "Tap to play, Jörg! " + std::to_string(int(sizes[i]));
        l.shadow = true;
        l.outlineWidth = 4;
        y -= sizes[i] * 1.25f;
    }
    RectTransform& body = Child("BodyOnPanel", panel.transform());
    body.SetAnchors({0, 0}, {1, 1});
    body.SetSizeDelta({-80, -60});
    Label& text = body.gameObject().AddComponent<Label>();
    text.font = FontFace::Body;
    text.fontSize = 48;
    text.alignment = TextAnchor::UpperLeft;
    text.color = Hex(0x1B1F3B);
    // Mixes sizes, bold and colour in one wrapped label. The last tag has a colour value that is
    // not a hex code, so the picture shows how the label treats it.
    text.text = "<size=150>150</size> <size=120>120</size> <size=90>90</size> <b>bold</b> <color=#7B3FF2>purple</color>\n"
                "Body 44: wrapping keeps words whole, so a long sentence like this one flows onto the next line "
                "inside the cream panel. <color=nope>shown</color>";
    // Sets the base size that the sample sentence names. The size tags replace it for their own
    // spans.
    text.fontSize = 44;
}

PG_SHOT("ui-text", [](eng::ShotContext& shot) {
    Build();
    shot.Step(2);
});

}  // namespace
