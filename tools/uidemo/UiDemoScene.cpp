/*
 * Assembles the mock menu as a tree of game objects under one canvas. The small helpers create a
 * node, give it art or text and mostly return a reference, so Build can adjust what differs.
 * Pieces fixed to a screen edge hang under the safe area, while the backdrop, carousel and dots
 * hang directly under the canvas. Some nodes get explicit anchors and others are left for a layout
 * group to place. Here y grows upwards, the reverse of the painted pictures. Build returns the
 * name field so its caller can focus it and type into it.
 */
#include "tools/uidemo/UiDemoScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/ui/art/ArtSprites.h"
#include "game/ui/art/IconArt.h"
#include "game/ui/art/Palette.h"
#include "game/ui/art/UiArt.h"
#include "tools/uidemo/MiniGamePictures.h"

namespace uidemo {

using namespace eng;
using game::ui::ArtSprites;
using game::ui::ButtonColor;
using game::ui::IconId;
using game::ui::Palette;
using game::ui::SlicedArt;
using game::ui::UiArt;

namespace {

// Both anchors are the same point, so the size delta is the node's full size and pos is measured
// from that point of the parent to the pivot.
RectTransform& Node(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 pos,
                    glm::vec2 size) {
    RectTransform& rt = RectTransform::Of(GameObject::Create(name, &parent));
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return rt;
}

// Anchors at opposite corners with a zero size delta make the node follow its parent's size. A
// caller can then set a negative delta to inset it.
RectTransform& Stretch(const std::string& name, Transform& parent) {
    RectTransform& rt = RectTransform::Of(GameObject::Create(name, &parent));
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    return rt;
}

// A sliced piece drawn behind the host element, its shape filling the host's rectangle.
UiImage& Art(RectTransform& host, const SlicedArt& art) {
    // Creates a child instead of using the host, because the art may extend past the host's
    // rectangle. Call it before adding icons or text, so the backdrop comes first among the
    // children. The image is returned for tinting or for catching presses.
    RectTransform& rt = RectTransform::Of(GameObject::Create("Art", &host.transform()));
    rt.gameObject().AddComponent<LayoutElement>().ignoreLayout = true;  // a backdrop, not a laid-out child
    ArtSprites::FitAroundParent(rt, art);
    UiImage& img = rt.gameObject().AddComponent<UiImage>();
    img.sprite = ArtSprites::Sliced(art);
    img.type = ImageType::Sliced;
    return img;
}

// Puts the image on the host itself, unlike Art, so the host's own size decides how large it
// appears.
UiImage& Picture(RectTransform& host, const art::ArtImage& image, float pixelsPerUnit = 1.0f) {
    UiImage& img = host.gameObject().AddComponent<UiImage>();
    img.sprite = ArtSprites::Sprite(image, pixelsPerUnit);
    return img;
}

UiImage& Icon(Transform& parent, IconId id, glm::vec2 anchor, glm::vec2 pos, float size) {
    RectTransform& rt = Node("Icon", parent, anchor, {0.5f, 0.5f}, pos, {size, size});
    // Draws at 1.25 times the size and gives the same 1.25 as pixels per unit, so the extra detail
    // does not change the measure: an 80-unit icon is drawn at 100 pixels.
    UiImage& img = Picture(rt, game::ui::IconArt::Draw(id, int(size * 1.25f)), 1.25f);
    // Keeps the icon from taking presses meant for the button under it.
    img.raycastTarget = false;
    return img;
}

Label& Text(RectTransform& rt, const std::string& text, FontFace face, float size, glm::vec4 color, float outline = 0) {
    Label& l = rt.gameObject().AddComponent<Label>();
    l.text = text;
    l.font = face;
    l.fontSize = size;
    l.color = color;
    l.outlineWidth = outline;
    // Text stays on one line even when it is wider than its node, so callers must leave enough
    // room.
    l.wrap = false;
    return l;
}

Label& TextIn(Transform& parent, const std::string& text, FontFace face, float size, glm::vec4 color, float outline = 0,
              glm::vec2 offset = {0, 0}) {
    RectTransform& rt = Stretch("Text", parent);
    // Moves the whole stretched rectangle without resizing it, which shifts the text off centre,
    // for instance to clear an icon.
    rt.SetAnchoredPosition(offset);
    return Text(rt, text, face, size, color, outline);
}

void CurrencyChip(Transform& parent, IconId icon, const std::string& amount) {
    RectTransform& chip = RectTransform::Of(GameObject::Create("Chip", &parent));
    chip.SetSizeDelta({240, 84});
    Art(chip, UiArt::CurrencyChip());
    // The icon is 100 units wide and centred 10 in from the left edge, so it hangs 40 units
    // outside the chip. The amount is moved right by 30 to make room for it.
    Icon(chip.transform(), icon, {0, 0.5f}, {10, 2}, 100);
    Label& l = TextIn(chip.transform(), amount, FontFace::Display, 50, Palette::white, 4, {30, 0});
    (void)l;
}

// Sets no anchors or position: the caller does that, or a layout group. The size also goes to the
// art, so the pill is drawn for the dimensions it will have.
RectTransform& PillButton(Transform& parent, const std::string& name, ButtonColor color, glm::vec2 size) {
    RectTransform& rt = RectTransform::Of(GameObject::Create(name, &parent));
    rt.SetSizeDelta(size);
    UiImage& art = Art(rt, UiArt::PillButton(color, false, size));
    // The host has no image of its own, so the art child has to catch the presses for the Button.
    art.raycastTarget = true;
    rt.gameObject().AddComponent<Button>();
    return rt;
}

RectTransform& RoundButton(Transform& parent, ButtonColor color, IconId icon) {
    RectTransform& rt = RectTransform::Of(GameObject::Create("IconButton", &parent));
    rt.SetSizeDelta({150, 150});
    Art(rt, UiArt::RoundButton(color, false, 150));
    rt.gameObject().AddComponent<Button>();
    Icon(rt.transform(), icon, {0.5f, 0.5f}, {0, 6}, 92);
    return rt;
}

// The scale covers the whole card with its caption, stars and lock. Zero stars leaves the row out
// altogether; it does not show three unlit ones.
void Card(Transform& parent, const std::string& title, glm::vec4 top, glm::vec4 bottom, UiArt::PictureFn picture,
          glm::vec2 pos, float scale, bool locked, int stars) {
    RectTransform& card = Node("Card", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {620, 820});
    card.SetLocalScale({scale, scale, 1});
    UiImage& img = Picture(card, UiArt::Card(top, bottom, {560, 760}, 1.0f, picture));
    // Tints only the card's picture, so the caption and the lock badge keep their full colours.
    if (locked) img.color = glm::vec4(0.8f, 0.8f, 0.88f, 1.0f);
    RectTransform& caption = Node("Title", card.transform(), {0.5f, 0}, {0.5f, 0}, {0, 52}, {540, 110});
    Text(caption, title, FontFace::Display, 66, Palette::navy).allCaps = true;
    if (stars > 0) {
        RectTransform& row = Node("Stars", card.transform(), {0.5f, 0}, {0.5f, 0.5f}, {0, 200}, {300, 100});
        auto& h = row.gameObject().AddComponent<HorizontalLayoutGroup>();
        h.spacing = 4;
        h.childAlignment = TextAnchor::MiddleCenter;
        // There are three slots whatever the score. With stars = 2 the first two are lit and the
        // third is unlit, and the middle one is larger.
        for (int i = 0; i < 3; ++i) {
            RectTransform& s = RectTransform::Of(GameObject::Create("Star", &row.transform()));
            s.SetSizeDelta(i == 1 ? glm::vec2(100, 100) : glm::vec2(82, 82));
            Picture(s, game::ui::IconArt::Draw(i < stars ? IconId::StarLit : IconId::StarUnlit, 128), 1.28f);
        }
    }
    if (locked) {
        RectTransform& badge = Node("Lock", card.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 90}, {170, 170});
        // 200 pixels at 200/170 pixels per unit come to exactly the badge's 170 units.
        Picture(badge, game::ui::IconArt::Draw(IconId::Lock, 200), 200.0f / 170.0f);
    }
}

}  // namespace

