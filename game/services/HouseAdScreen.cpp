/*
 * Builds the house ads' screen in code, a full-screen ad and a bottom banner, and redraws it from
 * the view data it is handed. While enabled it is registered as presenter with AdKit::House();
 * each Present call copies a view's state into the widgets, and the buttons send their taps back
 * to the same kit. The ad's timing and closing are thus decided outside, and the only step taken
 * here is the question asked before a rewarded video is left early. The widgets must exist before
 * a view is applied, so both Present methods call Build first, which works once and then returns
 * at once.
 */
#include "game/services/HouseAdScreen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/ScreenCover.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTexture.h"
#include "engine/ui/art/Paint.h"
#include "engine/tween/Ease.h"
#include "game/services/HouseAdArt.h"
#include "game/ui/art/ArtSprites.h"
#include "game/ui/art/IconArt.h"
#include "game/ui/art/Palette.h"
#include "game/ui/art/UiArt.h"
#include "platform/ads/AdKit.h"
#include "platform/ads/HouseAdMediation.h"

namespace game {
namespace {

using eng::art::color::Hex;
using ui::IconId;
using ui::Palette;

// One promotional card per mini-game, in its own palette (its picture is HouseAdArt's).
struct Creative {
    // Both strings point at literals in the table below, so they stay valid for the whole run.
    const char* title;
    const char* tagline;
    // The two ends of the backdrop behind an ordinary full-screen ad; a rewarded one takes only a
    // tint from the bottom colour.
    glm::vec4 top, bottom;
};
// The position in this table is the creative's number, and the same number picks the arena in
// HouseAdArt. Reordering rows here without doing the same there would pair a title with another
// game's picture.
const std::array<Creative, HouseAdScreen::kCreativeCount> kCreatives = {{
    {"Rozeri Zirod", "Jump, head the ball and score three goals to win!", Hex(0x7FD3FF), Hex(0x4CB944)},
    {"Vurizo Doroz", "Smash the pinata and grab the most candy!", Hex(0xFF3FA4), Hex(0xFFD23F)},
    {"Duvero Vev", "Dodge the spikes and outlast the puffer fish!", Hex(0x20B2AA), Hex(0x0B4F6C)},
    {"Dudur ede Zadir", "Paint the biggest share of the wall!", Hex(0x8A50FF), Hex(0xFF9F1C)},
}};
// Stops the build when one side gains a creative and the other does not. It compares counts only,
// not the order of the rows.
static_assert(HouseAdScreen::kCreativeCount == HouseAdArt::kCreatives);

// Used both as the element's size and as the size to paint, so one painted pixel covers one canvas
// unit and the picture is not stretched.
constexpr glm::vec2 kPictureSize{764, 760};  // the card's picture, canvas units (= its pixels)
constexpr float kClosePopSeconds = 0.3f;     // the close button's pop-in

// Wraps any number into the table, negative ones too: with four rows 5 gives 1, while -1 % 4 is -1
// in C++, and adding 4 before the second remainder gives 3.
const Creative& CreativeAt(int creative) {
    int n = static_cast<int>(kCreatives.size());
    return kCreatives[static_cast<size_t>(((creative % n) + n) % n)];
}

// A white disc (ring when inner > 0) with a soft edge, for the countdown badge.
std::shared_ptr<eng::UiSprite> Disc(int size, float innerFraction) {
    // Every pixel starts as opaque white and only the alpha is rewritten, so the image's colour
    // can tint the disc and the soft edge has no dark fringe.
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 255);
    const float r = size * 0.5f, inner = r * innerFraction;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the disc's centre to the middle of the pixel, hence the added half.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // Alpha falls from 1 to 0 over one pixel, ending half a pixel inside the texture's
            // edge. For size 160 the radius is 80: full at 78.5, gone at 79.5.
            float a = std::clamp(r - 1.0f - d + 0.5f, 0.0f, 1.0f);
            // The hole fades the same way. With 0.78 of radius 80 it lies at 62.4, so alpha rises
            // from 0 at 61.9 to 1 at 62.9; the smaller of both alphas leaves the ring.
            if (innerFraction > 0) a = std::min(a, std::clamp(d - inner + 0.5f, 0.0f, 1.0f));
            px[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<uint8_t>(std::lround(a * 255.0f));
        }
    return eng::UiSprite::Whole(eng::UiTexture::FromPixels(size, size, eng::UiTexture::Format::RGBA8, std::move(px)));
}

// A child element: anchors, pivot, anchored position and size in canvas units.
eng::RectTransform& Element(const char* name, eng::Transform& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                            glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    eng::GameObject& object = eng::GameObject::Create(name, &parent);
    eng::RectTransform& rt = eng::RectTransform::Of(object);
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    // The size is relative to the anchors: where they coincide it is the element's size, where
    // they are apart it is added to the span between them, so -60 means 60 units narrower than the
    // parent.
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

// Covers its parent entirely: anchors in opposite corners and no size of its own, so it follows
// when the parent changes size.
eng::RectTransform& Fill(const char* name, eng::Transform& parent) {
    return Element(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

eng::Label& AddLabel(eng::RectTransform& rt, eng::FontFace face, float size, glm::vec4 color, float outline) {
    eng::Label& label = rt.gameObject().AddComponent<eng::Label>();
    label.font = face;
    label.fontSize = size;
    label.color = color;
    label.outlineWidth = outline;
    // The shadow goes with the outline; text given an outline of 0 is drawn flat.
    label.shadow = outline > 0;
    return label;
}

// The size an art image takes at its native resolution.
glm::vec2 NativeSize(const eng::art::ArtImage& image, float pixelsPerUnit = 1.0f) {
    return {image.width() / pixelsPerUnit, image.height() / pixelsPerUnit};
}

}  // namespace

// Accepts any number, as CreativeAt wraps it.
const char* HouseAdScreen::CreativeTitle(int creative) { return CreativeAt(creative).title; }

void HouseAdScreen::Awake() { Build(); }

void HouseAdScreen::OnEnable() { platform::AdKit::House().SetPresenter(this); }

void HouseAdScreen::OnDisable() {
    auto& kit = platform::AdKit::House();
    // Unregisters only if this screen is still the presenter; otherwise disabling it would cut off
    // another one that registered in the meantime.
    if (kit.presenter() == this) kit.SetPresenter(nullptr);
}

void HouseAdScreen::Build() {
    if (built_) return;
    // Set before the work starts, so a repeated call cannot create a second set of widgets. The
    // pointers filled in below refer to components of the created objects and are not owned here.
    built_ = true;
    eng::RectTransform::Of(gameObject());
    eng::Canvas& canvas = gameObject().AddComponent<eng::Canvas>();
    canvas.sortingOrder = kSortingOrder;

    // Stretched along the bottom edge: full width, 170 units high, growing upwards from its foot.
    eng::RectTransform& bannerRoot =
        Element("Banner", transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 170});
    BuildBanner(bannerRoot);
    eng::RectTransform& fullRoot = Fill("FullScreenAd", transform());
    BuildFullScreen(fullRoot);
    // Both parts start hidden and appear only when a visible view is presented.
    banner_->SetActive(false);
    fullScreen_->SetActive(false);
}

void HouseAdScreen::BuildFullScreen(eng::RectTransform& root) {
    fullScreen_ = &root.gameObject();
    // Its backdrop is opaque: the game's 3D view under it is not drawn while it shows (as on a
    // phone, where an ad's own screen stops the game's drawing).
    root.gameObject().AddComponent<eng::ScreenCover>();
    eng::Transform& t = root.transform();
    // The backdrop also takes every tap that misses the buttons, so nothing behind the ad reacts.
    backdrop_ = &Fill("Backdrop", t).gameObject().AddComponent<eng::UiImage>();

    // "AD" tag, top centre.
    ui::SlicedArt chip = ui::UiArt::CurrencyChip();
    eng::RectTransform& tag = Element("AdTag", t, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -70}, {190, 86});
    auto& tagImage = tag.gameObject().AddComponent<eng::UiImage>();
    tagImage.sprite = ui::ArtSprites::Sliced(chip);
    tagImage.type = eng::ImageType::Sliced;
    eng::Label& tagLabel = AddLabel(Fill("Text", tag.transform()), eng::FontFace::Display, 48, Palette::white, 0);
    tagLabel.text = "AD";

    // Countdown badge, top left: a dark disc, a gold ring that empties, the seconds left.
    eng::RectTransform& badge = Element("Countdown", t, {0, 1}, {0, 1}, {0, 1}, {60, -60}, {160, 160});
    auto& disc = badge.gameObject().AddComponent<eng::UiImage>();
    disc.sprite = Disc(128, 0);
    disc.color = eng::art::color::WithAlpha(Palette::navy, 0.6f);
    // Pictures that are mere decoration do not take taps; a tap on the badge goes on to the
    // backdrop.
    disc.raycastTarget = false;
    countdownRing_ = &Fill("Ring", badge.transform()).gameObject().AddComponent<eng::UiImage>();
    countdownRing_->sprite = Disc(160, 0.78f);
    countdownRing_->color = Palette::gold;
    countdownRing_->type = eng::ImageType::Filled;
    countdownRing_->fillMethod = eng::FillMethod::Radial360;
    countdownRing_->fillOrigin = 2;
    countdownRing_->raycastTarget = false;
    countdown_ = &AddLabel(Fill("Seconds", badge.transform()), eng::FontFace::Display, 76, Palette::white, 5);

    // Close button, top right.
    ui::SlicedArt round = ui::UiArt::RoundButton(ui::ButtonColor::GreyPink, false, 130);
    eng::RectTransform& close = Element("CloseButton", t, {1, 1}, {1, 1}, {1, 1}, {-32, -32}, NativeSize(round.image));
    // Shown at its native size, so unlike the panels it needs no sliced stretching.
    close.gameObject().AddComponent<eng::UiImage>().sprite = ui::ArtSprites::Sliced(round);
    closeButton_ = &close.gameObject().AddComponent<eng::Button>();
    // Goes through OnClose instead of straight to the kit, because a rewarded video may need the
    // question first.
    closeButton_->onClick.AddListener([this] { OnClose(); });
    eng::RectTransform& cross = Element("Icon", close.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 5}, {84, 84});
    auto& crossImage = cross.gameObject().AddComponent<eng::UiImage>();
    crossImage.sprite = ui::ArtSprites::Sprite(ui::IconArt::Draw(IconId::Close, 128));
    // The cross lies over the button, so it must let taps through to it.
    crossImage.raycastTarget = false;

