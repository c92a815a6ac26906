#pragma once
// A multicast callback kept in public fields (OnCounterCompleted, AdCompleted, ...).
// Subscribing or unsubscribing while it is being raised is safe: a listener removed during a raise
// is not called afterwards, one added during a raise is first called at the next raise.
#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

template <typename... Args>
class Event {
public:
    using Token = uint64_t;
    using Listener = std::function<void(Args...)>;

    // Adds a listener; the token removes it again.
    Token Subscribe(Listener listener) {
        Token token = next_++;
        slots_.push_back({token, std::move(listener)});
        return token;
    }
    // Removes the listener of this token; unknown tokens are ignored.
    void Unsubscribe(Token token) {
        for (auto& slot : slots_)
            if (slot.token == token) slot.token = 0;
        if (raising_ == 0) Compact();
    }
    // Calls every listener in the order they subscribed.
    void Invoke(Args... args) {
        ++raising_;
        const size_t count = slots_.size();
        for (size_t i = 0; i < count; ++i) {
            if (slots_[i].token == 0) continue;
            Listener call = slots_[i].listener;  // a listener may subscribe and move the vector
            call(args...);
        }
        if (--raising_ == 0) Compact();
    }
    void Clear() {
        for (auto& slot : slots_) slot.token = 0;
        if (raising_ == 0) Compact();
    }
    // Number of live listeners.
    size_t listenerCount() const {
        size_t n = 0;
        for (auto& slot : slots_) n += slot.token != 0;
        return n;
    }

private:
    struct Slot {
        Token token;
        Listener listener;
    };
    void Compact() {
        std::erase_if(slots_, [](const Slot& s) { return s.token == 0; });
    }
    std::vector<Slot> slots_;
    Token next_ = 1;
    int raising_ = 0;
};

}  // namespace eng
