#pragma once
// Input from a script: events are queued in frame batches; each frame's read takes one batch.
//   src.Push(InputEvent::KeyDown(KeyCode::Space));   // arrives at the next frame
//   src.NextFrame();                                  // what follows arrives one frame later
//   src.Tap(540, 960);                                // down next frame, up the frame after
#include <deque>
#include <vector>

#include "engine/input/InputSource.h"

namespace eng {

class ScriptedInputSource final : public InputSource {
public:
    // Adds an event to the newest batch (the next frame's, when nothing else is queued).
    void Push(InputEvent event);
    // Starts a new batch: events pushed after this arrive one frame after the current newest batch.
    void NextFrame();
    // An empty frame after the queued ones, then whatever comes next (wait n frames).
    void WaitFrames(int frames);
    // Pointer down in the newest batch and up in the one after it (a player's tap).
    void Tap(float x, float y, int pointerId = 0);
    // Key down in the newest batch and up in the one after it.
    void PressKey(KeyCode key);
    // Batches not yet read.
    size_t pendingFrames() const { return batches_.size(); }
    void Clear() { batches_.clear(); }

    void Poll(std::vector<InputEvent>& out) override;

private:
    std::deque<std::vector<InputEvent>> batches_;
};

}  // namespace eng
