/*
 * Builds the canvas that lies over the round: the results screen, the tournament end screen and
 * the wallet, assembled node by node in code. BuildScreens is the entry; it calls one builder per
 * part and then hands the finished components to the round controller and the HUD, which drive
 * them from there. The order of creation matters, because later children are drawn over earlier
 * ones. Small components placed on the nodes keep the layout right each frame: they fit a screen
 * to the free area, match the medal to the place and move the wallet's row. The parts built last
 * are also remembered for the accessors at the end.
 */
#include "game/core/ResultScreensScene.h"

#include <algorithm>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenCover.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/art/Painter.h"
#include "engine/ui/art/Shape.h"
#include "game/characters/PortraitMaker.h"
#include "game/core/AdNotReadyPopUp.h"
#include "game/core/CommonUIController.h"
#include "game/core/ConfirmationPopUP.h"
#include "game/core/ContestentResultUI.h"
#include "game/core/MiniGameCommonController.h"
#include "game/core/ResultScreenUI.h"
#include "game/core/RoundHud.h"
#include "game/core/TournamentStatusMenu.h"
#include "game/core/TrophyArt.h"
#include "game/core/UiConfetti.h"
#include "game/core/WalletBurst.h"
#include "game/profile/CurrencyManager.h"
#include "game/ui/art/ArtSprites.h"
#include "game/ui/art/IconArt.h"
#include "game/ui/art/Palette.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiBuild.h"
#include "game/ui/menus/ButtonAnimationHandler.h"