    // The card: a cream panel holding a picture in the mini-game's colours with its name and
    // badge, and a line about the game. (Built from light pieces: painting stays cheap.)
    ui::SlicedArt panel = ui::UiArt::Panel();
    // The panel art has a margin around its usable area, given in pixels and here turned into
    // canvas units.
    const glm::vec4 m = panel.margin / panel.pixelsPerUnit;
    // The margins are added so that the usable area stays 820 by 1080 whatever the art's margin
    // is.
    eng::RectTransform& card =
        Element("Card", t, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 110}, {820 + m.x + m.z, 1080 + m.y + m.w});
    card_ = &card.gameObject().AddComponent<eng::UiImage>();
    card_->sprite = ui::ArtSprites::Sliced(panel);
    card_->type = eng::ImageType::Sliced;
    card_->raycastTarget = false;
    // Takes the margins off again and shifts by half their difference. With 30 at x and 10 at z
    // the card is 860 wide and this is 820, moved 10 to the right, which leaves 30 on the left and
    // 10 on the right.
    eng::RectTransform& inner = Element("Inner", card.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                        {(m.x - m.z) * 0.5f, (m.y - m.w) * 0.5f}, {-(m.x + m.z), -(m.y + m.w)});
    eng::Transform& ct = inner.transform();
    // The picture: a rounded window (its own rim and corners) at the card's top.
    eng::RectTransform& picture = Element("Picture", ct, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -28}, kPictureSize);
    picture_ = &picture.gameObject().AddComponent<eng::UiImage>();
    picture_->raycastTarget = false;
    // Title and tagline share the 292 units under the picture: the tagline takes 26 to 150, the
    // title 150 to 260. Changing one height means moving the others.
    title_ = &AddLabel(Element("Title", ct, {0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {-60, 110}), eng::FontFace::Display, 84,
                       Palette::navy, 0);
    tagline_ = &AddLabel(Element("Tagline", ct, {0, 0}, {1, 0}, {0.5f, 0}, {0, 26}, {-60, 124}), eng::FontFace::Body, 42,
                         Palette::navy, 0);
    tagline_->bold = true;

    // "PLAY NOW" under the card.
    ui::SlicedArt pill = ui::UiArt::PillButton(ui::ButtonColor::Green, false, {620, 150});
    eng::RectTransform& cta = Element("PlayNow", t, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 300}, NativeSize(pill.image));
    auto& ctaImage = cta.gameObject().AddComponent<eng::UiImage>();
    ctaImage.sprite = ui::ArtSprites::Sliced(pill);
    ctaImage.raycastTarget = false;
    eng::Label& ctaLabel = AddLabel(Element("Text", cta.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 8}, {0, 0}),
                                    eng::FontFace::Display, 64, Palette::white, 5);
    ctaLabel.text = "PLAY NOW";

    // Progress bar and status line at the bottom.
    ui::SlicedArt track = ui::UiArt::BarTrack();
    // The foot of the screen is stacked by hand: status line from 90 to 180, this bar from 200 to
    // 264, the pill from 300 up.
    eng::RectTransform& bar = Element("Progress", t, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 200}, {880, 64});
    auto& trackImage = bar.gameObject().AddComponent<eng::UiImage>();
    trackImage.sprite = ui::ArtSprites::Sliced(track);
    trackImage.type = eng::ImageType::Sliced;
    trackImage.raycastTarget = false;
    ui::SlicedArt fill = ui::UiArt::BarFill(Palette::purpleTop, Palette::purpleBottom);
    progress_ = &Fill("Fill", bar.transform()).gameObject().AddComponent<eng::UiImage>();
    progress_->sprite = ui::ArtSprites::Sliced(fill);
    // Cut off by fillAmount instead of being resized, so PresentFullScreen only has to set one
    // number.
    progress_->type = eng::ImageType::Filled;
    progress_->fillMethod = eng::FillMethod::Horizontal;
    progress_->raycastTarget = false;
    status_ = &AddLabel(Element("Status", t, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 90}, {1000, 90}),
                        eng::FontFace::Body, 46, Palette::white, 4);
    status_->bold = true;

    BuildLeavePrompt(Fill("LeavePrompt", t));
}

