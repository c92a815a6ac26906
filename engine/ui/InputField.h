#pragma once
// A one-line text field: a tap focuses it (it becomes the selected element and asks for typed
// text), typed text is inserted at the caret through an optional per-character filter and a
// character limit, Backspace/Delete/arrows/Home/End edit, Return ends the edit, and focus is lost
// when another element is selected or the field is disabled.
//
//   field.onValidateInput = [](const std::string&, int, char32_t c) { return std::isalpha(c) ? c : 0; };
//   field.onValueChanged.AddListener([&](const std::string& t) { ... });   // every change
//   field.onEndEdit.AddListener([&](const std::string& t) { Save(t); });    // focus lost
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Label;
class UiImage;

class InputField : public Selectable, public IPointerClickHandler {
public:
    Ref<Label> textComponent;       // shows the text (required to show anything)
    Ref<Label> placeholder;         // shown while the text is empty (optional)
    int characterLimit = 0;         // code points; 0: no limit
    float caretBlinkRate = 0.85f;   // blinks per second; 0: always on
    float caretWidth = 4.0f;        // canvas units
    // Per typed character: the character to insert (possibly changed), or 0 to refuse it.
    // Arguments: the text so far, the caret position (code points), the character.
    std::function<char32_t(const std::string& text, int caret, char32_t c)> onValidateInput;
    Event<const std::string&> onValueChanged;  // after every change of the text
    Event<const std::string&> onEndEdit;       // when the field loses focus, with the text

    // The text (UTF-8).
    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit) and raises onValueChanged when it changed.
    void SetText(const std::string& value);
    // Sets the text without raising anything.
    void SetTextWithoutNotify(const std::string& value);
    bool isFocused() const { return focused_; }
    // Caret position in code points (0 = before the first character).
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int position);
    // Takes the focus: selected, caret at the end, typed text comes here.
    void ActivateInputField();
    // Gives the focus up (raising onEndEdit if it had it).
    void DeactivateInputField();
    // Inserts typed text at the caret as if typed (filter and limit apply).
    void AppendTyped(const std::string& utf8);
    // Whether the caret is drawn now (focused and in the visible half of a blink).
    bool caretVisible() const;

    void OnPointerClick(PointerEventData& eventData) override;
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void InsertCodepoint(char32_t c);
    void Erase(int from, int count);
    void TextChanged();
    void RefreshVisuals();
    void EnsureCaret();
    std::u32string Codepoints() const;

    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
    float focusTime_ = 0;
    Ref<UiImage> caretImage_;
};

}  // namespace eng
