#pragma once
// With --autoplay the game is played from the start-up scene as a player would, by taps and typed
// text injected through the event system and the input: on the first launch a name is typed into
// character selection and the consent prompt answered (the answer drawn from the seed); on the
// main menu the carousel is turned to the chosen mini-game and PLAY tapped; between rounds the
// plain reward is collected and round videos declined; at a tournament's end the trophy is opened
// behind its video or declined, as the seed draws; a rank up's reward is collected; once per run,
// after the first tournament, the settings are opened, each toggle switched off and on again, and
// closed; between tournaments the outfits shop is visited: one outfit of a tab (head after the
// first tournament, body after the second, legs after the third, ...) unlocked with the winnings
// when they cover the common page's price, then worn by a tap on it, and, on the run's first
// visit, the shop's video watched for its cash; each step prints a line:
//
//   shop tab=head outfit=3 price=400 balance=940      (or: shop tab=head skipped price=400 balance=120)
//   shop tab=head video cash=+250 balance=1190
//
// On a later launch (the profile was launched before) each visit also turns to the tab's epic page
// and, when the diamonds cover its price, unlocks one there and wears it; the run's first visit then
// opens character selection from the shop, picks another character (drawn from the seed) and
// comes back:
//
//   shop tab=head epic outfit=12 price=20 diamonds=7   (or: shop tab=head epic skipped price=30 diamonds=7,
//                                                       or, with none left to draw: shop tab=head epic none)
//   character chosen=2 was=0
//
// and when each tournament's first round begins the player's costume is printed:
//
//   wearing tournament=2 costume=3-0-0
//
// The rate-us popup (offered at ranks 4, 8, ...) is answered as the seed draws: rate (headless runs
// only: the store page is logged there, never opened) or later:
//
//   rate-us rank=4 answer=rate      (or: answer=later)
//
// With a quit tournament asked for, that tournament is left in its second round: the HUD's quit
// button, the confirmation answered no (the round goes on), then the quit button again and yes:
//
//   quit tournament=2 answer=no clock=41
//   quit tournament=2 answer=yes clock=38
//
// After each tournament, back on the main menu, one line is printed:
//
//   tournament 1/3 RozeriZirod rounds=3 wins=2,1 winner=Me cash=+340 diamonds=+5 xp=+40 rank=2 balance=1340
//
// or, for a tournament left through the quit confirmation (it counts towards the tournaments asked
// for):
//
//   tournament 2/3 RozeriZirod quit rounds=1 wins=1,0 cash=+52 diamonds=+0 rank=2 balance=1392
//
// and after the last one the run quits. Screens are answered every `interval` seconds of the
// engine's real time, which a headless run advances by its fixed frame time: nothing ever sleeps.
//
// A watchdog follows every run: when nothing on the screens moves (scene, menu, round state and
// clock, scores, the button autoplay is about to press, an ad, the XP count) for `watchdogSeconds`
// of game time, the run prints a "watchdog:" line with the seed, frame time and frame to replay it,
// and quits; main then exits with code 4. Each scene that becomes active is logged with its frame.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineService.h"
#include "game/scenes/HumanPilot.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace game {

class OutfitsMenu;

struct AutoplayPlan {
    int tournaments = -1;   // tournaments to play before quitting (-1: play on)
    int card = -1;          // carousel index of the mini-game to play (-1: the seed's choice)
    uint64_t seed = 1;      // draws the typed name, the consent answer and the mini-game
    std::string name;       // the name to type ("": one drawn from the seed)
    double frameDt = 1.0 / 60.0;    // the run's frame time (printed with a watchdog report, to replay it)
    double watchdogSeconds = 60.0;  // game time a screen or round may go without progress
    SkillLevel skill = SkillLevel::Autopilot;  // how the player's side plays in the mini-games
    double roundSeconds = 0.0;      // > 0: rounds last at most this long (short soak runs)
    int quitTournament = 0;         // > 0: this tournament (1 = the first) is left in its second round
};

class AutoplayScreens final : public eng::EngineService {
public:
    // The plan a service made from now on follows (main sets it from the command line).
    static void Configure(const AutoplayPlan& plan);
    static const AutoplayPlan& Plan();
    // True when the plan named a mini-game whose scene is not registered (the run then quits at once).
    static bool Misconfigured();
    // True when the watchdog stopped the last run.
    static bool Stuck();
    // The name typed and the consent answer a seed gives.
    static std::string NameForSeed(uint64_t seed);
    static bool ConsentForSeed(uint64_t seed);
    // File in the data folder where the audio record is written when the run ends.
    static constexpr const char* kAudioRecordFile = "autoplay_audio.tsv";

