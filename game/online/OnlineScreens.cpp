/*
 * Builds the node trees of the leaderboard screen and its four popups in code and hands each menu
 * component references to the parts it drives. Small helpers make labels, buttons, medals, rows
 * and podium blocks, and one builder per screen puts them together and connects the button
 * listeners. The helpers and builders are local to this file; callers reach them through
 * BuildLeaderboard and BuildPopups. The builders only lay things out and set starting values,
 * while names, scores and page texts are written later through the stored references.
 */
#include "game/online/OnlineScreens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/art/ArtCache.h"
#include "engine/ui/art/ArtImage.h"
#include "engine/ui/art/Painter.h"
#include "game/characters/PortraitMaker.h"
#include "game/profile/CurrencyManager.h"
#include "game/online/LeaderboardEntry.h"
#include "game/online/LeaderboardMenu.h"
#include "game/online/LeaderboardTutorial.h"
#include "game/online/LeaderboardWeeklyRewardMenu.h"
#include "game/online/NoInternetMenu.h"
#include "game/online/VariousStatesMenu.h"
#include "game/online/ListScroller.h"
#include "game/online/WeeklyEntry.h"
#include "game/ui/FrontEndPopups.h"
#include "game/ui/art/ArtSprites.h"
#include "game/ui/art/IconArt.h"
#include "game/ui/art/Palette.h"
#include "game/ui/art/SlicedArt.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiBuild.h"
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
using ui::Art;
using ui::Node;
using ui::Rays;
using ui::Stretch;
using ui::Text;
namespace color = eng::art::color;

// Anchors are fractions of the parent with y pointing up, so (0.5, 1) is the middle of the top
// edge and nodes hung from it take negative y offsets.
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kTop{0.5f, 1.0f};

// The label gets a node of its own, anchored at the parent's centre, so pos is the offset between
// the two centres.
eng::Label& TextAt(Transform& parent, const std::string& text, glm::vec2 pos, glm::vec2 size, FontFace face, float fontSize,
                   glm::vec4 colour, float outline = 0.0f) {
    RectTransform& rt = Node("Text", parent, kCentre, pos, size);
    return Text(rt, text, face, fontSize, colour, outline);
}

// Art and touch area are separate: the picture comes from Art, while a second image with alpha 0
// takes the raycasts for the button. Pass artOut when the picture must change later, as the tabs
// do to swap their sprites.
eng::Button& Pill(Transform& parent, const std::string& name, const std::string& text, ButtonColor colour, glm::vec2 pos,
                  glm::vec2 size, float fontSize = 62, UiImage** artOut = nullptr) {
    RectTransform& rt = Node(name, parent, kCentre, pos, size);
    UiImage& art = Art(rt, UiArt::PillButton(colour, false, size));
    if (artOut) *artOut = &art;
    auto& hit = rt.gameObject().AddComponent<UiImage>();
    hit.color = glm::vec4(1, 1, 1, 0);
    hit.raycastTarget = true;
    auto& button = rt.gameObject().AddComponent<eng::Button>();
    TextAt(rt.transform(), text, {0, 6}, size, FontFace::Display, fontSize, Palette::white, 5);
    return button;
}

// A medal disc: a rim, a face with a soft shine, and a ribbon notch at the top.
eng::art::ArtImage DrawMedalDisc(glm::vec4 light, glm::vec4 dark, bool ribbon) {
    // 128 pixels at 1.28 pixels per unit give a 100-unit grid, with y running downwards from the
    // top.
    eng::art::ArtImage img(128, 128);
    eng::art::Painter p(img, 1.28f);
    if (ribbon) {
        p.Fill(eng::art::Shape::Polygon({{30, 0}, {46, 0}, {58, 30}, {42, 30}}), Palette::blueTop);
        p.Fill(eng::art::Shape::Polygon({{70, 0}, {54, 0}, {42, 30}, {58, 30}}), Palette::red);
    }
    // Painted after the ribbon so that the disc, whose top edge is at 58 - 40 = 18, covers the
    // ribbon's lower ends, which reach 30. The next circle has radius 36 and leaves a rim 4 units
    // wide.
    p.Fill(eng::art::Shape::Circle({50, 58}, 40), Palette::navy);
    p.Fill(eng::art::Shape::Circle({50, 58}, 36), eng::art::Paint::Linear({0, 22}, {0, 94}, light, dark));
    p.Fill(eng::art::Shape::Circle({50, 58}, 26), eng::art::Paint::Radial({44, 50}, 30, light, dark));
    return img;
}