// Builds the question shown when a rewarded video is closed early. Both of its buttons hide it
// through ShowLeavePrompt, so the hold on the ad is released whichever is tapped.
void HouseAdScreen::BuildLeavePrompt(eng::RectTransform& root) {
    leavePrompt_ = &root.gameObject();
    eng::Transform& t = root.transform();
    auto& dim = root.gameObject().AddComponent<eng::UiImage>();  // takes every tap outside the panel
    dim.color = eng::art::color::WithAlpha(Palette::navy, 0.6f);
    ui::SlicedArt panel = ui::UiArt::Panel();
    eng::RectTransform& box = Element("Panel", t, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, 700});
    auto& boxImage = box.gameObject().AddComponent<eng::UiImage>();
    boxImage.sprite = ui::ArtSprites::Sliced(panel);
    boxImage.type = eng::ImageType::Sliced;
    eng::Label& heading = AddLabel(Element("Title", box.transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {-100, 110}),
                                   eng::FontFace::Display, 80, Palette::navy, 0);
    heading.text = "CLOSE VIDEO?";
    eng::Label& body = AddLabel(Element("Text", box.transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -175}, {-120, 140}),
                                eng::FontFace::Body, 44, Palette::navy, 0);
    body.text = "Leave now and you won't get the reward.";
    // Makes one button of the panel, standing y units above its foot; the caller adds the
    // listener.
    auto pill = [&](const char* name, ui::ButtonColor colour, const char* text, float y, glm::vec2 size) -> eng::Button& {
        ui::SlicedArt art = ui::UiArt::PillButton(colour, false, size);
        eng::RectTransform& b = Element(name, box.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, y}, NativeSize(art.image));
        b.gameObject().AddComponent<eng::UiImage>().sprite = ui::ArtSprites::Sliced(art);
        eng::Label& l = AddLabel(Element("Text", b.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 6}, {0, 0}),
                                 eng::FontFace::Display, 56, Palette::white, 5);
        l.text = text;
        return b.gameObject().AddComponent<eng::Button>();
    };
    keepWatchingButton_ = &pill("KeepWatching", ui::ButtonColor::Green, "KEEP WATCHING", 185, {600, 130});
    keepWatchingButton_->onClick.AddListener([this] { ShowLeavePrompt(false); });
    leaveButton_ = &pill("Leave", ui::ButtonColor::GreyPink, "CLOSE", 50, {360, 110});
    leaveButton_->onClick.AddListener([this] {
        // The prompt goes first, which ends the hold, and only then is the ad closed.
        ShowLeavePrompt(false);
        platform::AdKit::House().CloseFullScreenAd();
    });
    // Set directly, not through ShowLeavePrompt, which would also send the kit a hold message
    // while the screen is still being built.
    leavePrompt_->SetActive(false);
}

