#pragma once
// Base of everything the engine owns (objects and components), and Ref<T>, the weak handle that
// tests false once its target is destroyed.
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace eng {

class Object;

namespace detail {
// Shared between an object and every Ref to it; the object clears it when it dies.
struct Lifeline {
    Object* target = nullptr;
};
}  // namespace detail

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // The lifeline Refs hold; made on first use so objects nobody refers to pay nothing.
    const std::shared_ptr<detail::Lifeline>& lifeline() const;

private:
    mutable std::shared_ptr<detail::Lifeline> lifeline_;
};

// A weak handle: `if (ref)` means "exists and alive". Never owns its target.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), life_(target ? target->lifeline() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <typename U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The target, or nullptr once it is destroyed.
    T* get() const { return (life_ && life_->target) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        assert(get() && "Ref used after its target was destroyed");
        return get();
    }
    T& operator*() const { return *operator->(); }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<detail::Lifeline> life_;
};

}  // namespace eng