// The cache key has to hold everything the drawing depends on, here the ribbon flag and both
// colours; leaving one out would make two different discs share one picture.
eng::art::ArtImage MedalDisc(glm::vec4 light, glm::vec4 dark, bool ribbon) {
    return eng::art::ArtCache::Get(UiArt::Recipe("MedalDisc", {ribbon ? 1.0f : 0.0f}, {light, dark}),
                                   [&] { return DrawMedalDisc(light, dark, ribbon); });
}

// Slots 0 to 2 are the ribboned gold, silver and bronze discs, indexed by podium place, and slot 3
// is the plain disc that rows start with. The set is made on the first call and then shared by all
// rows and podium blocks, so changing it through one would change it for the others; hence the
// const.
std::shared_ptr<const RankSprites> RankPictures() {
    static std::shared_ptr<const RankSprites> sprites = [] {
        auto s = std::make_shared<RankSprites>();
        (*s)[0] = ArtSprites::Sprite(MedalDisc(color::Hex(0xFFE27A), color::Hex(0xE9A21E), true), 1.0f);
        (*s)[1] = ArtSprites::Sprite(MedalDisc(color::Hex(0xF1F4FA), color::Hex(0xA9B3C6), true), 1.0f);
        (*s)[2] = ArtSprites::Sprite(MedalDisc(color::Hex(0xF6B27A), color::Hex(0xB86A2E), true), 1.0f);
        (*s)[3] = ArtSprites::Sprite(MedalDisc(Palette::purpleTop, Palette::purpleBottom, false), 1.0f);
        return s;
    }();
    return sprites;
}

// Returns the PortraitMaker on the inner node; the ring around it is 12 units larger, which leaves
// 6 on each side.
PortraitMaker& Portrait(Transform& parent, glm::vec2 pos, float size) {
    RectTransform& ring = Node("Selfie", parent, kCentre, pos, {size + 12, size + 12});
    // The last argument is picture pixels per canvas unit, which makes the picture fill its node:
    // for size 96 the ring is 108 units wide, so 128 / 108, about 1.19.
    ui::Picture(ring, MedalDisc(Palette::white, Palette::creamEdge, false), 128.0f / (size + 12));
    RectTransform& face = Node("PortraitMaker", ring.transform(), kCentre, {0, 0}, {size, size});
    face.gameObject().AddComponent<UiImage>().raycastTarget = false;
    return face.gameObject().AddComponent<PortraitMaker>();
}

