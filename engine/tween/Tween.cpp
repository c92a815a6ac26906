#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SmallPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenState.h"

namespace eng {

namespace detail {

void TweenState::Apply(float p) const {
    Transform* t = target.get();
    if (!t) return;
    if (p >= 1.0f) {
        if (scaleChannel())
            t->SetLocalScale(to);
        else
            t->SetLocalPosition(to);
        return;
    }
    const float e = EaseValue(ease, p);
    switch (kind) {
        case TweenKind::ScaleTo:
            t->SetLocalScale(from + (to - from) * e);
            break;
        case TweenKind::PunchScale: {
            // A sine swing that fades out linearly: zero at both ends.
            const float swing =
                std::sin(std::numbers::pi_v<float> * static_cast<float>(vibrato) * e) * (1.0f - e);
            t->SetLocalScale(to + amount * swing);
            break;
        }
        case TweenKind::ShakePosition: {
            RandomStream& rng = Random::cosmetic();
            const glm::vec3 r(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f));
            t->SetLocalPosition(to + amount * r * (1.0f - e));
            break;
        }
    }
}

}  // namespace detail

using detail::TweenKind;
using detail::TweenState;

Tween::Tween(Engine& engine) {
    (void)engine;
    // Room for the tweens of a busy screen, made with the engine: the lists are reserved and the
    // pool holds tween states already, so starting tweens in play allocates nothing.
    constexpr size_t kRoom = 64;
    running_.reserve(kRoom);
    batch_.reserve(kRoom);
    completed_.reserve(kRoom);
    std::vector<std::shared_ptr<TweenState>> warm;
    warm.reserve(kRoom);
    for (size_t i = 0; i < kRoom; ++i) warm.push_back(std::allocate_shared<TweenState>(eng::detail::PoolAllocator<TweenState>{}));
}
Tween::~Tween() = default;

TweenHandle Tween::Launch(std::shared_ptr<TweenState> state) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        // Nothing can advance it: land on the end value at once.
        Log::Warning("Tween started without an engine; its target jumps to the end value");
        state->Apply(1.0f);
        return TweenHandle();
    }
    return engine->Service<Tween>().Start(std::move(state));
}

TweenHandle Tween::Start(std::shared_ptr<TweenState> state) {
    // The running tween of the same channel gives way; a punch or shake keeps its resting value.
    for (auto& other : running_) {
        if (other->finished || other->target != state->target ||
            other->scaleChannel() != state->scaleChannel())
            continue;
        if (state->kind != TweenKind::ScaleTo) state->to = other->endValue();
        other->finished = true;
    }
    std::erase_if(running_, [](const std::shared_ptr<TweenState>& s) { return s->finished; });
    running_.push_back(state);
    return TweenHandle(state);
}

TweenHandle Tween::ScaleTo(Transform& target, const glm::vec3& scale, float duration) {
    auto s = std::allocate_shared<TweenState>(eng::detail::PoolAllocator<TweenState>{});
    s->kind = TweenKind::ScaleTo;
    s->target = Ref<Transform>(target);
    s->from = target.localScale();
    s->to = scale;
    s->duration = duration;
    return Launch(std::move(s));
}

TweenHandle Tween::PunchScale(Transform& target, const glm::vec3& punch, float duration) {
    auto s = std::allocate_shared<TweenState>(eng::detail::PoolAllocator<TweenState>{});
    s->kind = TweenKind::PunchScale;
    s->target = Ref<Transform>(target);
    s->to = target.localScale();
    s->amount = punch;
    s->duration = duration;
    return Launch(std::move(s));
}

TweenHandle Tween::ShakePosition(Transform& target, const glm::vec3& strength, float duration) {
    auto s = std::allocate_shared<TweenState>(eng::detail::PoolAllocator<TweenState>{});
    s->kind = TweenKind::ShakePosition;
    s->target = Ref<Transform>(target);
    s->to = target.localPosition();
    s->amount = strength;
    s->duration = duration;
    return Launch(std::move(s));
}

void Tween::Kill(Transform& target, bool complete) {
    Engine* engine = Engine::CurrentOrNull();
    Tween* self = engine ? engine->FindService<Tween>() : nullptr;
    if (!self) return;
    std::vector<std::shared_ptr<TweenState>> hit;
    for (auto& s : self->running_)
        if (!s->finished && s->target == &target) hit.push_back(s);
    for (auto& s : hit) TweenHandle(s).Kill(complete);
}

bool Tween::IsTweening(const Transform& target) {
    Engine* engine = Engine::CurrentOrNull();
    Tween* self = engine ? engine->FindService<Tween>() : nullptr;
    if (!self) return false;
    return std::any_of(
        self->running_.begin(), self->running_.end(),
        [&](const std::shared_ptr<TweenState>& s) { return !s->finished && s->target.get() == &target; });
}

int Tween::runningCount() {
    Engine* engine = Engine::CurrentOrNull();
    Tween* self = engine ? engine->FindService<Tween>() : nullptr;
    if (!self) return 0;
    return static_cast<int>(
        std::count_if(self->running_.begin(), self->running_.end(),
                      [](const std::shared_ptr<TweenState>& s) { return !s->finished && s->target; }));
}

void Tween::OnRender() {
    Advance(Time::deltaTime);
}

void Tween::Advance(float dt) {
    // Work on a snapshot: completion calls may start, replace or kill tweens.
    // (Buffers moved in and back out: a completion call may advance tweens again.)
    std::vector<std::shared_ptr<TweenState>> batch, completed;
    batch.swap(batch_);
    completed.swap(completed_);
    batch.assign(running_.begin(), running_.end());
    for (auto& s : batch) {
        if (s->finished) continue;
        if (!s->target) {  // destroyed target: end without touching it
            s->finished = true;
            continue;
        }
        if (s->duration > 0.0f && dt <= 0.0f) continue;  // time stands still
        s->elapsed += dt;
        // Summed frame times fall a hair short of the duration; a microsecond counts as arrived.
        const bool arrived = s->elapsed >= s->duration - 1e-6f;
        const float p = arrived ? 1.0f : s->elapsed / s->duration;
        s->Apply(p);
        if (p >= 1.0f) {
            s->finished = true;
            completed.push_back(s);
        }
    }
    std::erase_if(running_, [](const std::shared_ptr<TweenState>& s) { return s->finished || !s->target; });
    for (auto& s : completed) {
        if (!s->onComplete) continue;
        auto fn = std::move(s->onComplete);
        fn();
    }
    batch.clear();
    completed.clear();
    batch_.swap(batch);
    completed_.swap(completed);
}

}  // namespace eng
