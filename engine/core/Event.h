#pragma once
// A multicast callback kept in public fields (OnCounterCompleted, AdCompleted, ...).
//
//   subscription_ = ads->AdCompleted.Subscribe([this](bool done) { ... });  // in OnEnable
//   subscription_.Reset();                                                  // in OnDisable
//   closeButton.onClick.AddListener([] { ... });  // lives as long as the event itself
//
// A Subscription ends itself when it is destroyed or reset, so a component that keeps one as a
// field is never called after it is gone. Subscribing or unsubscribing while the event is being
// raised is safe: a listener removed during a raise is not called afterwards, one added during a
// raise is first called at the next raise.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

namespace detail {
struct EventCore {
    virtual ~EventCore() = default;
    virtual void Drop(uint64_t id) = 0;
};
}  // namespace detail

// One listener's place in an event; ends it when destroyed or reset. Move-only.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCore> core, uint64_t id) : core_(std::move(core)), id_(id) {}
    Subscription(Subscription&& o) noexcept : core_(std::move(o.core_)), id_(std::exchange(o.id_, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            core_ = std::move(o.core_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Removes the listener (nothing happens when the event is already gone).
    void Reset() {
        if (id_ == 0) return;
        if (auto core = core_.lock()) core->Drop(id_);
        core_.reset();
        id_ = 0;
    }
    // True while the listener is subscribed and its event exists.
    bool active() const { return id_ != 0 && !core_.expired(); }

private:
    std::weak_ptr<detail::EventCore> core_;
    uint64_t id_ = 0;
};

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    // Listeners belong to one event: a moved event takes them, a copy is not allowed.
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a listener for as long as the returned Subscription lives.
    Subscription Subscribe(Listener listener) {
        State& s = state();
        const uint64_t id = s.next++;
        s.slots.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return Subscription(state_, id);
    }
    // Adds a listener for as long as the event itself lives (a screen wiring its own buttons).
    void AddListener(Listener listener) {
        State& s = state();
        s.slots.push_back({s.next++, std::make_shared<Listener>(std::move(listener))});
    }
    // Calls every listener in the order they subscribed.
    void Invoke(Args... args) {
        if (!state_) return;
        auto keep = state_;  // a listener may move or clear this event
        State& s = *keep;
        ++s.raising;
        const size_t count = s.slots.size();
        for (size_t i = 0; i < count; ++i) {
            if (s.slots[i].id == 0) continue;
            auto call = s.slots[i].listener;  // a listener may subscribe and move the vector
            (*call)(args...);
        }
        if (--s.raising == 0) s.Compact();
    }
    // Removes every listener.
    void Clear() {
        if (!state_) return;
        for (auto& slot : state_->slots) slot.id = 0;
        if (state_->raising == 0) state_->Compact();
    }
    // Number of live listeners.
    size_t listenerCount() const {
        size_t n = 0;
        if (state_)
            for (auto& slot : state_->slots) n += slot.id != 0;
        return n;
    }

private:
    struct Slot {
        uint64_t id;
        std::shared_ptr<Listener> listener;
    };
    struct State : detail::EventCore {
        std::vector<Slot> slots;
        uint64_t next = 1;
        int raising = 0;
        void Drop(uint64_t id) override {
            for (auto& slot : slots)
                if (slot.id == id) slot.id = 0;
            if (raising == 0) Compact();
        }
        void Compact() {
            std::erase_if(slots, [](const Slot& s) { return s.id == 0; });
        }
    };
    State& state() {
        if (!state_) state_ = std::make_shared<State>();
        return *state_;
    }
    std::shared_ptr<State> state_;
};

}  // namespace eng