// One row: rank picture with its number, portrait (weekly), name and score on a cream strip.
LeaderboardEntry& Row(Transform& parent, const std::string& name, bool portrait, glm::vec4 strip, float width = 960) {
    // The row hangs from its parent's top with its centre 70 down, so with a height of 128 its top
    // edge is 6 below the parent's. The caller may move it afterwards, as is done for the pinned
    // rows.
    RectTransform& rt = Node(name, parent, kTop, {0, -70}, {width, 128});
    Art(rt, UiArt::Panel(0.6f)).color = strip;
    auto& entry = rt.gameObject().AddComponent<LeaderboardEntry>();
    entry.rankings = RankPictures();
    // Positions inside the row count from its centre. At a width of 960 the left edge is -480, the
    // medal's centre -400 and the score box runs from 195 to 435, so a wider row spreads the two
    // ends apart.
    const float left = -width * 0.5f;
    RectTransform& rank = Node("Rank", rt.transform(), kCentre, {left + 80, 0}, {100, 100});
    UiImage& medal = rank.gameObject().AddComponent<UiImage>();
    medal.sprite = (*entry.rankings)[3];
    medal.raycastTarget = false;
    entry.rankContainer = &medal;
    RectTransform& number = Node("Number", rank.transform(), kCentre, {0, 2}, {100, 100});
    entry.rankText = &Text(number, "4", FontFace::Display, 48, Palette::white, 4);
    // nameX is the left edge of the name box, hence the added 230, half its width, below. At a
    // width of 960 it is -320 without a portrait and -210 with one.
    float nameX = left + 160;
    if (portrait) {
        entry.selfie = &Portrait(rt.transform(), {left + 200, 0}, 96);
        nameX = left + 270;
    }
    RectTransform& nameRt = Node("Name", rt.transform(), kCentre, {nameX + 230, 0}, {460, 90});
    entry.nameText = &Text(nameRt, "- -", FontFace::Body, 50, Palette::navy);
    entry.nameText->alignment = eng::TextAnchor::MiddleLeft;
    // A long name stays on one line, as the row's height is fixed.
    entry.nameText->wrap = false;
    RectTransform& scoreRt = Node("Score", rt.transform(), kCentre, {width * 0.5f - 165, 0}, {240, 90});
    entry.scoreText = &Text(scoreRt, "0", FontFace::Display, 60, Palette::purpleBottom);
    entry.scoreText->alignment = eng::TextAnchor::MiddleRight;
    return entry;
}

// place counts from 0 and also picks the medal; only the node's name counts from 1. The column is
// the block at the bottom plus 330 units above it for portrait and name. For a height of 190 the
// column is 520 tall: the block spans -260 to -70, the name is centred at 50 and the portrait at
// 170.
WeeklyEntry& Podium(Transform& parent, int place, glm::vec2 pos, float height, glm::vec4 top, glm::vec4 bottom) {
    const float tall = height + 330;
    RectTransform& rt = Node("Podium" + std::to_string(place + 1), parent, kCentre, pos, {300, tall});
    auto& entry = rt.gameObject().AddComponent<WeeklyEntry>();
    entry.rankings = RankPictures();
    RectTransform& block = Node("Block", rt.transform(), {0.5f, 0.0f}, {0, height * 0.5f}, {280, height});
    ui::Picture(block, UiArt::Card(top, bottom, {280, height}), 1.0f);
    // Centred on the block's top edge, so half of the medal stands above the block.
    RectTransform& trophy = Node("Trophy", block.transform(), kTop, {0, 0}, {110, 110});
    UiImage& medal = trophy.gameObject().AddComponent<UiImage>();
    medal.sprite = (*entry.rankings)[static_cast<size_t>(place)];
    medal.raycastTarget = false;
    entry.trophy = &medal;
    entry.selfie = &Portrait(rt.transform(), {0, tall * 0.5f - 90}, 160);
    entry.nameText = &TextAt(rt.transform(), "- -", {0, tall * 0.5f - 210}, {300, 70}, FontFace::Body, 44, Palette::white, 4);
    // Measured from the block's centre: near the bottom, with a lift that grows with the height up
    // to 20. A height of 190 gives -95 + 36 + 19 = -40, and a height of 80 gives -40 + 36 + 8 = 4,
    // which keeps the score inside even the lowest block.
    entry.scoreText = &TextAt(block.transform(), "0", {0, -height * 0.5f + 36 + std::min(20.0f, height * 0.1f)}, {260, 70}, FontFace::Display, 54, Palette::white, 5);
    return entry;
}

