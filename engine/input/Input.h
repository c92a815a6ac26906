#pragma once
// Keys, pointer and touches as they stand in the current frame. An EngineService: in the frame's
// read-input step it takes this frame's events from every source (the window's, scripts') and
// applies them in order, so a key that went down and up within one frame reports both edges.
//
//   if (Input::GetKeyDown(KeyCode::Escape)) HandleBackButton();
//   if (Input::GetMouseButtonDown(0)) Jump(Input::mousePosition().x >= Screen::width / 2 ? 1 : -1);
//   Engine::Current().Service<Input>().scripted().Tap(540, 960);   // tests and bots
//
// The static queries read the current engine's Input; without an engine they report nothing.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineService.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/input/Touch.h"

namespace eng {

class Input final : public EngineService {
public:
    explicit Input(Engine& engine);
    ~Input() override;

    // The current engine's Input (made on first use).
    static Input& Current();

    // ---- Keys ----
    // Held at some moment of this frame (went down this frame, or still down).
    static bool GetKey(KeyCode key);
    // Went down this frame / went up this frame.
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();      // some key or pointer held this frame
    static bool anyKeyDown();  // some key or pointer went down this frame
    // The device's back key (Escape) went down this frame.
    static bool backKeyDown() { return GetKeyDown(KeyCode::Escape); }
    // UTF-8 text typed this frame, in order.
    static std::string inputString();

    // ---- Pointer: button 0 is the primary pointer (mouse left button or first finger) ----
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // The primary pointer's position in screen pixels (bottom-left origin); the last known
    // position while nothing is pressed.
    static glm::vec2 mousePosition();

    // ---- Touches: every pointer held this frame or released this frame, by id ----
    static int touchCount();
    static Touch GetTouch(int index);  // index in [0, touchCount()); a default Touch otherwise
    static std::vector<Touch> touches();

    // ---- Sources ----
    // Adds a source (polled before the scripted one, in the order added); returns it.
    InputSource& AddSource(std::unique_ptr<InputSource> source);
    void RemoveSource(InputSource& source);
    // The script every Input has (tests, bots, autoplay); polled last each frame.
    ScriptedInputSource& scripted() { return scripted_; }
    // Applies events now as one frame's input (what OnReadInput does with the sources' events).
    void ApplyFrame(const std::vector<InputEvent>& events);
    // This frame's events in the order they happened (the event system routes pointers from them).
    const std::vector<InputEvent>& frameEvents() const { return frameEvents_; }
    // Whether a text field has focus and wants typed text (the window source reads this).
    bool textInputWanted() const { return textInputWanted_; }
    void SetTextInputWanted(bool on) { textInputWanted_ = on; }

    int order() const override { return 0; }
    void OnReadInput() override;

private:
    struct KeyState {
        bool held = false, down = false, up = false;
    };
    struct PointerState {
        int id = 0;
        glm::vec2 position{0.0f}, start{0.0f}, delta{0.0f};
        bool held = false, down = false, up = false, cancelled = false, moved = false;
    };
    static Input* Find();
    const PointerState* FindPointer(int id) const;
    PointerState& PointerFor(int id);
    void BeginFrame();
    void Apply(const InputEvent& e);
    static Touch ToTouch(const PointerState& p);

    std::vector<std::unique_ptr<InputSource>> sources_;
    std::vector<InputEvent> polled_, frameEvents_;
    ScriptedInputSource scripted_;
    std::array<KeyState, static_cast<size_t>(KeyCode::Count)> keys_{};
    std::vector<PointerState> pointers_;  // sorted by id
    glm::vec2 hover_{0.0f};               // last known primary pointer position
    std::string text_;
    bool textInputWanted_ = false;
};

}  // namespace eng
