// Rozeri Zirod in play makes no heap allocation: once play is warm (the opponents' opening phase,
// whose burst of routines sizes the routine pools and wait lists, and a first goal, whose
// confetti, tweens, messages and ball reset size theirs), 10 s of autoplayed play, engine and
// game together, through the next goal, allocate nothing. Its own program: it replaces the global
// allocator.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/soccer/AIController.h"
#include "game/minigames/soccer/FootBall.h"
#include "game/minigames/soccer/SoccerManager.h"
#include "engine/physics/Rigidbody.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/RozeriZirodScene.h"
#include "tools/scenes/TestWorld.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
// Every counted allocation passes here: a debugger breakpoint on it shows where they come from.
[[gnu::noinline]] void Counted() { asm volatile(""); }
// PG_ALLOC_TRACE=1 in a sanitizer build prints where the first counted allocations came from.
void* Allocate(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_counting = false;  // the trace itself may allocate
        g_allocations.fetch_add(1, std::memory_order_relaxed);
        Counted();
#if defined(__SANITIZE_ADDRESS__)
        static const bool trace = std::getenv("PG_ALLOC_TRACE") != nullptr;
        if (trace && g_allocations.load() < 200) __sanitizer_print_stack_trace();
#endif
        g_counting = true;
    }
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace
void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace game {
namespace {

TEST(PlayAllocation, TenSecondsOfRozeriZirodPlayAllocateNothing) {
    eng::Prefs::UseMemory();
    SetAutoplay(true);
    {
        eng::test::TestWorld world(1.0 / 60.0, 7);
        RegisterGameScenes();
        ASSERT_TRUE(world.LoadScene(RozeriZirodScene::kBuildIndex));
        auto inPlay = [] {
            const auto& round = MiniGameCommonController::instance;
            return round && round->GetGameplayState() == GameplayState::GameplayInProgress;
        };
        ASSERT_TRUE(world.StepUntil(inPlay, 15 * 60));
        world.Step(static_cast<int>((AIController::kOpeningPhaseSeconds + 1.0f) * 60.0f));
        eng::GameObject* managerGo = eng::GameObject::Find("SoccerManager");
        ASSERT_TRUE(managerGo);
        SoccerManager* soccer = managerGo->GetComponent<SoccerManager>();
        ASSERT_TRUE(soccer && soccer->footBall && soccer->footBall->rigidBody);
        auto goals = [&] { return soccer->playerScore + soccer->opponentScore; };
        // A first goal to warm up with (the goal's effects and the ball's reset run once).
        ASSERT_TRUE(world.StepUntil([&] { return goals() > 0; }, 40 * 60)) << "no goal to warm up with";
        ASSERT_TRUE(world.StepUntil([&] { return !soccer->footBall->rigidBody->isKinematic(); }, 10 * 60));
        world.Step(60);
        ASSERT_TRUE(inPlay());
        const int goalsBefore = goals();
        long perFrameWorst = 0;
        long total = 0;
        int frames = 0;
        // At least 10 s, and on through the next goal and the ball's reset (at most 50 s in all).
        auto measuring = [&] {
            if (frames < 10 * 60) return true;
            return frames < 50 * 60 && (goals() == goalsBefore || soccer->footBall->rigidBody->isKinematic());
        };
        for (; measuring() && inPlay(); ++frames) {
            g_allocations = 0;
            g_counting = true;
            world.Step();
            g_counting = false;
            total += g_allocations.load();
            perFrameWorst = std::max(perFrameWorst, g_allocations.load());
        }
        EXPECT_GE(frames, 10 * 60) << "the round ended before 10 s of play";
        EXPECT_GT(goals(), goalsBefore) << "no goal in the measured play";
        EXPECT_EQ(total, 0) << "heap allocations over " << frames << " frames of play (worst frame: " << perFrameWorst
                            << ", goals meanwhile: " << goals() - goalsBefore << ")";
    }
    SetAutoplay(false);
}

}  // namespace
}  // namespace game