LeaderboardMenu& BuildBoards(Transform& canvas) {
    RectTransform& root = Stretch("Leaderboard", canvas, false);
    auto& menu = root.gameObject().AddComponent<LeaderboardMenu>();
    RectTransform& bg = Stretch("Backdrop", root.transform());
    ui::Picture(bg, UiArt::Backdrop(color::Hex(0x7B3FF2), color::Hex(0x2A2466)), 0.25f);
    // The backdrop takes raycasts so that presses between the controls stop at this screen.
    bg.gameObject().GetComponent<UiImage>()->raycastTarget = true;

    menu.menuTitle = "LEADERBOARD";

    // Tabs.
    menu.selectedTabSprite = ArtSprites::Sliced(UiArt::PillButton(ButtonColor::Gold, false, {420, 120}));
    menu.unselectedTabSprite = ArtSprites::Sliced(UiArt::PillButton(ButtonColor::Blue, false, {420, 120}));
    RectTransform& tabs = Node("Tabs", root.transform(), kTop, {0, -475}, {900, 130});
    // The listeners keep a copy of this Ref and test it on each press, so a press does nothing
    // once the Ref is empty.
    eng::Ref<LeaderboardMenu> ref(menu);
    UiImage* weeklyArt = nullptr;
    UiImage* allTimeArt = nullptr;
    eng::Button& weeklyTab = Pill(tabs.transform(), "WeeklyTab", "WEEKLY", ButtonColor::Gold, {-220, 0}, {420, 120}, 60, &weeklyArt);
    weeklyTab.onClick.AddListener([ref] { if (ref) ref->EnableWeekly(); });
    eng::Button& allTimeTab = Pill(tabs.transform(), "AllTimeTab", "ALL TIME", ButtonColor::Blue, {220, 0}, {420, 120}, 60, &allTimeArt);
    allTimeTab.onClick.AddListener([ref] { if (ref) ref->EnableAllTime(); });
    menu.weeklyActivatorButton = weeklyArt;
    menu.allTimeActivatorButton = allTimeArt;

    // The boards fill the space between the tabs and the pinned row.
    auto board = [&](const std::string& name) -> std::pair<RectTransform*, RectTransform*> {
        RectTransform& container = Stretch(name, root.transform());
        // From below the tabs down to above the pinned row.
        RectTransform& view = Node("Viewport", container.transform(), kTop, {0, 0}, {1000, 100}, {0.5f, 1.0f});
        // With the anchors stretched vertically, the size's y is added to the parent's height. On
        // a parent 1920 tall the viewport is 1920 - 965 = 955 tall; its top edge is 555 below the
        // parent's top, which leaves 410 free at the bottom. Size and position are set after the
        // anchors because they are relative to them.
        view.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
        view.SetSizeDelta({1000, -(555.0f + 410.0f)});
        view.SetAnchoredPosition({0, -555.0f});
        // An invisible raycast target over the whole viewport, so that a drag also reaches the
        // ListScroller on this object where there is no row under the finger.
        UiImage& catcher = view.gameObject().AddComponent<UiImage>();
        catcher.color = glm::vec4(1, 1, 1, 0);
        catcher.raycastTarget = true;
        auto& scroller = view.gameObject().AddComponent<ListScroller>();
        // The list hangs from the viewport's top, as ListScroller expects: there an offset of 0
        // shows the start of the list. Its height of 100 is only a starting value, and the
        // scroller takes its range from whatever height the list has each frame.
        RectTransform& list = Node("List", view.transform(), kTop, {0, 0}, {1000, 100}, {0.5f, 1.0f});
        scroller.viewport = &view;
        scroller.content = &list;
        return {&container, &list};
    };
    auto [weeklyBox, weeklyList] = board("WeeklyContainer");
    auto [allTimeBox, allTimeList] = board("AllTimeContainer");
    menu.weeklyContainer = &weeklyBox->gameObject();
    menu.allTimeContainer = &allTimeBox->gameObject();
    menu.weeklyParent = weeklyList;
    menu.allTimeParent = allTimeList;
    // The makers capture nothing, so the menu can keep and call them long after this function has
    // returned. Only the weekly rows have a portrait.
    menu.weeklyRowMaker = [](RectTransform& parent) -> LeaderboardEntry& { return Row(parent.transform(), "WeeklyRow", true, Palette::cream); };
    menu.allTimeRowMaker = [](RectTransform& parent) -> LeaderboardEntry& { return Row(parent.transform(), "AllTimeRow", false, Palette::cream); };

    // The podium (second, first, third) heads the weekly list and scrolls with it.
    constexpr float kPodiumRoom = 520.0f;
    // The same constant sets the podium's height and the room the menu is told about; the two must
    // stay equal or the rows below would overlap the podium or leave a gap.
    menu.weeklyHeaderHeight = kPodiumRoom;
    RectTransform& podium = Node("Podium", weeklyList->transform(), kTop, {0, -kPodiumRoom * 0.5f}, {1000, kPodiumRoom});
    // The order here is by place, first to third, while the x offsets put second on the left and
    // third on the right. The y offsets make the blocks stand on one line: the columns are 520,
    // 460 and 410 tall, and 0 - 260, -30 - 230 and -55 - 205 all give -260. Changing a height by
    // some amount means moving its y by half of that.
    menu.weeklyUpperEntries = {
        &Podium(podium.transform(), 0, {0, 0}, 190, color::Hex(0xFFD23F), color::Hex(0xF08A24)),
        &Podium(podium.transform(), 1, {-320, -30}, 130, color::Hex(0xDDE3EE), color::Hex(0x8E9AB3)),
        &Podium(podium.transform(), 2, {320, -55}, 80, color::Hex(0xF6B27A), color::Hex(0xB86A2E)),
    };
    // The scroller sits on the viewport, the list's parent. The podium goes into fixedElements
    // because rows must fit entirely: as a row it would vanish after more than one unit of
    // scrolling, whereas here it stays until its middle, 260 down, has left the view.
    if (auto* scroller = weeklyList->gameObject().GetComponentInParent<ListScroller>(true))
        scroller->fixedElements.emplace_back(podium);

    // The pinned row of the player.
    RectTransform& pinned = Node("SelfEntryParent", root.transform(), {0.5f, 0.0f}, {0, 330}, {1000, 150});
    menu.selfEntryParent = &pinned;
    menu.selfEntryWeekly = &Row(pinned.transform(), "SelfWeekly", true, Palette::gold, 1000);
    menu.selfEntryAllTime = &Row(pinned.transform(), "SelfAllTime", false, Palette::gold, 1000);
    // Row leaves its centre at -70; -75 is the middle of the 150-unit parent. Both pinned rows
    // share that spot, so only one of them should be active at a time.
    for (LeaderboardEntry* e : {menu.selfEntryWeekly.get(), menu.selfEntryAllTime.get()})
        RectTransform::Of(e->gameObject()).SetAnchoredPosition({0, -75});

    // The loading overlay.
    RectTransform& overlay = Node("Loading", root.transform(), kCentre, {0, -120}, {1000, 1100});
    UiImage& shade = overlay.gameObject().AddComponent<UiImage>();
    shade.sprite = ArtSprites::Sliced(UiArt::Panel(0.8f));
    shade.raycastTarget = true;
    menu.loadingBG = &shade;
    // Start and target differ only in alpha, so blending between them fades the overlay without
    // shifting its colour.
    menu.startingColor = color::WithAlpha(Palette::navy, 0.0f);
    menu.targetColor = color::WithAlpha(Palette::navy, 0.82f);
    menu.loadingTextStartingColor = color::WithAlpha(Palette::white, 0.0f);
    menu.loadingTextTargetColor = Palette::white;
    menu.loadingText = &TextAt(overlay.transform(), "LOADING", {0, 0}, {900, 120}, FontFace::Display, 80, Palette::white, 5);
    menu.loadingStrings = {"LOADING", "LOADING.", "LOADING..", "LOADING..."};
    // Inactive from the start, since its shade takes raycasts and would block the boards
    // underneath.
    overlay.gameObject().SetActive(false);
    return menu;
}

