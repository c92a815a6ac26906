// The input field: focus by tap, typing through the input layer's text events, the filter hook
// and limit, editing keys, and the end of an edit (Return, a tap elsewhere, disabling).
#include <gtest/gtest.h>

#include <cctype>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/ui/UibFixture.h"

namespace eng {
namespace {

struct InputFieldTest : test::UibFixture {
    InputField* field = nullptr;
    Label* label = nullptr;
    GameObject* placeholder = nullptr;
    glm::vec2 fieldCentre{0.0f};

    InputFieldTest() {
        RectTransform& box = Element("NameField", {600, 120});
        box.gameObject().AddComponent<UiImage>();  // the field's background takes the taps
        RectTransform& text = Element("Text", {560, 100}, &box.transform());
        label = &text.gameObject().AddComponent<Label>();
        field = &box.gameObject().AddComponent<InputField>();  // references are filled in after it woke
        field->textComponent = label;
        RectTransform& hint = Element("Placeholder", {560, 100}, &box.transform());
        field->placeholder = &hint.gameObject().AddComponent<Label>();
        placeholder = &hint.gameObject();
        field->onValueChanged.AddListener([this](const std::string& t) { log.push_back("changed:" + t); });
        field->onEndEdit.AddListener([this](const std::string& t) { log.push_back("end:" + t); });
        fieldCentre = ScreenCentre(box);
    }
    Input& input() { return world.engine().Service<Input>(); }
    EventSystem& events() { return world.engine().Service<EventSystem>(); }
    void Type(const std::string& utf8) {
        input().scripted().Push(InputEvent::Text(utf8));
        world.Step();
    }
    void Key(KeyCode k) {
        input().scripted().PressKey(k);
        world.Step(2);
    }
};

TEST_F(InputFieldTest, ATapFocusesTypingRaisesEachChangeAndReturnEndsTheEdit) {
    Type("x");  // not focused yet: ignored
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->activeSelf());
    events().Tap(fieldCentre);
    EXPECT_TRUE(field->isFocused());
    EXPECT_FALSE(placeholder->activeSelf());  // the hint makes way for the caret
    EXPECT_TRUE(field->IsSelected());
    EXPECT_TRUE(input().textInputWanted());
    Type("hé");
    Type("y");
    EXPECT_EQ(field->text(), "héy");
    EXPECT_EQ(label->text, "héy");
    EXPECT_EQ(field->caretPosition(), 3);
    Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(input().textInputWanted());
    EXPECT_EQ(log, (std::vector<std::string>{"changed:h", "changed:hé", "changed:héy", "end:héy"}));
}

TEST_F(InputFieldTest, TheFilterAndTheLimitDecideWhatIsInserted) {
    field->characterLimit = 4;
    field->onValidateInput = [](const std::string&, int, char32_t c) -> char32_t {
        if (c < 128 && std::isdigit(int(c))) return 0;                    // refused
        return c < 128 ? char32_t(std::toupper(int(c))) : c;               // changed
    };
    field->ActivateInputField();
    Type("a1b2cdef");
    EXPECT_EQ(field->text(), "ABCD");
    EXPECT_EQ(log, (std::vector<std::string>{"changed:A", "changed:AB", "changed:ABC", "changed:ABCD"}));
    // SetText is cut to the limit too.
    field->SetText("abcdefgh");
    EXPECT_EQ(field->text(), "abcd");
}

TEST_F(InputFieldTest, AFilterAnswerThatIsNoCharacterGoesInAsOneReplacementCharacter) {
    // Found by the fuzzer: a surrogate or a value above U+10FFFF used to be written as bytes that
    // are not UTF-8, which then read back as several characters and broke the limit.
    field->characterLimit = 3;
    field->onValidateInput = [](const std::string&, int, char32_t c) -> char32_t {
        return c == U'x' ? char32_t(0xD800) : c == U'y' ? char32_t(0x110000) : c;
    };
    field->ActivateInputField();
    Type("xyzw");
    EXPECT_EQ(field->text(), "\uFFFD\uFFFDz");
    EXPECT_EQ(field->caretPosition(), 3);
}

TEST_F(InputFieldTest, AListenerThatRewritesTheTextSeesEveryTypedLetter) {
    // The name-board style filter: letters only, first capital, the rest lower case, at most 8.
    std::string accepted;
    field->onValueChanged.AddListener([&](const std::string& t) {
        const bool ok = t.empty() || (std::isalpha(static_cast<unsigned char>(t.back())) && t.size() <= 8);
        if (ok && t.size() == 1) accepted = std::string(1, char(std::toupper(t[0])));
        else if (ok && !t.empty()) {
            accepted = t;
            for (size_t i = 1; i < accepted.size(); ++i) accepted[i] = char(std::tolower(accepted[i]));
        } else if (t.empty()) accepted.clear();
        field->SetText(accepted);
    });
    field->ActivateInputField();
    Type("j");
    EXPECT_EQ(field->text(), "J");
    Type("o");
    EXPECT_EQ(field->text(), "Jo");
    Type("E");
    EXPECT_EQ(field->text(), "Joe");
    Type("7");
    EXPECT_EQ(field->text(), "Joe");
    EXPECT_EQ(field->caretPosition(), 3);
}

TEST_F(InputFieldTest, EditingKeysMoveTheCaretAndDelete) {
    field->ActivateInputField();
    Type("abcd");
    Key(KeyCode::LeftArrow);
    Key(KeyCode::Backspace);  // removes c
    EXPECT_EQ(field->text(), "abd");
    EXPECT_EQ(field->caretPosition(), 2);
    Key(KeyCode::Home);
    Key(KeyCode::Delete);  // removes a
    EXPECT_EQ(field->text(), "bd");
    Type("x");
    EXPECT_EQ(field->text(), "xbd");
    Key(KeyCode::End);
    EXPECT_EQ(field->caretPosition(), 3);
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "xb");
}

TEST_F(InputFieldTest, FocusIsLostByATapElsewhereOrByDisabling) {
    events().Tap(fieldCentre);
    Type("ab");
    events().Tap({20, 20});  // empty canvas
    world.Step();
    EXPECT_FALSE(field->isFocused());
    Type("c");  // no longer reaches the field
    EXPECT_EQ(field->text(), "ab");
    field->ActivateInputField();
    field->gameObject().SetActive(false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(log, (std::vector<std::string>{"changed:a", "changed:ab", "end:ab", "end:ab"}));
}

TEST_F(InputFieldTest, TheCaretBlinksAfterTheTextWhileFocused) {
    world.Step();
    auto* caret = label->GetComponentInChildren<UiImage>(true);
    ASSERT_NE(caret, nullptr);
    EXPECT_FALSE(caret->gameObject().activeSelf());
    field->caretBlinkRate = 1.0f;
    field->ActivateInputField();
    Type("ab");
    EXPECT_TRUE(field->caretVisible());
    const float afterTwo = caret->rectTransform().localPosition().x;
    Type("c");
    EXPECT_GT(caret->rectTransform().localPosition().x, afterTwo);  // moved right with the text
    world.StepSeconds(0.6);
    EXPECT_FALSE(field->caretVisible());                            // the dark half of the blink
    world.StepSeconds(0.5);
    EXPECT_TRUE(field->caretVisible());
}

}  // namespace
}  // namespace eng
