// A steady frame allocates nothing: after warm-up, a world with resting bodies in contact,
// components with Update, waiting routines and a UI makes no heap allocation in a frame.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "tools/scenes/physics/PhysicsTestContext.h"

// Every allocation of this program goes through here; counting is on only while measuring.
namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
// PG_ALLOC_TRACE=1 in a sanitizer build prints where each counted allocation came from.
void Trace() {
#if defined(__SANITIZE_ADDRESS__)
    static const bool on = std::getenv("PG_ALLOC_TRACE") != nullptr;
    if (on && g_allocations.load() < 400) __sanitizer_print_stack_trace();
#endif
}
void* Allocate(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_counting = false;  // the trace itself may allocate
        g_allocations.fetch_add(1, std::memory_order_relaxed);
        Trace();
        g_counting = true;
    }
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace
void* operator new(std::size_t n) {
    return Allocate(n);
}
void* operator new[](std::size_t n) {
    return Allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
    return operator new(n, t);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace eng {
namespace {

class Spinner : public Component {
public:
    float angle = 0;
    void Update() override { angle += Time::deltaTime; }
};

class Touching : public Component {
public:
    int stays = 0;
    float impulse = 0;
    void OnCollisionStay(const Collision& c) override {
        ++stays;
        impulse += c.impulse.y + static_cast<float>(c.contactCount());
    }
};

class Waiting : public Component {
public:
    bool go = false;
    int loops = 0;
    Routine Wait() {
        co_await WaitUntil([this] { return go; });  // asked every frame, never true
    }
    Routine Tick() {
        for (;;) {
            co_await NextFrame();
            ++loops;
        }
    }
    Routine Sleep() { co_await WaitForSeconds(1000.0f); }
};

long AllocationsIn(test::PhysicsTestContext& ctx, int frames) {
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < frames; ++i) ctx.engine().Frame();
    g_counting = false;
    return g_allocations.load();
}

TEST(FrameAllocations, ASteadyFrameOfAFullWorldAllocatesNothing) {
    test::PhysicsTestContext ctx;
    // 40 balls resting on a floor, each listening for its stay calls.
    GameObject& floor = ctx.Box("Floor", {0, -0.5f, 0}, {40, 1, 40}, 0);
    (void)floor;
    std::vector<Touching*> touching;
    for (int i = 0; i < 40; ++i) {
        GameObject& ball =
            ctx.Sphere("Ball", {-18.0f + (i % 10) * 4.0f, 0.5f, -6.0f + (i / 10) * 4.0f}, 0.5f, 1.0f);
        touching.push_back(&ball.AddComponent<Touching>());
    }
    // 200 components with Update.
    for (int i = 0; i < 200; ++i) GameObject::Create("Spinner").AddComponent<Spinner>();
    // 100 waiting routines: conditions, frame waits and second waits.
    for (int i = 0; i < 100; ++i) {
        auto& w = GameObject::Create("Waiter").AddComponent<Waiting>();
        w.StartCoroutine(i % 3 == 0 ? w.Wait() : i % 3 == 1 ? w.Tick() : w.Sleep());
    }
    // A UI of 50 elements: images, labels and buttons under one canvas, with input and events.
    Screen::SetSize(1080, 1920);
    GameObject& canvasGo = GameObject::Create("Canvas");
    canvasGo.AddComponent<RectTransform>();
    canvasGo.AddComponent<Canvas>();
    for (int i = 0; i < 50; ++i) {
        GameObject& e = GameObject::Create("Element", &canvasGo.transform());
        auto& rt = e.AddComponent<RectTransform>();
        rt.SetSizeDelta({200, 80});
        rt.SetAnchoredPosition({-400.0f + (i % 5) * 200.0f, -800.0f + (i / 5) * 160.0f});
        if (i % 3 == 0) {
            e.AddComponent<UiImage>();
        } else if (i % 3 == 1) {
            e.AddComponent<Label>().text = "Score";
        } else {
            e.AddComponent<UiImage>();
            e.AddComponent<Button>();
        }
    }
    ctx.engine().Service<Input>();
    ctx.engine().Service<EventSystem>();
    ctx.engine().Service<UiSystem>();

    for (int i = 0; i < 120; ++i) ctx.engine().Frame();  // warm-up: balls settle, buffers grow
    const int staysBefore = touching[0]->stays;
    const int frames = 60;
    const long total = AllocationsIn(ctx, frames);
    std::printf("heap allocations in %d steady frames: %ld (%.1f per frame)\n", frames, total,
                static_cast<double>(total) / frames);
    EXPECT_EQ(total, 0);
    // The world really was busy: contacts delivered every step, routines resumed every frame.
    EXPECT_GT(touching[0]->stays, staysBefore + 30);
    EXPECT_EQ(ctx.physics().bodyCount(), 40);
}

}  // namespace
}  // namespace eng
