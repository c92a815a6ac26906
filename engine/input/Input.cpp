/*
 * Collects input events once per frame and turns them into key, pointer and text state that static
 * queries read. OnReadInput polls the added sources and then the scripted one, and ApplyFrame
 * clears the previous frame's edges before applying the events in order. Held state lasts across
 * frames, while down, up, moved and text describe the latest frame only. Queries look up the
 * current engine's instance and return neutral values when there is no engine.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace eng {

namespace {
// Codes at or past Count share slot 0, which keeps the index below Count.
size_t KeyIndex(KeyCode k) {
    auto i = static_cast<size_t>(k);
    return i < static_cast<size_t>(KeyCode::Count) ? i : 0;
}
}  // namespace

Input::Input(Engine& engine) {
    (void)engine;
}
Input::~Input() = default;

Input& Input::Current() {
    return Engine::Current().Service<Input>();
}

Input* Input::Find() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? &engine->Service<Input>() : nullptr;
}

// The reference stays valid until RemoveSource or the destruction of this Input, because the
// vector moves only the owning pointers, not the sources.
InputSource& Input::AddSource(std::unique_ptr<InputSource> source) {
    InputSource& ref = *source;
    sources_.push_back(std::move(source));
    return ref;
}

// Destroys the source, so the reference passed in must not be used afterwards. A source that is
// not in the list changes nothing.
void Input::RemoveSource(InputSource& source) {
    std::erase_if(sources_, [&](const std::unique_ptr<InputSource>& s) { return s.get() == &source; });
}

void Input::OnReadInput() {
    polled_.clear();  // kept between frames: a steady frame allocates nothing
    for (auto& s : sources_) s->Poll(polled_);
    // Scripted events come last, so they act on the state the other sources have just produced.
    scripted_.Poll(polled_);
    ApplyFrame(polled_);
}

void Input::ApplyFrame(const std::vector<InputEvent>& events) {
    BeginFrame();
    // Assigning a vector from its own range is not allowed, so passing frameEvents_ itself skips
    // the copy and applies it again.
    if (&events != &frameEvents_) frameEvents_.assign(events.begin(), events.end());
    for (const auto& e : frameEvents_) Apply(e);
}

// Must run before a frame's events are applied, or old edges would be reported twice. A released
// or cancelled pointer stays in the list until here, which gives queries one frame to see how it
// ended.
void Input::BeginFrame() {
    for (auto& k : keys_) k.down = k.up = false;
    // Pointers that ended last frame are gone; the rest lose their edges.
    std::erase_if(pointers_, [](const PointerState& p) { return !p.held; });
    for (auto& p : pointers_) {
        p.down = p.up = p.cancelled = p.moved = false;
        p.delta = glm::vec2(0.0f);
    }
    text_.clear();
}

// Keeps pointers_ sorted by id, which the binary search relies on: with ids 0 and 2 present, id 1
// goes between them. An insertion can move the elements, so do not keep the reference across
// another call.
Input::PointerState& Input::PointerFor(int id) {
    auto it = std::lower_bound(pointers_.begin(), pointers_.end(), id,
                               [](const PointerState& p, int v) { return p.id < v; });
    if (it != pointers_.end() && it->id == id) return *it;
    PointerState p;
    p.id = id;
    return *pointers_.insert(it, p);
}

const Input::PointerState* Input::FindPointer(int id) const {
    for (const auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

void Input::Apply(const InputEvent& e) {
    const glm::vec2 at(e.x, e.y);
    switch (e.type) {
        case InputEvent::Type::KeyDown: {
            KeyState& k = keys_[KeyIndex(e.key)];
            if (e.key == KeyCode::None || k.held) break;  // key repeat gives no new edge
            k.held = true;
            k.down = true;
            break;
        }
        case InputEvent::Type::KeyUp: {
            KeyState& k = keys_[KeyIndex(e.key)];
            if (e.key == KeyCode::None || !k.held) break;
            k.held = false;
            k.up = true;
            break;
        }
        case InputEvent::Type::PointerDown: {
            PointerState& p = PointerFor(e.pointerId);
            // A second press of a held pointer is ignored, so its start position and movement are
            // kept.
            if (p.held) break;
            p.held = true;
            p.down = true;
            p.position = p.start = at;
            if (e.pointerId == 0) hover_ = at;
            break;
        }
        case InputEvent::Type::PointerMove: {
            // Pointer 0 updates the hover position even when it is not held; other pointers that
            // are not held are ignored.
            if (e.pointerId == 0) hover_ = at;
            for (auto& p : pointers_) {
                if (p.id != e.pointerId || !p.held) continue;
                // Steps add up over the frame: x going 10, 13, 18 gives a delta of 8. The moved
                // flag is kept separately because a move out and back sums to zero.
                p.delta += at - p.position;
                p.moved = p.moved || at != p.position;
                p.position = at;
            }
            break;
        }
        case InputEvent::Type::PointerUp: {
            for (auto& p : pointers_) {
                if (p.id != e.pointerId || !p.held) continue;
                p.delta += at - p.position;
                p.position = at;
                p.held = false;
                p.up = true;
            }
            if (e.pointerId == 0) hover_ = at;
            break;
        }
        // Ends the pointer without an up edge and leaves its position where it was, so
        // GetMouseButtonUp stays false.
        case InputEvent::Type::PointerCancel: {
            for (auto& p : pointers_) {
                if (p.id != e.pointerId || !p.held) continue;
                p.held = false;
                p.cancelled = true;
            }
            break;
        }
        case InputEvent::Type::Text:
            text_ += e.text;
            break;
    }
}

// ---- Queries ----

bool Input::GetKey(KeyCode key) {
    const Input* in = Find();
    if (!in || key == KeyCode::None) return false;
    const KeyState& k = in->keys_[KeyIndex(key)];
    // Testing down as well lets a key pressed and released within one frame read as pressed for
    // that frame.
    return k.held || k.down;
}

bool Input::GetKeyDown(KeyCode key) {
    const Input* in = Find();
    return in && key != KeyCode::None && in->keys_[KeyIndex(key)].down;
}

bool Input::GetKeyUp(KeyCode key) {
    const Input* in = Find();
    return in && key != KeyCode::None && in->keys_[KeyIndex(key)].up;
}

// Held pointers count as well as keys.
bool Input::anyKey() {
    const Input* in = Find();
    if (!in) return false;
    for (const auto& k : in->keys_)
        if (k.held || k.down) return true;
    for (const auto& p : in->pointers_)
        if (p.held || p.down) return true;
    return false;
}

bool Input::anyKeyDown() {
    const Input* in = Find();
    if (!in) return false;
    for (const auto& k : in->keys_)
        if (k.down) return true;
    for (const auto& p : in->pointers_)
        if (p.down) return true;
    return false;
}

std::string Input::inputString() {
    const Input* in = Find();
    return in ? in->text_ : std::string();
}

bool Input::GetMouseButton(int button) {
    const Input* in = Find();
    // Only button 0 is mapped, to pointer 0; other buttons read as not pressed.
    const PointerState* p = (in && button == 0) ? in->FindPointer(0) : nullptr;
    return p && (p->held || p->down);
}

bool Input::GetMouseButtonDown(int button) {
    const Input* in = Find();
    const PointerState* p = (in && button == 0) ? in->FindPointer(0) : nullptr;
    return p && p->down;
}

bool Input::GetMouseButtonUp(int button) {
    const Input* in = Find();
    const PointerState* p = (in && button == 0) ? in->FindPointer(0) : nullptr;
    return p && p->up;
}

glm::vec2 Input::mousePosition() {
    const Input* in = Find();
    if (!in) return glm::vec2(0.0f);
    const PointerState* p = in->FindPointer(0);
    // Pointer 0 has an entry from its press through the frame in which it ends; outside that, the
    // last hover position is used.
    return p ? p->position : in->hover_;
}

Touch Input::ToTouch(const PointerState& p) {
    Touch t;
    t.fingerId = p.id;
    t.position = p.position;
    t.deltaPosition = p.delta;
    t.startPosition = p.start;
    t.endedThisFrame = p.up || p.cancelled;
    // Began takes precedence over an ending. A tap that starts and ends in one frame is reported
    // as Began with endedThisFrame true, and no Ended phase follows because the pointer is removed
    // at the next frame.
    if (p.down)
        t.phase = TouchPhase::Began;
    else if (p.cancelled)
        t.phase = TouchPhase::Canceled;
    else if (p.up)
        t.phase = TouchPhase::Ended;
    else if (p.moved)
        t.phase = TouchPhase::Moved;
    else
        t.phase = TouchPhase::Stationary;
    return t;
}

// Includes pointers that ended this frame, so their last phase can still be read.
int Input::touchCount() {
    const Input* in = Find();
    return in ? static_cast<int>(in->pointers_.size()) : 0;
}

// Indices follow ascending pointer id and can shift between frames as pointers come and go; use
// fingerId to follow one touch. An index out of range gives a default Touch.
Touch Input::GetTouch(int index) {
    const Input* in = Find();
    if (!in || index < 0 || index >= static_cast<int>(in->pointers_.size())) return Touch{};
    return ToTouch(in->pointers_[static_cast<size_t>(index)]);
}

std::vector<Touch> Input::touches() {
    std::vector<Touch> out;
    if (const Input* in = Find())
        for (const auto& p : in->pointers_) out.push_back(ToTouch(p));
    return out;
}

}  // namespace eng
