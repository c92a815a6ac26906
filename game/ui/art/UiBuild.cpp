/*
 * Builds the parts of a screen: Node and Stretch create child rectangles, and Art, Picture and
 * Text put graphics on a rectangle the caller already has. Icon chains Node and Picture. Each
 * builder returns a reference to what it made, so the caller can go on adjusting it. Rays differs:
 * it returns an image, taken through the art cache.
 */
#include "game/ui/art/UiBuild.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/trigonometric.hpp>

#include "engine/ui/art/ArtCache.h"
#include "engine/ui/art/ArtImage.h"
#include "engine/ui/art/Painter.h"
#include "engine/ui/art/Shape.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/ui/art/ArtSprites.h"
#include "game/ui/art/IconArt.h"
#include "game/ui/art/SlicedArt.h"

namespace game::ui {

eng::RectTransform& Node(const std::string& name, eng::Transform& parent, glm::vec2 anchor, glm::vec2 pos,
                         glm::vec2 size, glm::vec2 pivot, bool active) {
    eng::GameObject& go =
        active ? eng::GameObject::Create(name, &parent) : eng::GameObject::CreateInactive(name, &parent);
    eng::RectTransform& rt = eng::RectTransform::Of(go);
    // With both anchors on one point, the size delta is the element's whole size and pos runs from
    // that point to the pivot.
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return rt;
}

eng::RectTransform& Stretch(const std::string& name, eng::Transform& parent, bool active) {
    eng::GameObject& go =
        active ? eng::GameObject::Create(name, &parent) : eng::GameObject::CreateInactive(name, &parent);
    eng::RectTransform& rt = eng::RectTransform::Of(go);
    rt.SetAnchors({0, 0}, {1, 1});
    // The anchors already span the parent, so the size delta is only what is added to the parent's
    // size; zero matches it.
    rt.SetSizeDelta({0, 0});
    return rt;
}

eng::UiImage& Art(eng::RectTransform& host, const SlicedArt& art) {
    // The art gets its own child because its rectangle reaches past the host's by the shadow
    // margins, while the host keeps its own size.
    eng::RectTransform& rt = eng::RectTransform::Of(eng::GameObject::Create("Art", &host.transform()));
    rt.gameObject().AddComponent<eng::LayoutElement>().ignoreLayout = true;  // a backdrop, not a laid-out child
    ArtSprites::FitAroundParent(rt, art);
    eng::UiImage& img = rt.gameObject().AddComponent<eng::UiImage>();
    img.sprite = ArtSprites::Sliced(art);
    img.type = eng::ImageType::Sliced;
    img.raycastTarget = false;
    return img;
}

eng::UiImage& Picture(eng::RectTransform& host, const eng::art::ArtImage& image, float pixelsPerUnit) {
    eng::UiImage& img = host.gameObject().AddComponent<eng::UiImage>();
    img.sprite = ArtSprites::Sprite(image, pixelsPerUnit);
    img.raycastTarget = false;
    return img;
}

eng::Label& Text(eng::RectTransform& rt, const std::string& text, eng::FontFace face, float size, glm::vec4 color,
                 float outline) {
    eng::Label& l = rt.gameObject().AddComponent<eng::Label>();
    l.text = text;
    l.font = face;
    l.fontSize = size;
    l.color = color;
    l.outlineWidth = outline;
    l.wrap = false;
    // Names and amounts vary in length: a text too long for its element shrinks to fit (down to
    // half its size) rather than spill over its ribbon, pill or the screen's margin.
    l.bestFit = true;
    // The floor is 20 or half the size, whichever is larger: 60 may shrink to 30, but 30 only to
    // 20.
    l.fontSizeMin = std::max(20.0f, size * 0.5f);
    return l;
}

eng::RectTransform& Icon(eng::Transform& parent, IconId id, glm::vec2 pos, float size) {
    eng::RectTransform& rt = Node("Icon", parent, {0.5f, 0.5f}, pos, {size, size});
    // Both 1.25 factors must stay equal: size 100 is drawn 125 pixels wide and shown at 125 / 1.25
    // = 100 units. The cast drops fractions, so size 90 gives 112 pixels.
    Picture(rt, IconArt::Draw(id, static_cast<int>(size * 1.25f)), 1.25f);
    return rt;
}

namespace {
eng::art::ArtImage DrawRays(int px) {
    namespace color = eng::art::color;
    eng::art::ArtImage img(px, px);
    // This scale lets the shapes below use a 100 by 100 square centred on (50, 50), whatever px
    // is.
    eng::art::Painter p(img, px / 100.0f);
    for (int i = 0; i < 12; ++i) {
        // Twelve wedges start 30 degrees apart and are 14 wide, leaving gaps of 16: wedge 1 spans
        // 30 to 44 degrees.
        const float a0 = glm::radians(i * 30.0f), a1 = glm::radians(i * 30.0f + 14.0f);
        // The gradient is fully clear at radius 55, before the wedge's straight outer edge near
        // 60, so that edge never shows.
        p.Fill(eng::art::Shape::Polygon({{50, 50}, {50 + 60 * std::cos(a0), 50 + 60 * std::sin(a0)},
                                          {50 + 60 * std::cos(a1), 50 + 60 * std::sin(a1)}}),
               eng::art::Paint::Radial({50, 50}, 55, color::Hex(0xFFE9A8, 0.8f), color::Hex(0xFFE9A8, 0.0f)));
    }
    return img;
}
}  // namespace

eng::art::ArtImage Rays(int px) {
    // The key carries px, the drawing's only input; any further input would have to join it.
    return eng::art::ArtCache::Get("Rays|" + std::to_string(px), [px] { return DrawRays(px); });
}

}  // namespace game::ui
