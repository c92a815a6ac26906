/*
 * Makes an object's shared lifeline on first request and nulls its target on destruction, which
 * empties every Ref.
 */
#include "engine/core/Object.h"

namespace eng {

Object::~Object() {
    if (lifeline_) lifeline_->target = nullptr;
}

const std::shared_ptr<detail::Lifeline>& Object::lifeline() const {
    if (!lifeline_) {
        lifeline_ = std::make_shared<detail::Lifeline>();
        lifeline_->target = const_cast<Object*>(this);
    }
    return lifeline_;
}

}  // namespace eng
