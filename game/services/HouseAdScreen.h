#pragma once
// The house ad kit's screens, drawn with the game's UI: a full-screen promotional card for one of
// the game's mini-games with a visible countdown, a progress bar and a close button, and the
// bottom banner. It registers itself as the kit's presenter while enabled. Put it on a root
// object; it builds its own canvas (drawn over every other screen).
#include <string>

#include "engine/core/Component.h"
#include "platform/ads/AdPresenter.h"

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
    void ApplyCreative(int creative);
    void ApplyBannerCreative(int creative);

    eng::GameObject* fullScreen_ = nullptr;
    eng::GameObject* banner_ = nullptr;
    eng::UiImage* backdrop_ = nullptr;
    eng::UiImage* card_ = nullptr;
    eng::UiImage* icon_ = nullptr;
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
    int shownCreative_ = -1;
    int shownBannerCreative_ = -1;
    bool built_ = false;
};

}  // namespace game
