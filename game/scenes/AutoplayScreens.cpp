#include "game/scenes/AutoplayScreens.h"

#include <array>
#include <cstdlib>
#include <span>
#include <cstdio>
#include <fstream>

#include <glm/geometric.hpp>

#include "engine/audio/AudioEvent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/core/MiniGameCommonController.h"
#include "engine/input/Input.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "game/core/ResultsManager.h"
#include "game/core/TournamentTracker.h"
#include "game/profile/SavingManager.h"
#include "game/profile/XpManager.h"
#include "game/services/AdsManager.h"
#include "game/shop/OutfitsMenu.h"
#include "game/characters/CharacterHandler.h"
#include "game/characters/CharacterSelectionMenu.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MenuManager.h"
#include "game/ui/MiniGameCards.h"

namespace game {
namespace {

AutoplayPlan& StoredPlan() {
    static AutoplayPlan plan;
    return plan;
}
bool misconfigured = false;
bool stuck = false;

uint64_t Mix(uint64_t x) {  // splitmix64: one well-spread number per seed and purpose
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The first active and enabled T on an active object of that name, depth-first (no allocation:
// it runs while the round plays).
template <typename T>
T* FindIn(eng::GameObject& o, std::string_view objectName) {
    if (!o.activeInHierarchy()) return nullptr;
    if (o.name == objectName)
        for (auto& c : o.components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->isActiveAndEnabled()) return t;
    for (auto& child : o.children())
        if (T* t = FindIn<T>(*child, objectName)) return t;
    return nullptr;
}

template <typename T>
T* FindComponent(std::string_view objectName) {
    auto& scenes = eng::Engine::Current().scenes();
    auto look = [&](const eng::Scene& scene) -> T* {
        for (auto& root : scene.roots())
            if (T* t = FindIn<T>(*root, objectName)) return t;
        return nullptr;
    };
    for (auto& scene : scenes.loaded())
        if (T* t = look(*scene)) return t;
    return look(scenes.persistent());
}

const char* KindName(eng::AudioEvent::Kind kind) {
    switch (kind) {
        case eng::AudioEvent::Kind::Play: return "play";
        case eng::AudioEvent::Kind::PlayOneShot: return "oneshot";
        case eng::AudioEvent::Kind::Stop: return "stop";
        case eng::AudioEvent::Kind::End: return "end";
    }
    return "?";
}

}  // namespace

void AutoplayScreens::Configure(const AutoplayPlan& plan) { StoredPlan() = plan; }
const AutoplayPlan& AutoplayScreens::Plan() { return StoredPlan(); }
bool AutoplayScreens::Misconfigured() { return misconfigured; }
bool AutoplayScreens::Stuck() { return stuck; }

std::string AutoplayScreens::NameForSeed(uint64_t seed) {
    static constexpr std::array<const char*, 8> kNames = {"Zed", "Kira", "Milo", "Pax", "Juno", "Tiko", "Rumi", "Bex"};
    return kNames[Mix(seed ^ 0x6E616D65ull) % kNames.size()];
}

bool AutoplayScreens::ConsentForSeed(uint64_t seed) { return (Mix(seed ^ 0x636F6E73ull) & 1u) != 0; }

AutoplayScreens::AutoplayScreens(eng::Engine& engine) : plan_(StoredPlan()) {
    (void)engine;
    stuck = false;
    if (plan_.name.empty()) plan_.name = NameForSeed(plan_.seed);
    misconfigured = plan_.card >= 0 && !IsPlayable(plan_.card);
    if (misconfigured) {
        eng::Log::Warning("Autoplay: {} is not playable yet", CardOf(plan_.card).name);
        quitting_ = true;
        eng::Engine::Current().Quit();
    }
}

AutoplayScreens::~AutoplayScreens() = default;

eng::Button* AutoplayScreens::FindButton(std::string_view name) const {
    eng::Button* b = FindComponent<eng::Button>(name);
    return (b && b->interactable) ? b : nullptr;
}

bool AutoplayScreens::TapButton(eng::Button& button) {
    // A screen-space element's world position is its position on the screen, in pixels. A player
    // taps a button once it has come to rest (not while it slides or pops in).
    // Its size counts too: a button popping in grows about a still centre, and a tap on it while
    // it is small lands on what lies behind.
    const glm::vec3 p = button.transform().position();
    const float scale = glm::length(button.transform().TransformPoint(glm::vec3(1.0f, 0.0f, 0.0f)) - p);
    // (One waiting at scale 0 for its pop-in to begin is not at rest either.)
    if (lastButton_ != &button || glm::vec2(p) != lastPosition_ || scale != lastScale_ || scale < 1e-3f) {
        lastButton_ = &button;
        lastPosition_ = glm::vec2(p);
        lastScale_ = scale;
        return false;
    }
    ++taps_;
    eng::Log::Info("Autoplay: pressing {} at {:.0f},{:.0f}", button.gameObject().name, p.x, p.y);
    eng::Engine::Current().Service<eng::EventSystem>().Tap({p.x, p.y});
    return true;
}

bool AutoplayScreens::TapNamed(std::string_view name) {
    eng::Button* b = FindButton(name);
    return b && TapButton(*b);
}

int AutoplayScreens::TargetCard() const {
    if (plan_.card >= 0) return plan_.card;
    std::vector<int> playable;
    for (int i = 0; i < 4; ++i)
        if (IsPlayable(i)) playable.push_back(i);
    if (playable.empty()) return -1;
    return playable[Mix(plan_.seed ^ (0x67616D65ull + static_cast<uint64_t>(done_))) % playable.size()];
}

void AutoplayScreens::Watch() {
    if (playing_ && !wearingLogged_)
        if (const auto& round = MiniGameCommonController::instance)
            if (CharacterHandler* player = round->GetPlayerCharacterHandler();
                player && round->GetGameplayState() == GameplayState::GameplayInProgress) {
                const OutFitAndCharacterIDs worn = player->CurrentCostume();
                char line[96];
                std::snprintf(line, sizeof line, "wearing tournament=%d costume=%d-%d-%d", done_ + 1, worn.head, worn.body, worn.legs);
                Print(line);
                wearingLogged_ = true;
            }
    TournamentTracker* tracker = TournamentTracker::instance.get();
    if (!tracker) return;
    const auto& contestants = tracker->GetContestantsList();
    if (contestants.empty()) return;
    wins_.clear();
    int best = -1;
    for (const auto& c : contestants) {
        if (!c) continue;
        wins_.push_back(c->roundWins);
        if (c->roundWins > best) {
            best = c->roundWins;
            winner_ = c->name;
        }
    }
}

void AutoplayScreens::Report() {
    int rounds = 0;
    std::string wins;
    for (size_t i = 0; i < wins_.size(); ++i) {
        rounds += wins_[i];
        wins += (i ? "," : "") + std::to_string(wins_[i]);
    }
    int xp = 0;
    if (MenuManager* menus = MenuManager::instance.get())
        if (ResultsManager* results = menus->resultsManager.get()) xp = results->earnedReward;
    const int32_t cash = SavingManager::Currency(), diamonds = SavingManager::Diamonds();
    ++done_;
    // "1/3" when a count was asked for; an open-ended run (a frame limit only) numbers its tournaments.
    const std::string count = plan_.tournaments > 0 ? std::to_string(done_) + "/" + std::to_string(plan_.tournaments)
                                                    : std::to_string(done_);
    char line[320];
    if (quitThis_)  // left through the quit confirmation: no winner and no XP
        std::snprintf(line, sizeof line, "tournament %s %s quit rounds=%d wins=%s cash=%+d diamonds=%+d rank=%d balance=%d",
                      count.c_str(), game_.c_str(), rounds, wins.empty() ? "-" : wins.c_str(), cash - cashBefore_,
                      diamonds - diamondsBefore_, SavingManager::Rank(), cash);
    else
        std::snprintf(line, sizeof line, "tournament %s %s rounds=%d wins=%s winner=%s cash=%+d diamonds=%+d xp=%+d rank=%d balance=%d",
                      count.c_str(), game_.c_str(), rounds, wins.empty() ? "-" : wins.c_str(),
                      winner_.empty() ? "-" : winner_.c_str(), cash - cashBefore_, diamonds - diamondsBefore_, xp,
                      SavingManager::Rank(), cash);
    lines_.emplace_back(line);
    Print(line);
    playing_ = false;
    wearingLogged_ = false;
    trophyTapped_ = false;
    quitThis_ = false;
    quitStep_ = 0;
    wins_.clear();
    winner_.clear();
}

bool AutoplayScreens::FrontEnd() {
    MenuManager* menus = MenuManager::instance.get();
    if (!menus) return false;
    const double now = eng::Engine::Current().realTime();
    if (menus->InTransit()) {
        idleSince_ = -1.0;
        return true;
    }
    if (menus->CurrentType() != MenuType::RateusPopup) rateUsAnswered_ = false;
    switch (menus->CurrentType()) {
        case MenuType::PersonalisedAds:
            TapNamed(ConsentForSeed(plan_.seed) ? "ConsentYesButton" : "ConsentNoButton");
            return true;
        case MenuType::CharacterSelection: {
            if (!menus->IsFirstLaunch()) {  // opened from the shop on a later launch
                VisitCharacterSelection();
                return true;
            }
            eng::InputField* field = FindComponent<eng::InputField>("NameField");
            if (!field || typed_ >= plan_.name.size()) {
                if (field && field->isFocused()) {
                    field->DeactivateInputField();  // ends the edit, as leaving the field does
                    return true;
                }
                TapNamed("ConfirmButton");
                return true;
            }
            if (!field->isFocused()) {
                const glm::vec3 p = field->transform().position();
                ++taps_;
                eng::Engine::Current().Service<eng::EventSystem>().Tap({p.x, p.y});
                return true;
            }
            if (typed_ == 0 && !field->text().empty()) {
                eng::Input::Current().scripted().PressKey(eng::KeyCode::Backspace);
                return true;
            }
            eng::Input::Current().scripted().Push(eng::InputEvent::Text(plan_.name.substr(typed_, 1)));
            ++typed_;
            return true;
        }
        case MenuType::LevelUp:
        case MenuType::WeeklyLeaderboardReset:
            TapNamed("AwesomeButton");
            return true;
        case MenuType::SettingsScreen:
            VisitSettings();
            return true;
        case MenuType::Outfits:
            VisitShop();
            return true;
        case MenuType::RateusPopup:
            AnswerRateUs();
            return true;
        case MenuType::MainMenuScreen:
            break;
        default:
            // A menu autoplay has no answer for: close it as the back key would.
            menus->HideCurrentMenu();
            return true;
    }
    MainMenu* main = dynamic_cast<MainMenu*>(menus->MenuOf(MenuType::MainMenuScreen));
    XpManager* xp = menus->GetXpManager();
    // The rate-us popup follows a rank-up reward a second later: a player sees it before going on.
    if (!main || !main->restored || main->isAnimatingCarousel || (xp && xp->IsAnimating()) ||
        menus->IsInvoking("IsRateusAllowed")) {
        idleSince_ = -1.0;
        return true;
    }
    // Settle a moment after the last animation, so the wallet's and XP's counts are done.
    if (idleSince_ < 0.0) idleSince_ = now;
    if (now - idleSince_ < 1.0) return true;
    if (playing_) {
        Report();
        return true;
    }
    // Once per run, after the first tournament: a tap on the XP bar and a look at the
    // leaderboard (which closes as every menu without an answer here does).
    if (done_ >= 1 && menuTourStep_ < 2) {
        if (TapNamed(menuTourStep_ == 0 ? "XpTrack" : "LeaderboardButton")) ++menuTourStep_;
        return true;
    }
    // Once per run, after the first tournament: a look at the settings (see VisitSettings).
    if (done_ >= 1 && settingsStep_ == 0) {
        if (TapNamed("SettingsButton")) settingsStep_ = 1;
        return true;
    }
    // Between tournaments: the outfits shop (see VisitShop).
    if (done_ >= 1 && shopVisitedAfter_ < done_ && (plan_.tournaments < 0 || done_ < plan_.tournaments)) {
        if (TapNamed("OutfitsButton")) {
            shopVisitedAfter_ = done_;
            shopStep_ = 0;
        }
        return true;
    }
    if (plan_.tournaments >= 0 && done_ >= plan_.tournaments) {
        if (!quitting_) {
            quitting_ = true;
            eng::Log::Info("Autoplay: {} tournaments played", done_);
            WriteAudioRecord();
            eng::Engine::Current().Quit();
        }
        return true;
    }
    const int target = TargetCard();
    if (target < 0) {
        eng::Log::Error("Autoplay: no mini-game is playable");
        quitting_ = true;
        eng::Engine::Current().Quit();
        return true;
    }
    if (main->SelectedCard() != target) {
        TapNamed("NextButton");
        return true;
    }
    const int32_t cash = SavingManager::Currency(), diamonds = SavingManager::Diamonds();
    if (!TapNamed("PlayButton")) return true;
    cashBefore_ = cash;
    diamondsBefore_ = diamonds;
    game_ = std::string(CardOf(target).id);
    playing_ = true;
    return true;
}

void AutoplayScreens::VisitSettings() {
    // Sound off and on again, vibration off and on again, then close: the stored settings end as
    // they began, and each toggle has been pressed as a player presses it. Settings that autoplay
    // did not open (or has finished with) are closed.
    // Headless runs also follow the links (the pages are not opened there, only logged); a run with
    // a window leaves them alone, so autoplay never starts the desktop's browser.
    static constexpr std::array<std::string_view, 8> kHeadless = {"SoundToggle",     "SoundToggle",       "VibrationToggle",
                                                                  "VibrationToggle", "TermsButton",       "PrivacyPolicyButton",
                                                                  "PrivacyButton",   "SettingsCloseButton"};
    static constexpr std::array<std::string_view, 5> kWindowed = {"SoundToggle", "SoundToggle", "VibrationToggle",
                                                                  "VibrationToggle", "SettingsCloseButton"};
    const bool headless = eng::Engine::Current().headless();
    const std::span<const std::string_view> steps = headless ? std::span<const std::string_view>(kHeadless) : kWindowed;
    const bool scripted = settingsStep_ >= 1 && settingsStep_ <= static_cast<int>(steps.size());
    const std::string_view name = scripted ? steps[static_cast<size_t>(settingsStep_ - 1)] : steps.back();
    if (TapNamed(name) && scripted) ++settingsStep_;
}

void AutoplayScreens::VisitShop() {
    static constexpr std::array<const char*, 3> kTabs = {"Head", "Body", "Legs"};
    MenuManager* menus = MenuManager::instance.get();
    auto* shop = menus ? dynamic_cast<OutfitsMenu*>(menus->MenuOf(MenuType::Outfits)) : nullptr;
    if (!shop || shopVisitedAfter_ != done_ || shopStep_ == 2) {  // done here (or not opened by this visit): leave
        TapNamed("BackButton");
        return;
    }
    if (shop->isPurchasing) return;  // the roulette runs
    if (AdsManager* ads = AdsManager::instance.get())
        if (ads->adOnScreen()) return;  // the shop's video plays to its end
    const int tab = (done_ - 1) % 3;
    const std::string tabName = std::string(TabTypeName(static_cast<TabType>(tab)));
    char line[160];
    // A player back for another launch also spends diamonds and looks in on character selection.
    if (!laterLaunchRead_) {
        laterLaunchRead_ = true;
        laterLaunch_ = SavingManager::GetLaunchedCount() > 1;
    }
    const int afterCommon = laterLaunch_ ? 5 : 2;
    if (shopStep_ == 0) {
        if (static_cast<int>(shop->tabType) != tab) {
            TapNamed(std::string(kTabs[static_cast<size_t>(tab)]) + "Tab");
            return;
        }
        if (shop->currentPanel != 0) {
            TapNamed("PreviousPageButton");
            return;
        }
        const int32_t price = shop->CurrentPrice();
        if (SavingManager::Currency() < price || !FindButton("UnlockRandomButton")) {
            std::snprintf(line, sizeof line, "shop tab=%s skipped price=%d balance=%d", tabName.c_str(), price, SavingManager::Currency());
            Print(line);
            shopStep_ = afterCommon;
            return;
        }
        if (TapNamed("UnlockRandomButton")) {
            shopPrice_ = price;
            shopBought_ = shop->revealing;
            shopStep_ = shopBought_ >= 0 ? 1 : 2;
        }
        return;
    }
    if (shopStep_ == 1) {
        // Revealed (and worn by the reveal): a player taps it on the page to be sure.
        if (!TapNamed("Outfit " + std::to_string(shopBought_))) return;
        std::snprintf(line, sizeof line, "shop tab=%s outfit=%d price=%d balance=%d", tabName.c_str(), shopBought_, shopPrice_,
                      SavingManager::Currency());
        Print(line);
        shopStep_ = shopVideoWatched_ ? afterCommon : 3;
        return;
    }
    // Once per run, the shop's video for its cash (when one is ready: otherwise its popup answers).
    if (shopStep_ == 3) {
        shopCashBefore_ = SavingManager::Currency();
        if (TapNamed("WatchVideoButton")) {
            shopVideoWatched_ = true;
            shopStep_ = 4;
        } else if (!FindButton("WatchVideoButton")) {
            shopStep_ = afterCommon;
        }
        return;
    }
    if (shopStep_ >= 5) {
        VisitEpicPage(*shop, tabName);
        return;
    }
    std::snprintf(line, sizeof line, "shop tab=%s video cash=%+d balance=%d", tabName.c_str(), SavingManager::Currency() - shopCashBefore_,
                  SavingManager::Currency());
    Print(line);
    shopStep_ = afterCommon;
}

void AutoplayScreens::Print(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
    eng::Log::Info("Autoplay: {}", line);
}

void AutoplayScreens::VisitEpicPage(OutfitsMenu& shop, const std::string& tabName) {
    char line[160];
    if (shopStep_ == 5) {
        // The epic page, the last of the tab, priced in diamonds: one outfit when they cover it.
        if (shop.currentPanel < 2) {
            TapNamed("NextPageButton");
            return;
        }
        const RarityPriceInfo& page = shop.rarityPriceInfo[2];
        const int32_t price = shop.CurrentPrice(), diamonds = SavingManager::Diamonds();
        if (page.currencyType != CurrencyType::diamond || !FindButton("UnlockRandomButton")) {  // none left to draw
            std::snprintf(line, sizeof line, "shop tab=%s epic none", tabName.c_str());
            Print(line);
            shopStep_ = 7;
            return;
        }
        if (diamonds < price) {
            std::snprintf(line, sizeof line, "shop tab=%s epic skipped price=%d diamonds=%d", tabName.c_str(), price, diamonds);
            Print(line);
            shopStep_ = 7;
            return;
        }
        if (TapNamed("UnlockRandomButton")) {
            shopPrice_ = price;
            shopBought_ = shop.revealing;
            shopStep_ = shopBought_ >= 0 ? 6 : 7;
        }
        return;
    }
    if (shopStep_ == 6) {
        if (!TapNamed("Outfit " + std::to_string(shopBought_))) return;
        std::snprintf(line, sizeof line, "shop tab=%s epic outfit=%d price=%d diamonds=%d", tabName.c_str(), shopBought_, shopPrice_,
                      SavingManager::Diamonds());
        Print(line);
        shopStep_ = 7;
        return;
    }
    // Once per run: the shop's character button (the visit ends when the shop shows again).
    if (characterVisited_) {
        shopStep_ = 2;
        return;
    }
    if (TapNamed("CharacterSelectionButton")) {
        characterVisited_ = true;
        characterStep_ = 0;
        shopStep_ = 2;
    }
}

void AutoplayScreens::VisitCharacterSelection() {
    // Another character than the one shown (drawn from the seed), then back to the shop. A
    // selection autoplay did not open here, or is done with, is left at once.
    MenuManager* menus = MenuManager::instance.get();
    auto* menu = menus ? dynamic_cast<CharacterSelectionMenu*>(menus->MenuOf(MenuType::CharacterSelection)) : nullptr;
    if (!menu || !characterVisited_ || characterStep_ != 0) {
        TapNamed("BackButton");
        return;
    }
    const int count = static_cast<int>(menu->charactersMeta.size());
    const int was = menu->CurrentCharacter();
    const int chosen = count > 1 ? static_cast<int>((static_cast<uint64_t>(was) + 1 + Mix(plan_.seed ^ 0x63686172ull) %
                                                     static_cast<uint64_t>(count - 1)) % static_cast<uint64_t>(count))
                                 : was;
    auto* selector = FindComponent<CharacterSelector>("Character " + std::to_string(chosen));
    eng::Button* face = selector ? FindIn<eng::Button>(selector->gameObject(), "Face") : nullptr;
    if (!face || !face->interactable || !TapButton(*face)) return;
    char line[64];
    std::snprintf(line, sizeof line, "character chosen=%d was=%d", chosen, was);
    Print(line);
    characterStep_ = 1;
}

bool AutoplayScreens::RatesUs(uint64_t seed, int rank) {
    return (Mix(seed ^ (0x72617465ull + static_cast<uint64_t>(rank))) & 1u) != 0;
}

void AutoplayScreens::AnswerRateUs() {
    // Rating opens the store page: only headless runs rate (the page is logged there, not opened),
    // so a run with a window never starts the desktop's browser.
    if (rateUsAnswered_) return;  // closing
    const int rank = SavingManager::Rank();
    const bool rate = eng::Engine::Current().headless() && RatesUs(plan_.seed, rank);
    if (!TapNamed(rate ? "RateUsButton" : "RateUsLaterButton")) return;
    rateUsAnswered_ = true;
    char line[64];
    std::snprintf(line, sizeof line, "rate-us rank=%d answer=%s", rank, rate ? "rate" : "later");
    Print(line);
}

bool AutoplayScreens::QuitTournament() {
    MiniGameCommonController* round = MiniGameCommonController::instance.get();
    const bool inPlay = round && round->GetGameplayState() == GameplayState::GameplayInProgress;
    char line[96];
    switch (quitStep_) {
        case 0: {  // once a round is over and the next one plays: the HUD's quit button
            int finished = 0;
            for (int w : wins_) finished += w;
            if (!inPlay || finished < 1) return false;
            if (TapNamed("QuitButton")) quitStep_ = 1;
            return true;
        }
        case 1:  // no: the round goes on
            if (!TapNamed("NoButton")) return true;
            quitClock_ = round ? static_cast<int>(round->GetTimer()) : 0;
            std::snprintf(line, sizeof line, "quit tournament=%d answer=no clock=%d", done_ + 1, quitClock_);
            Print(line);
            quitStep_ = 2;
            return true;
        case 2:  // once the round's clock has moved on two seconds (in this round or a later one): again
            if (FindButton("NoButton")) return true;  // the pop-up still closes
            if (!inPlay) return false;
            if (std::abs(static_cast<int>(round->GetTimer()) - quitClock_) < 2) return true;
            if (TapNamed("QuitButton")) quitStep_ = 3;
            return true;
        case 3:  // yes: back to the main menu
            if (!TapNamed("YesButton")) return true;
            std::snprintf(line, sizeof line, "quit tournament=%d answer=yes clock=%d", done_ + 1,
                          round ? static_cast<int>(round->GetTimer()) : 0);
            Print(line);
            quitThis_ = true;
            quitStep_ = 4;
            return true;
        default:  // left: the main menu loads
            return true;
    }
}

bool AutoplayScreens::OpensTrophy(uint64_t seed, int tournament) {
    return (Mix(seed ^ (0x74726F70ull + static_cast<uint64_t>(tournament))) & 1u) != 0;
}

void AutoplayScreens::MiniGameScreens() {
    // The tournament end: the trophy behind a video, or no thanks (drawn per tournament). A video
    // that is not ready answers with its popup's OK, and then no thanks.
    if (AdsManager* ads = AdsManager::instance.get())
        if (ads->adOnScreen()) return;  // a player watches the video to its end
    if (playing_ && plan_.quitTournament == done_ + 1 && QuitTournament()) return;
    // In marketing mode every video succeeds at once: autoplay takes every doubled reward and
    // every trophy.
    const bool marketing = AdsManager::IsMarketing();
    if (!trophyTapped_ && (marketing || OpensTrophy(plan_.seed, done_)) && !FindButton("OkButton"))
        if (eng::Button* open = FindButton("LookInsideButton")) {
            trophyTapped_ = TapButton(*open);
            return;
        }
    if (marketing)
        if (eng::Button* video = FindButton("DoubleRewardButton")) {
            TapButton(*video);
            return;
        }
    // Once per run, the second tournament's first round reward is taken with its video (one that
    // is not ready answers with the popup's OK, then the plain collect).
    if (!resultsVideoTapped_ && done_ == 1 && !FindButton("OkButton"))
        if (eng::Button* video = FindButton("DoubleRewardButton")) {
            resultsVideoTapped_ = TapButton(*video);
            return;
        }
    for (std::string_view name : preferred)
        if (eng::Button* b = FindButton(name)) {
            TapButton(*b);
            return;
        }
}

uint64_t AutoplayScreens::ProgressSignature() const {
    uint64_t h = 0x243F6A8885A308D3ull;
    auto add = [&h](uint64_t v) { h = Mix(h ^ v); };
    auto& scenes = eng::Engine::Current().scenes();
    for (auto& scene : scenes.loaded()) add(static_cast<uint64_t>(scene->buildIndex() + 2));
    add(static_cast<uint64_t>(done_) << 8 | (playing_ ? 1u : 0u));
    add(typed_);
    add(reinterpret_cast<uintptr_t>(lastButton_));
    add(static_cast<uint64_t>(static_cast<int64_t>(lastPosition_.x)) << 32 ^ static_cast<uint64_t>(static_cast<int64_t>(lastPosition_.y)));
    if (MenuManager* menus = MenuManager::instance.get()) {
        add(static_cast<uint64_t>(menus->CurrentType()) << 1 | (menus->InTransit() ? 1u : 0u));
        if (auto* main = dynamic_cast<MainMenu*>(menus->MenuOf(MenuType::MainMenuScreen)))
            add(static_cast<uint64_t>(main->SelectedCard() + 1) << 1 | (main->isAnimatingCarousel ? 1u : 0u));
        if (XpManager* xp = menus->GetXpManager()) add(xp->IsAnimating() ? 3u : 5u);
    }
    if (const auto& round = MiniGameCommonController::instance) {
        add(static_cast<uint64_t>(round->GetGameplayState()));
        add(static_cast<uint64_t>(static_cast<int64_t>(round->GetTimer())));  // the round clock, whole seconds
    }
    if (TournamentTracker* tracker = TournamentTracker::instance.get())
        for (const auto& c : tracker->GetContestantsList())
            if (c) add(static_cast<uint64_t>(c->roundWins));
    if (AdsManager* ads = AdsManager::instance.get()) add(ads->adOnScreen() ? 7u : 11u);
    return h;
}

void AutoplayScreens::Watchdog() {
    const double now = eng::Engine::Current().realTime();
    const int frame = eng::Time::frameCount;
    const eng::Scene& active = eng::SceneManager::GetActiveScene();
    if (active.buildIndex() != activeScene_) {
        activeScene_ = active.buildIndex();
        eng::Log::Info("Autoplay: scene {} ({}) active at frame {}", activeScene_, active.name(), frame);
    }
    const uint64_t signature = ProgressSignature();
    if (signature != lastSignature_ || progressFrame_ == 0) {
        lastSignature_ = signature;
        progressAt_ = now;
        progressFrame_ = frame;
        return;
    }
    if (now - progressAt_ <= plan_.watchdogSeconds || quitting_) return;
    std::string screen = "-";
    if (MenuManager* menus = MenuManager::instance.get()) screen = std::to_string(static_cast<int>(menus->CurrentType()));
    std::string round = "-";
    if (const auto& r = MiniGameCommonController::instance)
        round = std::to_string(static_cast<int>(r->GetGameplayState())) + "@" + std::to_string(r->GetTimer());
    char line[400];
    std::snprintf(line, sizeof line,
                  "watchdog: no progress for %.0f s of game time since frame %d (now frame %d; scene %d %s, menu %s, round %s, "
                  "tournament %d); replay: --seed %llu --frame-dt %.17g",
                  plan_.watchdogSeconds, progressFrame_, frame, activeScene_, active.name().c_str(), screen.c_str(), round.c_str(),
                  done_ + 1, static_cast<unsigned long long>(plan_.seed), plan_.frameDt);
    watchdogReport_ = line;
    std::printf("%s\n", line);
    std::fflush(stdout);
    eng::Log::Error("Autoplay {}", line);
    stuck = true;
    quitting_ = true;
    eng::Engine::Current().Quit();
}

void AutoplayScreens::OnReadInput() {
    Watch();
    Watchdog();
    const double now = eng::Engine::Current().realTime();
    if (now < nextTap_ || quitting_) return;
    nextTap_ = now + interval;
    if (!FrontEnd()) MiniGameScreens();
}

void AutoplayScreens::WriteAudioRecord() const {
    const std::string path = eng::DataDirectory::File(kAudioRecordFile);
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        eng::Log::Warning("Autoplay: could not write {}", path);
        return;
    }
    out << "frame\tkind\tsource\tclip\tloop\n";
    for (const eng::AudioEvent& e : eng::AudioSystem::Get().recording())
        out << e.frame << '\t' << KindName(e.kind) << '\t' << e.source << '\t' << e.clip << '\t' << (e.loop ? 1 : 0) << '\n';
}

}  // namespace game
