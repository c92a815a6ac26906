#include "game/ui/art/UiBuild.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/ui/art/ArtSprites.h"
#include "game/ui/art/SlicedArt.h"

namespace game::ui {

eng::RectTransform& Node(const std::string& name, eng::Transform& parent, glm::vec2 anchor, glm::vec2 pos,
                         glm::vec2 size, glm::vec2 pivot, bool active) {
    eng::GameObject& go =
        active ? eng::GameObject::Create(name, &parent) : eng::GameObject::CreateInactive(name, &parent);
    eng::RectTransform& rt = eng::RectTransform::Of(go);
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
    rt.SetSizeDelta({0, 0});
    return rt;
}

eng::UiImage& Art(eng::RectTransform& host, const SlicedArt& art) {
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
    return l;
}

}  // namespace game::ui