InputField& UiDemoScene::Build() {
    GameObject& camObject = GameObject::Create("Main Camera");
    camObject.tag = "MainCamera";
    camObject.AddComponent<Camera>();

    GameObject& root = GameObject::Create("Canvas");
    RectTransform::Of(root);
    Canvas& canvas = root.AddComponent<Canvas>();

    // Parented to the canvas and not to the safe area, so the backdrop also fills the strips
    // beside a notch or home bar.
    RectTransform& backdrop = Stretch("Backdrop", canvas.transform());
    Picture(backdrop, UiArt::Backdrop(art::color::Hex(0x52B6FF), art::color::Hex(0x8C5CFF)));

    RectTransform& safe = Stretch("SafeArea", canvas.transform());
    // The margin of 48 keeps edge-anchored pieces off the border even on a screen without
    // cut-outs.
    safe.gameObject().AddComponent<SafeArea>().margin = {48, 48, 48, 48};
    Transform& area = safe.transform();

    // ---- Header: rank badge, name and XP on the left; cash and diamonds on the right ----
    RectTransform& left = Node("Player", area, {0, 1}, {0, 1}, {0, 0}, {520, 120});
    auto& lh = left.gameObject().AddComponent<HorizontalLayoutGroup>();
    lh.spacing = 14;
    lh.childAlignment = TextAnchor::MiddleLeft;
    RectTransform& badge = RectTransform::Of(GameObject::Create("RankBadge", &left.transform()));
    badge.SetSizeDelta({120, 120});
    Picture(badge, game::ui::IconArt::Draw(IconId::StarLit, 150), 1.25f);
    TextIn(badge.transform(), "7", FontFace::Display, 44, Palette::white, 4, {0, -4});
    RectTransform& who = RectTransform::Of(GameObject::Create("NameAndXp", &left.transform()));
    who.SetSizeDelta({300, 110});
    auto& wv = who.gameObject().AddComponent<VerticalLayoutGroup>();
    wv.spacing = 6;
    RectTransform& name = RectTransform::Of(GameObject::Create("Name", &who.transform()));
    name.SetSizeDelta({300, 56});
    Text(name, "Joe", FontFace::Display, 50, Palette::white, 5).alignment = TextAnchor::MiddleLeft;
    RectTransform& bar = RectTransform::Of(GameObject::Create("XpBar", &who.transform()));
    bar.SetSizeDelta({280, 44});
    Art(bar, UiArt::BarTrack());
    RectTransform& fill = RectTransform::Of(GameObject::Create("Fill", &bar.transform()));
    // The right anchor is the progress: 0.65 of the 280-unit bar is 182 units. It is set apart
    // from the "650 / 1000" text below, so change both together.
    fill.SetAnchors({0, 0}, {0.65f, 1});
    fill.SetSizeDelta({0, 0});
    Art(fill, UiArt::BarFill(Palette::gold, art::color::Hex(0xFF9F1A)));
    TextIn(bar.transform(), "650 / 1000", FontFace::Display, 30, Palette::white, 3);

    // The offset of -18 centres the 84-unit chips on the 120-unit badge at the left: (120 - 84) /
    // 2 = 18.
    RectTransform& right = Node("Wallet", area, {1, 1}, {1, 1}, {0, -18}, {600, 84});
    auto& rh = right.gameObject().AddComponent<HorizontalLayoutGroup>();
    // Must stay wider than the 40 units by which a chip's icon hangs out to the left, or the icon
    // would touch the chip before it.
    rh.spacing = 64;
    rh.childAlignment = TextAnchor::MiddleRight;
    CurrencyChip(right.transform(), IconId::Cash, "12,450");
    CurrencyChip(right.transform(), IconId::Diamond, "320");

    // ---- Title ribbon ----
    RectTransform& title = Node("Title", area, {0.5f, 1}, {0.5f, 1}, {0, -116}, {808, 218});
    Picture(title, UiArt::Ribbon(art::color::Hex(0xFF5D6C)));
    Label& titleText = TextIn(title.transform(), "PARTY CUP", FontFace::Display, 92, Palette::white, 6, {0, 24});
    titleText.shadow = true;

    // ---- Carousel ----
    RectTransform& carousel = Node("Carousel", canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 190}, {1080, 840});
    // The side cards come first and the centre card last. At scale 0.74 a 620-unit card is about
    // 459 wide, so its inner edge lies near 331, just clear of the centre card's 310. On a
    // 1080-unit canvas its outer edge runs off the screen.
    Card(carousel.transform(), "Vurizo Doroz", art::color::Hex(0xFF8C42), art::color::Hex(0xFF3FA4), MiniGamePictures::Fiesta,
         {-560, -20}, 0.74f, false, 0);
    Card(carousel.transform(), "Duvero Vev", art::color::Hex(0x20B2AA), art::color::Hex(0x0B4F6C), MiniGamePictures::Underwater,
         {560, -20}, 0.74f, true, 0);
    Card(carousel.transform(), "Rozeri Zirod", art::color::Hex(0x7FD3FF), art::color::Hex(0xC9F0FF), MiniGamePictures::Soccer,
         {0, 0}, 1.0f, false, 2);
    // The 190 repeats the carousel's own y, so move both together. The dots end up at -222, about
    // level with the lower edge of the centre card.
    RectTransform& dots = Node("Dots", canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 190 - 412}, {300, 30});
    auto& dh = dots.gameObject().AddComponent<HorizontalLayoutGroup>();
    dh.spacing = 16;
    dh.childAlignment = TextAnchor::MiddleCenter;
    for (int i = 0; i < 4; ++i) {
        RectTransform& d = RectTransform::Of(GameObject::Create("Dot", &dots.transform()));
        // The second dot marks the current page: wider and opaque, while the others are small and
        // faded. The bar-fill art serves as the pill shape.
        d.SetSizeDelta(i == 1 ? glm::vec2(64, 26) : glm::vec2(26, 26));
        UiImage& img = Art(d, UiArt::BarFill(Palette::white, art::color::Hex(0xE6ECFF)));
        img.color = i == 1 ? glm::vec4(1) : glm::vec4(1, 1, 1, 0.55f);
    }

    // ---- Play button ----
    RectTransform& play = PillButton(area, "PlayButton", ButtonColor::Green, {600, 150});
    // No layout group manages this button, so it is anchored here to the bottom centre. The name
    // panel spans 196 to 446 above the same edge, which leaves a gap of 20 under the button.
    play.SetAnchors({0.5f, 0}, {0.5f, 0});
    play.SetPivot({0.5f, 0});
    play.SetAnchoredPosition({0, 466});
    Icon(play.transform(), IconId::Play, {0.5f, 0.5f}, {-130, 6}, 80);
    TextIn(play.transform(), "PLAY", FontFace::Display, 78, Palette::white, 6, {40, 6});

    // ---- Name panel: label, field with an OK button, hint ----
    RectTransform& panel = Node("NamePanel", area, {0.5f, 0}, {0.5f, 0}, {0, 196}, {984, 250});
    panel.SetPivot({0.5f, 0});
    Art(panel, UiArt::Panel());
    auto& pv = panel.gameObject().AddComponent<VerticalLayoutGroup>();
    pv.padding = {36, 36, 26, 20};
    pv.spacing = 10;
    // The caption and row below have a width of 0 and rely on the group to stretch them across the
    // panel.
    pv.childControlWidth = true;
    pv.childForceExpandWidth = true;
    RectTransform& caption = RectTransform::Of(GameObject::Create("Caption", &panel.transform()));
    caption.SetSizeDelta({0, 50});
    Text(caption, "YOUR NAME", FontFace::Display, 44, art::color::WithAlpha(Palette::navy, 0.85f)).alignment =
        TextAnchor::MiddleLeft;
    RectTransform& row = RectTransform::Of(GameObject::Create("Row", &panel.transform()));
    row.SetSizeDelta({0, 120});
    auto& rowLayout = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    rowLayout.spacing = 24;
    // The group sets the children's widths from their LayoutElements: the OK button asks for 170,
    // and the flexible name field takes what is left after that and the spacing.
    rowLayout.childControlWidth = true;
    rowLayout.childControlHeight = true;
    rowLayout.childForceExpandHeight = true;

    // Created inactive and switched on only once the labels and limit are assigned, so the
    // InputField does not start up half wired. Keep SetActive as the last step.
    RectTransform& fieldRt = RectTransform::Of(GameObject::CreateInactive("NameField", &row.transform()));
    fieldRt.gameObject().AddComponent<LayoutElement>().flexibleWidth = 1;
    fieldRt.SetSizeDelta({0, 120});
    UiImage& fieldArt = Art(fieldRt, UiArt::TextField(true));
    fieldArt.raycastTarget = true;
    RectTransform& fieldText = Stretch("Text", fieldRt.transform());
    // Makes the text 60 narrower than the field. The placeholder uses the same inset, so the hint
    // and the typed name start at the same place.
    fieldText.SetSizeDelta({-60, 0});
    Label& typed = Text(fieldText, "", FontFace::Body, 56, Palette::navy);
    typed.alignment = TextAnchor::MiddleLeft;
    typed.bold = true;
    RectTransform& hintRt = Stretch("Placeholder", fieldRt.transform());
    hintRt.SetSizeDelta({-60, 0});
    Label& placeholder = Text(hintRt, "Type a name", FontFace::Body, 52, art::color::WithAlpha(Palette::navy, 0.4f));
    placeholder.alignment = TextAnchor::MiddleLeft;
    InputField& field = fieldRt.gameObject().AddComponent<InputField>();
    field.textComponent = &typed;
    field.placeholder = &placeholder;
    field.characterLimit = 8;
    fieldRt.gameObject().SetActive(true);

    RectTransform& ok = PillButton(row.transform(), "OkButton", ButtonColor::Blue, {170, 120});
    // The row controls widths, so the size given to PillButton is not enough by itself. Keep this
    // equal to the 170 the art was drawn for.
    ok.gameObject().AddComponent<LayoutElement>().preferredWidth = 170;
    TextIn(ok.transform(), "OK", FontFace::Display, 56, Palette::white, 5, {0, 5});

    // ---- Icon buttons ----
    RectTransform& icons = Node("IconButtons", area, {0.5f, 0}, {0.5f, 0}, {0, 0}, {984, 160});
    // Five buttons of 150 and four gaps of 44 take 926 of the 984 units, so a sixth would not fit
    // at this size.
    auto& ih = icons.gameObject().AddComponent<HorizontalLayoutGroup>();
    ih.spacing = 44;
    ih.childAlignment = TextAnchor::MiddleCenter;
    RoundButton(icons.transform(), ButtonColor::Blue, IconId::Gear);
    RoundButton(icons.transform(), ButtonColor::Purple, IconId::Medal);
    RoundButton(icons.transform(), ButtonColor::Gold, IconId::Trophy);
    RoundButton(icons.transform(), ButtonColor::Green, IconId::SoundOn);
    RoundButton(icons.transform(), ButtonColor::GreyPink, IconId::Vibration);
    return field;
}

}  // namespace uidemo
