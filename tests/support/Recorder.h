#pragma once
// Recording listeners: a shared, ordered list of "who: what" lines that tests assert on.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace eng::test {

using CallLog = std::vector<std::string>;

// Records every life-cycle call of its object as "<label>:<Call>".
class LifecycleRecorder : public Component {
public:
    LifecycleRecorder(CallLog& log, std::string label) : log_(&log), label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void Note(const std::string& what) { log_->push_back(label_ + ":" + what); }
    const std::string& label() const { return label_; }

private:
    CallLog* log_;
    std::string label_;
};

}  // namespace eng::test
