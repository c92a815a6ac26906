/*
 * Builds the settings and rate-us popups in code: node tree, pictures, texts and tap handlers.
 * Each builder makes a root with its menu component, calls Frame for the dimmed backdrop, panel
 * and ribbon, and then places its controls on the returned panel. Frame also registers the opening
 * animations with the menu, so a popup built through it needs no animation set-up of its own.
 * Button handlers reach the menu through a Ref that they test first, while closing goes through
 * the current MenuHost.
 */
#include "game/ui/FrontEndPopups.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/art/ArtCache.h"
#include "engine/ui/art/ArtImage.h"
#include "engine/ui/art/Painter.h"
#include "game/ui/RateusMenu.h"
#include "game/ui/SettingsPopupMenu.h"
#include "game/ui/WebAddresses.h"
#include "game/ui/art/ArtSprites.h"
#include "game/ui/art/IconArt.h"
#include "game/ui/art/Palette.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiBuild.h"
#include "game/ui/menus/BaseMenu.h"
#include "game/ui/menus/MenuHost.h"

namespace game {
namespace {

using eng::FontFace;
using eng::RectTransform;
using eng::Transform;
using eng::UiImage;
using ui::ArtSprites;
using ui::ButtonColor;
using ui::IconId;
using ui::Palette;
using ui::UiArt;
namespace color = eng::art::color;

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec4 kBodyText = color::Hex(0x4A4F75);
// Has the same 2:1 shape as the 300 x 150 art, so one ratio, 300 / 240 = 1.25 art pixels per unit,
// fits both directions.
constexpr glm::vec2 kSwitchSize{240, 120};

// Hides whatever menu the host holds as current, not a particular popup; without a host it does
// nothing.
void CloseCurrent() {
    if (MenuHost* menus = MenuHost::Current()) menus->HideCurrentMenu();
}

// A toggle switch on a 200 x 100 grid: a pill track with a navy outline and a white knob, green
// with the knob on the right (on) or grey-pink with the knob on the left (off).
eng::art::ArtImage DrawSwitchArt(bool on) {
    using eng::art::Box;
    using eng::art::Paint;
    using eng::art::Shape;
    // The 200 x 100 drawing grid times 1.5 gives these 300 x 150 pixels; change the two together.
    eng::art::ArtImage img(300, 150);
    eng::art::Painter p(img, 1.5f);
    // The track is 180 wide and 72 high, so its round ends have radius 36 and centres at x = 46
    // and x = 154, y = 48. Those are the two knob positions used below.
    const Shape track = Shape::Pill(Box{{10, 12}, {190, 84}});
    p.Shadow(track, {0, 5}, 6, color::Hex(0x1B1F3B, 0.35f));
    // Painted from back to front: the outline is the same pill grown by 4, and the track then
    // covers all but its rim.
    p.Fill(track.Grow(4), Palette::navy);
    if (on)
        p.Fill(track, Paint::Linear({0, 12}, {0, 84}, Palette::greenTop, Palette::greenBottom));
    else
        p.Fill(track, Paint::Linear({0, 12}, {0, 84}, color::Hex(0xFFA3AE), Palette::pink));
    p.Fill(Shape::Pill(Box{{22, 18}, {178, 38}}), color::WithAlpha(Palette::white, 0.25f));
    const glm::vec2 knob{on ? 154.0f : 46.0f, 48.0f};
    p.Shadow(Shape::Circle(knob, 30), {0, 4}, 4, color::Hex(0x1B1F3B, 0.4f));
    p.Fill(Shape::Circle(knob, 30).Grow(3), Palette::navy);
    p.Fill(Shape::Circle(knob, 30),
           Paint::Linear({0, knob.y - 30}, {0, knob.y + 30}, Palette::white, Palette::creamShade));
    return img;
}

eng::art::ArtImage SwitchArt(bool on) {
    // Each state has its own key, so the on and off pictures stay separate in the cache.
    return eng::art::ArtCache::Get(on ? "SettingsSwitch|1" : "SettingsSwitch|0", [on] { return DrawSwitchArt(on); });
}

// One toggle row: the icon, the name and the switch, whose off image (filled from the left) the
// popup animates. The whole row is the button.
eng::Button& ToggleRow(Transform& panel, const std::string& name, const std::string& label, IconId icon,
                       float y, UiImage*& offImage) {
    RectTransform& row = ui::Node(name, panel, kCentre, {0, y}, {780, 150});
    UiImage& hit = row.gameObject().AddComponent<UiImage>();
    // Fully transparent, yet still a raycast target: it makes the whole 780 x 150 row tappable.
    // The switch images turn their own raycasts off so that they don't take taps meant for the
    // row.
    hit.color = glm::vec4(1, 1, 1, 0);
    hit.raycastTarget = true;
    eng::Button& button = row.gameObject().AddComponent<eng::Button>();
    ui::Icon(row.transform(), icon, {-330, 0}, 130);
    eng::Label& text = FrontEndPopups::TextAt(row.transform(), label, {-55, 0}, {370, 100}, FontFace::Display,
                                              60, Palette::navy);
    text.alignment = eng::TextAnchor::MiddleLeft;
    RectTransform& onRt = ui::Node("Switch", row.transform(), kCentre, {270, 0}, kSwitchSize);
    UiImage& onImg = onRt.gameObject().AddComponent<UiImage>();
    onImg.sprite = ArtSprites::Sprite(SwitchArt(true), 300.0f / kSwitchSize.x);
    onImg.raycastTarget = false;
    // The off picture lies over the on picture at the same size. A fill of 0 hides it and shows
    // the switch as on, a fill of 1 covers the on picture, and values between wipe from one to the
    // other.
    RectTransform& offRt = ui::Stretch("Off", onRt.transform());
    UiImage& offImg = offRt.gameObject().AddComponent<UiImage>();
    offImg.sprite = ArtSprites::Sprite(SwitchArt(false), 300.0f / kSwitchSize.x);
    offImg.type = eng::ImageType::Filled;
    offImg.fillMethod = eng::FillMethod::Horizontal;
    offImg.fillOrigin = 0;
    offImg.fillAmount = 0.0f;
    offImg.raycastTarget = false;
    // Hands out a plain pointer to a component that belongs to the row's "Off" node, so it must
    // not be used after the popup is gone.
    offImage = &offImg;
    return button;
}

}  // namespace

// ---- Shared parts ----

eng::Label& FrontEndPopups::TextAt(Transform& parent, const std::string& text, glm::vec2 pos, glm::vec2 size,
                                   FontFace face, float fontSize, glm::vec4 colour, float outline) {
    RectTransform& rt = ui::Node("Text", parent, kCentre, pos, size);
    return ui::Text(rt, text, face, fontSize, colour, outline);
}

eng::Button& FrontEndPopups::Pill(Transform& parent, const std::string& name, const std::string& text,
                                  ButtonColor colour, glm::vec2 pos, glm::vec2 size, float fontSize) {
    RectTransform& rt = ui::Node(name, parent, kCentre, pos, size);
    UiImage& art = ui::Art(rt, UiArt::PillButton(colour, false, size));
    // The picture itself takes the taps for the button, so the tappable area follows the size
    // passed in.
    art.raycastTarget = true;
    eng::Button& button = rt.gameObject().AddComponent<eng::Button>();
    RectTransform& label = ui::Stretch("Label", rt.transform());
    label.SetAnchoredPosition({0, 6});
    ui::Text(label, text, FontFace::Display, fontSize, Palette::white, 5);
    return button;
}

eng::Button& FrontEndPopups::CloseButton(RectTransform& panel, const std::string& name) {
    // Places the button by the panel's top right corner. For the 920 x 1240 settings panel the
    // centre is (420, 580); with a radius of 60 the button sticks out 20 units past both edges.
    const glm::vec2 half = panel.sizeDelta() * 0.5f;
    constexpr float kDiameter = 120;
    RectTransform& rt =
        ui::Node(name, panel.transform(), kCentre, {half.x - 40, half.y - 40}, {kDiameter, kDiameter});
    UiImage& art = ui::Art(rt, UiArt::RoundButton(ButtonColor::GreyPink, false, kDiameter));
    art.raycastTarget = true;
    eng::Button& button = rt.gameObject().AddComponent<eng::Button>();
    RectTransform& glyph =
        ui::Node("Icon", rt.transform(), kCentre, {0, 5}, {kDiameter * 0.55f, kDiameter * 0.55f});
    // Draws the icon at 84 pixels for a node 66 units wide, so the ratio passed on is 84 / 66,
    // about 1.27 pixels per unit.
    const int px = static_cast<int>(kDiameter * 0.7f);
    ui::Picture(glyph, ui::IconArt::Draw(IconId::Close, px), static_cast<float>(px) / (kDiameter * 0.55f));
    return button;
}

// Order matters to callers: controls can only be added once this has returned the panel, and
// whatever is parented to that panel grows with it. The backdrop hangs on the root instead, so it
// fades without being scaled.
RectTransform& FrontEndPopups::Frame(BaseMenu& menu, Transform& root, glm::vec2 panelSize,
                                     const std::string& title, glm::vec4 ribbonColour) {
    RectTransform& dim = ui::Stretch("Dim", root);
    UiImage& shade = dim.gameObject().AddComponent<UiImage>();
    shade.color = color::WithAlpha(Palette::navy, 0.6f);
    // The backdrop catches taps beside the panel, keeping them from the screen underneath.
    shade.raycastTarget = true;
    ColoredElement fade;
    fade.element = &shade;
    fade.transitionTime = 0.5f;
    // Start and end share the same navy and differ only in alpha, 0 to 0.6, so the backdrop
    // darkens without a change of hue. The end value is read from the shade, which leaves one
    // place to adjust it.
    fade.startingValue = color::WithAlpha(Palette::navy, 0.0f);
    fade.endingValue = shade.color;
    // The list gets a copy, so later changes to fade would have no effect. The copy still points
    // at the shade, which lives under the same root as the menu.
    menu.colorableElements.push_back(fade);
    RectTransform& panel = ui::Node("Panel", root, kCentre, {0, 0}, panelSize);
    ui::Art(panel, UiArt::Panel());
    // Leaves 20 units free on each side but never exceeds 780. Both popups here, 920 and 900 wide,
    // reach that limit; a 700 wide panel would get 660.
    const glm::vec2 ribbonSize{std::min(panelSize.x - 40.0f, 780.0f), 160.0f};
    // Centred on the panel's top edge, so half of its 160 units stand above the panel and half
    // overlap it.
    RectTransform& ribbon =
        ui::Node("Ribbon", panel.transform(), kCentre, {0, panelSize.y * 0.5f}, ribbonSize);
    ui::Picture(ribbon, UiArt::Ribbon(ribbonColour, ribbonSize), 1.0f);
    TextAt(ribbon.transform(), title, {0, 14}, {ribbonSize.x - 160, 110}, FontFace::Display, 80,
           Palette::white, 6);
    // Scales the panel from nothing to full size in x and y; z stays at 1 throughout.
    menu.animatedScaledElements.push_back(
        MoveableElement{&panel.transform(), 0.5f, glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(1.0f)});
    return panel;
}

// ---- Settings ----

SettingsPopupMenu& FrontEndPopups::BuildSettings(Transform& popups) {
    RectTransform& root = ui::Stretch("SettingsPopup", popups, false);
    auto& menu = root.gameObject().AddComponent<SettingsPopupMenu>();
    menu.menuTitle = "SETTINGS";
    menu.deactivationTime = 0.4f;
    menu.transitionTime = 0.25f;
    menu.termsUrl = WebAddresses::TermsOfService();
    menu.privacyPolicyUrl = WebAddresses::PrivacyPolicy();
    RectTransform& panel = Frame(menu, root.transform(), {920, 1240}, "SETTINGS", Palette::blueBottom);
    panel.SetAnchoredPosition({0, -150});  // the main menu's heading stays in sight above the ribbon
    // Copied into the handlers below, which test it before each call instead of holding a bare
    // reference to the menu.
    eng::Ref<SettingsPopupMenu> ref(menu);

    // ToggleRow fills these in, so they can be passed to the menu only after both rows exist.
    UiImage* noSound = nullptr;
    UiImage* noVibration = nullptr;
    // Rows are 150 high and 170 apart, which leaves a gap of 20 between their tap areas.
    ToggleRow(panel.transform(), "SoundToggle", "SOUND", IconId::SoundOn, 380, noSound)
        .onClick.AddListener([ref] {
            if (ref) ref->Mute();
        });
    ToggleRow(panel.transform(), "VibrationToggle", "VIBRATION", IconId::Vibration, 210, noVibration)
        .onClick.AddListener([ref] {
            if (ref) ref->Vibrate();
        });
    menu.noSound = noSound;
    menu.noVibration = noVibration;

    RectTransform& rule = ui::Node("Rule", panel.transform(), kCentre, {0, 95}, {760, 6});
    rule.gameObject().AddComponent<UiImage>().color = Palette::creamEdge;

    // The three link buttons step down by 145 from y = -30; at 120 high they keep 25 units between
    // them.
    Pill(panel.transform(), "TermsButton", "TERMS OF SERVICE", ButtonColor::Blue, {0, -30}, {700, 120}, 52)
        .onClick.AddListener([ref] {
            if (ref) ref->TermsAndServices();
        });
    Pill(panel.transform(), "PrivacyPolicyButton", "PRIVACY POLICY", ButtonColor::Blue, {0, -175}, {700, 120},
         52)
        .onClick.AddListener([ref] {
            if (ref) ref->PrivacyPolicy();
        });
    Pill(panel.transform(), "AdPolicyButton", "AD CHOICES", ButtonColor::Purple, {0, -320}, {700, 120}, 52)
        .onClick.AddListener([ref] {
            if (ref) ref->AdPolicy();
        });

    // Privacy: a short note on what the game keeps, shown in place of its button once asked for.
    RectTransform& noteRt =
        ui::Node("PrivacyNote", panel.transform(), kCentre, {0, -475}, {800, 110}, kCentre, false);
    // The note's node starts hidden at the same spot as the PRIVACY button, y = -475, so the two
    // must not be visible together.
    eng::Label& note =
        ui::Text(noteRt, "Your profile stays on this phone. Scores go to the leaderboards only.",
                 FontFace::Body, 38, kBodyText);
    note.wrap = true;
    eng::Ref<eng::GameObject> noteRef(noteRt.gameObject());
    eng::Button& privacy =
        Pill(panel.transform(), "PrivacyButton", "PRIVACY", ButtonColor::Gold, {0, -475}, {420, 110}, 50);
    eng::Ref<eng::GameObject> privacyRef(privacy.gameObject());
    // Informs the menu first and then swaps the button for the note. Each Ref is tested on its
    // own, so the swap doesn't depend on the menu. This handler has no way back to the button.
    privacy.onClick.AddListener([ref, noteRef, privacyRef] {
        if (ref) ref->Privacy();
        if (privacyRef) privacyRef->SetActive(false);
        if (noteRef) noteRef->SetActive(true);
    });

    CloseButton(panel, "SettingsCloseButton").onClick.AddListener([] { CloseCurrent(); });
    return menu;
}

// ---- Rate us ----

RateusMenu& FrontEndPopups::BuildRateus(Transform& popups) {
    RectTransform& root = ui::Stretch("RateusPopup", popups, false);
    auto& menu = root.gameObject().AddComponent<RateusMenu>();
    menu.deactivationTime = 0.4f;
    menu.storeUrl = WebAddresses::AppStore();
    RectTransform& panel = Frame(menu, root.transform(), {900, 1000}, "RATE US", Palette::playerPurple);
    panel.SetAnchoredPosition({0, -50});
    eng::Ref<RateusMenu> ref(menu);

    // Added before the stars, as their background. The picture's 320 pixels at 0.5 pixels per unit
    // fill the 640 unit node.
    RectTransform& rays = ui::Node("Rays", panel.transform(), kCentre, {0, 235}, {640, 640});
    ui::Picture(rays, ui::Rays(320), 0.5f);
    for (int i = 0; i < 5; ++i) {
        // Spreads the stars evenly around the middle: i = 0 to 4 gives x = -280, -140, 0, 140 and
        // 280. With the lift their heights are 225, 245, 265, 245 and 225, an arc whose centre
        // star is also larger.
        const float x = (static_cast<float>(i) - 2.0f) * 140.0f;
        const float lift = (i == 2) ? 40.0f : (i == 1 || i == 3) ? 20.0f : 0.0f;
        ui::Icon(panel.transform(), IconId::StarLit, {x, 225 + lift}, i == 2 ? 170.0f : 140.0f);
    }
    TextAt(panel.transform(), "ENJOYING THE PARTY?", {0, 60}, {820, 100}, FontFace::Display, 66,
           Palette::navy);
    eng::Label& body = TextAt(panel.transform(), "Give us five stars in the store: it helps a lot!", {0, -45},
                              {760, 120}, FontFace::Body, 46, kBodyText);
    body.wrap = true;
    // This button only calls RateUs and leaves what follows to the menu, whereas LATER just hides
    // the current menu.
    Pill(panel.transform(), "RateUsButton", "RATE US", ButtonColor::Green, {0, -225}, {560, 140}, 66)
        .onClick.AddListener([ref] {
            if (ref) ref->RateUs();
        });
    Pill(panel.transform(), "RateUsLaterButton", "LATER", ButtonColor::GreyPink, {0, -380}, {360, 100}, 50)
        .onClick.AddListener([] { CloseCurrent(); });
    return menu;
}

}  // namespace game
