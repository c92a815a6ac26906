#pragma once
// The house ad kit's screens, drawn with the game's UI: a full-screen promotional card for one of
// the game's mini-games with a visible countdown, a progress bar and a close button, and the
// bottom banner. Each placement has its own picture (HouseAdArt): the mini-game's arena for an
// interstitial, the prize chest for a rewarded video, a thumbnail on the banner. An interstitial's
// close button pops in after the kit's close delay; closing a rewarded video before its end asks
// first, the video standing still meanwhile, because leaving forfeits the reward. It registers
// itself as the kit's presenter while enabled. Put it on a root object; it builds its own canvas
// (drawn over every other screen).
#include <string>

#include "engine/core/Component.h"
#include "platform/ads/AdPresenter.h"
#include "platform/ads/FullScreenAdView.h"

namespace eng {
class Button;
class GameObject;
class Label;
class RectTransform;
class UiImage;
}  // namespace eng

namespace game {

class HouseAdScreen : public eng::Component, public platform::AdPresenter {
public:
    static constexpr int kSortingOrder = 5000;  // above every menu and popup
    static constexpr int kCreativeCount = 4;    // one card per mini-game

    // The mini-game a creative promotes ("Rozeri Zirod", ...), for creative % kCreativeCount.
    static const char* CreativeTitle(int creative);

    void PresentFullScreen(const platform::FullScreenAdView& view) override;
    void PresentBanner(const platform::BannerView& view) override;

    // ---- What is on screen (tests and autoplay read these) ----
    bool fullScreenShown() const;
    bool bannerShown() const;
    eng::Button* closeButton() const { return closeButton_; }
    eng::Button* bannerButton() const { return bannerButton_; }
    // The rewarded video's "leave without the reward?" prompt and its two answers.
    bool leavePromptShown() const;
    eng::Button* keepWatchingButton() const { return keepWatchingButton_; }
    eng::Button* leaveButton() const { return leaveButton_; }
    // Whether the close button is on screen (an interstitial's shows after its delay).
    bool closeButtonShown() const;
    const std::string& countdownText() const;
    const std::string& titleText() const;
    const std::string& statusText() const;
    float progressFill() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Build();
    void BuildFullScreen(eng::RectTransform& root);
    void BuildBanner(eng::RectTransform& root);
    void BuildLeavePrompt(eng::RectTransform& root);
    void ApplyCreative(int creative, bool rewarded);
    void OnClose();
    void ShowLeavePrompt(bool shown);
    void ApplyBannerCreative(int creative);

    eng::GameObject* fullScreen_ = nullptr;
    eng::GameObject* banner_ = nullptr;
    eng::UiImage* backdrop_ = nullptr;
    eng::UiImage* card_ = nullptr;
    eng::UiImage* bannerThumb_ = nullptr;
    eng::UiImage* picture_ = nullptr;
    eng::UiImage* countdownRing_ = nullptr;
    eng::UiImage* progress_ = nullptr;
    eng::UiImage* bannerBack_ = nullptr;
    eng::Label* countdown_ = nullptr;
    eng::Label* title_ = nullptr;
    eng::Label* tagline_ = nullptr;
    eng::Label* status_ = nullptr;
    eng::Label* bannerText_ = nullptr;
    eng::Button* closeButton_ = nullptr;
    eng::Button* bannerButton_ = nullptr;
    eng::GameObject* leavePrompt_ = nullptr;
    eng::Button* keepWatchingButton_ = nullptr;
    eng::Button* leaveButton_ = nullptr;
    platform::FullScreenAdView view_;
    int shownCreative_ = -1;
    bool shownRewarded_ = false;
    int shownBannerCreative_ = -1;
    bool built_ = false;
};

}  // namespace game
