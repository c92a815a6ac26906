#pragma once
// With --autoplay the game is played from the start-up scene as a player would, by taps and typed
// text injected through the event system and the input: on the first launch a name is typed into
// character selection and the consent prompt answered (the answer drawn from the seed); on the
// main menu the carousel is turned to the chosen mini-game and PLAY tapped; between rounds the
// plain reward is collected and round videos declined; at a tournament's end the trophy is opened
// behind its video or declined, as the seed draws; a rank up's reward is collected. After each
// tournament, back on the main menu, one line is printed:
//
//   tournament 1/3 RozeriZirod rounds=3 wins=2,1 winner=Me cash=+340 diamonds=+5 xp=+40 rank=2 balance=1340
//
// and after the last one the run quits. Screens are answered every `interval` seconds of the
// engine's real time, which a headless run advances by its fixed frame time: nothing ever sleeps.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineService.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace game {

struct AutoplayPlan {
    int tournaments = -1;   // tournaments to play before quitting (-1: play on)
    int card = -1;          // carousel index of the mini-game to play (-1: the seed's choice)
    uint64_t seed = 1;      // draws the typed name, the consent answer and the mini-game
    std::string name;       // the name to type ("": one drawn from the seed)
};

class AutoplayScreens final : public eng::EngineService {
public:
    // The plan a service made from now on follows (main sets it from the command line).
    static void Configure(const AutoplayPlan& plan);
    static const AutoplayPlan& Plan();
    // True when the plan named a mini-game whose scene is not registered (the run then quits at once).
    static bool Misconfigured();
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
    // Taps made so far (for tests and logs).
    int taps() const { return taps_; }
    int tournamentsDone() const { return done_; }
    // The lines printed so far.
    const std::vector<std::string>& lines() const { return lines_; }

    int order() const override { return 20; }  // after Input and the event system in the input step
    void OnReadInput() override;

private:
    bool FrontEnd();            // the main-menu scene's screens; false when there is none
    void MiniGameScreens();     // the screens between rounds
    void Watch();               // follows the running tournament
    void Report();
    bool TapNamed(std::string_view name);
    bool TapButton(eng::Button& button);
    eng::Button* FindButton(std::string_view name) const;
    int TargetCard() const;
    void WriteAudioRecord() const;

    AutoplayPlan plan_;
    double nextTap_ = 0.0;
    double idleSince_ = -1.0;
    int taps_ = 0;
    int done_ = 0;
    bool playing_ = false;       // a tournament was started and not yet reported
    bool quitting_ = false;
    bool trophyTapped_ = false;
    const eng::Button* lastButton_ = nullptr;  // the button seen last, and where (taps wait for it to rest)
    glm::vec2 lastPosition_{0.0f};  // the trophy's video was asked for in this tournament
    size_t typed_ = 0;           // letters of the name typed so far
    int32_t cashBefore_ = 0, diamondsBefore_ = 0;
    std::string game_;
    std::vector<int> wins_;
    std::string winner_;
    std::vector<std::string> lines_;
};

}  // namespace game