LeaderboardTutorial& BuildTutorial(Transform& popups) {
    RectTransform& root = Stretch("LeaderboardTutorial", popups, false);
    RectTransform& dim = Stretch("Dim", root.transform());
    UiImage& shade = dim.gameObject().AddComponent<UiImage>();
    shade.color = color::WithAlpha(Palette::navy, 0.7f);
    shade.raycastTarget = true;
    auto& menu = root.gameObject().AddComponent<LeaderboardTutorial>();
    menu.deactivationTime = 0.3f;
    // The same place as kPanelInPosition, so the first slide starts from where the panel already
    // is.
    RectTransform& panel = Node("Panel", root.transform(), kCentre, {0, 100}, {900, 700});
    Art(panel, UiArt::Panel());
    menu.panelRect = &panel;
    RectTransform& icon = Node("Trophy", panel.transform(), kCentre, {0, 200}, {200, 200});
    ui::Picture(icon, ui::IconArt::Draw(IconId::Trophy, 240), 1.2f);
    menu.tutorialText = &TextAt(panel.transform(), "", {0, -60}, {800, 260}, FontFace::Body, 50, Palette::navy);
    menu.tutorialText->wrap = true;
    TextAt(panel.transform(), "TAP TO CONTINUE", {0, -280}, {800, 80}, FontFace::Display, 46, Palette::purpleBottom);
    // One string is one page, and the tutorial takes its length from this vector, so adding a
    // string is enough to add a page. The label itself starts empty and gets the first text when
    // the menu is enabled.
    menu.texts = {"Every tournament you finish adds points to the WEEKLY board and the ALL TIME board.",
                  "Each week the best players of your tier move up. Finish in the top 50 of your tier for a cash reward!",
                  "The ALL TIME board keeps every point you ever earned. Good luck!"};
    // The panel is 900 wide, so at x 1400 its left edge is at 950, well past the right edge of a
    // canvas 1080 wide, which ends at 540. The text is swapped there, out of sight. The y must
    // match the resting position to keep the slide level.
    menu.panelOutPosition = {1400, 100, 0};
    menu.timeToNextStep = 0.6f;
    eng::Ref<LeaderboardTutorial> ref(menu);
    // The button sits on the dim, which fills the screen, so a tap does not have to hit a
    // particular control.
    auto& tap = dim.gameObject().AddComponent<eng::Button>();
    tap.onClick.AddListener([ref] { if (ref) ref->StepIncrement(); });
    return menu;
}

