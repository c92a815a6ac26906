#include "game/core/ResultScreensScene.h"

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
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

eng::Ref<ResultScreenUI> liveResults;
eng::Ref<TournamentStatusMenu> liveTournament;
eng::Ref<CurrencyManager> liveWallet;

constexpr glm::vec2 kCentre{0.5f, 0.5f};

Label& TextAt(Transform& parent, const std::string& text, glm::vec2 pos, glm::vec2 size, FontFace face, float fontSize,
              glm::vec4 color, float outline = 0) {
    RectTransform& rt = Node("Text", parent, kCentre, pos, size);
    return Text(rt, text, face, fontSize, color, outline);
}

eng::Button& PillButton(Transform& parent, const std::string& name, ButtonColor color, glm::vec2 pos, glm::vec2 size) {
    RectTransform& rt = Node(name, parent, kCentre, pos, size);
    UiImage& art = Art(rt, UiArt::PillButton(color, false, size));
    art.raycastTarget = true;
    return rt.gameObject().AddComponent<eng::Button>();
}

UiImage& Dim(Transform& parent, float alpha) {
    RectTransform& rt = Stretch("Dim", parent);
    UiImage& img = rt.gameObject().AddComponent<UiImage>();
    img.color = color::WithAlpha(Palette::navy, alpha);
    img.raycastTarget = true;  // the screen takes every tap (nothing reaches the HUD below)
    return img;
}

// A row's background: a soft rounded strip, tinted per row.
std::shared_ptr<eng::UiSprite> RowStrip() {
    static std::shared_ptr<eng::UiSprite> sprite = [] {
        eng::art::ArtImage image(880, 150);
        eng::art::Painter p(image, 1.0f);
        const eng::art::Shape strip = eng::art::Shape::RoundedRect({{4, 4}, {876, 146}}, 40);
        p.Fill(strip, eng::art::Paint::Linear({0, 0}, {0, 150}, color::Hex(0xFFFFFF), color::Hex(0xF2F2F2)));
        p.Stroke(strip, 4, color::Hex(0xDADADA));
        return ArtSprites::Sprite(image);
    }();
    return sprite;
}

// ---- The wallet header: cash and diamond chips at the top right ----

// The chips show only while a screen that pays is open, so they never sit over the HUD's timer and
// scores during play (the wallet itself stays active: its counting runs in routines).
class WalletChipsVisibility : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> chips;
    std::vector<eng::Ref<eng::GameObject>> screens;
    void LateUpdate() override {
        bool open = false;
        for (auto& screen : screens) open |= screen && screen->activeInHierarchy();
        for (auto& chip : chips)
            if (chip && chip->activeSelf() != open) chip->SetActive(open);
    }
};

Label& Chip(Transform& parent, IconId icon, glm::vec2 pos, glm::vec4 amountColor, Label*& addition) {
    RectTransform& chip = Node("Chip", parent, {1, 1}, pos, {260, 88});
    Art(chip, UiArt::CurrencyChip());
    Icon(chip.transform(), icon, {-118, 2}, 104);
    Label& amount = TextAt(chip.transform(), "0", {30, 0}, {200, 80}, FontFace::Display, 52, amountColor, 5);
    // The change label starts under the chip and flies up into the balance (its parent's centre).
    RectTransform& flight = Node("Change", chip.transform(), kCentre, {30, 0}, {10, 10});
    addition = &TextAt(flight.transform(), "", {0, -110}, {220, 60}, FontFace::Display, 50, amountColor, 5);
    addition->color.a = 0.0f;
    return amount;
}

CurrencyManager& BuildWallet(Transform& canvas) {
    RectTransform& header = Node("Wallet", canvas, {1, 1}, {-48 - 130, -48 - 44}, {260, 88});
    header.SetAnchors({1, 1}, {1, 1});
    auto& wallet = header.gameObject().AddComponent<CurrencyManager>();
    Label* cashAdd = nullptr;
    Label* diamondsAdd = nullptr;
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
    catcher.color = glm::vec4(1, 1, 1, 0);
    auto& skipButton = skip.gameObject().AddComponent<eng::Button>();
    skipButton.pressedSink = 0;
    eng::Ref<CurrencyManager> walletRef = &wallet;
    skipButton.onClick.AddListener([walletRef] {
        if (CurrencyManager* w = walletRef.get()) w->SkipAnimation();
    });
    RectTransform& hint = Node("Hint", skip.transform(), {0.5f, 0}, {0, 150}, {700, 70});
    Text(hint, "TAP TO SKIP", FontFace::Display, 46, color::WithAlpha(Palette::white, 0.85f), 4);
    wallet.animationSkipButton = &skip.gameObject();
    return wallet;
}