// Decides by the last view presented: a rewarded video not yet watched to its end brings up the
// question, anything else closes at once.
void HouseAdScreen::OnClose() {
    if (view_.format == platform::AdFormat::RewardedVideo && !view_.watchedToEnd) {
        ShowLeavePrompt(true);  // leaving early forfeits the reward: ask first
        return;
    }
    platform::AdKit::House().CloseFullScreenAd();
}

void HouseAdScreen::ShowLeavePrompt(bool shown) {
    // Does nothing if the prompt is already in the wanted state, so the kit hears of a hold only
    // when it really begins or ends.
    if (!leavePrompt_ || leavePrompt_->activeSelf() == shown) return;
    leavePrompt_->SetActive(shown);
    // Held while the question is open and let go when it is hidden, so the two must change
    // together.
    platform::AdKit::House().HoldFullScreenAd(shown);
}

void HouseAdScreen::BuildBanner(eng::RectTransform& root) {
    banner_ = &root.gameObject();
    bannerBack_ = &root.gameObject().AddComponent<eng::UiImage>();
    // The whole strip is the button, so the thumbnail and the pill on it are made to let taps
    // through.
    bannerButton_ = &root.gameObject().AddComponent<eng::Button>();
    bannerButton_->pressedSink = 0;
    bannerButton_->onClick.AddListener([] { platform::AdKit::House().ClickBanner(); });
    eng::Transform& t = root.transform();
    eng::RectTransform& thumb = Element("Thumbnail", t, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {28, -2}, {176, 124});
    bannerThumb_ = &thumb.gameObject().AddComponent<eng::UiImage>();
    bannerThumb_->raycastTarget = false;
    // Starts at 226, past the thumbnail's end at 28 + 176 = 204, and stops 480 - 226 = 254 short
    // of the right edge, the room for the play pill.
    bannerText_ = &AddLabel(Element("Text", t, {0, 0}, {1, 1}, {0, 0.5f}, {226, 0}, {-480, -20}), eng::FontFace::Body,
                            44, Palette::white, 4);
    bannerText_->alignment = eng::TextAnchor::MiddleLeft;
    bannerText_->bold = true;
    ui::SlicedArt pill = ui::UiArt::PillButton(ui::ButtonColor::Green, false, {240, 100});
    eng::RectTransform& play = Element("Play", t, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-16, 0}, NativeSize(pill.image));
    auto& playImage = play.gameObject().AddComponent<eng::UiImage>();
    playImage.sprite = ui::ArtSprites::Sliced(pill);
    playImage.raycastTarget = false;
    eng::Label& playLabel = AddLabel(Element("Text", play.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 6}, {0, 0}),
                                     eng::FontFace::Display, 48, Palette::white, 4);
    playLabel.text = "PLAY";
}