LeaderboardWeeklyRewardMenu& BuildWeeklyReward(Transform& popups, CurrencyManager* wallet) {
    RectTransform& root = Stretch("WeeklyReward", popups, false);
    RectTransform& dim = Stretch("Dim", root.transform());
    UiImage& shade = dim.gameObject().AddComponent<UiImage>();
    shade.color = color::WithAlpha(Palette::navy, 0.88f);
    shade.raycastTarget = true;
    auto& menu = root.gameObject().AddComponent<LeaderboardWeeklyRewardMenu>();
    menu.deactivationTime = 0.5f;
    // Set here because this menu's constructor sets only its type, unlike the tutorial and the
    // no-internet popup, which mark themselves as popups.
    menu.isPopup = true;
    // May be null; the menu then asks the menu host for its wallet at the time of use.
    menu.currencyManager = wallet;
    RectTransform& content = Node("Content", root.transform(), kCentre, {0, 0}, {1000, 1400});
    // The rays share the badge's centre at (0, 160), so they turn around the medal.
    RectTransform& rays = Node("GodRays", content.transform(), kCentre, {0, 160}, {900, 900});
    ui::Picture(rays, Rays(450), 0.5f);
    menu.godRays = &rays.transform();
    RectTransform& ribbon = Node("Ribbon", content.transform(), kCentre, {0, 560}, {900, 190});
    ui::Picture(ribbon, UiArt::Ribbon(Palette::playerPurple, {900, 190}), 1.0f);
    TextAt(ribbon.transform(), "WEEKLY REWARD", {0, 14}, {800, 130}, FontFace::Display, 96, Palette::white, 6);
    TextAt(content.transform(), "YOU FINISHED LAST WEEK", {0, 400}, {900, 80}, FontFace::Display, 56, Palette::white, 5);
    RectTransform& badge = Node("RankBadge", content.transform(), kCentre, {0, 160}, {380, 380});
    ui::Picture(badge, MedalDisc(color::Hex(0xFFE27A), color::Hex(0xE9A21E), true), 128.0f / 380.0f);
    menu.rankText = &TextAt(badge.transform(), "1", {0, -20}, {300, 200}, FontFace::Display, 150, Palette::white, 8);
    RectTransform& rewards = Node("Rewards", content.transform(), kCentre, {0, -170}, {520, 130});
    Art(rewards, UiArt::CurrencyChip());
    RectTransform& cash = Node("Cash", rewards.transform(), kCentre, {0, 0}, {440, 120});
    RectTransform& cashIcon = Node("CashIcon", cash.transform(), kCentre, {-140, 0}, {100, 100});
    ui::Picture(cashIcon, ui::IconArt::Draw(IconId::Cash, 125), 1.25f);
    // The rank and cash labels are both rewritten each time the menu is enabled, the cash from
    // kCashReward, so the amount is changed there and not here.
    menu.cashRewardText = &TextAt(cash.transform(), "3000", {50, 0}, {280, 100}, FontFace::Display, 72, Palette::gold, 5);
    menu.cashIcon = &cashIcon.gameObject();
    eng::Ref<LeaderboardWeeklyRewardMenu> ref(menu);
    eng::Button& collect = Pill(content.transform(), "AwesomeButton", "COLLECT", ButtonColor::Green, {0, -420}, {560, 170}, 76);
    collect.onClick.AddListener([ref] { if (ref) ref->AwesomeButton(); });
    return menu;
}