namespace game {

using eng::FontFace;
using eng::GameObject;
using eng::Label;
using eng::RectTransform;
using eng::TextAnchor;
using eng::Transform;
using eng::UiImage;
using ui::ArtSprites;
using ui::ButtonColor;
using ui::IconId;
using ui::Palette;
using ui::SlicedArt;
using ui::UiArt;
using ui::Art;
using ui::Icon;
using ui::Node;
using ui::Picture;
using ui::Stretch;
using ui::Text;
namespace color = eng::art::color;

namespace {

// The parts of the latest BuildScreens call, null before the first one. A new call replaces all
// three.
eng::Ref<ResultScreenUI> liveResults;
eng::Ref<TournamentStatusMenu> liveTournament;
eng::Ref<CurrencyManager> liveWallet;

constexpr glm::vec2 kCentre{0.5f, 0.5f};

// Places a text by its offset from the parent's centre and returns the label, so that callers can
// adjust alignment, shadow or colour afterwards.
Label& TextAt(Transform& parent, const std::string& text, glm::vec2 pos, glm::vec2 size, FontFace face, float fontSize,
              glm::vec4 color, float outline = 0) {
    RectTransform& rt = Node("Text", parent, kCentre, pos, size);
    return Text(rt, text, face, fontSize, color, outline);
}

// The button is placed from the parent's centre; callers that want it at the foot pass {0, 0} and
// then set anchors and position themselves. The listener is also left to the caller.
eng::Button& PillButton(Transform& parent, const std::string& name, ButtonColor color, glm::vec2 pos, glm::vec2 size) {
    RectTransform& rt = Node(name, parent, kCentre, pos, size);
    UiImage& art = Art(rt, UiArt::PillButton(color, false, size));
    // The picture has to take raycasts, or the button would receive no taps.
    art.raycastTarget = true;
    return rt.gameObject().AddComponent<eng::Button>();
}


// A row's background: a soft rounded strip, tinted per row.
std::shared_ptr<eng::UiSprite> RowStrip() {
    // Drawn on first use and then shared by all rows. Its colours are nearly white so that each
    // row can tint it through its own image colour.
    static std::shared_ptr<eng::UiSprite> sprite = [] {
        eng::art::ArtImage image(880, 150);
        eng::art::Painter p(image, 1.0f);
        // The strip is inset by 4 on each side, which leaves room for the 4-unit outline inside
        // the 880 x 150 picture.
        const eng::art::Shape strip = eng::art::Shape::RoundedRect({{4, 4}, {876, 146}}, 40);
        p.Fill(strip, eng::art::Paint::Linear({0, 0}, {0, 150}, color::Hex(0xFFFFFF), color::Hex(0xF2F2F2)));
        p.Stroke(strip, 4, color::Hex(0xDADADA));
        return ArtSprites::Sprite(image);
    }();
    return sprite;
}

// A screen's layout box: drawn for a width of 1080 and a height of `design.y` under the wallet's
// row; on a shorter screen the box scales down to fit, on a taller one it grows taller (elements
// anchored to its top and foot move apart) at full size.
class ScreenFit : public eng::Component {
public:
    glm::vec2 design{1080.0f, 1472.0f};
    float topReserve = 0.0f;     // canvas units kept free at the top (the wallet's chips)
    float bottomReserve = 200.0f; // and at the foot (the banner ad, 170 units tall, sits there)
    void Awake() override { Fit(); }
    // Fitted again each frame, so a change of the safe area or of the window size is picked up
    // without an event.
    void LateUpdate() override { Fit(); }
    void Fit() {
        Transform* parent = transform().parent();
        RectTransform* area = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
        if (!area) return;
        const glm::vec2 size = area->size();
        // Kept at 1 or more, so reserves larger than the area cannot make the height zero or
        // negative.
        const float free = std::max(1.0f, size.y - topReserve - bottomReserve);
        // The tightest limit wins and the scale never exceeds 1. An area of 1080 x 1920 with
        // reserves of 400 and 200 leaves 1320 units, so a design height of 1472 is scaled by about
        // 0.9.
        const float s = std::min({1.0f, free / design.y, size.x / design.x});
        RectTransform& rt = RectTransform::Of(gameObject());
        // The box is set in unscaled units, hence the division by s. An area of 1080 x 2400 leaves
        // 1800 units at scale 1, so a 1472 design grows to 1800 and its foot moves down with it.
        rt.SetSizeDelta({design.x, std::max(design.y, free / s)});
        // Centres the box in the band between the reserves: with 400 at the top and 200 at the
        // foot it sits 100 units below the middle.
        rt.SetAnchoredPosition({0.0f, 0.5f * (bottomReserve - topReserve)});
        transform().SetLocalScale({s, s, 1.0f});
    }
};

// The place medal follows the place written into its number: gold, silver or bronze, and the
// caption "1ST PLACE", "2ND PLACE", "3RD PLACE" or "4TH PLACE".
class PlaceMedal : public eng::Component {
public:
    eng::Ref<Label> number, caption;
    eng::Ref<UiImage> medal;
    void LateUpdate() override {
        Label* n = number.get();
        // The medal is redrawn only when the text has changed, not each frame.
        if (!n || n->text == shown_) return;
        // Remembered before parsing, so a text without a place is not parsed again on each frame.
        shown_ = n->text;
        int place = 0;
        // Digits are collected and all other characters passed over, so "#12" gives 12.
        for (char c : shown_)
            if (c >= '0' && c <= '9') place = place * 10 + (c - '0');
        // Without a place above zero the medal and caption stay as they were.
        if (place <= 0) return;
        // The medal is drawn 240 pixels wide for a 190-unit node; the second argument is that
        // ratio of pixels to units.
        if (UiImage* m = medal.get()) m->sprite = ArtSprites::Sprite(TrophyArt::Medal(place, 240), 240.0f / 190.0f);
        const int lastTwo = place % 100, last = place % 10;
        // 11, 12 and 13 take "TH" in spite of their last digit: 12 gives "12TH", while 22 gives
        // "22ND".
        const char* suffix = (lastTwo >= 11 && lastTwo <= 13) ? "TH" : last == 1 ? "ST" : last == 2 ? "ND" : last == 3 ? "RD" : "TH";
        if (Label* c = caption.get()) c->text = std::to_string(place) + suffix + " PLACE";
    }

private:
    std::string shown_;
};

// Canvas units the wallet's chips take at the top of the screens (their row under the HUD's
// badges), so nothing of a screen sits under them.
constexpr float kWalletReserve = 400.0f;

// ---- The wallet header: cash and diamond chips at the top right ----
// During play they sit in the header's second row, under the contestants' score badges and clear
// of the timer in the middle; while a screen between rounds is open (the HUD dimmed behind it)
// they move up into the top row, above the screen's title.
constexpr float kWalletRowY = -48.0f - 250.0f;
// A margin of 48 plus half the 88-unit chip puts the row's centre at -92, against -298 during
// play.
constexpr float kWalletTopRowY = -48.0f - 44.0f;

class WalletHeaderPlacement : public eng::Component {
public:
    eng::Ref<RectTransform> header;
    std::vector<eng::Ref<GameObject>> screens;
    void LateUpdate() override {
        RectTransform* h = header.get();
        if (!h) return;
        bool open = false;
        // A screen that no longer exists counts as closed.
        for (auto& screen : screens) open |= screen && screen->activeInHierarchy();
        const glm::vec2 at{h->anchoredPosition().x, open ? kWalletTopRowY : kWalletRowY};
        // The position is written only when it differs, so the rect is left alone while no screen
        // opens or closes. The x coordinate is kept.
        if (h->anchoredPosition() != at) h->SetAnchoredPosition(at);
    }
};

// Builds one balance chip. The balance label is returned, and the label for changes comes back
// through addition.
Label& Chip(Transform& parent, IconId icon, glm::vec2 pos, glm::vec4 amountColor, Label*& addition) {
    RectTransform& chip = Node("Chip", parent, {1, 1}, pos, {260, 88});
    Art(chip, UiArt::CurrencyChip());
    Icon(chip.transform(), icon, {-118, 2}, 104);
    // The balance must stay a direct child of the chip: BuildScreens finds the chip as this
    // label's parent.
    Label& amount = TextAt(chip.transform(), "0", {30, 0}, {200, 80}, FontFace::Display, 52, amountColor, 5);
    // The change label starts under the chip and flies up into the balance (its parent's centre).
    RectTransform& flight = Node("Change", chip.transform(), kCentre, {30, 0}, {10, 10});
    addition = &TextAt(flight.transform(), "", {0, -110}, {220, 60}, FontFace::Display, 50, amountColor, 5);
    // Starts fully transparent, so no change is visible until the wallet shows one.
    addition->color.a = 0.0f;
    return amount;
}

CurrencyManager& BuildWallet(Transform& canvas) {
    // Inside the safe area, like the HUD's top bar it sits under (a notch pushes both down).
    RectTransform& safe = Stretch("WalletSafeArea", canvas);
    safe.gameObject().AddComponent<eng::SafeArea>();
    // Anchored to the top right corner: 48 units of margin plus half the 260-unit width.
    // WalletHeaderPlacement later changes only the y coordinate.
    RectTransform& header = Node("Wallet", safe.transform(), {1, 1}, {-48 - 130, kWalletRowY}, {260, 88});
    header.SetAnchors({1, 1}, {1, 1});
    auto& wallet = header.gameObject().AddComponent<CurrencyManager>();
    Label* cashAdd = nullptr;
    Label* diamondsAdd = nullptr;
    // The chips stand 300 apart, which is one chip of 260 plus a gap of 40. The cash chip
    // therefore lies to the left of the header's own rect.
    Label& cash = Chip(header.transform(), IconId::Cash, {-130 - 300, -44}, Palette::gold, cashAdd);
    Label& diamonds = Chip(header.transform(), IconId::Diamond, {-130, -44}, Palette::cyan, diamondsAdd);
    wallet.currencyText = &cash;
    wallet.diamondsText = &diamonds;
    wallet.currencyAdditionText = cashAdd;
    wallet.diamondsAdditionText = diamondsAdd;
    wallet.initialCurrency = 500;
    wallet.initialDiamonds = 10;

    RectTransform& skip = Stretch("SkipButton", canvas, false);
    UiImage& catcher = skip.gameObject().AddComponent<UiImage>();
    // Invisible, but the image is still needed as the surface that catches taps over the whole
    // canvas.
    catcher.color = glm::vec4(1, 1, 1, 0);
    auto& skipButton = skip.gameObject().AddComponent<eng::Button>();
    skipButton.pressedSink = 0;
    // The listener holds a Ref instead of the local reference, so a tap after the wallet is gone
    // does nothing.
    eng::Ref<CurrencyManager> walletRef = &wallet;
    skipButton.onClick.AddListener([walletRef] {
        if (CurrencyManager* w = walletRef.get()) w->SkipAnimation();
    });
    // Under the wallet's chips, where the coins land (the screens' buttons are at the foot).
    RectTransform& hint = Node("Hint", skip.transform(), {0.5f, 1}, {0, -310}, {700, 70});
    Text(hint, "TAP TO SKIP", FontFace::Display, 46, color::WithAlpha(Palette::white, 0.85f), 4);
    wallet.animationSkipButton = &skip.gameObject();
    return wallet;
}

// ---- The round results screen ----

ContestentResultUI& ResultRow(Transform& parent, int index) {
    // Builds one contestant's strip from left to right: portrait, level, name and three round-win
    // stars. The texts are left empty or at a default, because ResultScreenUI fills them when the
    // contestants are known.
    RectTransform& row = RectTransform::Of(GameObject::Create("Contestant " + std::to_string(index), &parent));
    row.SetSizeDelta({880, 150});
    UiImage& strip = row.gameObject().AddComponent<UiImage>();
    strip.sprite = RowStrip();
    strip.raycastTarget = false;
    // Row 0 belongs to the player and is tinted violet; the opponents' rows keep the plain strip.
    strip.color = index == 0 ? color::Hex(0xEFE6FF) : glm::vec4(1.0f);
    auto& ui = row.gameObject().AddComponent<ContestentResultUI>();

    RectTransform& disc = Node("Portrait", row.transform(), {0, 0.5f}, {84, 0}, {124, 124});
    ui.portraitBadge = &Picture(disc, TrophyArt::Disc(160), 160.0f / 124.0f);
    ui.portraitInitial = &TextAt(disc.transform(), "", {0, -2}, {120, 120}, FontFace::Display, 70, Palette::white, 6);
    // The rendered portrait sits in the badge's rim, over the initial (which shows until it is baked).
    RectTransform& face = Node("PortraitMaker", disc.transform(), kCentre, {0, 0}, {110, 110});
    UiImage& faceImage = face.gameObject().AddComponent<UiImage>();
    faceImage.color = glm::vec4(1, 1, 1, 0);
    faceImage.raycastTarget = false;
    auto& maker = face.gameObject().AddComponent<PortraitMaker>();
    maker.characterImage = &faceImage;
    maker.portraitTypes = PortraitTypes::Result;

    RectTransform& level = Node("Level", row.transform(), {0, 0.5f}, {196, 0}, {84, 84});
    Picture(level, ui::IconArt::Draw(IconId::StarLit, 110), 110.0f / 84.0f);
    ui.levelText = &TextAt(level.transform(), "1", {0, -3}, {80, 60}, FontFace::Display, 34, Palette::white, 4);

    // The name box spans 250 to 570 from the row's left edge. The first star is centred at 440 +
    // 186 = 626 and begins at 583, so 13 units stay free between them.
    RectTransform& name = Node("Name", row.transform(), {0, 0.5f}, {250 + 160, 0}, {320, 90});  // clear of the stars
    Label& nameLabel = Text(name, "", FontFace::Display, 54, Palette::navy);
    nameLabel.alignment = TextAnchor::MiddleLeft;
    ui.userName = &nameLabel;

    // Pointers to the row's fields, in the order left, middle, right, let one loop build and
    // assign all three stars.
    eng::Ref<GameObject>* on[3] = {&ui.leftStarOnState, &ui.middleStarOnState, &ui.rightStarOnState};
    eng::Ref<GameObject>* off[3] = {&ui.leftStarOffState, &ui.middleStarOffState, &ui.rightStarOffState};
    for (int s = 0; s < 3; ++s) {
        // The centres lie at 186, 278 and 370 from the row's middle, with the middle star raised
        // by 6.
        const glm::vec2 pos{186.0f + s * 92.0f, s == 1 ? 6.0f : 0.0f};
        RectTransform& unlit = Icon(row.transform(), IconId::StarUnlit, pos, 86);
        *off[s] = &unlit.gameObject();
        // The lit star is a child of the unlit one and covers it. The unlit star has to stay
        // active, since hiding it would hide the lit one too.
        RectTransform& lit = Icon(unlit.transform(), IconId::StarLit, {0, 0}, 86);
        *on[s] = &lit.gameObject();
    }
    return ui;
}

ResultScreenUI& BuildResults(Transform& canvas, int contestants) {
    RectTransform& root = Stretch("ResultScreenUI", canvas, false);
    auto& screen = root.gameObject().AddComponent<ResultScreenUI>();
    screen.type = MenuType::ResultScreen;
    screen.deactivationTime = 0.5f;
    // An opaque backdrop: the paused round (timer, badges, marker) does not show through.
    RectTransform& backdrop = Stretch("Backdrop", root.transform());
    UiImage& backdropImage = Picture(backdrop, UiArt::Backdrop(color::Hex(0x5C6BFF), color::Hex(0x38B2FF)));
    backdropImage.raycastTarget = true;  // the screen takes every tap (nothing reaches the HUD below)
    backdrop.gameObject().AddComponent<eng::ScreenCover>();  // nor does the 3D round: it is not drawn

    // The layout is drawn for a 1080-wide box under the wallet's row; ScreenFit scales it down on
    // short screens and lets it grow taller on tall ones (the buttons stay at the foot).
    const bool four = contestants > 2;
    // Each row is 150 high with gaps of 18: four rows take 654 units and two take 318. The numbers
    // must agree with the row size and the spacing of the layout groups below.
    const float rowsHeight = four ? 4 * 150.0f + 3 * 18.0f : 2 * 150.0f + 18.0f;
    RectTransform& safe = Stretch("SafeArea", root.transform());
    safe.gameObject().AddComponent<eng::SafeArea>();
    RectTransform& fit = Node("Fit", safe.transform(), kCentre, {0, 0}, {1080, 1472});
    auto& fitter = fit.gameObject().AddComponent<ScreenFit>();
    // Four rows need a taller design box, so on the same short screen they are scaled down further
    // than two: 1320 free units give about 0.8 instead of 0.9.
    fitter.design = {1080.0f, four ? 1640.0f : 1472.0f};
    fitter.topReserve = kWalletReserve;

    // Everything but the backdrop pops in together.
    RectTransform& content = Stretch("Content", fit.transform());
    MoveableElement pop;
    pop.element = &content.transform();
    pop.transitionTime = 0.6f;
    pop.startingValue = glm::vec3(0.0f);
    pop.endingValue = glm::vec3(1.0f);
    // The list stores a copy, so the element is filled in completely before it is added.
    screen.animatedScaledElements.push_back(pop);

    RectTransform& title = Node("Title", content.transform(), {0.5f, 1}, {0, -100}, {660, 178});
    Picture(title, UiArt::Ribbon(Palette::red, {660, 178}));
    TextAt(title.transform(), "RESULTS", {0, 20}, {560, 100}, FontFace::Display, 80, Palette::white, 6).shadow = true;

    // The winner and the rows, centred between the ribbon and the buttons.
    const float blockHeight = 170.0f + 20.0f + rowsHeight + 60.0f;
    // With four rows in the 1640 box the block ends 820 + 60 - 452 = 428 units above the foot,
    // just clear of the video button, whose top is at 415. A larger block or button needs this
    // checked again.
    RectTransform& standings = Node("Standings", content.transform(), kCentre, {0, four ? 60.0f : 100.0f}, {1000, blockHeight});
    RectTransform& win = Node("Winner", standings.transform(), {0.5f, 1}, {0, -85}, {1000, 170});
    Label& winLabel = Text(win, "", FontFace::Display, 124, screen.blueColor, 8);
    winLabel.shadow = true;
    winLabel.fontSizeMin = 64;
    screen.winTMPro = &winLabel;

    // Anchored to the foot of the block and raised by half its own height, so the panel fills the
    // lower part and leaves the top to the winner line.
    RectTransform& panel = Node("Panel", standings.transform(), {0.5f, 0}, {0, (rowsHeight + 60) * 0.5f}, {940, rowsHeight + 60});
    Art(panel, UiArt::Panel());
    auto& layout = panel.gameObject().AddComponent<eng::VerticalLayoutGroup>();
    layout.padding = {30, 30, 30, 30};
    layout.spacing = 18;
    layout.childAlignment = TextAnchor::UpperCenter;
    // ResultScreenUI widens this group's spacing when there are only two contestants.
    screen.verticalLayoutGroup = &layout;
    // Two groups of two rows are built whatever the number of contestants. ManageContestantRows
    // later hides the second group as a whole in a two-contestant game.
    for (int g = 0; g < 2; ++g) {
        RectTransform& group = RectTransform::Of(GameObject::Create("Rows " + std::to_string(g), &panel.transform()));
        group.SetSizeDelta({880, 2 * 150 + 18});
        auto& rows = group.gameObject().AddComponent<eng::VerticalLayoutGroup>();
        rows.spacing = 18;
        screen.contestantRows_Arr.push_back(&group.gameObject());
        // Rows are added in index order, because ResultScreenUI uses the contestant's index to
        // find the row; row 0 has to remain the player's.
        for (int r = 0; r < 2; ++r) screen.contestants_Arr.push_back(&ResultRow(group.transform(), g * 2 + r).gameObject());
    }
    // The same colours as the HUD's badges, so a contestant is recognised across both.
    for (int i = 0; i < 4; ++i) screen.contestantColors.push_back(RoundHud::ContestantColor(i));

    // The buttons at the foot of the screen, in the thumb's reach.
    eng::Button& video = PillButton(content.transform(), "DoubleRewardButton", ButtonColor::Purple, {0, 0}, {620, 170});
    // Moved from the centre to the foot. The position is set after the anchors because it is
    // measured from them.
    RectTransform::Of(video.gameObject()).SetAnchors({0.5f, 0}, {0.5f, 0});
    RectTransform::Of(video.gameObject()).SetAnchoredPosition({0, 330});
    Icon(video.transform(), IconId::Play, {-205, 6}, 96);
    Icon(video.transform(), IconId::Cash, {-70, 6}, 92);
    Label& doubleAmount = TextAt(video.transform(), "0", {110, 6}, {300, 110}, FontFace::Display, 84, Palette::white, 6);
    // Left-aligned, so a longer amount grows away from the cash icon.
    doubleAmount.alignment = TextAnchor::MiddleLeft;
    screen.collectDoubleAmount_TMPro = &doubleAmount;
    RectTransform& banner = Node("Banner", video.transform(), kCentre, {270, 82}, {220, 92});
    banner.SetRotation(-12.0f);
    screen.doubleRewardImage = &Picture(banner, UiArt::Ribbon(Palette::gold, {220, 92}));
    // The picture for a 5x screen has the same size as the gold one, so Enable can swap the sprite
    // without touching the layout.
    screen.purpleLabel = ArtSprites::Sprite(UiArt::Ribbon(color::Hex(0xFF3FA4), {220, 92}));
    // "X2" is the text a normal screen keeps: Enable writes the banner only when it offers 5x.
    screen.doubleBanner_TMPro = &TextAt(banner.transform(), "X2", {0, 12}, {200, 70}, FontFace::Display, 56, Palette::white, 5);
    auto& pulse = video.gameObject().AddComponent<ButtonAnimationHandler>();
    pulse.waitTime = 0.3f;
    screen.doubleRewardPulse = &pulse;
    screen.doubleRewardButton = &video;

    eng::Button& collect = PillButton(content.transform(), "CollectButton", ButtonColor::Green, {0, 0}, {520, 140});
    RectTransform::Of(collect.gameObject()).SetAnchors({0.5f, 0}, {0.5f, 0});
    // Centred at 130 and 140 tall, the button ends at 200, which leaves 45 units to the video
    // button starting at 245.
    RectTransform::Of(collect.gameObject()).SetAnchoredPosition({0, 130});
    TextAt(collect.transform(), "COLLECT", {-100, 6}, {260, 90}, FontFace::Display, 56, Palette::white, 5);
    Icon(collect.transform(), IconId::Cash, {82, 6}, 70);
    Label& amount = TextAt(collect.transform(), "0", {205, 6}, {150, 90}, FontFace::Display, 56, Palette::white, 5);
    amount.alignment = TextAnchor::MiddleLeft;
    screen.collectAmount_TMPro = &amount;
    screen.collectButton = &collect;

    // The listeners share a Ref, so a tap that arrives after the screen is destroyed is ignored.
    eng::Ref<ResultScreenUI> ref = &screen;
    video.onClick.AddListener([ref] {
        if (ResultScreenUI* s = ref.get()) s->CollectDoubleRewardBtnCallBack();
    });
    collect.onClick.AddListener([ref] {
        if (ResultScreenUI* s = ref.get()) s->CollectRewardBtnCallBack();
    });

    // Confetti bursts from the round winner's row (drawn over the rows): a shower for the player's
    // win, a small puff over an opponent's row, never a shower over the player's loss.
    for (size_t i = 0; i < screen.contestants_Arr.size(); ++i) {
        auto* ui = screen.contestants_Arr[i]->GetComponent<ContestentResultUI>();
        if (!ui) continue;
        // The emitters are children of the content, created after the panel, and not of the rows;
        // that is what puts them over all rows while origin still ties each to its own.
        RectTransform& node = Node("Confetti " + std::to_string(i), content.transform(), kCentre, {0, 0}, {10, 10});
        auto& confetti = node.gameObject().AddComponent<UiConfetti>();
        confetti.origin = &RectTransform::Of(*screen.contestants_Arr[i]);
        confetti.spawnWidth = 760.0f;
        // The player's row throws 90 pieces at high speed; an opponent's throws 28 slower ones
        // that live 1.4 s and spread less.
        if (i == 0) {
            confetti.count = 90;
            confetti.speed = {700.0f, 1500.0f};
        } else {
            confetti.count = 28;
            confetti.speed = {300.0f, 650.0f};
            confetti.lifetime = 1.4f;
            confetti.spreadDegrees = 40.0f;
        }
        ui->winConfettiUi = &confetti;
    }

    // Created last, so it lies over both buttons. HandleCollectCash switches it on once a reward
    // is taken. The wallet is built later on the same canvas, so its skip button lies above this
    // blocker and can still be tapped.
    RectTransform& blocker = Stretch("TapBlocker", root.transform(), false);
    UiImage& block = blocker.gameObject().AddComponent<UiImage>();
    block.color = glm::vec4(1, 1, 1, 0);
    screen.tapBlocker = &blocker.gameObject();
    return screen;
}

// ---- The tournament end screen ----

TournamentStatusMenu& BuildTournament(Transform& canvas) {
    // Same frame as the results screen: opaque backdrop, safe area, fitted box and one animated
    // content node. The trophy, rays and texts get starting values here and are handed to
    // TournamentStatusMenu together with the gold and silver variants.
    RectTransform& root = Stretch("TournamentStatusMenu", canvas, false);
    auto& screen = root.gameObject().AddComponent<TournamentStatusMenu>();
    screen.type = MenuType::TournamentInfoScreen;
    screen.deactivationTime = 0.5f;
    RectTransform& backdrop = Stretch("Backdrop", root.transform());
    UiImage& backdropImage = Picture(backdrop, UiArt::Backdrop(color::Hex(0x8C5CFF), color::Hex(0x52B6FF)));
    backdropImage.raycastTarget = true;  // the screen takes every tap
    backdrop.gameObject().AddComponent<eng::ScreenCover>();  // opaque: the 3D round under it is not drawn

    RectTransform& safe = Stretch("SafeArea", root.transform());
    safe.gameObject().AddComponent<eng::SafeArea>();
    RectTransform& fit = Node("Fit", safe.transform(), kCentre, {0, 0}, {1080, 1472});
    // Keeps the default design height of 1472, since this screen does not depend on the number of
    // contestants.
    fit.gameObject().AddComponent<ScreenFit>().topReserve = kWalletReserve;
    RectTransform& content = Stretch("Content", fit.transform());
    MoveableElement slide;
    slide.element = &content.transform();
    slide.transitionTime = 0.5f;
    // The content starts 1920 units above its place and slides down into it.
    slide.startingValue = glm::vec3(0, 1920, 0);
    slide.endingValue = glm::vec3(0);
    screen.animatedElements.push_back(slide);

    RectTransform& title = Node("Title", content.transform(), {0.5f, 1}, {0, -110}, {900, 218});
    Picture(title, UiArt::Ribbon(Palette::red, {900, 218}));
    Label& status = TextAt(title.transform(), "", {0, 26}, {820, 120}, FontFace::Display, 80, Palette::white, 6);
    status.shadow = true;
    screen.tournamentStatusText = &status;

    // Built before the trophy group, so the rays stay behind the cup.
    RectTransform& rays = Node("GodRays", content.transform(), kCentre, {0, 40}, {960, 960});
    screen.godRays = &Picture(rays, TrophyArt::Rays(true));
    screen.goldenGodRays = ArtSprites::Sprite(TrophyArt::Rays(true));
    screen.silverGodRays = ArtSprites::Sprite(TrophyArt::Rays(false));

    RectTransform& trophyGroup = Node("TrophyGroup", content.transform(), kCentre, {0, -10}, {440, 460});
    RectTransform& cup = Node("Cup", trophyGroup.transform(), kCentre, {0, 0}, {440, 460});
    screen.trophy = &Picture(cup, TrophyArt::Cup(true));
    // Each set holds the cup first and the lid second; both sets have to keep this order.
    screen.goldTrophy = {ArtSprites::Sprite(TrophyArt::Cup(true)), ArtSprites::Sprite(TrophyArt::Lid(true))};
    screen.silverTrophy = {ArtSprites::Sprite(TrophyArt::Cup(false)), ArtSprites::Sprite(TrophyArt::Lid(false))};

    // The reward inside the cup, shown once the video was watched.
    RectTransform& reward = Node("Reward", trophyGroup.transform(), kCentre, {20, 345}, {10, 10}, kCentre, false);
    // The offset of -20 cancels the parent's 20, which centres the panel over the cup, and -55
    // lies midway between the cash line at 0 and the diamond line at -110.
    RectTransform& rewardPanel = Node("Panel", reward.transform(), kCentre, {-20, -55}, {340, 210});
    Art(rewardPanel, UiArt::Panel());
    RectTransform& cashIcon = Node("CashIcon", reward.transform(), kCentre, {-88, 0}, {96, 96});
    Picture(cashIcon, ui::IconArt::Draw(IconId::Cash, 120), 1.25f);
    // The amount is a child of its icon, so hiding the icon hides the number as well. The diamond
    // line is built the same way.
    Label& cashText = TextAt(cashIcon.transform(), "0", {150, 0}, {200, 90}, FontFace::Display, 68, Palette::gold, 6);
    cashText.alignment = TextAnchor::MiddleLeft;
    RectTransform& diamondIcon = Node("DiamondIcon", reward.transform(), kCentre, {-88, -110}, {96, 96});
    Picture(diamondIcon, ui::IconArt::Draw(IconId::Diamond, 120), 1.25f);
    Label& diamondText = TextAt(diamondIcon.transform(), "0", {150, 0}, {200, 90}, FontFace::Display, 68, Palette::cyan, 6);
    diamondText.alignment = TextAnchor::MiddleLeft;
    screen.rewardParent = &reward.gameObject();
    screen.cashIcon = &cashIcon.gameObject();
    screen.diamondIcon = &diamondIcon.gameObject();
    screen.cashRewardText = &cashText;
    screen.diamondRewardText = &diamondText;

    // Created after the cup and the reward, so the lid is drawn over both. Its centre at 218 lies
    // close to the cup's top edge at 230.
    RectTransform& lid = Node("Lid", trophyGroup.transform(), kCentre, {0, 218}, {330, 150});
    screen.lid = &Picture(lid, TrophyArt::Lid(true));

    // The player's place: a medal in gold, silver or bronze with "2ND PLACE" under it.
    RectTransform& place = Node("Place", content.transform(), kCentre, {320, 360}, {190, 190}, kCentre, false);
    UiImage& medal = Picture(place, TrophyArt::Medal(2, 240), 240.0f / 190.0f);
    RectTransform& number = Node("Number", place.transform(), kCentre, {0, -26}, {110, 100});
    Label& placeText = Text(number, "2", FontFace::Display, 76, Palette::white, 7);
    screen.runnerUpPosition_TMPro = &placeText;
    Label& caption = TextAt(place.transform(), "2ND PLACE", {0, -128}, {300, 64}, FontFace::Display, 50, Palette::white, 6);
    // PlaceMedal watches the number's text, so setting runnerUpPosition_TMPro is enough to update
    // the medal and caption. The 2 used above is only a starting value.
    auto& medalArt = place.gameObject().AddComponent<PlaceMedal>();
    medalArt.number = &placeText;
    medalArt.medal = &medal;
    medalArt.caption = &caption;

    eng::Button& video = PillButton(content.transform(), "LookInsideButton", ButtonColor::Purple, {0, 0}, {640, 170});
    RectTransform::Of(video.gameObject()).SetAnchors({0.5f, 0}, {0.5f, 0});
    RectTransform::Of(video.gameObject()).SetAnchoredPosition({0, 330});
    Icon(video.transform(), IconId::Play, {-232, 6}, 84);
    TextAt(video.transform(), "OPEN TROPHY", {45, 6}, {440, 110}, FontFace::Display, 60, Palette::white, 6);
    video.gameObject().AddComponent<ButtonAnimationHandler>().waitTime = 0.5f;
    eng::Button& decline = PillButton(content.transform(), "NoThanksButton", ButtonColor::GreyPink, {0, 0}, {400, 120});
    RectTransform::Of(decline.gameObject()).SetAnchors({0.5f, 0}, {0.5f, 0});
    RectTransform::Of(decline.gameObject()).SetAnchoredPosition({0, 130});
    TextAt(decline.transform(), "NO THANKS", {0, 5}, {360, 80}, FontFace::Display, 52, Palette::white, 5);
    eng::Button& awesome = PillButton(content.transform(), "AwesomeButton", ButtonColor::Green, {0, 0}, {560, 170});
    RectTransform::Of(awesome.gameObject()).SetAnchors({0.5f, 0}, {0.5f, 0});
    // At 230 this button lies halfway between the other two and overlaps both, so it must not be
    // shown along with them. For that reason it starts hidden.
    RectTransform::Of(awesome.gameObject()).SetAnchoredPosition({0, 230});
    TextAt(awesome.transform(), "AWESOME!", {0, 6}, {500, 110}, FontFace::Display, 76, Palette::white, 6);
    awesome.gameObject().SetActive(false);
    screen.videoRewardButton = &video;
    screen.noThanksButton = &decline;
    screen.awsomeButton = &awesome;

    // As on the results screen, the listeners hold a Ref and do nothing once the screen is gone.
    eng::Ref<TournamentStatusMenu> ref = &screen;
    video.onClick.AddListener([ref] {
        if (TournamentStatusMenu* s = ref.get()) s->LookInside();
    });
    decline.onClick.AddListener([ref] {
        if (TournamentStatusMenu* s = ref.get()) s->NoThanks();
    });
    awesome.onClick.AddListener([ref] {
        if (TournamentStatusMenu* s = ref.get()) s->AwsomeButton();
    });
    return screen;
}

}  // namespace

// Creates the canvas and its parts in drawing order: results, tournament, wallet, the HUD's
// pop-ups and the flying coins on top. The contestants count affects only the sizes of the results
// screen. Call it when the HUD's pop-ups already exist, because a missing one is skipped and stays
// where it is.
void ResultScreensScene::BuildScreens(MiniGameCommonController& controller, CommonUIController& hud, int contestants) {
    GameObject& root = GameObject::Create("ScreensCanvas");
    RectTransform::Of(root);
    auto& canvas = root.AddComponent<eng::Canvas>();
    canvas.sortingOrder = 20;  // over the HUD and its pop-ups
    ResultScreenUI& results = BuildResults(canvas.transform(), contestants);
    TournamentStatusMenu& tournament = BuildTournament(canvas.transform());
    CurrencyManager& wallet = BuildWallet(canvas.transform());
    // The HUD's pop-ups (quit confirmation, no video ready) open over these screens: they move to
    // the top of this canvas.
    if (ConfirmationPopUP* popup = hud.confirmationPopUP.get()) popup->transform().SetParent(&canvas.transform(), false);
    if (AdNotReadyPopUp* popup = hud.adNotReadyPopUp.get()) popup->transform().SetParent(&canvas.transform(), false);
    // Placed on the canvas root rather than on a screen, so it keeps running while both screens
    // are closed and can move the wallet back down.
    auto& placement = root.AddComponent<WalletHeaderPlacement>();
    placement.header = wallet.gameObject().GetComponent<RectTransform>();
    placement.screens = {&results.gameObject(), &tournament.gameObject()};
    // The coins and diamonds of a collection fly over every screen into their chips.
    RectTransform& bursts = Stretch("WalletBursts", canvas.transform());
    // Relies on Chip making the balance label a direct child of the chip; another node in between
    // would make the coins fly to the wrong rect.
    RectTransform* cashChip = wallet.currencyText ? wallet.currencyText->transform().parent()->gameObject().GetComponent<RectTransform>() : nullptr;
    RectTransform* diamondChip = wallet.diamondsText ? wallet.diamondsText->transform().parent()->gameObject().GetComponent<RectTransform>() : nullptr;
    // The bursts are set up only when both chips are found.
    if (cashChip && diamondChip) WalletBurst::Place(wallet, bursts, *cashChip, *diamondChip);
    // The results screen reaches the wallet through this field, so without it the screen would not
    // wait for the coins to land.
    controller.currencyManager = &wallet;
    hud.resultScreenUI = &results;
    hud.tournamentStatusMenu = &tournament;
    liveResults = &results;
    liveTournament = &tournament;
    liveWallet = &wallet;
}

// The accessors return null before the first build, so callers have to check the result.
ResultScreenUI* ResultScreensScene::Results() { return liveResults.get(); }
TournamentStatusMenu* ResultScreensScene::Tournament() { return liveTournament.get(); }
CurrencyManager* ResultScreensScene::Wallet() { return liveWallet.get(); }

}  // namespace game