// ---- The round results screen ----

ContestentResultUI& ResultRow(Transform& parent, int index) {
    RectTransform& row = RectTransform::Of(GameObject::Create("Contestant " + std::to_string(index), &parent));
    row.SetSizeDelta({880, 150});
    UiImage& strip = row.gameObject().AddComponent<UiImage>();
    strip.sprite = RowStrip();
    strip.raycastTarget = false;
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

    RectTransform& name = Node("Name", row.transform(), {0, 0.5f}, {250 + 170, 0}, {340, 90});
    Label& nameLabel = Text(name, "", FontFace::Display, 54, Palette::navy);
    nameLabel.alignment = TextAnchor::MiddleLeft;
    ui.userName = &nameLabel;

    eng::Ref<GameObject>* on[3] = {&ui.leftStarOnState, &ui.middleStarOnState, &ui.rightStarOnState};
    eng::Ref<GameObject>* off[3] = {&ui.leftStarOffState, &ui.middleStarOffState, &ui.rightStarOffState};
    for (int s = 0; s < 3; ++s) {
        const glm::vec2 pos{186.0f + s * 92.0f, s == 1 ? 6.0f : 0.0f};
        RectTransform& unlit = Icon(row.transform(), IconId::StarUnlit, pos, 86);
        *off[s] = &unlit.gameObject();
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
    Dim(root.transform(), 0.78f);

    // Everything but the dim pops in together.
    RectTransform& content = Stretch("Content", root.transform());
    MoveableElement pop;
    pop.element = &content.transform();
    pop.transitionTime = 0.6f;
    pop.startingValue = glm::vec3(0.0f);
    pop.endingValue = glm::vec3(1.0f);
    screen.animatedScaledElements.push_back(pop);

    RectTransform& title = Node("Title", content.transform(), {0.5f, 1}, {0, -250}, {660, 178});
    Picture(title, UiArt::Ribbon(Palette::red, {660, 178}));
    TextAt(title.transform(), "RESULTS", {0, 20}, {560, 100}, FontFace::Display, 80, Palette::white, 6).shadow = true;

    // Two rows leave room: the announcement, the rows and the buttons sit lower.
    const float shift = contestants > 2 ? 0.0f : 150.0f;
    RectTransform& win = Node("Winner", content.transform(), kCentre, {0, 540 - shift}, {1000, 170});
    Label& winLabel = Text(win, "", FontFace::Display, 124, screen.blueColor, 8);
    winLabel.shadow = true;
    screen.winTMPro = &winLabel;

    const float rowsHeight = contestants > 2 ? 4 * 150.0f + 3 * 18.0f : 2 * 150.0f + 18.0f;
    RectTransform& panel = Node("Panel", content.transform(), kCentre, {0, 420 - shift - (rowsHeight + 60) * 0.5f},
                                {940, rowsHeight + 60});
    Art(panel, UiArt::Panel());
    auto& layout = panel.gameObject().AddComponent<eng::VerticalLayoutGroup>();
    layout.padding = {30, 30, 30, 30};
    layout.spacing = 18;
    layout.childAlignment = TextAnchor::UpperCenter;
    screen.verticalLayoutGroup = &layout;
    for (int g = 0; g < 2; ++g) {
        RectTransform& group = RectTransform::Of(GameObject::Create("Rows " + std::to_string(g), &panel.transform()));
        group.SetSizeDelta({880, 2 * 150 + 18});
        auto& rows = group.gameObject().AddComponent<eng::VerticalLayoutGroup>();
        rows.spacing = 18;
        screen.contestantRows_Arr.push_back(&group.gameObject());
        for (int r = 0; r < 2; ++r) screen.contestants_Arr.push_back(&ResultRow(group.transform(), g * 2 + r).gameObject());
    }
    for (int i = 0; i < 4; ++i) screen.contestantColors.push_back(RoundHud::ContestantColor(i));

    const float buttonsTop = panel.anchoredPosition().y - (rowsHeight + 60) * 0.5f;
    eng::Button& video = PillButton(content.transform(), "DoubleRewardButton", ButtonColor::Purple,
                                    {0, buttonsTop - 150}, {620, 170});
    Icon(video.transform(), IconId::Play, {-205, 6}, 96);
    Icon(video.transform(), IconId::Cash, {-70, 6}, 92);
    Label& doubleAmount = TextAt(video.transform(), "0", {110, 6}, {300, 110}, FontFace::Display, 84, Palette::white, 6);
    doubleAmount.alignment = TextAnchor::MiddleLeft;
    screen.collectDoubleAmount_TMPro = &doubleAmount;
    RectTransform& banner = Node("Banner", video.transform(), kCentre, {270, 82}, {220, 92});
    banner.SetRotation(-12.0f);
    screen.doubleRewardImage = &Picture(banner, UiArt::Ribbon(Palette::gold, {220, 92}));
    screen.purpleLabel = ArtSprites::Sprite(UiArt::Ribbon(color::Hex(0xFF3FA4), {220, 92}));
    screen.doubleBanner_TMPro = &TextAt(banner.transform(), "X2", {0, 12}, {200, 70}, FontFace::Display, 56, Palette::white, 5);
    auto& pulse = video.gameObject().AddComponent<ButtonAnimationHandler>();
    pulse.waitTime = 0.3f;
    screen.doubleRewardPulse = &pulse;
    screen.doubleRewardButton = &video;

    eng::Button& collect = PillButton(content.transform(), "CollectButton", ButtonColor::Green,
                                      {0, buttonsTop - 350}, {520, 140});
    TextAt(collect.transform(), "COLLECT", {-100, 6}, {260, 90}, FontFace::Display, 56, Palette::white, 5);
    Icon(collect.transform(), IconId::Cash, {82, 6}, 70);
    Label& amount = TextAt(collect.transform(), "0", {205, 6}, {150, 90}, FontFace::Display, 56, Palette::white, 5);
    amount.alignment = TextAnchor::MiddleLeft;
    screen.collectAmount_TMPro = &amount;
    screen.collectButton = &collect;

    eng::Ref<ResultScreenUI> ref = &screen;
    video.onClick.AddListener([ref] {
        if (ResultScreenUI* s = ref.get()) s->CollectDoubleRewardBtnCallBack();
    });
    collect.onClick.AddListener([ref] {
        if (ResultScreenUI* s = ref.get()) s->CollectRewardBtnCallBack();
    });

    RectTransform& confettiNode = Node("Confetti", root.transform(), kCentre, {0, 500 - shift}, {10, 10});
    auto& confetti = confettiNode.gameObject().AddComponent<UiConfetti>();
    GameObject& worldConfetti = GameObject::Create("WinConfetti");
    worldConfetti.transform().SetPosition({0.0f, 5.5f, -6.0f});
    auto& particles = worldConfetti.AddComponent<eng::ParticleSystem>();
    eng::ParticlePresets::Confetti(particles, 140);
    particles.playOnAwake = false;
    for (auto& row : screen.contestants_Arr)
        if (auto* ui = row->GetComponent<ContestentResultUI>()) {
            ui->winConfettiUi = &confetti;
            ui->winConfetti = &particles;
        }

    RectTransform& blocker = Stretch("TapBlocker", root.transform(), false);
    UiImage& block = blocker.gameObject().AddComponent<UiImage>();
    block.color = glm::vec4(1, 1, 1, 0);
    screen.tapBlocker = &blocker.gameObject();
    return screen;
}

// ---- The tournament end screen ----

TournamentStatusMenu& BuildTournament(Transform& canvas) {
    RectTransform& root = Stretch("TournamentStatusMenu", canvas, false);
    auto& screen = root.gameObject().AddComponent<TournamentStatusMenu>();
    screen.type = MenuType::TournamentInfoScreen;
    screen.deactivationTime = 0.5f;
    RectTransform& backdrop = Stretch("Backdrop", root.transform());
    UiImage& backdropImage = Picture(backdrop, UiArt::Backdrop(color::Hex(0x8C5CFF), color::Hex(0x52B6FF)));
    backdropImage.raycastTarget = true;  // the screen takes every tap

    RectTransform& content = Stretch("Content", root.transform());
    MoveableElement slide;
    slide.element = &content.transform();
    slide.transitionTime = 0.5f;
    slide.startingValue = glm::vec3(0, 1920, 0);
    slide.endingValue = glm::vec3(0);
    screen.animatedElements.push_back(slide);

    RectTransform& title = Node("Title", content.transform(), {0.5f, 1}, {0, -262}, {900, 218});
    Picture(title, UiArt::Ribbon(Palette::red, {900, 218}));
    Label& status = TextAt(title.transform(), "", {0, 26}, {820, 120}, FontFace::Display, 80, Palette::white, 6);
    status.shadow = true;
    screen.tournamentStatusText = &status;

    RectTransform& rays = Node("GodRays", content.transform(), kCentre, {0, 40}, {960, 960});
    screen.godRays = &Picture(rays, TrophyArt::Rays(true));
    screen.goldenGodRays = ArtSprites::Sprite(TrophyArt::Rays(true));
    screen.silverGodRays = ArtSprites::Sprite(TrophyArt::Rays(false));

    RectTransform& trophyGroup = Node("TrophyGroup", content.transform(), kCentre, {0, -10}, {440, 460});
    RectTransform& cup = Node("Cup", trophyGroup.transform(), kCentre, {0, 0}, {440, 460});
    screen.trophy = &Picture(cup, TrophyArt::Cup(true));
    screen.goldTrophy = {ArtSprites::Sprite(TrophyArt::Cup(true)), ArtSprites::Sprite(TrophyArt::Lid(true))};
    screen.silverTrophy = {ArtSprites::Sprite(TrophyArt::Cup(false)), ArtSprites::Sprite(TrophyArt::Lid(false))};

    // The reward inside the cup, shown once the video was watched.
    RectTransform& reward = Node("Reward", trophyGroup.transform(), kCentre, {20, 345}, {10, 10}, kCentre, false);
    RectTransform& rewardPanel = Node("Panel", reward.transform(), kCentre, {-20, -55}, {340, 210});
    Art(rewardPanel, UiArt::Panel());
    RectTransform& cashIcon = Node("CashIcon", reward.transform(), kCentre, {-88, 0}, {96, 96});
    Picture(cashIcon, ui::IconArt::Draw(IconId::Cash, 120), 1.25f);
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

    RectTransform& lid = Node("Lid", trophyGroup.transform(), kCentre, {0, 218}, {330, 150});
    screen.lid = &Picture(lid, TrophyArt::Lid(true));

    RectTransform& place = Node("Place", content.transform(), kCentre, {310, 330}, {190, 190}, kCentre, false);
    Picture(place, ui::IconArt::Draw(IconId::Medal, 240), 240.0f / 190.0f);
    Label& placeText = Text(place, "2", FontFace::Display, 84, Palette::white, 7);
    (void)placeText;
    screen.runnerUpPosition_TMPro = &placeText;
    TextAt(place.transform(), "PLACE", {0, -118}, {220, 56}, FontFace::Display, 44, Palette::white, 5);

    eng::Button& video = PillButton(content.transform(), "LookInsideButton", ButtonColor::Purple, {0, -380}, {640, 170});
    Icon(video.transform(), IconId::Play, {-232, 6}, 84);
    TextAt(video.transform(), "OPEN TROPHY", {45, 6}, {440, 110}, FontFace::Display, 60, Palette::white, 6);
    video.gameObject().AddComponent<ButtonAnimationHandler>().waitTime = 0.5f;
    eng::Button& decline = PillButton(content.transform(), "NoThanksButton", ButtonColor::GreyPink, {0, -580}, {400, 120});
    TextAt(decline.transform(), "NO THANKS", {0, 5}, {360, 80}, FontFace::Display, 52, Palette::white, 5);
    eng::Button& awesome = PillButton(content.transform(), "AwesomeButton", ButtonColor::Green, {0, -440}, {560, 170});
    TextAt(awesome.transform(), "AWESOME!", {0, 6}, {500, 110}, FontFace::Display, 76, Palette::white, 6);
    awesome.gameObject().SetActive(false);
    screen.videoRewardButton = &video;
    screen.noThanksButton = &decline;
    screen.awsomeButton = &awesome;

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
    auto& visibility = root.AddComponent<WalletChipsVisibility>();
    for (auto& child : wallet.gameObject().children())
        if (child->name == "Chip") visibility.chips.emplace_back(child.get());
    visibility.screens = {&results.gameObject(), &tournament.gameObject()};
    visibility.LateUpdate();
    controller.currencyManager = &wallet;
    hud.resultScreenUI = &results;
    hud.tournamentStatusMenu = &tournament;
    liveResults = &results;
    liveTournament = &tournament;
    liveWallet = &wallet;
}

ResultScreenUI* ResultScreensScene::Results() { return liveResults.get(); }
TournamentStatusMenu* ResultScreensScene::Tournament() { return liveTournament.get(); }
CurrencyManager* ResultScreensScene::Wallet() { return liveWallet.get(); }

}  // namespace game
