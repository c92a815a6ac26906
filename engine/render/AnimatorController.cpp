/*
 * Stores and looks up a controller's states and transitions, and builds a whole controller from
 * JSON text. FromJson reads clips first, then states, then transitions and the default state,
 * because each stage refers by name to what the earlier ones defined. The helpers report bad
 * content by throwing, and the one catch in FromJson turns that into a null controller and an
 * error text. Controllers built in code through AddState and AddTransition get none of these name
 * checks.
 */
#include "engine/render/AnimatorController.h"

#include <map>

#include <nlohmann/json.hpp>

namespace eng {

// The returned reference points into the states vector, so a later AddState may reallocate and
// leave it dangling, along with pointers from FindState. A duplicate name is accepted here, but
// FindState then reaches only the first one.
AnimatorState& AnimatorController::AddState(std::string name, AnimationClipPtr clip, float speed) {
    states.push_back({std::move(name), std::move(clip), speed});
    return states.back();
}

void AnimatorController::AddTransition(std::string from, std::string to, std::string trigger,
                                       float exitTime) {
    transitions.push_back({std::move(from), std::move(to), std::move(trigger), exitTime});
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// A defaultState that names no existing state falls back to the first state instead of failing;
// FromJson is stricter and rejects such a name.
const AnimatorState* AnimatorController::DefaultState() const {
    if (!defaultState.empty())
        if (const AnimatorState* s = FindState(defaultState)) return s;
    return states.empty() ? nullptr : &states.front();
}

namespace {

using nlohmann::json;

// Matches exact, case-sensitive names and leaves out untouched on failure. A track without
// "property" arrives as an empty string and is refused too.
bool ReadProperty(const std::string& s, AnimProperty& out) {
    if (s == "position")
        out = AnimProperty::LocalPosition;
    else if (s == "rotation")
        out = AnimProperty::LocalRotation;
    else if (s == "scale")
        out = AnimProperty::LocalScale;
    else if (s == "color")
        out = AnimProperty::Color;
    else
        return false;
    return true;
}

bool ReadInterpolation(const std::string& s, Interpolation& out) {
    if (s == "linear")
        out = Interpolation::Linear;
    else if (s == "smooth")
        out = Interpolation::Smooth;
    else if (s == "step")
        out = Interpolation::Step;
    else
        return false;
    return true;
}

// Throws std::runtime_error with a readable message; FromJson turns it into a result.
[[noreturn]] void Fail(const std::string& why) {
    throw std::runtime_error(why);
}

AnimationClipPtr ReadClip(const std::string& name, const json& j) {
    if (!j.is_object()) Fail("clip " + name + " is not an object");
    auto clip = std::make_shared<AnimationClip>(name, j.value("loop", false));
    if (j.contains("length")) clip->SetLength(j.at("length").get<float>());
    // value() returns a copy of the array, or the empty default when the key is absent; the
    // range-for keeps that temporary alive, so t stays valid throughout the loop.
    for (const json& t : j.value("tracks", json::array())) {
        AnimationTrack track;
        track.path = t.value("path", std::string());
        const std::string prop = t.value("property", std::string());
        if (!ReadProperty(prop, track.property)) Fail("clip " + name + ": unknown property \"" + prop + "\"");
        const std::string interp = t.value("interpolation", std::string("linear"));
        if (!ReadInterpolation(interp, track.interpolation))
            Fail("clip " + name + ": unknown interpolation \"" + interp + "\"");
        const size_t want = track.property == AnimProperty::Color ? 4 : 3;
        for (const json& k : t.value("keys", json::array())) {
            const json& v = k.at("value");
            // Colour keys may have 3 or 4 numbers, other properties exactly 3: [1, 0, 0] passes
            // for a colour, while four numbers fail for a position.
            if (!v.is_array() || (v.size() != want && !(want == 4 && v.size() == 3)))
                Fail("clip " + name + ": a " + prop + " key needs " + std::to_string(want) + " numbers");
            Keyframe key;
            key.time = k.at("time").get<float>();
            for (size_t i = 0; i < v.size(); ++i) key.value[static_cast<int>(i)] = v[i].get<float>();
            // A colour given as RGB is opaque.
            if (want == 4 && v.size() == 3) key.value.a = 1.0f;
            track.keys.push_back(key);
        }
        // Also catches a missing "keys" array, which was read as empty.
        if (track.keys.empty()) Fail("clip " + name + ": a track without keys");
        clip->AddTrack(std::move(track));
    }
    for (const json& e : j.value("events", json::array()))
        clip->AddEvent(e.at("time").get<float>(), e.at("name").get<std::string>());
    return clip;
}

}  // namespace

AnimatorControllerLoad AnimatorController::FromJson(std::string_view text) {
    AnimatorControllerLoad out;
    try {
        const json j = json::parse(text);
        if (!j.is_object()) Fail("the controller is not a JSON object");
        auto c = std::make_shared<AnimatorController>();
        std::map<std::string, AnimationClipPtr> clips;
        // Kept in a named variable because items() only refers to the object it walks; called on
        // the temporary from value(), it would dangle.
        const json clipList = j.value("clips", json::object());
        if (!clipList.is_object()) Fail("\"clips\" is not an object");
        // States look clips up by name here, so several states can share one clip object.
        for (const auto& [name, value] : clipList.items()) clips[name] = ReadClip(name, value);
        for (const json& s : j.value("states", json::array())) {
            const std::string name = s.at("name").get<std::string>();
            if (c->FindState(name)) Fail("state " + name + " is defined twice");
            AnimationClipPtr clip;
            // A state without "clip" keeps a null clip, the empty state that holds the pose.
            if (s.contains("clip")) {
                const std::string clipName = s.at("clip").get<std::string>();
                auto it = clips.find(clipName);
                if (it == clips.end()) Fail("state " + name + " names an unknown clip " + clipName);
                clip = it->second;
            }
            c->AddState(name, clip, s.value("speed", 1.0f));
        }
        for (const json& t : j.value("transitions", json::array())) {
            AnimatorTransition tr{t.value("from", std::string(kAnyState)), t.at("to").get<std::string>(),
                                  t.value("trigger", std::string()), t.value("exitTime", -1.0f)};
            // All states are loaded by now, so a transition may name states in any order; an
            // omitted "from" has already become kAnyState.
            if (tr.from != kAnyState && !c->FindState(tr.from))
                Fail("a transition starts at an unknown state " + tr.from);
            if (!c->FindState(tr.to)) Fail("a transition leads to an unknown state " + tr.to);
            // The default exitTime of -1 means no wait, so without a trigger the transition would
            // have no condition. An exitTime of 0 passes this test.
            if (tr.trigger.empty() && tr.exitTime < 0.0f)
                Fail("a transition to " + tr.to + " needs a trigger or an exitTime");
            c->transitions.push_back(std::move(tr));
        }
        c->defaultState = j.value("defaultState", std::string());
        if (!c->defaultState.empty() && !c->FindState(c->defaultState))
            Fail("the default state " + c->defaultState + " does not exist");
        // Handed over only after every check has passed, so a caller never receives a half-built
        // controller.
        out.controller = std::move(c);
    } catch (const std::exception& e) {
        out.controller.reset();
        out.error = e.what();
    }
    return out;
}

}  // namespace eng