void HouseAdScreen::ApplyCreative(int creative, bool rewarded) {
    // Views may come in often, so art and texts are set only on a change. The rewarded flag counts
    // too, since the same creative has a different picture and backdrop in each format.
    if (creative == shownCreative_ && rewarded == shownRewarded_) return;
    shownCreative_ = creative;
    shownRewarded_ = rewarded;
    const Creative& c = CreativeAt(creative);
    if (rewarded) {
        // Rewarded videos share one purple look; the creative only tints the bottom colour, with a
        // weight of 0.3.
        backdrop_->sprite = ui::ArtSprites::Sprite(ui::UiArt::Backdrop(Palette::purpleTop, eng::art::color::Mix(Palette::purpleBottom, c.bottom, 0.3f)));
        picture_->sprite = ui::ArtSprites::Sprite(HouseAdArt::Reward(creative, kPictureSize));
    } else {
        backdrop_->sprite = ui::ArtSprites::Sprite(ui::UiArt::Backdrop(c.top, c.bottom));
        picture_->sprite = ui::ArtSprites::Sprite(HouseAdArt::Scene(creative, kPictureSize));
    }
    title_->text = c.title;
    tagline_->text = c.tagline;
}

// The banner remembers its own creative, apart from the full-screen ad's, as the two can show
// different games.
void HouseAdScreen::ApplyBannerCreative(int creative) {
    if (creative == shownBannerCreative_) return;
    shownBannerCreative_ = creative;
    const Creative& c = CreativeAt(creative);
    bannerBack_->sprite = ui::ArtSprites::Sprite(HouseAdArt::BannerStrip(creative, {1080, 170}));
    // A smaller corner radius than the default 40, which is meant for the large card and would
    // round off too much of a picture 124 high.
    bannerThumb_->sprite = ui::ArtSprites::Sprite(HouseAdArt::Scene(creative, {176, 124}, 22.0f));
    bannerText_->text = std::string("Play <color=#FFC93C>") + c.title + "</color> now!";
}

