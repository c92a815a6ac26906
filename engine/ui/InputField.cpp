/*
 * Edits one line of UTF-8 text at a caret counted in code points: an edit decodes text_, changes
 * the code points and encodes them again. While focused, Update passes typed text and keys to
 * InsertCodepoint, Erase and SetCaretPosition; a changed text goes through TextChanged, which
 * refreshes the label before it tells the listeners. RefreshVisuals carries the text, focus and
 * caret over to the label, placeholder and caret image. Listeners run in the middle of these calls
 * and may end the edit, so focused_ is tested again after typed text.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Utf8.h"

namespace eng {
namespace {

std::string Encode(const std::u32string& cps) {
    std::string out;
    for (char32_t c : cps) Utf8::Append(out, c);
    return out;
}

// Width of the text as the label would draw it on one line, canvas units.
float MeasureWidth(const Label& label, const std::u32string& cps) {
    // Without a font the width is 0, which puts the caret where an empty text would have it.
    const Font* font = label.resolvedFont();
    if (!font || cps.empty()) return 0.0f;
    std::vector<StyledChar> chars;
    TextStyle style;
    style.size = label.fontSize;
    style.bold = label.bold;
    for (char32_t c : cps) chars.push_back({c, style});
    return TextLayout::Measure(chars, *font).x;
}

}  // namespace

void InputField::Awake() { RefreshVisuals(); }

void InputField::EnsureCaret() {
    // The caret: a thin bar under the text label, made once the label is known and placed each frame.
    if (caretImage_ || !textComponent) return;
    GameObject& caret = GameObject::Create("Caret", &textComponent->transform());
    RectTransform& rt = RectTransform::Of(caret);
    rt.SetSize({caretWidth, textComponent->fontSize * 1.1f});
    UiImage& img = caret.AddComponent<UiImage>();
    img.color = textComponent->color;
    // Taps on the bar must reach what lies under it.
    img.raycastTarget = false;
    caretImage_ = &img;
    // Starts hidden; RefreshVisuals switches it on when caretVisible says so.
    caret.SetActive(false);
}

std::u32string InputField::Codepoints() const { return Utf8::Decode(text_); }

void InputField::SetTextWithoutNotify(const std::string& value) {
    std::u32string cps = Utf8::Decode(value);
    if (characterLimit > 0 && static_cast<int>(cps.size()) > characterLimit) cps.resize(static_cast<size_t>(characterLimit));
    text_ = Encode(cps);
    // Keeps the caret of an unfocused field inside a shorter text; a focused field then moves it
    // to the end instead.
    caret_ = std::clamp(caret_, 0, static_cast<int>(cps.size()));
    if (focused_) caret_ = static_cast<int>(cps.size());
    RefreshVisuals();
}

void InputField::SetText(const std::string& value) {
    // Compared after the cut to the limit: with a limit of 3 and the text "abc", setting "abcd"
    // raises nothing.
    const std::string before = text_;
    SetTextWithoutNotify(value);
    if (text_ != before) TextChanged();
}

void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, static_cast<int>(Codepoints().size()));
    focusTime_ = Time::unscaledTime;  // the caret shows at once after it moves
    RefreshVisuals();
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    Select();
    // A tap on a field that already has the focus selects it again but leaves the caret where it
    // was.
    if (!focused_) {
        focused_ = true;
        caret_ = static_cast<int>(Codepoints().size());
        focusTime_ = Time::unscaledTime;
        Input::Current().SetTextInputWanted(true);
    }
    RefreshVisuals();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection changes and the listeners run, so a call that comes back here
    // returns at once and onEndEdit is raised once per edit.
    focused_ = false;
    // With no engine running, input and selection are left alone, but onEndEdit is still raised.
    if (Engine::CurrentOrNull()) {
        Input::Current().SetTextInputWanted(false);
        // When another element has already taken the selection, clearing it here would take it
        // away from that element.
        if (IsSelected()) EventSystem::current().SetSelectedGameObject(nullptr);
    }
    RefreshVisuals();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    ActivateInputField();
}

void InputField::TextChanged() {
    RefreshVisuals();
    onValueChanged.Invoke(text_);
}

void InputField::InsertCodepoint(char32_t c) {
    if (c == U'\n' || c == U'\r' || c == U'\t') return;  // one line only
    std::u32string cps = Codepoints();
    // Tested before the filter, so onValidateInput is not called for a full field.
    if (characterLimit > 0 && static_cast<int>(cps.size()) >= characterLimit) return;
    caret_ = std::clamp(caret_, 0, static_cast<int>(cps.size()));
    if (onValidateInput) {
        c = onValidateInput(text_, caret_, c);
        if (c == 0) return;
    }
    cps.insert(cps.begin() + caret_, c);
    text_ = Encode(cps);
    ++caret_;
    focusTime_ = Time::unscaledTime;
    TextChanged();
}

void InputField::Erase(int from, int count) {
    std::u32string cps = Codepoints();
    // Delete with the caret after the last character arrives with from equal to the size and ends
    // here, raising no change.
    if (from < 0 || count <= 0 || from >= static_cast<int>(cps.size())) return;
    cps.erase(static_cast<size_t>(from), static_cast<size_t>(count));
    text_ = Encode(cps);
    caret_ = std::clamp(from, 0, static_cast<int>(cps.size()));
    focusTime_ = Time::unscaledTime;
    TextChanged();
}

void InputField::AppendTyped(const std::string& utf8) {
    for (char32_t c : Utf8::Decode(utf8)) {
        InsertCodepoint(c);
        if (!focused_) break;  // a listener may end the edit
    }
}

void InputField::Update() {
    if (!focused_) return;
    // Losing the selection (a press elsewhere) ends the edit.
    if (!IsSelected() || !IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // Typed text goes in before the keys are looked at, so a letter that arrives in the same frame
    // as Return is still part of the text given to onEndEdit.
    const std::string typed = Input::inputString();
    if (!typed.empty()) AppendTyped(typed);
    if (!focused_) return;
    if (Input::GetKeyDown(KeyCode::Backspace) && caret_ > 0) Erase(caret_ - 1, 1);
    if (Input::GetKeyDown(KeyCode::Delete)) Erase(caret_, 1);
    if (Input::GetKeyDown(KeyCode::LeftArrow)) SetCaretPosition(caret_ - 1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) SetCaretPosition(caret_ + 1);
    if (Input::GetKeyDown(KeyCode::Home)) SetCaretPosition(0);
    if (Input::GetKeyDown(KeyCode::End)) SetCaretPosition(static_cast<int>(Codepoints().size()));
    // Escape ends the edit just as Return does and keeps the text; nothing is rolled back.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) DeactivateInputField();
}

// Repeated each frame so that the caret blinks and follows changes to the label's rectangle, size
// or alignment.
void InputField::LateUpdate() { RefreshVisuals(); }

void InputField::OnDisable() { DeactivateInputField(); }

bool InputField::caretVisible() const {
    if (!focused_) return false;
    if (caretBlinkRate <= 0.0f) return true;
    // At a rate of 0.85 a blink lasts about 1.18 s and the caret shows for the first 0.59 s. Edits
    // and caret moves reset focusTime_, which restarts the phase at 0, in the visible half.
    const float phase = std::fmod((Time::unscaledTime - focusTime_) * caretBlinkRate, 1.0f);
    return phase < 0.5f;
}

void InputField::RefreshVisuals() {
    if (textComponent) {
        textComponent->richText = false;  // what is typed shows as typed
        textComponent->text = text_;
    }
    // Hidden as soon as the field has the focus, even before anything is typed.
    if (placeholder) placeholder->gameObject().SetActive(text_.empty() && !focused_);
    EnsureCaret();
    UiImage* caret = caretImage_.get();
    if (!caret || !textComponent) return;
    const bool show = caretVisible();
    if (caret->gameObject().activeSelf() != show) caret->gameObject().SetActive(show);
    if (!show) return;
    const std::u32string cps = Codepoints();
    const float full = MeasureWidth(*textComponent, cps);
    // Relies on caret_ lying between 0 and the number of code points, which the methods that set
    // it keep by clamping.
    const float before = MeasureWidth(*textComponent, cps.substr(0, static_cast<size_t>(caret_)));
    const Rect r = textComponent->rectTransform().rect();
    float start = r.x;
    switch (textComponent->alignment) {
        case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter:
            start = r.center().x - full * 0.5f;
            break;
        case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight:
            start = r.xMax() - full;
            break;
        default:
            break;
    }
    RectTransform& crt = caret->rectTransform();
    crt.SetSize({caretWidth, textComponent->fontSize * 1.1f});
    // Half the bar's width plus a gap of 2 units past the text before the caret. For centred text
    // 100 wide around x = 0, with 40 before the caret and a bar 4 wide: -50 + 40 + 2 + 2 = -6.
    crt.SetLocalPosition({start + before + caretWidth * 0.5f + 2.0f, r.center().y, 0.0f});
}

}  // namespace eng