// ---- The boards' popups: no internet, and the sign-in or unknown error ----

// A sign on a cream disc (100-unit grid): wifi waves crossed out, or a warning triangle.
eng::art::ArtImage DrawPopupSign(bool noSignal) {
    using eng::art::Box;
    using eng::art::Paint;
    using eng::art::Shape;
    // 260 pixels at 2.6 pixels per unit give the 100-unit grid.
    eng::art::ArtImage img(260, 260);
    eng::art::Painter p(img, 2.6f);
    const Shape disc = Shape::Circle({50, 50}, 44);
    p.Shadow(disc, {0, 3}, 5, color::Hex(0x1B1F3B, 0.3f));
    p.Fill(disc.Grow(3), Palette::navy);
    p.Fill(disc, Paint::Linear({0, 6}, {0, 94}, Palette::blueTop, Palette::blueBottom));
    if (noSignal) {
        // Wifi waves rising from a dot, and a red badge with a cross on their lower right.
        const glm::vec2 c{46, 70};
        const Shape waves = Shape::Circle(c, 6.5f)
                                .Union(Shape::Arc(c, 16, 7, 225, 315))
                                .Union(Shape::Arc(c, 29, 7, 225, 315))
                                .Union(Shape::Arc(c, 42, 7, 228, 312));
        // The dot and arcs are joined into one shape first, so a single gradient runs across all
        // of them. The grown copy goes underneath as the outline; painted second it would cover
        // the white.
        p.Fill(waves.Grow(3), Palette::navy);
        p.Fill(waves, Paint::Linear({0, 24}, {0, 76}, Palette::white, Palette::creamShade));
        const Shape badge = Shape::Circle({72, 70}, 14);
        p.Fill(badge.Grow(3), Palette::navy);
        p.Fill(badge, Paint::Linear({0, 56}, {0, 84}, color::Hex(0xFF8A96), color::Hex(0xE8455A)));
        const Shape cross = Shape::Capsule({66, 64}, {78, 76}, 2.8f).Union(Shape::Capsule({78, 64}, {66, 76}, 2.8f));
        p.Fill(cross, Palette::white);
    } else {
        const Shape sign = Shape::Polygon({{50, 16}, {84, 76}, {16, 76}});
        // The triangle is grown by 6 for the navy and by 3 for the gold, which leaves an edge 3
        // units wide. The bar and dot on top make the exclamation mark.
        p.Fill(sign.Grow(6), Palette::navy);
        p.Fill(sign.Grow(3), Paint::Linear({0, 16}, {0, 76}, color::Hex(0xFFE27A), Palette::gold));
        p.Fill(Shape::Capsule({50, 36}, {50, 56}, 4.5f), Palette::navy);
        p.Fill(Shape::Circle({50, 67}, 4.5f), Palette::navy);
    }
    return img;
}

