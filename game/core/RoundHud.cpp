/*
 * Assembles the round's in-game HUD in code: one canvas holding the name boards, the player's
 * arrow, the top bar, the middle-of-screen texts and the pop-ups. Build creates the objects in
 * drawing order, since later siblings cover earlier ones, and stores pointers to the live pieces
 * in the CommonUIController on the canvas, which it returns. The helpers above it paint badges,
 * pills and arrows at run time and assemble buttons and pop-up frames. Contestant i has the same
 * index in the name boards, portrait makers, score labels and colours, so the loops must keep
 * pushing one entry per contestant.
 */
#include "game/core/RoundHud.h"

#include <algorithm>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/WorldSpaceLabel.h"
#include "engine/ui/art/Painter.h"
#include "game/characters/PortraitMaker.h"
#include "game/core/AdNotReadyPopUp.h"
#include "game/core/CommonUIController.h"
#include "game/core/ConfirmationPopUP.h"
#include "game/core/Encourage.h"
#include "game/ui/art/ArtSprites.h"
#include "game/ui/art/IconArt.h"
#include "game/ui/art/Palette.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiBuild.h"

namespace game {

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
using ui::SlicedArt;
using ui::UiArt;
using ui::Art;
using ui::Node;
using ui::Stretch;
using ui::Text;

namespace {

// A round badge in a colour with a white rim and a navy outline, drawn at `px` pixels.
std::shared_ptr<eng::UiSprite> Badge(glm::vec4 color, int px) {
    eng::art::ArtImage img(px, px);
    // Shapes are given on a 100 by 100 grid whatever the size: at 128 pixels the painter scales by
    // 1.28, and the sprite gets the same figure, so it measures 100 units.
    eng::art::Painter p(img, px / 100.0f);
    const auto circle = eng::art::Shape::Circle({50, 50}, 42);
    p.Shadow(circle, {0, 3}, 4, eng::art::color::Hex(0x1B1F3B, 0.35f));
    // Painted from the back forwards: navy to radius 46, white to 42, colour to 36. What stays
    // uncovered is a 4-unit outline and a 6-unit rim.
    p.Fill(circle.Grow(4), Palette::navy);
    p.Fill(circle, Palette::white);
    const auto inner = eng::art::Shape::Circle({50, 50}, 36);
    glm::vec4 light = glm::mix(color, Palette::white, 0.35f);
    p.Fill(inner, eng::art::Paint::Linear({0, 14}, {0, 86}, light, color));
    return ArtSprites::Sprite(img, px / 100.0f);
}

// A small downward arrow over the player, drawn at `px` pixels.
std::shared_ptr<eng::UiSprite> Arrow(glm::vec4 color, int px) {
    eng::art::ArtImage img(px, px);
    eng::art::Painter p(img, px / 100.0f);
    // Picture coordinates grow downwards, so y 80 is the tip at the bottom and y 22 the flat top
    // edge; canvas positions further down grow upwards.
    const auto arrow = eng::art::Shape::Polygon({{18, 22}, {82, 22}, {50, 80}});
    p.Fill(arrow.Grow(6), Palette::navy);
    p.Fill(arrow, eng::art::Paint::Linear({0, 22}, {0, 80}, glm::mix(color, Palette::white, 0.3f), color));
    return ArtSprites::Sprite(img, px / 100.0f);
}

// A pill button with a label.
eng::Button& PillButton(Transform& parent, const std::string& name, const std::string& text, ButtonColor color,
                        glm::vec2 pos, glm::vec2 size) {
    RectTransform& rt = Node(name, parent, {0.5f, 0.5f}, pos, size);
    UiImage& art = Art(rt, UiArt::PillButton(color, false, size));
    art.raycastTarget = true;
    eng::Button& button = rt.gameObject().AddComponent<eng::Button>();
    RectTransform& label = Stretch("Label", rt.transform());
    label.SetAnchoredPosition({0, 6});
    Text(label, text, FontFace::Display, 62, Palette::white, 5);
    return button;
}

// A full-screen dim with a cream panel; returns the panel.
RectTransform& PopupFrame(Transform& popupRoot, glm::vec2 panelSize) {
    // The dim comes before the panel so that it lies behind it, and they are siblings: scaling the
    // panel in and out leaves the dim at full size.
    RectTransform& dim = Stretch("Dim", popupRoot);
    UiImage& shade = dim.gameObject().AddComponent<UiImage>();
    shade.color = glm::vec4(Palette::navy.r, Palette::navy.g, Palette::navy.b, 0.55f);
    RectTransform& panel = Node("Panel", popupRoot, {0.5f, 0.5f}, {0, 0}, panelSize);
    Art(panel, UiArt::Panel());
    return panel;
}

// A name board's pill: opaque navy with a rim in the contestant's colour, 280 x 80 units on a
// 300 x 100 picture (the shadow's margin).
std::shared_ptr<eng::UiSprite> NamePill(glm::vec4 color) {
    eng::art::ArtImage img(300, 100);
    eng::art::Painter p(img, 1.0f);
    // The margin is 10 on each side, so 300 by 100 holds a pill of 280 by 80. A radius of 40 is
    // half the height, which makes the ends half-circles.
    const auto pill = eng::art::Shape::RoundedRect({{10, 10}, {290, 90}}, 40);
    p.Shadow(pill, {0, 4}, 6, eng::art::color::Hex(0x1B1F3B, 0.35f));
    p.Fill(pill, color);
    // Shrinking the shape by 6 leaves that much of the contestant's colour showing as the rim.
    p.Fill(pill.Grow(-6), eng::art::Paint::Linear({0, 16}, {0, 84}, eng::art::color::Hex(0x2A2F55), Palette::navy));
    return ArtSprites::Sprite(img, 1.0f);
}

// "ScaleDown": a board swells a little and shrinks away as play starts. The player's board is
// already at scale 0 (the HUD hides it when enabled), so its clip keeps it there rather than
// flashing it up for a moment.
eng::AnimatorControllerPtr NameBoardAnimation(bool startsHidden = false) {
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->AddState("Shown", nullptr);
    auto shrink = std::make_shared<eng::AnimationClip>("ScaleDown");
    // Both clips last 0.3 seconds and finish at the same scale, zero in x and y with z kept at 1;
    // the visible one passes 1.12 at 0.1 seconds.
    if (startsHidden)
        shrink->Scale("", {{0.0f, glm::vec3(0.0f, 0.0f, 1.0f)}, {0.3f, glm::vec3(0.0f, 0.0f, 1.0f)}}, eng::Interpolation::Smooth);
    else
        shrink->Scale("", {{0.0f, glm::vec3(1.0f)}, {0.1f, glm::vec3(1.12f)}, {0.3f, glm::vec3(0.0f, 0.0f, 1.0f)}},
                      eng::Interpolation::Smooth);
    controller->AddState("ScaleDown", shrink);
    controller->AddTransition(std::string(eng::AnimatorController::kAnyState), "ScaleDown", "ScaleDown");
    return controller;
}

}  // namespace

glm::vec4 RoundHud::ContestantColor(int index) {
    static const glm::vec4 colors[] = {Palette::playerPurple, eng::art::color::Hex(0xFF9F1C),
                                       eng::art::color::Hex(0x1FB5A8), eng::art::color::Hex(0xFF5D8F)};
    // Clamping keeps the index inside the four colours: -1 gives the player's purple and 7 gives
    // the last one.
    return colors[std::clamp(index, 0, 3)];
}

// The HUD belongs to the canvas object created here, so the caller gets a reference to a component
// it must not delete and which is gone when that object is destroyed.
CommonUIController& RoundHud::Build(const RoundHudConfig& config) {
    // Four matches the four colours and the two slots on either side of the timer; a request for 6
    // builds 4 and a request for 0 builds 1.
    const int n = std::clamp(config.contestants, 1, 4);

    GameObject& root = GameObject::Create("HUD Canvas");
    RectTransform::Of(root);
    eng::Canvas& canvas = root.AddComponent<eng::Canvas>();
    canvas.sortingOrder = 10;
    CommonUIController& hud = root.AddComponent<CommonUIController>();

    // Name boards first, so the rest of the HUD draws over them.
    RectTransform& boards = Stretch("NameBoards", canvas.transform());
    auto boardAnimation = NameBoardAnimation();
    auto playerBoardAnimation = NameBoardAnimation(/*startsHidden=*/true);
    for (int i = 0; i < n; ++i) {
        RectTransform& board = Node("NameBoard " + std::to_string(i), boards.transform(), {0, 0}, {540, 960}, {300, 100});
        UiImage& pill = board.gameObject().AddComponent<UiImage>();
        pill.sprite = NamePill(ContestantColor(i));
        pill.raycastTarget = false;
        // White on the pill's navy reads at well over 4.5:1; the rim carries the contestant's colour.
        RectTransform& label = Node("Name", board.transform(), {0.5f, 0.5f}, {0, 2}, {236, 64});
        Text(label, "", FontFace::Display, 44, Palette::white, 4);
        board.gameObject().AddComponent<eng::Animator>(i == 0 ? playerBoardAnimation : boardAnimation);
        // The list may be shorter than n or hold null entries. With four contestants and two
        // characters, boards 2 and 3 are still built but get no follower. The size test has to
        // come first, as it guards the index.
        if (i < static_cast<int>(config.characters.size()) && config.characters[i]) {
            auto& follow = board.gameObject().AddComponent<eng::WorldSpaceLabel>();
            follow.target = config.characters[i];
            follow.worldOffset = {0.0f, 2.9f, 0.0f};
        }
        // Pushed even when there is no character to follow, so entry i stays contestant i.
        hud.NameBoards.push_back(board.gameObject().GetComponent<eng::Animator>());
    }
    // The arrow marks the character at index 0; when that one is absent no arrow is built and
    // hud.arrowPointer is left as it was.
    if (!config.characters.empty() && config.characters[0]) {
        RectTransform& arrow = Node("ArrowPointer", boards.transform(), {0, 0}, {540, 960}, {kMarkerSize, kMarkerSize});
        UiImage& img = arrow.gameObject().AddComponent<UiImage>();
        img.sprite = Arrow(Palette::gold, 96);
        img.raycastTarget = false;
        auto& follow = arrow.gameObject().AddComponent<eng::WorldSpaceLabel>();
        follow.target = config.characters[0];
        follow.worldOffset = {0.0f, kMarkerLift, 0.0f};
        hud.arrowPointer = &arrow.gameObject();
    }

    // Buttons and texts below hang from this inset area. The name boards and pop-ups stay on the
    // canvas itself, so boards can follow characters up to the screen edge and a dim covers the
    // margins too.
    RectTransform& safe = Stretch("SafeArea", canvas.transform());
    safe.gameObject().AddComponent<eng::SafeArea>().margin = {48, 48, 48, 48};
    Transform& area = safe.transform();

    // ---- Top bar: the timer in the middle, the contestants' badges on either side ----
    RectTransform& timerGroup = Node("TimerGroup", area, {0.5f, 1}, {0, -10}, {250, 150}, {0.5f, 1});
    Art(timerGroup, UiArt::CurrencyChip());
    RectTransform& timerLabel = Stretch("Timer", timerGroup.transform());
    timerLabel.SetAnchoredPosition({0, 4});
    hud.timer = &Text(timerLabel, "60", FontFace::Display, 110, Palette::white, 6);
    hud.timerGroup = &timerGroup.transform();

    // Three or four contestants put two chips on one side, so they are narrower: two of 200 plus a
    // gap of 14 take 414 units.
    const float badgeWidth = n <= 2 ? 330.0f : 200.0f;
    for (int i = 0; i < n; ++i) {
        // Player and the first opponent outermost on the left and right; more opponents inwards.
        glm::vec2 anchor;
        glm::vec2 pos;
        if (n <= 2) {
            anchor = i == 0 ? glm::vec2(0, 1) : glm::vec2(1, 1);
            pos = {i == 0 ? badgeWidth * 0.5f : -badgeWidth * 0.5f, -85};
        } else {
            const int side = i < 2 ? 0 : 1;      // 0, 1 left; 2, 3 right
            const int slot = i % 2;              // 0 outer, 1 inner
            anchor = side == 0 ? glm::vec2(0, 1) : glm::vec2(1, 1);
            // The outer slot is at 100 and the inner one at 314 (100 + 214). For four contestants
            // the centres are 100 and 314 from the left, then -100 and -314 from the right, in
            // index order.
            const float x = badgeWidth * 0.5f + slot * (badgeWidth + 14.0f);
            pos = {side == 0 ? x : -x, -85};
        }
        RectTransform& score = Node("Score " + std::to_string(i), area, anchor, pos, {badgeWidth, 120});
        Art(score, UiArt::CurrencyChip());
        // The pulsing part: the portrait badge holding the initial, with the score beside it.
        RectTransform& badge = Node("Portrait", score.transform(), {0, 0.5f}, {46, 0}, {124, 124});
        UiImage& badgeImage = badge.gameObject().AddComponent<UiImage>();
        badgeImage.sprite = Badge(ContestantColor(i), 128);
        badgeImage.raycastTarget = false;
        // The contestant's rendered portrait inside the badge's white rim.
        RectTransform& face = Node("PortraitMaker", badge.transform(), {0.5f, 0.5f}, {0, 0}, {100, 100});
        UiImage& faceImage = face.gameObject().AddComponent<UiImage>();
        faceImage.color = glm::vec4(1, 1, 1, 0);  // clear until its portrait is set
        faceImage.raycastTarget = false;
        auto& maker = face.gameObject().AddComponent<PortraitMaker>();
        maker.characterImage = &faceImage;
        maker.portraitTypes = PortraitTypes::HUD;
        maker.backdropColor = ContestantColor(i);
        hud.gameplayPortraitMakers_Arr.push_back(&maker);
        // Measured from the badge's right edge: in the wide layout the box runs from 11 to 181
        // units beyond it (96 minus and plus 85), in the narrow one from 7 to 97.
        RectTransform& valueHolder = Node("Value", badge.transform(), {1, 0.5f}, {n <= 2 ? 96.0f : 52.0f, 0},
                                          {n <= 2 ? 170.0f : 90.0f, 110});
        Label& value = Text(valueHolder, "0", FontFace::Display, 80, Palette::white, 5);
        hud.scoreTexts_Arr.push_back(&value);
    }

    // Quit button under the player's badge.
    {
        // The button's top is at -177 (-232 + 55) and the badge above ends at -147 (-85 - 62),
        // which leaves 30 units between them.
        RectTransform& quit = Node("QuitButton", area, {0, 1}, {62, -232}, {110, 110});
        UiImage& art = Art(quit, UiArt::RoundButton(ButtonColor::GreyPink, false, 110));
        art.raycastTarget = true;
        eng::Button& button = quit.gameObject().AddComponent<eng::Button>();
        RectTransform& icon = Node("Icon", quit.transform(), {0.5f, 0.5f}, {0, 5}, {64, 64});
        UiImage& img = icon.gameObject().AddComponent<UiImage>();
        // An 80-pixel picture over 64 units is 1.25 pixels per unit, hence the second argument.
        img.sprite = ArtSprites::Sprite(ui::IconArt::Draw(IconId::Close, 80), 80.0f / 64.0f);
        img.raycastTarget = false;
        // The listener holds a checked reference instead of a plain one, so a tap that arrives
        // after the HUD is destroyed does nothing.
        button.onClick.AddListener([ref = eng::Ref<CommonUIController>(hud)] {
            if (ref) ref->QuitToMenuButtonTapped();
        });
    }

    // ---- Middle of the screen: objective, count-down, pop-ups (placed by fractions of the height,
    // so they stay in the sky under the top bar on short and tall screens alike) ----
    {
        RectTransform& objective = Node("Objective", area, {0.5f, 0.66f}, {0, 0}, {980, 330});
        Label& label = Text(objective, "", FontFace::Display, 96, Palette::white, 8);
        label.wrap = true;
        label.lineSpacing = 1.05f;
        label.shadow = true;
        label.shadowOffset = {0, -8};
        hud.objectiveText = &label;
        // Built complete and then switched off, like the count-down and point texts below; the
        // pointer stored above is how the HUD reaches it later.
        objective.gameObject().SetActive(false);
    }
    {
        RectTransform& digits = Node("StartTimer", area, {0.5f, 0.62f}, {0, 0}, {900, 360});
        Label& label = Text(digits, "", FontFace::Display, 300, Palette::gold, 9);
        label.shadow = true;
        label.shadowOffset = {0, -10};
        hud.startTimer = &label;
        digits.gameObject().SetActive(false);
    }
    {
        RectTransform& point = Node("PointText", area, {0.5f, 0.68f}, {0, 0}, {1000, 190});
        Label& label = Text(point, "", FontFace::Display, 140, Palette::playerPurple, 7);
        label.outlineColor = Palette::white;
        label.shadow = true;
        label.shadowOffset = {0, -8};
        label.allCaps = true;
        // A long name takes two lines before the text shrinks further.
        label.wrap = true;
        label.lineSpacing = 0.9f;
        label.fontSizeMin = 48;
        hud.pointText = &label;
        point.gameObject().SetActive(false);
    }
    {
        // Under the wallet's chips (the header's second row).
        RectTransform& alarm = Node("RemainingTimeAlarm", area, {0.5f, 1}, {0, -390}, {900, 110});
        Label& label = Text(alarm, "10 SECONDS LEFT!", FontFace::Display, 76, Palette::red, 6);
        label.outlineColor = Palette::white;
        label.shadow = true;
        hud.remainingTimeAlramText = &label;
        alarm.gameObject().SetActive(false);
    }
    {
        RectTransform& over = Node("RoundOver", area, {0.5f, 0.68f}, {0, 0}, {1000, 220});
        Label& label = Text(over, config.roundOverText, FontFace::Display, 140, Palette::gold, 8);
        label.shadow = true;
        label.shadowOffset = {0, -10};
        label.allCaps = true;
        hud.roundOverText = &label;
        over.gameObject().SetActive(false);
    }
    {
        RectTransform& hint = Node("Tutorial", area, {0.5f, 0}, {0, 220}, {760, 120});
        Art(hint, UiArt::CurrencyChip());
        RectTransform& text = Stretch("Text", hint.transform());
        Text(text, config.tutorialText, FontFace::Display, 60, Palette::white, 5);
        hud.tutorial = &hint.gameObject();
        hint.gameObject().SetActive(false);
    }
    {
        // The cheering word: its positions are in units of 100 canvas units (it rises 1.5 -> 4.5),
        // from low over the play field.
        RectTransform& holder = Node("Encourage", area, {0.5f, 0.5f}, {0, -640}, {10, 10});
        // Scaled by 100, the word's small figures become canvas sizes: the 9.0 by 1.5 box is 900
        // by 150 and the 1.15 font is 115. With the holder at -640, a rise from 1.5 to 4.5 goes
        // from y -490 to -190.
        holder.transform().SetLocalScale(glm::vec3(100.0f, 100.0f, 1.0f));
        RectTransform& text = Node("Word", holder.transform(), {0.5f, 0.5f}, {0, 0}, {9.0f, 1.5f});
        Label& word = Text(text, "", FontFace::Display, 1.15f, Palette::white, 0.07f);
        word.outlineColor = Palette::playerPurple;
        word.allCaps = true;
        auto& encourage = holder.gameObject().AddComponent<Encourage>();
        encourage.words = {"Nice!", "Great!", "Awesome!", "Super!", "Wow!", "Amazing!", "Keep going!", "On fire!"};
        encourage.word = &word;
        encourage.Init(0);
        hud.encourage = &encourage;
    }

    // ---- Pop-ups, over everything ----
    {
        RectTransform& popup = Stretch("ConfirmationPopUP", canvas.transform());
        RectTransform& panel = PopupFrame(popup.transform(), {860, 620});
        RectTransform& title = Node("Title", panel.transform(), {0.5f, 1}, {0, -110}, {760, 110});
        Text(title, "QUIT TOURNAMENT?", FontFace::Display, 78, Palette::navy, 0);
        RectTransform& body = Node("Body", panel.transform(), {0.5f, 0.5f}, {0, 40}, {740, 140});
        Label& bodyText = Text(body, "Your progress in this tournament will be lost.", FontFace::Body, 46,
                               eng::art::color::Hex(0x4A4F75), 0);
        bodyText.wrap = true;
        auto& confirm = popup.gameObject().AddComponent<ConfirmationPopUP>();
        // Scales the panel alone, from nothing to full size in x and y; z keeps 1 at both ends.
        confirm.animatedScaledElements.push_back(
            MoveableElement{&panel.transform(), 0.5f, glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(1.0f)});
        confirm.deactivationTime = 0.3f;
        eng::Ref<ConfirmationPopUP> ref(confirm);
        // At 330 wide and 190 off centre, the two buttons run from 25 to 355 units on their side,
        // leaving 50 between them and 75 to the panel's edge.
        PillButton(panel.transform(), "YesButton", "YES", ButtonColor::GreyPink, {-190, -180}, {330, 130})
            .onClick.AddListener([ref] { if (ref) ref->YesTapped(); });
        PillButton(panel.transform(), "NoButton", "NO", ButtonColor::Green, {190, -180}, {330, 130})
            .onClick.AddListener([ref] { if (ref) ref->NoTapped(); });
        hud.confirmationPopUP = &confirm;
        popup.gameObject().SetActive(false);
    }
    {
        // Built after the quit dialog, so it lies over it if both are open.
        RectTransform& popup = Stretch("AdNotReadyPopUp", canvas.transform());
        RectTransform& panel = PopupFrame(popup.transform(), {860, 600});
        RectTransform& title = Node("Title", panel.transform(), {0.5f, 1}, {0, -110}, {760, 110});
        Text(title, "NO VIDEO READY", FontFace::Display, 78, Palette::navy, 0);
        RectTransform& body = Node("Body", panel.transform(), {0.5f, 0.5f}, {0, 40}, {740, 140});
        Label& bodyText =
            Text(body, "Please try again in a little while.", FontFace::Body, 46, eng::art::color::Hex(0x4A4F75), 0);
        bodyText.wrap = true;
        auto& notReady = popup.gameObject().AddComponent<AdNotReadyPopUp>();
        notReady.animatedScaledElements.push_back(
            MoveableElement{&panel.transform(), 0.5f, glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(1.0f)});
        notReady.deactivationTime = 0.3f;
        eng::Ref<AdNotReadyPopUp> ref(notReady);
        PillButton(panel.transform(), "OkButton", "OK", ButtonColor::Green, {0, -180}, {360, 130})
            .onClick.AddListener([ref] { if (ref) ref->OkTapped(); });
        hud.adNotReadyPopUp = &notReady;
        popup.gameObject().SetActive(false);
    }
    return hud;
}

}  // namespace game