    explicit AutoplayScreens(eng::Engine& engine);
    ~AutoplayScreens() override;
    // Seconds of real time between two actions.
    float interval = 0.25f;
    // The mini-game screens' buttons autoplay presses, by object name, first match wins.
    std::vector<std::string_view> preferred = {"CollectButton", "OkButton", "NoThanksButton", "AwesomeButton"};
    // Whether autoplay opens the trophy behind its video at the end of a tournament (else declines).
    static bool OpensTrophy(uint64_t seed, int tournament);
    // Whether autoplay rates the game when the rate-us popup is offered at this rank (else: later).
    static bool RatesUs(uint64_t seed, int rank);
    // Taps made so far (for tests and logs).
    int taps() const { return taps_; }
    int tournamentsDone() const { return done_; }
    // The lines printed so far.
    const std::vector<std::string>& lines() const { return lines_; }
    // The watchdog's report ("" while the run makes progress).
    const std::string& watchdogReport() const { return watchdogReport_; }

    int order() const override { return 20; }  // after Input and the event system in the input step
    void OnReadInput() override;

private:
    bool FrontEnd();            // the main-menu scene's screens; false when there is none
    void MiniGameScreens();     // the screens between rounds
    void Watch();               // follows the running tournament
    void Report();
    void VisitSettings();       // the settings popup: each toggle off and on, then close
    void VisitShop();           // the outfits shop between tournaments
    void VisitEpicPage(OutfitsMenu& shop, const std::string& tabName);  // a later launch's diamonds
    void VisitCharacterSelection();  // opened from the shop on a later launch: another character, then back
    void AnswerRateUs();        // the rate-us popup: rate or later, as the seed draws
    bool QuitTournament();      // the quit button and its confirmation (true while it acts)
    void Print(const char* line);
    bool TapNamed(std::string_view name);
    bool TapButton(eng::Button& button);
    eng::Button* FindButton(std::string_view name) const;
    int TargetCard() const;
    void WriteAudioRecord() const;
    uint64_t ProgressSignature() const;  // changes whenever anything a player sees moves on
    void Watchdog();

    AutoplayPlan plan_;
    double nextTap_ = 0.0;
    double idleSince_ = -1.0;
    int taps_ = 0;
    int done_ = 0;
    bool playing_ = false;       // a tournament was started and not yet reported
    bool quitting_ = false;
    bool trophyTapped_ = false;
    int settingsStep_ = 0;       // 0: settings not visited in this run; 1..5 the next step; 6 done
    int menuTourStep_ = 0;       // after the first tournament: 0 tap the XP bar, 1 the leaderboard, 2 done
    int shopVisitedAfter_ = 0;   // the tournament count when the shop was last entered
    int shopStep_ = 0;           // in the shop: 0 choose and unlock, 1 wear, 3 video, 4 its report,
                                 // 5 the epic page, 6 wear the epic, 7 character selection, 2 leave
    bool laterLaunch_ = false;   // the profile had been launched before this run (read once)
    bool laterLaunchRead_ = false;
    bool characterVisited_ = false;  // character selection was opened from the shop in this run
    int characterStep_ = 0;      // in character selection: 0 choose, 1 back
    bool rateUsAnswered_ = false;  // the rate-us popup on screen was answered (until it closes)
    int quitStep_ = 0;           // in the quit tournament: 0 quit button, 1 no, 2 quit again, 3 yes, 4 left
    int quitClock_ = 0;          // the round clock when the confirmation was answered no
    bool quitThis_ = false;      // the tournament being played was left through the confirmation
    bool shopVideoWatched_ = false;
    int32_t shopCashBefore_ = 0;
    int shopBought_ = -1;        // the outfit the shop's roulette is revealing
    int32_t shopPrice_ = 0;
    bool wearingLogged_ = false; // the costume of this tournament's player was printed
    bool resultsVideoTapped_ = false;  // the second tournament's first round is taken with its video
    const eng::Button* lastButton_ = nullptr;  // the button seen last, and where (taps wait for it to rest)
    glm::vec2 lastPosition_{0.0f};  // the trophy's video was asked for in this tournament
    float lastScale_ = 0.0f;   // its world scale then
    size_t typed_ = 0;           // letters of the name typed so far
    int32_t cashBefore_ = 0, diamondsBefore_ = 0;
    std::string game_;
    std::vector<int> wins_;
    std::string winner_;
    std::vector<std::string> lines_;
    uint64_t lastSignature_ = 0;
    double progressAt_ = 0.0;     // real time of the last progress
    int progressFrame_ = 0;
    int activeScene_ = -2;        // build index of the active scene last seen
    std::string watchdogReport_;
};

}  // namespace game
