// Screenshots of the house ads: "ad-interstitial" (a card a second into its countdown, its close
// button not shown yet), "ad-interstitial-closable" (past the close delay), "ad-rewarded" (a
// rewarded video about half watched), "ad-rewarded-leave" (the player asked to close it early)
// and "ad-banner" (the bottom banner over a menu backdrop).
#include "engine/app/ShotRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/ui/art/ArtSprites.h"
#include "game/ui/art/UiArt.h"
#include "game/services/AdsManager.h"
#include "game/services/HouseAdScreen.h"
#include "platform/ads/AdKit.h"
#include "platform/ads/AdUnit.h"
#include "platform/ads/HouseAdMediation.h"

namespace game {
namespace {

using eng::GameObject;

HouseAdScreen* screen = nullptr;  // the scenario's ad screen

AdsManager& StartAds(int creative) {
    platform::HouseAdMediation& kit = platform::AdKit::House();
    kit.SetNetworkCheck([] { return true; });
    kit.SetNextCreative(creative);
    screen = &eng::GameObject::Create("HouseAdScreen").AddComponent<HouseAdScreen>();
    return eng::GameObject::Create("AdsManager").AddComponent<AdsManager>();
}

PG_SHOT("ad-interstitial", [](eng::ShotContext& shot) {
    AdsManager& ads = StartAds(0);
    shot.StepSeconds(1.2);
    ads.ShowAd(platform::AdUnit::Interstitial, AdPlacement::DefaultInterstitial);
    shot.StepSeconds(1.1);
});

PG_SHOT("ad-rewarded", [](eng::ShotContext& shot) {
    AdsManager& ads = StartAds(2);
    shot.StepSeconds(1.2);
    ads.ShowAd(platform::AdUnit::RewardedVideo, AdPlacement::ResultScreenRewardedVideo);
    shot.StepSeconds(7.6);
});

PG_SHOT("ad-interstitial-closable", [](eng::ShotContext& shot) {
    AdsManager& ads = StartAds(1);
    shot.StepSeconds(1.2);
    ads.ShowAd(platform::AdUnit::Interstitial, AdPlacement::DefaultInterstitial);
    shot.StepSeconds(3.6);
});

PG_SHOT("ad-rewarded-leave", [](eng::ShotContext& shot) {
    AdsManager& ads = StartAds(3);
    shot.StepSeconds(1.2);
    ads.ShowAd(platform::AdUnit::RewardedVideo, AdPlacement::OutfitRewardedVideo);
    shot.StepSeconds(3.0);
    screen->closeButton()->Press();
    shot.StepSeconds(0.4);
});

PG_SHOT("ad-banner", [](eng::ShotContext& shot) {
    GameObject& root = GameObject::Create("Canvas");
    eng::RectTransform::Of(root);
    root.AddComponent<eng::Canvas>();
    auto& back = eng::RectTransform::Of(GameObject::Create("Backdrop", &root.transform()));
    back.SetAnchors({0, 0}, {1, 1});
    back.SetSizeDelta({0, 0});
    back.gameObject().AddComponent<eng::UiImage>().sprite =
        ui::ArtSprites::Sprite(ui::UiArt::Backdrop(eng::Color::Hex(0x52B6FF), eng::Color::Hex(0x8C5CFF)));
    StartAds(2);
    shot.StepSeconds(1.5);
});

}  // namespace
}  // namespace game