// Brings the full-screen ad in line with one view. It keeps no timer of its own: countdown, fills
// and the button's pop all follow from the values passed in, so the motion needs repeated calls.
void HouseAdScreen::PresentFullScreen(const platform::FullScreenAdView& view) {
    Build();
    // Kept for OnClose, which runs later, when the button is tapped.
    view_ = view;
    if (!view.visible) {
        // Clears the question along with the ad, so the next one does not open with it still up.
        if (leavePrompt_) leavePrompt_->SetActive(false);
        fullScreen_->SetActive(false);
        return;
    }
    bool rewarded = view.format == platform::AdFormat::RewardedVideo;
    ApplyCreative(view.creative, rewarded);
    // The close button pops in once the ad may be closed (at once for a rewarded video).
    eng::GameObject& close = closeButton_->gameObject();
    close.SetActive(view.closable());
    if (view.closable()) {
        // Time since closing became possible. An ad watched to its end counts as past the pop, so
        // its button has full size.
        const float since = view.watchedToEnd ? kClosePopSeconds : view.elapsed - view.closeDelay;
        // With a delay of 5 and 5.15 elapsed, since is 0.15 and k is 0.5, half way through the
        // pop. Without a delay k is 1 from the first call.
        const float k = view.closeDelay > 0 ? std::clamp(since / kClosePopSeconds, 0.0f, 1.0f) : 1.0f;
        // OutBack goes slightly beyond full size before it settles at 1.
        close.transform().SetLocalScale(glm::vec3(eng::EaseValue(eng::Ease::OutBack, k)));
    }
    // Once the video has ended there is no reward left to lose, so an open question is taken away;
    // going through ShowLeavePrompt also ends the hold.
    if (view.watchedToEnd && leavePrompt_ && leavePrompt_->activeSelf()) ShowLeavePrompt(false);
    countdown_->text = std::to_string(view.secondsLeft);
    // Ring and bar run in opposite directions: at a progress of 0.25 the ring is still 0.75 full
    // and the bar 0.25.
    countdownRing_->fillAmount = 1.0f - view.progress();
    progress_->fillAmount = view.progress();
    if (view.watchedToEnd)
        status_->text = rewarded ? "<color=#FFC93C>Reward earned!</color> Tap X to collect" : "Thanks for watching!";
    else if (rewarded)
        status_->text = "Watch to the end to earn your reward";
    else
        status_->text = "Ad ends in " + std::to_string(view.secondsLeft) + " s";
    // Comes last, so the ad appears with this view's texts and fills already in place.
    fullScreen_->SetActive(true);
}

void HouseAdScreen::PresentBanner(const platform::BannerView& view) {
    Build();
    // A hidden banner keeps its old art, so showing the same creative again needs no new pictures.
    if (view.visible) ApplyBannerCreative(view.creative);
    banner_->SetActive(view.visible);
}

bool HouseAdScreen::fullScreenShown() const { return fullScreen_ && fullScreen_->activeSelf(); }
bool HouseAdScreen::bannerShown() const { return banner_ && banner_->activeSelf(); }
// A child keeps its own active flag when the ad is hidden, so the ad's state is asked as well.
bool HouseAdScreen::leavePromptShown() const { return fullScreenShown() && leavePrompt_ && leavePrompt_->activeSelf(); }
// Hiding the ad leaves the button's flag as it was; without the first test this could stay true
// after closing.
bool HouseAdScreen::closeButtonShown() const { return fullScreenShown() && closeButton_->gameObject().activeSelf(); }
// This and the getters below read the widgets directly, so Build must have run. The strings are
// references to the labels' own text and change with the next view; copy one to compare it later.
const std::string& HouseAdScreen::countdownText() const { return countdown_->text; }
const std::string& HouseAdScreen::titleText() const { return title_->text; }
const std::string& HouseAdScreen::statusText() const { return status_->text; }
float HouseAdScreen::progressFill() const { return progress_->fillAmount; }

}  // namespace game
