// The input field's typed-text path: typed UTF-8 decoded, each character run through the field's
// filter and its character limit, and set texts cut to the limit.
// Input: a limit byte, a filter table seed, then edits (one byte each, with a piece cut at 0xFF
// where the edit takes a text). The filter maps characters as the table says: kept, refused (0),
// or replaced by another value, including values that are no character at all.
// Beyond not crashing: whatever the filter returns, the text stays valid UTF-8, never holds more
// characters than the limit, and the caret stays inside it; a typed character the filter refuses
// changes nothing.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Utf8.h"
#include "fuzz/game/FuzzCheck.h"

namespace {

// Strict UTF-8: shortest forms, no surrogates, nothing above U+10FFFF.
size_t ValidCodepoints(const std::string& s, bool& valid) {
    valid = true;
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++count) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int extra = c < 0x80             ? 0
                          : (c & 0xE0) == 0xC0 ? 1
                          : (c & 0xF0) == 0xE0 ? 2
                          : (c & 0xF8) == 0xF0 ? 3
                                               : -1;
        if (extra < 0 || i + size_t(extra) >= s.size()) {
            valid = false;
            return count;
        }
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((cc & 0xC0) != 0x80) {
                valid = false;
                return count;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            valid = false;
            return count;
        }
        i += size_t(extra) + 1;
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    fuzz::Input in(data, size);
    // One world for the whole run (making one per input would cost more than the editing); each
    // input gets a fresh field, destroyed at the end of its frame.
    static eng::Engine engine(eng::EngineConfig{1.0 / 60.0, 1, true});
    eng::GameObject& object = eng::GameObject::Create("NameField");
    eng::InputField& field = object.AddComponent<eng::InputField>();
    field.characterLimit = in.Byte() % 12;
    const uint8_t seed = in.Byte();
    static constexpr char32_t kOdd[] = {0xD800,     0xDFFF, 0x110000, 0x7FFFFFFF,
                                        0xFFFFFFFF, 0xFFFD, 0x10FFFF, U'\n'};
    int refused = 0;
    field.onValidateInput = [seed, &refused](const std::string&, int, char32_t c) -> char32_t {
        const uint32_t h = (uint32_t(c) * 2654435761u) ^ seed;
        switch (h % 8) {
            case 0:
                ++refused;
                return 0;
            case 1:
                return kOdd[(h >> 3) % 8];
            case 2:
                return c + (h >> 8) % 64;
            default:
                return c;
        }
    };

    while (!in.Empty()) {
        const uint8_t op = in.Byte();
        switch (op % 6) {
            case 0:
            case 1: {
                const std::string before = field.text();
                const int refusedBefore = refused;
                const std::string_view typed = in.Piece('\xFF');
                field.AppendTyped(std::string(typed));
                // One typed character the filter refused (and nothing else typed) leaves the text as it was.
                if (eng::Utf8::Decode(typed).size() == 1 && refused > refusedBefore)
                    FUZZ_CHECK(field.text() == before);
                break;
            }
            case 2:
                field.SetText(std::string(in.Piece('\xFF')));
                break;
            case 3:
                field.SetCaretPosition(int(int8_t(in.Byte())));
                break;
            case 4:
                field.ActivateInputField();
                break;
            default:
                field.DeactivateInputField();
                break;
        }
        bool valid = false;
        const size_t count = ValidCodepoints(field.text(), valid);
        FUZZ_CHECK(valid);
        if (field.characterLimit > 0) FUZZ_CHECK(count <= size_t(field.characterLimit));
        FUZZ_CHECK(field.caretPosition() >= 0 && size_t(field.caretPosition()) <= count);
    }
    eng::Destroy(object);
    engine.Frame();
    return 0;
}
