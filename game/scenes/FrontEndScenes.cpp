/*
 * Builds the game's front end entirely in code: the publisher splash, the game splash over it, and
 * the main menu scene with its popups. Each Build creates objects and canvases, adds components,
 * then hands those components the pointers, sprites and scene indices they work with; what happens
 * afterwards runs in the components. Small helpers make the repeated pieces (canvas, text, pill
 * and round buttons, dimmed popup), and generated art goes through ArtCache or UiArt. In the main
 * menu the order matters: the stage gives the character, the manager exists before the title bar,
 * and the header gives the wallet that the popups need. Click handlers hold an eng::Ref to their
 * menu and test it before calling.
 */
#include "game/scenes/FrontEndScenes.h"

#include <cmath>
#include <memory>
#include <string>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/art/ArtCache.h"
#include "engine/ui/art/ArtImage.h"
#include "engine/ui/art/Painter.h"
#include "game/characters/BaseCharacterCatalog.h"
#include "game/characters/CharacterHandler.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/CharacterSelectionMenu.h"
#include "game/core/ResultsManager.h"
#include "game/core/TournamentEconomy.h"
#include "game/core/WalletBurst.h"
#include "game/profile/CurrencyManager.h"
#include "game/profile/CurrencyStatusMenu.h"
#include "game/profile/LevelUpMenu.h"
#include "game/profile/XpManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/HouseAdScreen.h"
#include "game/services/PersonalisedAdsMenu.h"
#include "game/shop/OutfitsMenu.h"
#include "game/shop/OutfitsShopBuilder.h"
#include "game/ui/AudioSetup.h"
#include "game/ui/CarouselItem.h"
#include "game/ui/FrontEndPopups.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MenuManager.h"
#include "game/ui/MiniGameCards.h"
#include "game/online/OnlineScreens.h"
#include "game/online/OnlineSetup.h"
#include "game/ui/PersistentServices.h"
#include "game/ui/QuitGameMenu.h"
#include "game/ui/RateusMenu.h"
#include "game/ui/SettingsPopupMenu.h"
#include "game/ui/SplashManagers.h"
#include "game/ui/art/ArtSprites.h"
#include "game/ui/art/IconArt.h"
#include "game/ui/art/Palette.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiBuild.h"
#include "game/ui/menus/BackButtonMenu.h"
#include "game/scenes/MainMenuPreload.h"
#include "game/scenes/SplashAudioTables.h"
#include "game/ui/AudioManager.h"

