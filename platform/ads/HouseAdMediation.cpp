/*
 * Simulates ad loading, failure and playback from one pump, Tick. Each ad kind has a Slot that
 * goes from None to Loading, then to Ready, or to Waiting and back to Loading after a failure.
 * Calls from the game change slots and views at once, but their notifications sit in queued_ until
 * the next Tick. Interstitials and rewarded videos share ad_, so one blocks the other, while a
 * banner can stay up beside them. Init has to accept a key before anything loads.
 */
#include "platform/ads/HouseAdMediation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "platform/ads/AdUnit.h"

namespace platform {

HouseAdMediation::HouseAdMediation(HouseAdSettings settings) : settings_(settings), random_(settings.seed) {}

bool HouseAdMediation::IsValidAppKey(const std::string& key) {
    return key.size() == 8 &&
           std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A rejected key returns before any state changes, so an earlier successful Init stays in force.
// Only rewarded videos start loading here; interstitials and banners wait for their Load calls.
void HouseAdMediation::Init(const std::string& appKey, const std::vector<std::string>& adUnits) {
    if (!IsValidAppKey(appKey)) {
        eng::Log::Error("House ads: invalid application key '{}' (8 lowercase hex characters expected); ads stay off",
                        appKey);
        return;
    }
    appKey_ = appKey;
    initialized_ = true;
    for (const auto& unit : adUnits) {
        if (unit == AdUnit::RewardedVideo)
            servesRewarded_ = true;
        else if (unit == AdUnit::Interstitial)
            servesInterstitial_ = true;
        else if (unit == AdUnit::Banner)
            servesBanner_ = true;
        else
            eng::Log::Warning("House ads: unknown ad unit '{}' ignored", unit);
    }
    eng::Log::Info("House ads: started with key {}", appKey_);
    if (servesRewarded_ && rewarded_.state == LoadState::None) StartLoad(rewarded_, settings_.loadSeconds);
}

void HouseAdMediation::SetNetworkCheck(std::function<bool()> online) { online_ = std::move(online); }

bool HouseAdMediation::online() const {
    if (online_) return online_();
    return eng::Device::internetReachability() != eng::NetworkReachability::NotReachable;
}

// Chances at or beyond 0 and 1 are settled without touching random_, so the default rates consume
// no random numbers.
bool HouseAdMediation::Draw(float chance) {
    if (chance <= 0.0f) return false;
    if (chance >= 1.0f) return true;
    return random_.value() < chance;
}

void HouseAdMediation::Queue(std::function<void()> notification) { queued_.push_back(std::move(notification)); }

void HouseAdMediation::StartLoad(Slot& slot, float seconds) {
    slot.state = LoadState::Loading;
    slot.timer = std::max(0.0f, seconds);
    ++slot.started;
}

// Makes at most one state change per call and drops leftover time: with 5 s left to wait, a dt of
// 10 s starts the retry, whose load still takes its full loadSeconds. A starting retry returns
// false because it has no outcome yet.
bool HouseAdMediation::AdvanceLoad(Slot& slot, float dt, float loadSeconds, AdError& error) {
    if (slot.state != LoadState::Loading && slot.state != LoadState::Waiting) return false;
    slot.timer -= dt;
    if (slot.timer > 1e-5f) return false;
    if (slot.state == LoadState::Waiting) {  // the kit's own retry
        StartLoad(slot, loadSeconds);
        return false;
    }
    // The fill draw applies only to loads that survive the failure draw: with loadFailureRate 0.2
    // and fillRate 0.5, about 20% end as LoadFailed, 40% as NoFill and 40% as Ready.
    if (!online())
        error = {AdError::Code::NoNetwork, "no network connection"};
    else if (Draw(settings_.loadFailureRate))
        error = {AdError::Code::LoadFailed, "the ad request failed"};
    else if (!Draw(settings_.fillRate))
        error = {AdError::Code::NoFill, "no ad available"};
    else
        error = {};
    // An empty description is the success mark here and in Tick, so every failure needs a text.
    if (error.description.empty()) {
        slot.state = LoadState::Ready;
    } else {
        slot.state = LoadState::Waiting;
        slot.timer = settings_.retrySeconds;
    }
    return true;
}

// ---- Interstitials ----

void HouseAdMediation::LoadInterstitial() {
    if (!initialized_ || !servesInterstitial_) {
        Queue([this] { onInterstitialLoadFailed.Invoke({AdError::Code::NotInitialized, "interstitials are not started"}); });
        return;
    }
    if (interstitial_.state != LoadState::None) return;  // one request at a time
    StartLoad(interstitial_, settings_.loadSeconds);
}

// With network tracking off, a loaded ad is offered even offline; ShowInterstitial still checks
// the network and reports NoNetwork.
bool HouseAdMediation::IsInterstitialReady() const {
    return initialized_ && interstitial_.state == LoadState::Ready && (offeredWhileOffline() || online());
}

void HouseAdMediation::ShowInterstitial(const std::string& placementName) {
    AdError error;
    // The failure draw comes last, so the earlier errors leave a loaded ad in its slot for another
    // try.
    if (ad_.showing())
        error = {AdError::Code::AlreadyShowing, "another ad is on screen"};
    else if (!initialized_ || !servesInterstitial_)
        error = {AdError::Code::NotInitialized, "interstitials are not started"};
    else if (interstitial_.state != LoadState::Ready)
        error = {AdError::Code::NotReady, "no interstitial loaded"};
    else if (!online())
        error = {AdError::Code::NoNetwork, "no network connection"};
    else if (Draw(settings_.showFailureRate)) {
        interstitial_.state = LoadState::None;  // the loaded ad is spent
        error = {AdError::Code::ShowFailed, "the interstitial could not be played"};
    }
    if (!error.description.empty()) {
        Queue([this, error] { onInterstitialShowFailed.Invoke(error); });
        return;
    }
    interstitial_.state = LoadState::None;
    BeginFullScreen(AdFormat::Interstitial, placementName);
    Queue([this] { onInterstitialOpened.Invoke(); });
}

// ---- Rewarded videos ----

bool HouseAdMediation::IsRewardedVideoAvailable() const {
    return initialized_ && servesRewarded_ && rewarded_.state == LoadState::Ready && (offeredWhileOffline() || online());
}

// Unlike interstitials, the kit refills this slot itself: at once after a failed draw, otherwise
// from FinishFullScreen when the ad has gone.
void HouseAdMediation::ShowRewardedVideo(const std::string& placementName) {
    AdError error;
    if (ad_.showing())
        error = {AdError::Code::AlreadyShowing, "another ad is on screen"};
    else if (!initialized_ || !servesRewarded_)
        error = {AdError::Code::NotInitialized, "rewarded videos are not started"};
    else if (rewarded_.state != LoadState::Ready)
        error = {AdError::Code::NotReady, "no rewarded video loaded"};
    else if (!online())
        error = {AdError::Code::NoNetwork, "no network connection"};
    else if (Draw(settings_.showFailureRate)) {
        StartLoad(rewarded_, settings_.loadSeconds);  // the spent video is replaced
        error = {AdError::Code::ShowFailed, "the rewarded video could not be played"};
    }
    if (!error.description.empty()) {
        Queue([this, error] { onRewardedVideoShowFailed.Invoke(error); });
        return;
    }
    rewarded_.state = LoadState::None;
    BeginFullScreen(AdFormat::RewardedVideo, placementName);
    Queue([this] { onRewardedVideoOpened.Invoke(); });
}

// ---- The full-screen ad ----

void HouseAdMediation::BeginFullScreen(AdFormat format, const std::string& placement) {
    adFormat_ = format;
    float seconds = format == AdFormat::RewardedVideo ? settings_.rewardedSeconds : settings_.interstitialSeconds;
    // At least 1, so the modulo below cannot divide by zero. With 4 creatives and nextCreative_ at
    // 9, this ad shows 1 and the next one 2.
    int creatives = std::max(1, settings_.creativeCount);
    const float closeDelay = format == AdFormat::Interstitial ? settings_.interstitialCloseDelaySeconds : 0.0f;
    ad_.Begin(format, placement, nextCreative_ % creatives, seconds, settings_.endCardSeconds, closeDelay);
    nextCreative_ = (nextCreative_ + 1) % creatives;
    PresentFullScreen();
}

bool HouseAdMediation::CloseFullScreenAd() {
    if (!ad_.showing() || !ad_.view().closable()) return false;
    // Captured by value because another ad may begin and overwrite adFormat_ before the queued
    // call runs.
    AdFormat format = adFormat_;
    ad_.Close();
    PresentFullScreen();
    Queue([this, format] { FinishFullScreen(format); });
    return true;
}

void HouseAdMediation::HoldFullScreenAd(bool held) {
    if (!ad_.showing() || adFormat_ != AdFormat::RewardedVideo || ad_.view().held == held) return;
    ad_.Hold(held);
    PresentFullScreen();
}

// Reached through the queue after the close button, and straight from Tick when the end card runs
// out. The state check keeps a load that a repeated Init may have started meanwhile.
void HouseAdMediation::FinishFullScreen(AdFormat format) {
    if (format == AdFormat::RewardedVideo) {
        if (rewarded_.state == LoadState::None) StartLoad(rewarded_, settings_.loadSeconds);
        onRewardedVideoClosed.Invoke();
    } else {
        onInterstitialClosed.Invoke();
    }
}

// ---- Banner ----

void HouseAdMediation::LoadBanner(BannerSize size, BannerPosition position, const std::string& placementName) {
    if (!initialized_ || !servesBanner_) {
        Queue([this] { onBannerLoadFailed.Invoke({AdError::Code::NotInitialized, "banners are not started"}); });
        return;
    }
    bannerView_.size = size;
    bannerView_.position = position;
    bannerView_.placement = placementName;
    bannerView_.creative = nextCreative_ % std::max(1, settings_.creativeCount);
    bannerWanted_ = true;
    if (banner_.state == LoadState::Ready) {
        DisplayBanner();
        return;
    }
    if (banner_.state == LoadState::None) StartLoad(banner_, settings_.bannerLoadSeconds);
}

// Before the load is done this only records the wish; Tick calls it again when the banner fills.
void HouseAdMediation::DisplayBanner() {
    bannerWanted_ = true;
    if (banner_.state != LoadState::Ready || bannerView_.visible) return;
    bannerView_.visible = true;
    PresentBanner();
}

void HouseAdMediation::HideBanner() {
    bannerWanted_ = false;
    if (!bannerView_.visible) return;
    bannerView_.visible = false;
    PresentBanner();
}

void HouseAdMediation::DestroyBanner() {
    HideBanner();
    // None also cancels a pending load or retry, since AdvanceLoad skips such slots.
    banner_.state = LoadState::None;
}

void HouseAdMediation::ClickBanner() {
    if (bannerView_.visible) Queue([this] { onBannerClicked.Invoke(); });
}

// ---- Presenter ----

void HouseAdMediation::SetPresenter(AdPresenter* presenter) {
    presenter_ = presenter;
    PresentFullScreen();
    PresentBanner();
}

void HouseAdMediation::PresentFullScreen() {
    if (presenter_) presenter_->PresentFullScreen(ad_.view());
}

void HouseAdMediation::PresentBanner() {
    if (presenter_) presenter_->PresentBanner(bannerView_);
}

// ---- The pump ----

void HouseAdMediation::Tick(float realSeconds) {
    // Pausing holds back queued notifications too; they go out with the first Tick after resuming.
    if (paused_) return;
    float dt = std::max(0.0f, realSeconds);

    // Notifications of calls made since the last tick, in order; new ones wait for the next tick.
    std::vector<std::function<void()>> due;
    // The swap also keeps the loop below valid: a listener may call back into the kit and grow
    // queued_ while due is being walked.
    due.swap(queued_);
    for (auto& notify : due) notify();

    AdError error;
    if (AdvanceLoad(interstitial_, dt, settings_.loadSeconds, error)) {
        if (error.description.empty())
            onInterstitialReady.Invoke();
        else
            onInterstitialLoadFailed.Invoke(error);
    }
    error = {};
    // The result is ignored here; the availability comparison at the end of Tick reports it.
    AdvanceLoad(rewarded_, dt, settings_.loadSeconds, error);
    error = {};
    if (AdvanceLoad(banner_, dt, settings_.bannerLoadSeconds, error)) {
        if (error.description.empty()) {
            if (bannerWanted_) DisplayBanner();
            onBannerLoaded.Invoke();
        } else {
            onBannerLoadFailed.Invoke(error);
        }
    }

    if (ad_.showing()) {
        AdFormat format = adFormat_;
        std::string placement = ad_.view().placement;
        FullScreenAd::Step step = ad_.Tick(dt);
        PresentFullScreen();  // the progress bar moves every frame
        // The reward goes out while the end card is still up: with the default times 15 s in,
        // about 2 s before the ad closes itself.
        if (step.reachedEnd && format == AdFormat::RewardedVideo) onRewardedVideoRewarded.Invoke(placement);
        if (step.closedItself) FinishFullScreen(format);
    }

    // Compared once, after loads and the ad have moved, so a value that flips and flips back
    // within one tick raises nothing.
    bool available = IsRewardedVideoAvailable();
    if (available != rewardedAvailable_) {
        rewardedAvailable_ = available;
        onRewardedVideoAvailabilityChanged.Invoke(available);
    }
}

}  // namespace platform