// The flag is the drawing's only input, so one fixed key for each of its two values is enough.
eng::art::ArtImage PopupSign(bool noSignal) {
    return eng::art::ArtCache::Get(noSignal ? "PopupSign|1" : "PopupSign|0", [noSignal] { return DrawPopupSign(noSignal); });
}

// The frame both popups share: the panel with its ribbon, the sign, a line of text, and OK (the
// close button).
RectTransform& InfoPopup(BaseMenu& menu, RectTransform& root, const std::string& title, bool noSignal, const std::string& okName) {
    // The panel is returned so that each popup can add its own text between the sign and the OK
    // button.
    menu.deactivationTime = 0.4f;
    RectTransform& panel = FrontEndPopups::Frame(menu, root.transform(), {880, 820}, title, Palette::red);
    RectTransform& sign = Node("Sign", panel.transform(), kCentre, {0, 190}, {220, 220});
    ui::Picture(sign, PopupSign(noSignal), 260.0f / 220.0f);
    // The menu host is looked up at the press rather than captured, so the button closes whichever
    // menu is current then and does nothing when there is no host.
    FrontEndPopups::Pill(panel.transform(), okName, "OK", ButtonColor::Green, {0, -290}, {420, 130}, 64)
        .onClick.AddListener([] { if (MenuHost* menus = MenuHost::Current()) menus->HideCurrentMenu(); });
    return panel;
}

NoInternetMenu& BuildNoInternet(Transform& popups) {
    RectTransform& root = Stretch("NoInternetPopup", popups, false);
    auto& menu = root.gameObject().AddComponent<NoInternetMenu>();
    RectTransform& panel = InfoPopup(menu, root, "NO INTERNET", true, "NoInternetOkButton");
    TextAt(panel.transform(), "YOU ARE OFFLINE", {0, 10}, {780, 90}, FontFace::Display, 64, Palette::navy);
    eng::Label& body = TextAt(panel.transform(), "Showing your saved scores until you are back online.",
                              {0, -120}, {760, 140}, FontFace::Body, 44, color::Hex(0x4A4F75));
    body.wrap = true;
    return menu;
}

VariousStatesMenu& BuildVariousStates(Transform& popups) {
    RectTransform& root = Stretch("VariousStatesPopup", popups, false);
    auto& menu = root.gameObject().AddComponent<VariousStatesMenu>();
    RectTransform& panel = InfoPopup(menu, root, "OOPS!", false, "VariousStatesOkButton");
    eng::Label& message = TextAt(panel.transform(), "", {0, 10}, {800, 90}, FontFace::Display, 58, Palette::navy);
    // Left empty here; the menu keeps the label so that it can fill in the message, while the body
    // text below is fixed.
    menu.errorText = &message;
    eng::Label& body = TextAt(panel.transform(), "The boards could not be loaded. Please try again in a moment.",
                              {0, -120}, {760, 140}, FontFace::Body, 44, color::Hex(0x4A4F75));
    body.wrap = true;
    return menu;
}

}  // namespace

BaseMenu& OnlineScreens::BuildLeaderboard(eng::Transform& canvas) { return BuildBoards(canvas); }

// All four popups are built under the same parent, and the wallet matters only to the reward
// screen. The menus are returned as BaseMenu references, so a new popup has to be added to this
// list as well as built.
std::vector<eng::Ref<BaseMenu>> OnlineScreens::BuildPopups(eng::Transform& popups, CurrencyManager* wallet) {
    LeaderboardTutorial& tutorial = BuildTutorial(popups);
    LeaderboardWeeklyRewardMenu& reward = BuildWeeklyReward(popups, wallet);
    NoInternetMenu& noInternet = BuildNoInternet(popups);
    VariousStatesMenu& states = BuildVariousStates(popups);
    return {&tutorial, &reward, &noInternet, &states};
}

}  // namespace game