namespace game {
namespace {

using eng::FontFace;
using eng::GameObject;
using eng::Label;
using eng::RectTransform;
using eng::Transform;
using eng::UiImage;
using ui::ArtSprites;
using ui::ButtonColor;
using ui::IconId;
using ui::Palette;
using ui::UiArt;
using ui::Art;
using ui::Icon;
using ui::Node;
using ui::Rays;
using ui::Stretch;
using ui::Text;
namespace color = eng::art::color;

// Used as anchor for nodes placed by an offset from the middle of their parent; x grows to the
// right and y upwards.
constexpr glm::vec2 kCentre{0.5f, 0.5f};
// The bottom of the screen stays clear for the ad banner (170 units) and the safe margin.
constexpr float kBannerRoom = 48.0f + 170.0f;

// ---- Small builders shared by the front end's screens ----

eng::Canvas& ScreenCanvas(const std::string& name, int sortingOrder) {
    // The canvases here are stacked by sortingOrder, the higher over the lower: 100 and 200 for
    // the two splashes, and 10, 20 and 25 for the menu, its popups and the flying coins. A new
    // canvas needs a number that fits into that order.
    GameObject& root = GameObject::Create(name);
    RectTransform::Of(root);
    eng::Canvas& canvas = root.AddComponent<eng::Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

// Makes a text node centred at pos, measured from the parent's middle. The returned label is kept
// by callers that change the text later, such as the wallet amounts, and ignored for fixed
// captions.
Label& TextAt(Transform& parent, const std::string& text, glm::vec2 pos, glm::vec2 size, FontFace face, float fontSize,
              glm::vec4 colour, float outline = 0.0f) {
    RectTransform& rt = Node("Text", parent, kCentre, pos, size);
    return Text(rt, text, face, fontSize, colour, outline);
}

// The usual wide button. The size is passed to the art as well as to the node, so the pill is
// drawn for its own proportions instead of being stretched. Callers add the click handler to the
// returned button.
eng::Button& Pill(Transform& parent, const std::string& name, const std::string& text, ButtonColor colour, glm::vec2 pos,
                  glm::vec2 size, float fontSize = 62) {
    RectTransform& rt = Node(name, parent, kCentre, pos, size);
    UiImage& art = Art(rt, UiArt::PillButton(colour, false, size));
    // Taps are picked up by the pill's artwork, so this has to be on for the button to be pressed
    // over its whole face.
    art.raycastTarget = true;
    eng::Button& button = rt.gameObject().AddComponent<eng::Button>();
    RectTransform& label = Stretch("Label", rt.transform());
    // The label fills the pill and is then lifted by 6 units, so the text sits a little above the
    // geometric middle.
    label.SetAnchoredPosition({0, 6});
    Text(label, text, FontFace::Display, fontSize, Palette::white, 5);
    return button;
}

// Makes a round button with an icon at 55% of its diameter. The icon is drawn at 70% of the
// diameter in pixels and the ratio is passed on as pixels per unit: a 120-unit button has a
// 66-unit icon from an 84-pixel image, about 1.27 pixels per unit.
eng::Button& RoundIconButton(Transform& parent, const std::string& name, IconId icon, ButtonColor colour, glm::vec2 anchor,
                             glm::vec2 pos, float diameter) {
    RectTransform& rt = Node(name, parent, anchor, pos, {diameter, diameter});
    UiImage& art = Art(rt, UiArt::RoundButton(colour, false, diameter));
    art.raycastTarget = true;
    eng::Button& button = rt.gameObject().AddComponent<eng::Button>();
    RectTransform& glyph = Node("Icon", rt.transform(), kCentre, {0, 5}, {diameter * 0.55f, diameter * 0.55f});
    const int px = static_cast<int>(diameter * 0.7f);
    ui::Picture(glyph, ui::IconArt::Draw(icon, px), static_cast<float>(px) / (diameter * 0.55f));
    return button;
}

// A dim over the screen and a cream panel; returns the panel.
RectTransform& PopupFrame(Transform& root, glm::vec2 panelSize) {
    // The dim is created before the panel, so it lies beneath it, and it takes raycasts to keep
    // taps outside the panel from reaching what is behind. Callers pass just the returned panel to
    // PopIn, which leaves the dim at full size while the panel scales.
    RectTransform& dim = Stretch("Dim", root);
    UiImage& shade = dim.gameObject().AddComponent<UiImage>();
    shade.color = color::WithAlpha(Palette::navy, 0.55f);
    shade.raycastTarget = true;
    RectTransform& panel = Node("Panel", root, kCentre, {0, 0}, panelSize);
    Art(panel, UiArt::Panel());
    return panel;
}

// Registers the element with its menu under two scales, collapsed (0, 0, 1) and full size. z stays
// 1 in both, so the element shrinks only in the plane of the screen. The menu keeps a plain
// pointer, so the element has to live as long as the menu uses the list.
void PopIn(BaseMenu& menu, Transform& element) {
    menu.animatedScaledElements.push_back(MoveableElement{&element, 0.5f, glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(1.0f)});
}


// ---- Start-up: the publisher splash ----

eng::AnimationClipPtr PublisherClip() {
    // The curves find their targets by node name, so "Logo" and "Tagline" must match the children
    // that StartupScene::Build puts under the animated root; renaming one side alone would leave
    // that part without its animation.
    auto clip = std::make_shared<eng::AnimationClip>("TarskSplash");
    // The logo grows from 0.2 past its full size to 1.12 at 0.45 s, settles at 1 by 0.65 s, holds
    // until 1.8 s and then shrinks to nothing at the end of the splash. kPublisherSplashSeconds
    // has to stay above 1.8 for the keys to remain in order.
    clip->Scale("Logo", {{0.0f, glm::vec3(0.2f)}, {0.45f, glm::vec3(1.12f)}, {0.65f, glm::vec3(1.0f)},
                         {1.8f, glm::vec3(1.0f)}, {StartupScene::kPublisherSplashSeconds, glm::vec3(0.0f, 0.0f, 1.0f)}},
                 eng::Interpolation::Smooth);
    // The tagline waits at y -420 until 0.7 s, after the logo has settled, then rises 120 units to
    // -300 by 1.0 s. The last key repeats that height to hold it to the end.
    clip->Position("Tagline", {{0.0f, glm::vec3(0, -420, 0)}, {0.7f, glm::vec3(0, -420, 0)}, {1.0f, glm::vec3(0, -300, 0)},
                               {StartupScene::kPublisherSplashSeconds, glm::vec3(0, -300, 0)}},
                   eng::Interpolation::Smooth);
    clip->SetLength(StartupScene::kPublisherSplashSeconds);
    return clip;
}

eng::art::ArtImage SplashBackdrop(glm::vec4 top, glm::vec4 bottom) { return UiArt::Backdrop(top, bottom); }

// Covers the parent with a vertical gradient. It takes no raycasts, since it is decoration only,
// and it has to be created before the content that should appear over it.
RectTransform& FullBackdrop(Transform& parent, glm::vec4 top, glm::vec4 bottom) {
    RectTransform& bg = Stretch("Backdrop", parent);
    UiImage& img = bg.gameObject().AddComponent<UiImage>();
    img.sprite = ArtSprites::Sprite(SplashBackdrop(top, bottom));
    img.raycastTarget = false;
    return bg;
}

// The publisher's mark: a gold star in a navy ring.
eng::art::ArtImage DrawPublisherMark(int px) {
    // The shapes are laid out on a 100 by 100 grid and the painter scales them by px / 100, so the
    // mark looks the same at any size. At 360 pixels one grid unit is 3.6 pixels.
    eng::art::ArtImage img(px, px);
    eng::art::Painter p(img, px / 100.0f);
    const auto disc = eng::art::Shape::Circle({50, 50}, 44);
    p.Shadow(disc, {0, 3}, 5, color::Hex(0x1B1F3B, 0.35f));
    // Outlines are made by filling a grown copy of the shape in navy and then the shape itself
    // over it; here that leaves a rim 3 grid units wide. The order of the two fills must stay.
    p.Fill(disc.Grow(3), Palette::navy);
    p.Fill(disc, eng::art::Paint::Linear({0, 6}, {0, 94}, color::Hex(0x6B5BFF), color::Hex(0x3F2FD0)));
    const auto star = eng::art::Shape::Star({50, 52}, 30, 13, 5, -90.0f);
    p.Fill(star.Grow(3), Palette::navy);
    p.Fill(star, eng::art::Paint::Linear({0, 22}, {0, 82}, color::Hex(0xFFE27A), Palette::gold));
    return img;
}

// The pixel size is part of the cache key, so marks of different sizes get separate entries. The
// lambda copies px and draws the image when the cache asks for it.
eng::art::ArtImage PublisherMark(int px) {
    return eng::art::ArtCache::Get(UiArt::Recipe("PublisherMark", {float(px)}), [px] { return DrawPublisherMark(px); });
}

// A camera for a scene made of UI only, so it is given no position or field of view. The main menu
// makes its own in BuildStage because it also shows a 3D character.
void MenuCamera(glm::vec4 top, glm::vec4 bottom) {
    GameObject& camGo = GameObject::Create("Main Camera");
    camGo.tag = "MainCamera";
    auto& cam = camGo.AddComponent<eng::Camera>();
    cam.clearFlags = eng::CameraClearFlags::Gradient;
    cam.backgroundTop = top;
    cam.backgroundBottom = bottom;
}

}  // namespace

void StartupScene::Build() {
    MenuCamera(color::Hex(0x2B2F6B), color::Hex(0x4B3FA0));
    eng::Canvas& canvas = ScreenCanvas("Tarsk Canvas", 100);
    RectTransform& splash = Stretch("TarskSplash", canvas.transform(), false);
    FullBackdrop(splash.transform(), color::Hex(0x3A2F8F), color::Hex(0x6B4FD8));
    // Logo and Tagline are direct children of the splash root, which carries the animator, under
    // the names used by the clip. Mark and title hang below Logo and so scale with it.
    RectTransform& logo = Node("Logo", splash.transform(), kCentre, {0, 80}, {760, 560});
    RectTransform& mark = Node("Mark", logo.transform(), kCentre, {0, 110}, {300, 300});
    // 360 pixels at 1.2 pixels per unit give the 300 units of the node.
    ui::Picture(mark, PublisherMark(360), 1.2f);
    TextAt(logo.transform(), "TARSK", {0, -120}, {760, 170}, FontFace::Display, 150, Palette::white, 6);
    // The starting height equals the clip's first Tagline key, so the text does not jump when the
    // animation takes over.
    RectTransform& tagline = Node("Tagline", splash.transform(), kCentre, {0, -420}, {800, 80});
    Text(tagline, "games for everyone", FontFace::Body, 48, color::WithAlpha(Palette::white, 0.9f), 0);

    auto controller = std::make_shared<eng::AnimatorController>();
    // One clip object is shared by the animator and the splash manager, so both work with the
    // length set in PublisherClip. Changing kPublisherSplashSeconds changes it for both.
    eng::AnimationClipPtr clip = PublisherClip();
    controller->AddState("Play", clip);
    splash.gameObject().AddComponent<eng::Animator>(controller);

    GameObject& managerGo = GameObject::Create("TarskSplashManager");
    auto& manager = managerGo.AddComponent<TarskSplashManager>();
    manager.tarsk_Splash = &splash.gameObject();
    manager.animationClip = clip;
    manager.velmoZovoSceneIndex = GameSplashScene::kBuildIndex;
}

void GameSplashScene::Build() {
    // The game splash screen, drawn over the publisher's (which hides itself when it ends).
    eng::Canvas& canvas = ScreenCanvas("VZovo Canvas", 200);
    // The canvas is switched off before anything is put on it and handed to the splash manager
    // below as canvasObj, so the game splash does not cover the publisher's from the start.
    canvas.gameObject().SetActive(false);
    FullBackdrop(canvas.transform(), color::Hex(0xFF8C42), color::Hex(0xFF3FA4));
    RectTransform& logo = Node("Logo", canvas.transform(), kCentre, {0, 120}, {900, 600});
    RectTransform& ribbon = Node("Ribbon", logo.transform(), kCentre, {0, -40}, {820, 190});
    ui::Picture(ribbon, UiArt::Ribbon(Palette::playerPurple, {820, 190}), 1.0f);
    // The text box is 640 wide on a ribbon of 820, which keeps the name 90 units away from each
    // end of the ribbon.
    TextAt(ribbon.transform(), "VELMO ZOVO", {0, 14}, {640, 120}, FontFace::Display, 86, Palette::white, 6);
    TextAt(logo.transform(), "PARTY", {0, 190}, {860, 200}, FontFace::Display, 190, Palette::gold, 8);
    TextAt(canvas.transform(), "LOADING...", {0, -700}, {700, 90}, FontFace::Display, 60, Palette::white, 5);

    // The run-wide objects, switched on by the splash: the services (ads, analytics, the house
    // ads' screen) first, so the audio manager finds the ads manager's marketing flag.
    GameObject& servicesGo = GameObject::Create("PersistentServices");
    // Switched off before the components are added, so they are all attached and have their fields
    // set by the time the splash manager switches the object on. Adding them to an active object
    // could start them half configured.
    servicesGo.SetActive(false);
    servicesGo.AddComponent<PersistentServices>();
    servicesGo.AddComponent<AdsManager>().isMarketing = AdsManager::marketingLaunch;
    servicesGo.AddComponent<AnalyticsManager>();
    servicesGo.AddComponent<HouseAdScreen>();
    // Its sound tables are made over the publisher splash's frames, whole before it is switched on.
    GameObject& audioGo = AudioSetup::CreateAudioManagerObject(/*tablesLater=*/true);
    if (AudioManager* audio = audioGo.GetComponent<AudioManager>()) SplashAudioTables::Begin(*audio);

    // This manager's own object stays active, unlike the canvas, services and audio objects it is
    // given, because it is the one that has to switch them on.
    GameObject& managerGo = GameObject::Create("VZovoSplashManager");
    auto& manager = managerGo.AddComponent<VZovoSplashManager>();
    manager.splashDelay = kSplashDelay;
    manager.mainMenuSceneIndex = MainMenuScene::kBuildIndex;
    manager.canvasObj = &canvas.gameObject();
    manager.servicesObj = &servicesGo;
    manager.audioManagerObj = &audioGo;
    // The list holds both run-wide objects, the services object itself included, and the same pair
    // is passed to OnlineSetup below. Keep the two lists the same when a run-wide object is added.
    if (PersistentServices* services = servicesGo.GetComponent<PersistentServices>())
        services->resetList = {&servicesGo, &audioGo};
    // The online services ride on the same object: sign-in, the leaderboard store, push.
    OnlineSetup::AddTo(servicesGo, {&servicesGo, &audioGo});
    // What the main menu's build needs is readied while this splash waits anyway.
    MainMenuPreload::Begin();
}

// ---- The main menu ----
namespace {

// The two ends of a card's background gradient.
struct CardLook {
    glm::vec4 top, bottom;
};
// Indexed by game number 0 to 3, the same number that CardOf and the cases of CardPicture use.
// Reordering the games means changing all three together.
constexpr CardLook kCardLooks[4] = {
    {color::Hex(0x7FD3FF), color::Hex(0x4CB944)},
    {color::Hex(0xFF3FA4), color::Hex(0xFFD23F)},
    {color::Hex(0x20B2AA), color::Hex(0x0B4F6C)},
    {color::Hex(0xFFF4DE), color::Hex(0xFF9F1C)},
};

// Each card's picture: a small scene of its mini-game.
void CardPicture(int game, eng::art::Painter& p, const eng::art::Box& box) {
    using eng::art::Shape;
    // Everything below is placed in fractions of the box, so the picture scales with the card.
    // Here y grows downwards, opposite to the UI layout: box.max.y is the bottom edge, and adding
    // to c.y moves a shape down.
    const glm::vec2 c = (box.min + box.max) * 0.5f;
    const float w = box.max.x - box.min.x, h = box.max.y - box.min.y;
    switch (game) {
        case 0: {  // a ball in front of a goal
            p.Fill(Shape::Rect({{box.min.x, c.y + h * 0.18f}, box.max}), color::Hex(0x6BD35A));
            // Four darker stripes, each an eighth of the width and starting a quarter apart. With
            // w = 400 they begin at 0, 100, 200 and 300 and are 50 wide, which leaves equal light
            // stripes between them.
            for (int i = 0; i < 4; ++i)
                p.Fill(Shape::Rect({{box.min.x + i * w / 4, c.y + h * 0.18f}, {box.min.x + i * w / 4 + w / 8, box.max.y}}),
                       color::Hex(0x4CB944));
            // The frame's lower edge lies at c.y + 0.18h, exactly where the grass begins, so the
            // goal stands on the ground. The ball is drawn after it and a little lower, and so
            // appears in front.
            p.Stroke(Shape::Rect({{c.x - w * 0.32f, c.y - h * 0.22f}, {c.x + w * 0.32f, c.y + h * 0.18f}}), 9, Palette::white);
            p.Fill(Shape::Circle({c.x, c.y + h * 0.22f}, w * 0.14f).Grow(5), Palette::navy);
            p.Fill(Shape::Circle({c.x, c.y + h * 0.22f}, w * 0.14f), Palette::white);
            p.Fill(Shape::Circle({c.x - w * 0.03f, c.y + h * 0.2f}, w * 0.05f), color::Hex(0xFF8C42));
            break;
        }
        case 1: {  // a pinata star with candies
            p.Fill(Shape::Rect({{c.x - 3, box.min.y}, {c.x + 3, c.y - h * 0.2f}}), color::Hex(0x5B3A29));
            const auto star = Shape::Star({c.x, c.y}, w * 0.26f, w * 0.13f, 5, -90.0f);
            p.Fill(star.Grow(5), Palette::navy);
            p.Fill(star, eng::art::Paint::Linear({0, c.y - h * 0.2f}, {0, c.y + h * 0.2f}, color::Hex(0xFFD23F), color::Hex(0xFF8C42)));
            const glm::vec4 candy[4] = {color::Hex(0xFF3FA4), color::Hex(0x2EC4B6), color::Hex(0xFFD23F), Palette::white};
            // Six candies spread from 15% to 85% of the width, alternately 12% and 18% of the
            // height above the bottom. There are four colours, so i % 4 gives the last two candies
            // the first two colours again.
            for (int i = 0; i < 6; ++i) {
                const glm::vec2 at{box.min.x + w * (0.15f + 0.14f * i), box.max.y - h * (0.12f + 0.06f * (i % 2))};
                p.Fill(Shape::Circle(at, w * 0.05f).Grow(3), Palette::navy);
                p.Fill(Shape::Circle(at, w * 0.05f), candy[i % 4]);
            }
            break;
        }
        case 2: {  // a puffer fish among bubbles
            // Seven bubbles run from 10% to 88% of the width, and their height cycles through 15%,
            // 25% and 35% from the top, so they do not form a straight line.
            for (int i = 0; i < 7; ++i)
                p.Fill(Shape::Circle({box.min.x + w * (0.1f + 0.13f * i), box.min.y + h * (0.15f + 0.1f * (i % 3))}, w * 0.025f),
                       color::WithAlpha(Palette::white, 0.6f));
            // The body's radius, 0.2w, lies between the star's inner 0.19w and outer 0.27w. Drawn
            // last, it covers the middle of the star and only the tips show around it as spines.
            const auto fish = Shape::Circle({c.x, c.y + h * 0.05f}, w * 0.2f);
            p.Fill(Shape::Star({c.x, c.y + h * 0.05f}, w * 0.27f, w * 0.19f, 14).Grow(3), Palette::navy);
            p.Fill(Shape::Star({c.x, c.y + h * 0.05f}, w * 0.27f, w * 0.19f, 14), color::Hex(0xFF8C42));
            p.Fill(fish, eng::art::Paint::Linear({0, c.y - h * 0.15f}, {0, c.y + h * 0.25f}, color::Hex(0xFFE27A), color::Hex(0xFFC93C)));
            p.Fill(Shape::Circle({c.x + w * 0.08f, c.y}, w * 0.045f), Palette::white);
            p.Fill(Shape::Circle({c.x + w * 0.09f, c.y}, w * 0.022f), Palette::navy);
            break;
        }
        // Game 3 comes here, and so would any number without a case of its own.
        default: {  // paint splashes on the wall
            const glm::vec4 paint[4] = {Palette::playerPurple, color::Hex(0xFF9F1C), color::Hex(0x1FB5A8), color::Hex(0xFF5D8F)};
            for (int i = 0; i < 4; ++i) {
                // i % 2 picks the side and i / 2 the row, so the splashes go upper left, upper
                // right, lower left, lower right. Each star is also turned by a further 17 degrees
                // so the four do not look identical.
                const glm::vec2 at{c.x + (i % 2 ? 1 : -1) * w * 0.18f, c.y + (i / 2 ? 1 : -1) * h * 0.16f};
                p.Fill(Shape::Star(at, w * 0.2f, w * 0.14f, 9, i * 17.0f), paint[i]);
                p.Fill(Shape::Circle(at, w * 0.13f), paint[i]);
            }
            break;
        }
    }
}

struct MainMenuParts {
    MenuManager* manager = nullptr;
    CharacterHandler* character = nullptr;
};

// Sets up the 3D part of the menu: camera, sun, stage and character. It returns the character and
// hands the camera out through cameraGo, because the menu manager needs both.
CharacterHandler& BuildStage(GameObject*& cameraGo) {
    eng::RenderSettings::ambientColor = {0.16f, 0.14f, 0.2f};
    GameObject& camGo = GameObject::Create("Main Camera");
    camGo.tag = "MainCamera";
    camGo.transform().SetPosition({0.0f, 1.2f, -8.5f});
    auto& cam = camGo.AddComponent<eng::Camera>();
    cam.fieldOfView = 35.0f;
    cam.clearFlags = eng::CameraClearFlags::Gradient;
    cam.backgroundTop = color::Hex(0x8F7CFF);
    cam.backgroundBottom = color::Hex(0xFFB3D9);
    cameraGo = &camGo;

    GameObject& sun = GameObject::Create("Sun");
    auto& light = sun.AddComponent<eng::Light>();
    light.intensity = 1.05f;
    light.color = {1.0f, 0.97f, 0.94f};
    // The sun stays at the origin, so the point it looks at is in effect its direction: downwards
    // and away from the camera, which lights the side of the character that the player sees.
    sun.transform().LookAt(glm::vec3(0.3f, -0.7f, 0.7f));

    // The character stands on a round stage to the right, out of the menu's way; the camera turns
    // to it for the character screens.
    GameObject& stage = GameObject::Create("Stage");
    // The cylinder is 0.3 high, so a centre at -0.15 puts its top at y 0, where the character
    // stands. Seen from the camera at z -8.5, an x of 3.6 is about 23 degrees off the forward
    // axis, more than half of the 35-degree field of view.
    stage.transform().SetPosition({3.6f, -0.15f, 0.0f});
    auto stageMat = eng::Material::Toon(color::Hex(0xFFF8EC), 0.02f);
    stage.AddComponent<eng::MeshRenderer>(eng::MeshBuilder::Cylinder(1.1f, 0.3f, 48), stageMat);
    CharacterHandler& character = CharacterModel::Build("MainMenuCharacter", nullptr);
    character.transform().SetPosition({3.6f, 0.0f, 0.0f});
    // The half turn makes the character face the camera, which stands on the negative z side.
    character.transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    return character;
}

// The header: rank badge, name and XP bar on the left; the wallet's chips on the right.
XpManager& BuildHeader(Transform& canvas, CurrencyManager*& walletOut) {
    // Each offset is the 48-unit margin plus half the header's size, 48 + 210 and 48 + 70, because
    // the node is placed by its centre. A new size needs new offsets to keep the margin.
    RectTransform& header = Node("Header", canvas, {0, 1}, {48 + 210, -48 - 70}, {420, 140});
    header.SetAnchors({0, 1}, {0, 1});
    Art(header, UiArt::CurrencyChip());
    auto& xp = header.gameObject().AddComponent<XpManager>();
    RectTransform& badge = Node("RankBadge", header.transform(), kCentre, {-145, 0}, {130, 130});
    ui::Picture(badge, ui::IconArt::Draw(IconId::Medal, 160), 160.0f / 130.0f);
    xp.rankText = &Text(badge, "1", FontFace::Display, 58, Palette::white, 5);
    // The 250-unit text box centred at 55 starts at x -70, just right of the badge, which ends at
    // -80. Left alignment keeps short names beside the badge instead of floating in the middle.
    xp.nameText = &TextAt(header.transform(), "Me", {55, 28}, {250, 64}, FontFace::Display, 52, Palette::white, 4);
    xp.nameText->alignment = eng::TextAnchor::MiddleLeft;
    RectTransform& track = Node("XpTrack", header.transform(), kCentre, {55, -32}, {250, 44});
    Art(track, UiArt::BarTrack());
    // The fill must stay a direct child of the track: MainMenuScene::Build takes the fill's parent
    // as the area to tap for the experience bar.
    RectTransform& fill = Stretch("XpFill", track.transform());
    UiImage& fillImg = fill.gameObject().AddComponent<UiImage>();
    fillImg.sprite = ArtSprites::Sliced(UiArt::BarFill(Palette::greenTop, Palette::greenBottom));
    // The bar shows progress through fillAmount, not by resizing, so the node always covers the
    // whole track. It starts empty.
    fillImg.type = eng::ImageType::Filled;
    fillImg.fillMethod = eng::FillMethod::Horizontal;
    fillImg.fillAmount = 0.0f;
    fillImg.raycastTarget = false;
    xp.xpBar = &fillImg;
    RectTransform& plus = Node("XpAddition", header.transform(), kCentre, {55, -110}, {300, 70});
    xp.xpAdditionText = &Text(plus, "", FontFace::Display, 56, Palette::gold, 5);
    xp.centerReference = &plus.transform();

    // The wallet: cash and diamond chips at the top right.
    RectTransform& wallet = Node("Wallet", canvas, {1, 1}, {-48 - 130, -48 - 44}, {260, 88});
    wallet.SetAnchors({1, 1}, {1, 1});
    auto& currency = wallet.gameObject().AddComponent<CurrencyManager>();
    // Builds one chip and returns the label with the amount; the label for changes comes back
    // through the addition parameter, since two labels are needed from each call.
    auto chip = [&](IconId icon, glm::vec2 pos, glm::vec4 colour, Label*& addition) -> Label& {
        RectTransform& c = Node("Chip", wallet.transform(), kCentre, pos, {260, 88});
        Art(c, UiArt::CurrencyChip());
        Icon(c.transform(), icon, {-118, 2}, 104);
        // The amount has to be a direct child of the chip, as MainMenuScene::Build reaches the
        // chip through this label's parent to tell the coin bursts where to fly.
        Label& amount = TextAt(c.transform(), "0", {30, 0}, {200, 80}, FontFace::Display, 52, colour, 5);
        RectTransform& flight = Node("Change", c.transform(), kCentre, {30, 0}, {10, 10});
        addition = &TextAt(flight.transform(), "", {0, -110}, {220, 60}, FontFace::Display, 50, colour, 5);
        // The change label starts fully transparent, so it stays unseen until its alpha is raised.
        addition->color.a = 0.0f;
        return amount;
    };
    Label* cashAdd = nullptr;
    Label* diamondsAdd = nullptr;
    // The diamond chip fills the wallet node itself, and the cash chip sits 300 units to its left.
    // With chips 260 wide this leaves a gap of 40.
    currency.currencyText = &chip(IconId::Cash, {-300, 0}, Palette::gold, cashAdd);
    currency.diamondsText = &chip(IconId::Diamond, {0, 0}, Palette::cyan, diamondsAdd);
    currency.currencyAdditionText = cashAdd;
    currency.diamondsAdditionText = diamondsAdd;
    currency.initialCurrency = 500;
    currency.initialDiamonds = 10;
    walletOut = &currency;
    return xp;
}

// Builds the game carousel with its arrows, the play button and the bottom bar. Cards, signs and
// parents are stored on the MainMenu component, which then moves and selects them; the buttons
// only call its methods.
MainMenu& BuildMainMenu(Transform& canvas, eng::Canvas& canvasComponent) {
    // Shown by the menu manager: at once on a later launch, after character selection on the first.
    RectTransform& root = Stretch("MainMenu", canvas, false);
    auto& menu = root.gameObject().AddComponent<MainMenu>();
    menu.menuTitle = "PARTY";
    menu.deactivationTime = 0.5f;
    menu.canvas = &canvasComponent;
    eng::Ref<MainMenu> ref(menu);

    RectTransform& heading = Node("Heading", root.transform(), kCentre, {0, 640}, {760, 150});
    ui::Picture(heading, UiArt::Ribbon(color::Hex(0xFF5D8F), {760, 150}), 1.0f);
    TextAt(heading.transform(), "PICK A GAME", {0, 12}, {640, 100}, FontFace::Display, 76, Palette::white, 6);
    PopIn(menu, heading.transform());

    RectTransform& carousel = Node("Carousel", root.transform(), kCentre, {0, 60}, {1080, 900});
    UiImage& catcher = carousel.gameObject().AddComponent<UiImage>();
    // An image with zero alpha is invisible but can still take raycasts, so swipes that start
    // between the cards reach the carousel too. It is on the parent, which leaves the cards' own
    // hits above it.
    catcher.color = glm::vec4(1, 1, 1, 0);
    catcher.raycastTarget = true;
    carousel.gameObject().AddComponent<CarouselTouchArea>().menu = ref;
    // The selected card's parent is created after the others', so it comes later among the
    // siblings and its card lies over its neighbours.
    RectTransform& others = Stretch("OtherMinigames", carousel.transform());
    RectTransform& selected = Stretch("SelectedMinigame", carousel.transform());
    menu.otherActiveMinigamesParent = &others.transform();
    menu.selectedMinigameParent = &selected.transform();
    menu.comingSoonSigns.resize(4);
    for (int i = 0; i < MainMenuScene::kCards; ++i) {
        const int game = i % 4;
        const MiniGameCard& info = CardOf(game);
        // Card 1 starts in the centre and the rest wrap round a ring of eight slots from -3 to 4.
        // For i = 0 to 7 the slots are -1, 0, 1, 2, 3, 4, -3, -2; the added 8 keeps the left side
        // of % from being negative.
        const float slot = static_cast<float>(((i - 1 + 3 + 8) % 8) - 3) * CarouselItem::kSlot;
        RectTransform& card = Node(std::string("Card ") + std::string(info.id) + " " + std::to_string(i),
                                   (i == 1 ? selected : others).transform(), kCentre, {slot, 0}, {560, 760});
        UiImage& art = card.gameObject().AddComponent<UiImage>();
        // The last argument names the picture for the art's key, as a drawing function cannot be
        // compared. Two cards of the same game, such as 1 and 5, pass the same name and look,
        // while different games must pass different ones.
        art.sprite = ArtSprites::Sprite(UiArt::Card(kCardLooks[game].top, kCardLooks[game].bottom, {560, 760}, 1.0f,
                                                    [game](eng::art::Painter& p, const eng::art::Box& b) { CardPicture(game, p, b); },
                                                    "MiniGame|" + std::to_string(game)));
        art.raycastTarget = true;
        // Names of more than 12 characters use the smaller font so they fit the 520-unit box on
        // one line.
        TextAt(card.transform(), std::string(info.name), {0, -300}, {520, 90}, FontFace::Display,
               info.name.size() > 12 ? 54.0f : 64.0f, Palette::navy, 0);
        RectTransform& soon = Node("ComingSoon", card.transform(), kCentre, {0, 40}, {440, 110});
        Art(soon, UiArt::CurrencyChip());
        Text(soon, "COMING SOON", FontFace::Display, 56, Palette::white, 5);
        // The list was sized to four above and for i < 4 the game number equals i, so signs 0 to 3
        // fill those places and later cards append. Sign i therefore always belongs to card i.
        if (i < 4) menu.comingSoonSigns[game] = &soon.gameObject();
        else menu.comingSoonSigns.push_back(&soon.gameObject());
        menu.minigameButtons.push_back(&card.gameObject().AddComponent<CarouselItem>());
    }

    eng::Button& prev = RoundIconButton(root.transform(), "PreviousButton", IconId::Back, ButtonColor::Blue, kCentre, {-440, 60}, 120);
    prev.onClick.AddListener([ref] { if (ref) ref->PreviousMinigame(); });
    eng::Button& next = RoundIconButton(root.transform(), "NextButton", IconId::Back, ButtonColor::Blue, kCentre, {440, 60}, 120);
    // There is just one arrow icon, pointing back, so the next button is the same button mirrored
    // by a negative x scale.
    next.transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    next.onClick.AddListener([ref] { if (ref) ref->NextMinigame(); });

    eng::Button& play = Pill(root.transform(), "PlayButton", "PLAY", ButtonColor::Green, {0, -470}, {520, 170}, 84);
    play.onClick.AddListener([ref] { if (ref) ref->TapToPlayButtonCallback(); });
    PopIn(menu, play.transform());

    // The bar is 180 high with its centre at 218 + 90, so its lower edge rests exactly on the room
    // kept for the ad banner.
    RectTransform& bottom = Node("BottomBar", root.transform(), {0.5f, 0}, {0, kBannerRoom + 90}, {984, 180});
    eng::Button& settings = RoundIconButton(bottom.transform(), "SettingsButton", IconId::Gear, ButtonColor::Blue, kCentre, {-380, 0}, 150);
    settings.onClick.AddListener([ref] { if (ref) ref->Settings(); });
    eng::Button& board = RoundIconButton(bottom.transform(), "LeaderboardButton", IconId::Trophy, ButtonColor::Gold, kCentre, {380, 0}, 150);
    board.onClick.AddListener([ref] { if (ref) ref->Leaderboard(); });
    eng::Button& outfits = Pill(bottom.transform(), "OutfitsButton", "OUTFITS", ButtonColor::Purple, {0, 0}, {420, 140}, 60);
    outfits.onClick.AddListener([ref] { if (ref) ref->Outfits(); });
    // A child of the outfits button, so it moves and scales with it. The position is just inside
    // the pill's upper right corner at (210, 70).
    RectTransform& badge = Node("NotificationBadge", outfits.transform(), kCentre, {190, 55}, {60, 60}, kCentre, false);
    UiImage& dot = badge.gameObject().AddComponent<UiImage>();
    dot.sprite = ArtSprites::Sprite(ui::IconArt::Draw(IconId::StarLit, 75), 75.0f / 60.0f);
    menu.notificationBadge = &badge.gameObject();
    PopIn(menu, bottom.transform());
    return menu;
}

BackButtonMenu& BuildTitleBar(Transform& canvas, MenuManager& manager) {
    // The centre lies at 48 + 200 + 70 = 318 below the top, so the 140-unit bar spans 248 to 388
    // and leaves 60 units below the header, which ends at 188.
    RectTransform& bar = Node("TitleBar", canvas, {0.5f, 1}, {0, -48 - 200 - 70}, {984, 140});
    bar.SetAnchors({0.5f, 1}, {0.5f, 1});
    auto& menu = bar.gameObject().AddComponent<BackButtonMenu>();
    menu.deactivationTime = 0.4f;
    eng::Ref<MenuManager> mref(manager);
    eng::Button& back = RoundIconButton(bar.transform(), "BackButton", IconId::Back, ButtonColor::GreyPink, kCentre, {-420, 0}, 120);
    // Back goes through the menu manager and not to a particular menu, so this one bar serves
    // whichever menu is current.
    back.onClick.AddListener([mref] { if (mref) mref->HideCurrentMenu(); });
    RectTransform& title = Node("Title", bar.transform(), kCentre, {40, 0}, {760, 120});
    Art(title, UiArt::CurrencyChip());
    menu.titleText = &Text(title, "", FontFace::Display, 72, Palette::white, 5);
    PopIn(menu, title.transform());
    PopIn(menu, back.transform());
    // Switched off only after the text, the button and the animated elements are wired, so the bar
    // is complete when it is first shown.
    bar.gameObject().SetActive(false);
    return menu;
}

eng::art::ArtImage DrawCharacterChip(glm::vec4 skin, bool outline) {
    eng::art::ArtImage img(180, 180);
    eng::art::Painter p(img, 1.8f);
    const auto disc = eng::art::Shape::Circle({50, 50}, 42);
    if (outline) {
        p.Fill(disc.Grow(7), Palette::gold);
        return img;
    }
    p.Shadow(disc, {0, 3}, 4, color::Hex(0x1B1F3B, 0.35f));
    p.Fill(disc.Grow(3), Palette::navy);
    p.Fill(disc, eng::art::Paint::Linear({0, 8}, {0, 92}, Palette::creamLight, Palette::creamShade));
    p.Fill(eng::art::Shape::Circle({50, 44}, 22), skin);
    p.Fill(eng::art::Shape::Circle({42, 42}, 3.5f), Palette::navy);
    p.Fill(eng::art::Shape::Circle({58, 42}, 3.5f), Palette::navy);
    p.Fill(eng::art::Shape::Ellipse({50, 84}, {26, 14}), skin);
    return img;
}

eng::art::ArtImage CharacterChip(glm::vec4 skin, bool outline) {
    if (outline)  // the same gold ring for every character
        return eng::art::ArtCache::Get("CharacterChipRing", [] { return DrawCharacterChip({}, true); });
    // The skin colour is the only thing that differs between faces, so it alone goes into the key;
    // characters with the same skin share one image.
    return eng::art::ArtCache::Get(UiArt::Recipe("CharacterChip", {}, {skin}), [skin] { return DrawCharacterChip(skin, false); });
}

// Builds the chooser: a row of faces from the catalogue, the name field and the confirm and edit
// buttons. The menu component receives each part and the stage's character, and does the selecting
// and naming itself.
CharacterSelectionMenu& BuildCharacterSelection(Transform& canvas, CharacterHandler& character) {
    RectTransform& root = Stretch("CharacterSelection", canvas, false);
    auto& menu = root.gameObject().AddComponent<CharacterSelectionMenu>();
    menu.menuTitle = "CHARACTER";
    menu.deactivationTime = 0.5f;
    menu.mainMenuCharacter = &character;
    menu.yOffset = 60.0f;
    eng::Ref<CharacterSelectionMenu> ref(menu);

    RectTransform& top = Node("Heading", root.transform(), {0.5f, 1}, {0, -48 - 260}, {900, 170});
    top.SetAnchors({0.5f, 1}, {0.5f, 1});
    ui::Picture(top, UiArt::Ribbon(Palette::playerPurple, {900, 170}), 1.0f);
    TextAt(top.transform(), "WHO ARE YOU?", {0, 14}, {800, 110}, FontFace::Display, 84, Palette::white, 6);
    PopIn(menu, top.transform());

    // With a height of 640 and its centre at 218 + 330 = 548, the panel's lower edge is at 228, 10
    // units above the banner room.
    RectTransform& panel = Node("Panel", root.transform(), {0.5f, 0}, {0, kBannerRoom + 330}, {984, 640});
    Art(panel, UiArt::Panel());
    PopIn(menu, panel.transform());

    RectTransform& list = Node("Characters", panel.transform(), kCentre, {0, 160}, {900, 200});
    menu.charactersPanel = &list.transform();
    const auto& looks = BaseCharacterCatalog::All();
    const int n = static_cast<int>(looks.size());
    for (int i = 0; i < n; ++i) {
        // Centres the row for any number of characters, 215 units apart. With four of them x is
        // -322.5, -107.5, 107.5 and 322.5; with one it is 0.
        const float x = (static_cast<float>(i) - (n - 1) * 0.5f) * 215.0f;
        RectTransform& slot = Node("Character " + std::to_string(i), list.transform(), kCentre, {x, 20}, {180, 180});
        // The ring is created before the face so that it lies behind it; only its rim shows, and
        // switching this one object marks or unmarks the character.
        RectTransform& ring = Stretch("Outline", slot.transform(), false);
        ring.gameObject().AddComponent<UiImage>().sprite = ArtSprites::Sprite(CharacterChip(looks[i].skin, true), 1.0f);
        RectTransform& face = Stretch("Face", slot.transform());
        UiImage& img = face.gameObject().AddComponent<UiImage>();
        img.sprite = ArtSprites::Sprite(CharacterChip(looks[i].skin, false), 1.0f);
        img.raycastTarget = true;
        TextAt(slot.transform(), looks[i].name, {0, -118}, {200, 50}, FontFace::Display, 42, Palette::navy, 0);
        auto& button = face.gameObject().AddComponent<eng::Button>();
        auto& selector = slot.gameObject().AddComponent<CharacterSelector>();
        selector.characterMenu = ref;
        selector.outline = &ring.gameObject();
        eng::Ref<CharacterSelector> sref(selector);
        // i is copied into the handler, so each face keeps its own number. That number is the
        // place in the catalogue and also in charactersMeta, which is filled in the same loop, so
        // the two must keep the same order.
        button.onClick.AddListener([sref, i] { if (sref) sref->SelectCharacter(i); });
        menu.charactersMeta.push_back(CharacterDatabase{looks[i].name, 0, &ring.gameObject(), &img});
    }

    RectTransform& fieldRt = Node("NameField", panel.transform(), kCentre, {0, -60}, {640, 120});
    UiImage& fieldArt = Art(fieldRt, UiArt::TextField(false));
    fieldArt.raycastTarget = true;
    auto& field = fieldRt.gameObject().AddComponent<eng::InputField>();
    RectTransform& textRt = Stretch("Text", fieldRt.transform());
    field.textComponent = &Text(textRt, "", FontFace::Display, 64, Palette::navy, 0);
    RectTransform& hint = Stretch("Placeholder", fieldRt.transform());
    field.placeholder = &Text(hint, "YOUR NAME", FontFace::Display, 58, color::WithAlpha(Palette::navy, 0.35f), 0);
    menu.nameTextInput = &field;
    TextAt(panel.transform(), "Letters only, up to 8", {0, -140}, {640, 50}, FontFace::Body, 40, color::Hex(0x4A4F75), 0);

    // Confirm and edit have the same place and size, so only one of them should be active at a
    // time. The menu holds both objects and can swap them.
    eng::Button& confirm = Pill(panel.transform(), "ConfirmButton", "CONFIRM", ButtonColor::Green, {0, -245}, {480, 130}, 64);
    confirm.onClick.AddListener([ref] { if (ref) ref->ConfirmCharacter(); });
    menu.confirmButton = &confirm.gameObject();
    eng::Button& edit = Pill(panel.transform(), "EditNameButton", "EDIT NAME", ButtonColor::Blue, {0, -245}, {480, 130}, 60);
    edit.onClick.AddListener([ref] { if (ref) ref->EnableNameEdit(); });
    menu.editNameButton = &edit.gameObject();
    return menu;
}

// Asks for consent to personalised ads. YES and NO go to the same Response method with true or
// false, while LEARN MORE calls a separate method and gives no answer.
PersonalisedAdsMenu& BuildConsent(Transform& canvas) {
    RectTransform& root = Stretch("PersonalisedAds", canvas, false);
    RectTransform& panel = PopupFrame(root.transform(), {900, 860});
    auto& menu = root.gameObject().AddComponent<PersonalisedAdsMenu>();
    menu.deactivationTime = 0.4f;
    PopIn(menu, panel.transform());
    eng::Ref<PersonalisedAdsMenu> ref(menu);
    TextAt(panel.transform(), "YOUR ADS, YOUR CHOICE", {0, 300}, {820, 110}, FontFace::Display, 62, Palette::navy, 0);
    Label& body = TextAt(panel.transform(),
                         "May we show you ads that match your interests? You can change this later in the settings.",
                         {0, 110}, {780, 220}, FontFace::Body, 46, color::Hex(0x4A4F75), 0);
    // The question is too long for one line of the 780-unit box, so wrapping must be on.
    body.wrap = true;
    eng::Button& yes = Pill(panel.transform(), "ConsentYesButton", "YES", ButtonColor::Green, {-200, -110}, {340, 140});
    yes.onClick.AddListener([ref] { if (ref) ref->Response(true); });
    eng::Button& no = Pill(panel.transform(), "ConsentNoButton", "NO", ButtonColor::GreyPink, {200, -110}, {340, 140});
    no.onClick.AddListener([ref] { if (ref) ref->Response(false); });
    eng::Button& more = Pill(panel.transform(), "LearnMoreButton", "LEARN MORE", ButtonColor::Blue, {0, -300}, {440, 110}, 50);
    more.onClick.AddListener([ref] { if (ref) ref->LearnMore(); });
    return menu;
}

// Asks before quitting. The buttons only forward the answer to the menu component; nothing in this
// function ends the game.
QuitGameMenu& BuildQuit(Transform& canvas) {
    RectTransform& root = Stretch("QuitGameMenu", canvas, false);
    RectTransform& panel = PopupFrame(root.transform(), {860, 560});
    auto& menu = root.gameObject().AddComponent<QuitGameMenu>();
    menu.deactivationTime = 0.3f;
    PopIn(menu, panel.transform());
    eng::Ref<QuitGameMenu> ref(menu);
    TextAt(panel.transform(), "LEAVING SO SOON?", {0, 170}, {780, 110}, FontFace::Display, 78, Palette::navy, 0);
    TextAt(panel.transform(), "Do you want to quit the game?", {0, 40}, {760, 80}, FontFace::Body, 46, color::Hex(0x4A4F75), 0);
    eng::Button& yes = Pill(panel.transform(), "QuitYesButton", "QUIT", ButtonColor::GreyPink, {-190, -150}, {330, 130});
    yes.onClick.AddListener([ref] { if (ref) ref->yesButtonCallback(); });
    eng::Button& no = Pill(panel.transform(), "QuitNoButton", "STAY", ButtonColor::Green, {190, -150}, {330, 130});
    no.onClick.AddListener([ref] { if (ref) ref->noButtonCallback(); });
    return menu;
}

// Builds its own dim instead of calling PopupFrame: at 0.88 it is much darker than the usual 0.55,
// and there is no cream panel. Everything but the dim sits under Content, so it pops in as one
// piece.
LevelUpMenu& BuildLevelUp(Transform& canvas, CurrencyManager& wallet) {
    RectTransform& root = Stretch("LevelUp", canvas, false);
    RectTransform& dim = Stretch("Dim", root.transform());
    UiImage& shade = dim.gameObject().AddComponent<UiImage>();
    shade.color = color::WithAlpha(Palette::navy, 0.88f);
    shade.raycastTarget = true;
    auto& menu = root.gameObject().AddComponent<LevelUpMenu>();
    menu.deactivationTime = 0.5f;
    menu.isPopup = true;
    menu.currencyManager = &wallet;
    RectTransform& content = Node("Content", root.transform(), kCentre, {0, 0}, {1000, 1400});
    PopIn(menu, content.transform());
    RectTransform& rays = Node("GodRays", content.transform(), kCentre, {0, 180}, {900, 900});
    // The rays are drawn with a radius of 450 and shown at half a pixel per unit, which stretches
    // the 450-pixel picture to the 900 units of the node. A soft background shape needs no more
    // detail.
    ui::Picture(rays, Rays(450), 0.5f);
    menu.godRays = &rays.transform();
    RectTransform& ribbon = Node("Ribbon", content.transform(), kCentre, {0, 560}, {860, 190});
    ui::Picture(ribbon, UiArt::Ribbon(Palette::playerPurple, {860, 190}), 1.0f);
    TextAt(ribbon.transform(), "RANK UP!", {0, 14}, {760, 130}, FontFace::Display, 110, Palette::white, 6);
    RectTransform& badge = Node("RankBadge", content.transform(), kCentre, {0, 180}, {380, 380});
    ui::Picture(badge, ui::IconArt::Draw(IconId::Medal, 460), 460.0f / 380.0f);
    menu.rankText = &Text(badge, "2", FontFace::Display, 150, Palette::white, 8);
    RectTransform& rewards = Node("Rewards", content.transform(), kCentre, {0, -170}, {760, 130});
    Art(rewards, UiArt::CurrencyChip());
    RectTransform& cash = Node("Cash", rewards.transform(), kCentre, {-190, 0}, {340, 120});
    Icon(cash.transform(), IconId::Cash, {-100, 0}, 100);
    menu.cashRewardText = &TextAt(cash.transform(), "0", {50, 0}, {200, 100}, FontFace::Display, 68, Palette::gold, 5);
    // cashIcon, like diamondIcon below, points to the whole group and not to the picture alone, so
    // switching it off hides the amount with it.
    menu.cashIcon = &cash.gameObject();
    RectTransform& gems = Node("Diamonds", rewards.transform(), kCentre, {190, 0}, {340, 120});
    Icon(gems.transform(), IconId::Diamond, {-100, 0}, 100);
    menu.diamondRewardText = &TextAt(gems.transform(), "0", {50, 0}, {200, 100}, FontFace::Display, 68, Palette::cyan, 5);
    menu.diamondIcon = &gems.gameObject();
    eng::Ref<LevelUpMenu> ref(menu);
    eng::Button& collect = Pill(content.transform(), "AwesomeButton", "COLLECT", ButtonColor::Green, {0, -420}, {560, 170}, 76);
    collect.onClick.AddListener([ref] { if (ref) ref->AwesomeButton(); });
    return menu;
}

// The not-enough-currency popup: which currency ran short, and OKAY.
CurrencyStatusMenu& BuildNotEnoughCurrency(Transform& canvas) {
    RectTransform& root = Stretch("NotEnoughCurrency", canvas, false);
    RectTransform& panel = PopupFrame(root.transform(), {860, 640});
    auto& menu = root.gameObject().AddComponent<CurrencyStatusMenu>();
    menu.deactivationTime = 0.3f;
    PopIn(menu, panel.transform());
    RectTransform& icon = Node("CurrencyImage", panel.transform(), kCentre, {0, 150}, {170, 170});
    UiImage& image = icon.gameObject().AddComponent<UiImage>();
    image.raycastTarget = false;
    // Both currencies' pictures are made now and kept on the menu, so the one image can show
    // either without drawing art when the popup opens. It starts with cash, to match the header
    // text set below.
    menu.cashSprite = ArtSprites::Sprite(ui::IconArt::Draw(IconId::Cash, 210), 210.0f / 170.0f);
    menu.diamondsSprite = ArtSprites::Sprite(ui::IconArt::Draw(IconId::Diamond, 210), 210.0f / 170.0f);
    image.sprite = menu.cashSprite;
    menu.currencyImage = &image;
    menu.headerText = &TextAt(panel.transform(), menu.cashString, {0, -10}, {780, 100}, FontFace::Display, 70, Palette::navy, 0);
    eng::Ref<CurrencyStatusMenu> ref(menu);
    eng::Button& okay = Pill(panel.transform(), "OkayButton", menu.normalText, ButtonColor::Green, {0, -185}, {380, 130});
    okay.onClick.AddListener([ref] { if (ref) ref->Okay(); });
    // Pill returns just the button, so its label and artwork are looked up here. The true includes
    // inactive objects, which is needed because the popup is built under a root that is switched
    // off.
    menu.buttonText = okay.GetComponentInChildren<Label>(true);
    if (UiImage* art = okay.GetComponentInChildren<UiImage>(true)) {
        menu.buttonImage = art;
        // Keeps the green pill's sprite beside the image that shows it, so the menu still has the
        // normal look at hand if it puts another sprite on the button.
        menu.normalImage = art->sprite;
    }
    return menu;
}

// The backdrop faded in while the camera faces the character: soft bands above and below it.
eng::art::ArtImage DrawCharacterBackdrop() {
    // A small image is enough, since it holds only a smooth vertical gradient and is stretched
    // over the whole screen.
    eng::art::ArtImage img(64, 256);
    eng::art::Painter p(img, 1.0f);
    p.Fill(eng::art::Shape::Rect({{0, 0}, {64, 256}}),
           eng::art::Paint::Linear({0, 0}, {0, 256},
                                   {{0.0f, color::Hex(0x6B4FD8, 0.85f)}, {0.3f, color::Hex(0x8F7CFF, 0.0f)},
                                    {0.62f, color::Hex(0x8F7CFF, 0.0f)}, {1.0f, color::Hex(0xFF6FB5, 0.9f)}}));
    return img;
}

eng::art::ArtImage CharacterBackdrop() { return eng::art::ArtCache::Get("CharacterBackdrop", [] { return DrawCharacterBackdrop(); }); }

}  // namespace

void MainMenuScene::Build() {
    // The art this build asks for is listed, so the next start reads it during the splash.
    MainMenuPreload::BeginMenuBuild();
    // Filled in by BuildStage, so it must not be used before that call. The character comes first
    // because the selection menu and the outfits shop both take it.
    GameObject* cameraGo = nullptr;
    CharacterHandler& character = BuildStage(cameraGo);

    eng::Canvas& canvas = ScreenCanvas("MainMenu Canvas", 10);
    RectTransform& bgRt = Stretch("CharacterSelectionBG", canvas.transform());
    UiImage& bg = bgRt.gameObject().AddComponent<UiImage>();
    bg.sprite = ArtSprites::Sprite(CharacterBackdrop());
    // The backdrop starts fully transparent and is handed to the manager, which can fade it in. It
    // is the first child of the canvas, so the menus lie over it, and it takes no raycasts that
    // could block them.
    bg.color = glm::vec4(1, 1, 1, 0);
    bg.raycastTarget = false;

    GameObject& managerGo = GameObject::Create("MenuManager");
    // Created ahead of the menus because the title bar's back button needs a reference to it. Its
    // own fields are filled further down, once the parts they point to exist.
    auto& manager = managerGo.AddComponent<MenuManager>();
    auto& results = managerGo.AddComponent<ResultsManager>();
    results.roundWinReward = TournamentEconomy::Get().tournamentXp;

    MainMenu& main = BuildMainMenu(canvas.transform(), canvas);
    CharacterSelectionMenu& selection = BuildCharacterSelection(canvas.transform(), character);
    BaseMenu& leaderboard = OnlineScreens::BuildLeaderboard(canvas.transform());
    OutfitsMenu& outfits = OutfitsShopBuilder::BuildShop(canvas.transform(), character);
    // Stays null until BuildHeader sets it. BuildLevelUp dereferences it, so the header has to be
    // built before the popups.
    CurrencyManager* wallet = nullptr;
    XpManager& xp = BuildHeader(canvas.transform(), wallet);
    BackButtonMenu& bar = BuildTitleBar(canvas.transform(), manager);

    eng::Canvas& popups = ScreenCanvas("Popups Canvas", 20);
    PersonalisedAdsMenu& consent = BuildConsent(popups.transform());
    QuitGameMenu& quit = BuildQuit(popups.transform());
    LevelUpMenu& levelUp = BuildLevelUp(popups.transform(), *wallet);
    SettingsPopupMenu& settings = FrontEndPopups::BuildSettings(popups.transform());
    RateusMenu& rateus = FrontEndPopups::BuildRateus(popups.transform());

    manager.cameraObject = cameraGo;
    manager.cameraRotationStartValue = {0.0f, 0.0f, 0.0f};
    // The 23-degree turn is what points the camera at the stage: the stage is 3.6 to the side at a
    // distance of 8.5, and atan(3.6 / 8.5) is about 22.95 degrees. Moving the stage or the camera
    // means working this out again.
    manager.cameraRotationEndValue = {6.0f, 23.0f, 0.0f};
    manager.cameraTransitionTime = 0.45f;
    manager.CharacterSelectionBG = &bg;
    manager.mainMenuCharacter = &character;
    manager.xpManager = &xp;
    manager.resultsManager = &results;
    manager.currencyManager = wallet;
    // This assignment replaces the whole list, so menus that are added with push_back have to come
    // after it. A menu that is built but left out of the list is unknown to the manager.
    manager.menus = {&main, &selection, &bar, &consent, &quit, &levelUp, &leaderboard, &settings, &rateus};
    manager.menus.push_back(&BuildNotEnoughCurrency(popups.transform()));
    // A tap on the experience bar is reported to analytics.
    if (UiImage* fill = xp.xpBar.get()) {
        eng::GameObject& track = fill->transform().parent()->gameObject();
        // A clear image on the track takes the tap, because the fill itself ignores raycasts. The
        // track keeps its full size, so the bar can be tapped however little of it is filled.
        UiImage& hit = track.AddComponent<UiImage>();
        hit.color = glm::vec4(1, 1, 1, 0);
        hit.raycastTarget = true;
        eng::Ref<MainMenu> mainRef(main);
        track.AddComponent<eng::Button>().onClick.AddListener([mainRef] { if (mainRef) mainRef->AnalyticsForTapOnXP(); });
    }
    // The coins and diamonds of a collection (level-up, weekly reward) fly over every popup.
    eng::Canvas& bursts = ScreenCanvas("WalletBursts Canvas", 25);
    // The amount label's parent is the chip, and its rect is the target for the flying coins. A
    // missing label gives null here, and the burst is then not set up at all, since it needs both
    // chips.
    RectTransform* cashChip = wallet->currencyText ? wallet->currencyText->transform().parent()->gameObject().GetComponent<RectTransform>() : nullptr;
    RectTransform* gemChip = wallet->diamondsText ? wallet->diamondsText->transform().parent()->gameObject().GetComponent<RectTransform>() : nullptr;
    if (cashChip && gemChip) WalletBurst::Place(*wallet, RectTransform::Of(bursts.gameObject()), *cashChip, *gemChip);
    for (auto& menu : OnlineScreens::BuildPopups(popups.transform(), wallet)) manager.menus.push_back(menu);
    // The outfits shop, and the popups that lead to it.
    manager.menus.push_back(&outfits);
    for (auto& menu : OutfitsShopBuilder::BuildPopups(popups.transform())) manager.menus.push_back(menu);
    // Closes the listing opened by BeginMenuBuild at the top. Art requested by code placed after
    // this call would not be part of the list that the next start reads ahead.
    MainMenuPreload::EndMenuBuild();
}

}  // namespace game
