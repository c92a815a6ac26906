// Play allocates nothing: every heap allocation made during 10 s of an autoplayed Vurizo Doroz round
// after the count-down, engine and game together, is counted (this binary replaces the global
// operator new) and put down to the innermost functions of ours on its call stack: this
// mini-game, the rest of the game, or the engine. The count starts once play is warm (a candy
// collected by each side, whose score pulses and messages start their first routines), as in the
// Rozeri Zirod test; pools, audio voices and contact pairs are all made with the scene.
// (This file pairs its own operator new with free, which the compiler cannot see through.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <gtest/gtest.h>

#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/pinata/PinataPanicAIController.h"
#include "game/minigames/pinata/PinataPanicPlayerController.h"
#include "game/minigames/pinata/PinatapanicManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/AudioSetup.h"
#include "tests/engine/audio/AudioTestClips.h"
#include "tests/game/minigames/pinata/PinataScene.h"

namespace {

constexpr int kMaxRecorded = 2048;
constexpr int kDepth = 24;

struct Recorded {
    void* frames[kDepth];
    int depth;
};

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
Recorded recorded[kMaxRecorded];
thread_local bool inHook = false;

void Count() {
    if (!counting.load(std::memory_order_relaxed) || inHook) return;
    inHook = true;
    const long n = allocations.fetch_add(1, std::memory_order_relaxed);
    if (n < kMaxRecorded) recorded[n].depth = backtrace(recorded[n].frames, kDepth);
    inHook = false;
}

}  // namespace

void* operator new(std::size_t size) {
    Count();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    Count();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    Count();
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace pinata_test {
namespace {

enum class Owner { Pinata, OtherGame, Engine, Other };

// The pieces of this mini-game, as they appear in mangled names.
constexpr const char* kPinataNames[] = {"4game6Toffee",     "4game6Pinata",          "PinatapanicManager",
                                        "4game11PinataPanic", "4game4Rope",          "SplineHelper",
                                        "PinataJumpButton", "ParticleActivationManager"};

// The function name of a backtrace_symbols line (the binary's path and the address differ
// between runs).
std::string FunctionOf(const char* line) {
    std::string s = line;
    const size_t open = s.find('('), plus = s.find('+', open);
    if (open != std::string::npos && plus != std::string::npos) return s.substr(open + 1, plus - open - 1);
    return s;
}

// The innermost frame of ours decides: game::... or eng::... (mangled names hold N4game / N3eng).
// The site is that frame and the next two of ours above it, innermost first.
Owner Classify(const Recorded& r, std::string& site) {
    char** names = backtrace_symbols(r.frames, r.depth);
    Owner owner = Owner::Other;
    site = "?";
    int ours = 0;
    for (int i = 1; names && i < r.depth && ours < 3; ++i) {
        const char* name = names[i];
        // (const member functions mangle as NK...)
        const char* game = std::strstr(name, "N4game") ? std::strstr(name, "N4game") : std::strstr(name, "NK4game");
        const char* eng = std::strstr(name, "N3eng") ? std::strstr(name, "N3eng") : std::strstr(name, "NK3eng");
        if (!game && !eng) continue;
        if (ours++ == 0) {
            site = FunctionOf(name);
            if (!game || (eng && eng < game)) {
                owner = Owner::Engine;
            } else {
                owner = Owner::OtherGame;
                for (const char* piece : kPinataNames)
                    if (std::strstr(name, piece)) owner = Owner::Pinata;
            }
        } else {
            site += " < " + FunctionOf(name);
        }
    }
    std::free(names);
    return owner;
}

TEST(PlayAllocations, TenSecondsOfPlayAfterTheCountDownAllocateNothing) {
    void* warm[4];
    backtrace(warm, 4);  // the unwinder loads itself on first use
    eng::Prefs::UseMemory();
    PinataScene scene(/*autoplay=*/false, 4);
    // The player is driven by the opponent's logic (as autoplay does, without its screen answering).
    scene.player->gameObject().AddComponent<game::PinataPanicAIController>().human = scene.player;
    // The sounds of play go through a real audio manager.
    eng::GameObject& audioGo = eng::GameObject::CreateInactive("AudioManager");
    auto& audio = audioGo.AddComponent<game::AudioManager>();
    game::AudioSetup::BuildMixer(audio);
    using eng::test::ToneClip;
    audio.clips = {{game::ClipType::tapToJump, ToneClip("tapToJump", 0.1), 1.0f, false},
                   {game::ClipType::scorePoint, ToneClip("scorePoint", 0.1), 1.0f, false},
                   {game::ClipType::collideWithPinata, ToneClip("collideWithPinata", 0.1), 1.0f, false}};
    audioGo.SetActive(true);
    ASSERT_TRUE(scene.StartPlay());
    auto inPlay = [&] { return scene.round && scene.round->GetGameplayState() == game::GameplayState::GameplayInProgress; };
    ASSERT_TRUE(scene.world().StepUntil(
        [&] { return scene.manager->playerScore > 0 && scene.manager->opponentScore > 0; }, 20 * 60))
        << "no candy collected by each side to warm up with";
    const int scoreBefore = scene.manager->playerScore + scene.manager->opponentScore;

    counting = true;
    scene.world().StepSeconds(10.0);
    counting = false;
    const long total = allocations.load();
    EXPECT_TRUE(inPlay()) << "the round ended before 10 s of play were measured";
    ASSERT_GT(scene.manager->playerScore + scene.manager->opponentScore, scoreBefore) << "nothing was played";

    long counts[4] = {0, 0, 0, 0};
    std::map<std::string, int> sites;
    for (long i = 0; i < std::min<long>(total, kMaxRecorded); ++i) {
        std::string site;
        const Owner owner = Classify(recorded[i], site);
        ++counts[static_cast<int>(owner)];
        static constexpr const char* kTags[] = {"[pinata] ", "[game] ", "[engine] ", "[other] "};
        ++sites[kTags[static_cast<int>(owner)] + site];
        // PG_ALLOC_STACK=text prints the whole stack of each allocation whose site holds text.
        if (const char* want = std::getenv("PG_ALLOC_STACK"); want && site.find(want) != std::string::npos) {
            std::printf("-- allocation %ld:\n", i);
            backtrace_symbols_fd(recorded[i].frames, recorded[i].depth, 1);
        }
    }
    std::printf("allocations in 10 s of play: %ld (pinata %ld, rest of the game %ld, engine %ld, other %ld; "
                "%ld classified)\n",
                total, counts[0], counts[1], counts[2], counts[3], std::min<long>(total, kMaxRecorded));
    for (const auto& [site, n] : sites) std::printf("  %5d  %s\n", n, site.c_str());
    RecordProperty("pinata_allocations", static_cast<int>(counts[0]));
    RecordProperty("other_game_allocations", static_cast<int>(counts[1]));
    RecordProperty("engine_allocations", static_cast<int>(counts[2]));
    EXPECT_EQ(total, 0) << "heap allocations during 10 s of play (pinata " << counts[0] << ", rest of the game "
                        << counts[1] << ", engine " << counts[2] << "; sites above)";
}

}  // namespace
}  // namespace pinata_test
