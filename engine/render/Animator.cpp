/*
 * Plays the clips of a controller's states on an object and its children. Each Update calls
 * Advance, which starts the default state if needed, takes transitions, moves the time on, fires
 * the events passed and writes the sampled pose, then lets a finished clip leave. Play,
 * transitions and the first start all go through Enter, which sets the time and looks up the
 * targets of the clip's tracks, so Sample needs no search by path. Event callbacks can change the
 * state in the middle of Advance, so it is tested again after them.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/IColorTarget.h"

namespace eng {
namespace {
float ClipLength(const AnimatorState* s) {
    return s && s->clip ? s->clip->length() : 0.0f;
}
// A looping clip of zero length counts as not looping, so that Sample does not wrap the time by a
// zero length.
bool Loops(const AnimatorState* s) {
    return s && s->clip && s->clip->loop && s->clip->length() > 0.0f;
}
}  // namespace

bool Animator::EnsureStarted() {
    if (!controller) return false;
    if (state_ && boundController_ == controller) return true;
    // First use, or the controller was replaced: begin in its default state.
    const AnimatorState* s = controller->DefaultState();
    if (!s) return false;
    Enter(*s, 0.0f);
    return true;
}

bool Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!controller) {
        Log::Warning("Animator on {}: Play(\"{}\") without a controller", name(), stateName);
        return false;
    }
    const AnimatorState* s = controller->FindState(stateName);
    if (!s) {
        Log::Warning("Animator on {}: no state \"{}\"", name(), stateName);
        return false;
    }
    Enter(*s, normalizedTime);
    return true;
}

// A trigger is listed once however often it is set, and stays until a transition uses it or
// ResetTrigger removes it. A transition that is ready is taken at once, without waiting for the
// next Advance.
void Animator::SetTrigger(std::string_view trigger) {
    if (!IsTriggerSet(trigger)) triggers_.emplace_back(trigger);
    if (EnsureStarted() && TakeTransition()) Sample();
}

void Animator::ResetTrigger(std::string_view trigger) {
    std::erase_if(triggers_, [&](const std::string& t) { return t == trigger; });
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
    return std::find(triggers_.begin(), triggers_.end(), trigger) != triggers_.end();
}

bool Animator::IsPlaying() const {
    if (!state_ || !state_->clip) return false;
    return Loops(state_) || time_ < ClipLength(state_);
}

float Animator::stateTime() const {
    return Loops(state_) ? time_ : std::min(time_, ClipLength(state_));
}

// A looping state counts its cycles: 2.5 s into a 1 s clip gives 2.5, so an exit time of 2 means
// after two cycles. A state with nothing to play reports 1, so an exit time up to 1 is met at
// once.
float Animator::normalizedTime() const {
    const float len = ClipLength(state_);
    if (len <= 0.0f) return state_ ? 1.0f : 0.0f;
    return Loops(state_) ? time_ / len : std::min(time_ / len, 1.0f);
}

void Animator::Enter(const AnimatorState& state, float normalizedTime) {
    boundController_ = controller;
    state_ = &state;
    stateName_ = state.name;
    time_ = std::max(normalizedTime, 0.0f) * ClipLength(state_);
    firedUpTo_ = time_ > 0.0f ? time_ : -1.0f;  // events at the starting time itself still fire
    bindings_.clear();
    if (state.clip) {
        for (const AnimationTrack& track : state.clip->tracks) {
            Transform* t = track.path.empty() ? &transform() : transform().Find(track.path);
            if (!t) {
                Log::Warning("Animator on {}: clip {} animates a missing child \"{}\"", name(),
                             state.clip->name, track.path);
                continue;
            }
            // The binding keeps a pointer into the clip's track list, so tracks must not be added
            // or removed while this state is current.
            Binding b{&track, Ref<Transform>(t), {}};
            if (track.property == AnimProperty::Color) {
                for (const auto& c : t->gameObject().components())
                    if (dynamic_cast<IColorTarget*>(c.get())) {
                        b.colorComponent = Ref<Component>(c.get());
                        break;
                    }
                if (!b.colorComponent) {
                    Log::Warning("Animator on {}: clip {} tints \"{}\", which has nothing to tint", name(),
                                 state.clip->name, track.path);
                    continue;
                }
            }
            bindings_.push_back(std::move(b));
        }
    }
    Sample();
}

bool Animator::TakeTransition() {
    if (!state_) return false;
    const float norm = normalizedTime();
    // When a transition has both an exit time and a trigger, both must hold; one with neither is
    // never ready. The small tolerance absorbs rounding in the normalized time.
    auto ready = [&](const AnimatorTransition& t) {
        if (t.exitTime >= 0.0f && norm + 1e-6f < t.exitTime) return false;
        if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) return false;
        return !t.trigger.empty() || t.exitTime >= 0.0f;
    };
    const AnimatorTransition* chosen = nullptr;
    // Transitions from any state are tried before those of the current state, and within each
    // group the first ready one in list order wins.
    for (const auto& t : controller->transitions)
        if (t.from == AnimatorController::kAnyState && ready(t)) {
            chosen = &t;
            break;
        }
    if (!chosen)
        for (const auto& t : controller->transitions)
            if (t.from == stateName_ && ready(t)) {
                chosen = &t;
                break;
            }
    if (!chosen) return false;
    const AnimatorState* next = controller->FindState(chosen->to);
    if (!next) return false;
    // The trigger is used up only once the target state is known to exist; other triggers stay set
    // for later transitions.
    if (!chosen->trigger.empty()) ResetTrigger(chosen->trigger);
    Enter(*next, 0.0f);
    return true;
}

void Animator::Advance(float dt) {
    if (!EnsureStarted()) return;
    // Transitions first (triggers set since the last frame), at most a few per frame so an
    // exit-time loop between two empty states cannot spin forever.
    for (int i = 0; i < 4 && TakeTransition(); ++i) {
    }
    if (!state_ || !state_->clip) return;
    const float rate = speed * state_->speed;
    if (dt > 0.0f && rate != 0.0f) {
        const float before = time_;
        // A negative rate holds the time still instead of playing backwards. Without a loop, time
        // past the end is cut off on the next line and not carried into the following state.
        time_ += dt * std::max(rate, 0.0f);
        if (!Loops(state_)) time_ = std::min(time_, ClipLength(state_));
        FireEvents(std::max(before, firedUpTo_), time_);
    } else if (firedUpTo_ < 0.0f) {
        FireEvents(firedUpTo_, time_);
    }
    if (!state_ || !state_->clip) return;  // an event callback may have changed the state
    Sample();
    if (!IsPlaying()) {
        // The end of a clip that does not loop: exit-time transitions may leave now.
        for (int i = 0; i < 4 && TakeTransition(); ++i) {
        }
    }
}

void Animator::Update() {
    Advance(Time::deltaTime);
}

void Animator::FireEvents(float from, float to) {
    if (!state_ || !state_->clip || to <= from) {
        firedUpTo_ = std::max(firedUpTo_, to);
        return;
    }
    const AnimationClipPtr clip = state_->clip;  // an event may leave the state; keep the clip alive
    const AnimatorState* playing = state_;
    const float len = clip->length();
    // Recorded before any callback runs: a callback may call Play, and the value Enter then sets
    // must not be overwritten afterwards.
    firedUpTo_ = to;
    auto fire = [&](const AnimationEvent& e) {
        if (e.callback) e.callback();
        eventRaised.Invoke(e.name);
        return state_ == playing;  // stop once an event moved the animator elsewhere
    };
    if (!clip->loop || len <= 0.0f) {
        for (const AnimationEvent& e : clip->events)
            if (e.time > from && e.time <= to && !fire(e)) return;
        return;
    }
    // The interval excludes from and includes to, so two successive frames do not both fire an
    // event on their boundary. In a 1 s loop going from 0.9 to 2.3, cycles 0 to 2 are tried and an
    // event at 0.25 fires for 1.25 and 2.25. The cap limits one call to 65 cycles; events beyond
    // it are dropped.
    const int firstCycle = static_cast<int>(std::floor(std::max(from, 0.0f) / len));
    const int lastCycle = std::min(static_cast<int>(std::floor(to / len)), firstCycle + 64);
    for (int c = firstCycle; c <= lastCycle; ++c)
        for (const AnimationEvent& e : clip->events) {
            const float at = c * len + e.time;
            if (at > from && at <= to && !fire(e)) return;
        }
}

void Animator::Sample() {
    if (!state_ || !state_->clip) return;
    const float len = ClipLength(state_);
    float t = time_;
    // The time keeps growing in a loop and is wrapped only for sampling: 2.5 s in a 1 s clip shows
    // the pose at 0.5 s.
    if (Loops(state_)) t = std::fmod(time_, len);
    for (Binding& b : bindings_) {
        Transform* tr = b.transform.get();
        if (!tr) continue;
        const glm::vec4 v = b.track->Evaluate(t);
        switch (b.track->property) {
            case AnimProperty::LocalPosition:
                tr->SetLocalPosition(glm::vec3(v));
                break;
            case AnimProperty::LocalRotation:
                tr->SetLocalEulerAngles(glm::vec3(v));
                break;
            case AnimProperty::LocalScale:
                tr->SetLocalScale(glm::vec3(v));
                break;
            case AnimProperty::Color:
                // Enter bound this component only after the same cast succeeded, so the result is
                // not tested again.
                if (Component* c = b.colorComponent.get()) dynamic_cast<IColorTarget*>(c)->SetColor(v);
                break;
        }
    }
}

}  // namespace eng
