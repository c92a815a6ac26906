/*
 * Queues scripted input as a deque of frame batches: writers append to the back batch, and each
 * Poll moves the front batch out.
 */
#include "engine/input/ScriptedInputSource.h"

namespace eng {

void ScriptedInputSource::Push(InputEvent event) {
    if (batches_.empty()) batches_.emplace_back();
    batches_.back().push_back(std::move(event));
}

// On an empty queue this makes two batches, so events pushed next arrive at the second Poll, not
// the first.
void ScriptedInputSource::NextFrame() {
    if (batches_.empty()) batches_.emplace_back();  // the next frame stays empty
    batches_.emplace_back();
}

void ScriptedInputSource::WaitFrames(int frames) {
    for (int i = 0; i < frames; ++i) NextFrame();
}

void ScriptedInputSource::Tap(float x, float y, int pointerId) {
    Push(InputEvent::PointerDown(pointerId, x, y));
    NextFrame();
    Push(InputEvent::PointerUp(pointerId, x, y));
}

void ScriptedInputSource::PressKey(KeyCode key) {
    Push(InputEvent::KeyDown(key));
    NextFrame();
    Push(InputEvent::KeyUp(key));
}

void ScriptedInputSource::Poll(std::vector<InputEvent>& out) {
    if (batches_.empty()) return;
    for (auto& e : batches_.front()) out.push_back(std::move(e));
    // An empty batch is consumed too, which is how a waited frame passes.
    batches_.pop_front();
}

}  // namespace eng
