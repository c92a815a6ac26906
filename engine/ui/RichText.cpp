/*
 * Turns UTF-8 text with simple tags into a flat list of code points, each carrying its complete
 * style. Parse() scans for tags and cuts the text into runs; open colours and sizes are kept on
 * stacks, bold and italic as counters, and each run takes the style those give at that moment. A
 * tag that is unknown, malformed or closes nothing is kept as visible text, so no input makes
 * parsing fail.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "engine/ui/Utf8.h"

namespace eng {
namespace {

struct NamedColor {
    std::string_view name;
    // Red is in the top byte and alpha in the lowest: orange, 0xFFA500FF, unpacks to 1, 165 / 255,
    // 0 and 1.
    unsigned rgba;
};
// The names the game's texts use, with the usual web values.
constexpr NamedColor kNames[] = {
    {"aqua", 0x00FFFFFF},      {"black", 0x000000FF},   {"blue", 0x0000FFFF},    {"brown", 0xA52A2AFF},
    {"cyan", 0x00FFFFFF},      {"darkblue", 0x0000A0FF}, {"fuchsia", 0xFF00FFFF}, {"green", 0x008000FF},
    {"grey", 0x808080FF},      {"gray", 0x808080FF},    {"lightblue", 0xADD8E6FF}, {"lime", 0x00FF00FF},
    {"magenta", 0xFF00FFFF},   {"maroon", 0x800000FF},  {"navy", 0x000080FF},    {"olive", 0x808000FF},
    {"orange", 0xFFA500FF},    {"purple", 0x800080FF},  {"red", 0xFF0000FF},     {"silver", 0xC0C0C0FF},
    {"teal", 0x008080FF},      {"white", 0xFFFFFFFF},   {"yellow", 0xFFFF00FF},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Strips one pair of matching quotes; a lone or mismatched quote stays and makes the value fail
// later.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

// Writes out only on success, so a caller's colour survives a bad value. Names match in any case.
bool RichText::ParseColor(std::string_view text, glm::vec4& out) {
    text = Unquote(text);
    if (text.empty()) return false;
    if (text[0] == '#') {
        const std::string_view hex = text.substr(1);
        const size_t n = hex.size();
        if (n != 3 && n != 4 && n != 6 && n != 8) return false;
        int d[8] = {};
        for (size_t i = 0; i < n; ++i)
            if ((d[i] = HexDigit(hex[i])) < 0) return false;
        // Alpha stays 1 when the value has only three or six digits.
        float c[4] = {1, 1, 1, 1};
        if (n <= 4) {
            // A short digit stands for itself doubled: 8 becomes 8 * 17 = 136, the same as 88 in
            // the long form.
            for (size_t i = 0; i < n; ++i) c[i] = float(d[i] * 17) / 255.0f;
        } else {
            for (size_t i = 0; i < n / 2; ++i) c[i] = float(d[2 * i] * 16 + d[2 * i + 1]) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    const std::string name = Lower(text);
    for (const auto& nc : kNames) {
        if (nc.name == name) {
            out = {float((nc.rgba >> 24) & 0xFF) / 255.0f, float((nc.rgba >> 16) & 0xFF) / 255.0f,
                   float((nc.rgba >> 8) & 0xFF) / 255.0f, float(nc.rgba & 0xFF) / 255.0f};
            return true;
        }
    }
    return false;
}

std::vector<StyledChar> RichText::Parse(std::string_view utf8, const TextStyle& base, bool richText) {
    std::vector<StyledChar> out;
    out.reserve(utf8.size());
    std::vector<glm::vec4> colors;
    std::vector<float> sizes;
    int bold = 0, italic = 0;

    // The innermost open colour or size wins. Counting bold and italic lets them nest: closing an
    // inner bold tag leaves the text bold until the outer one closes too.
    auto current = [&] {
        TextStyle s = base;
        if (!colors.empty()) s.color = colors.back();
        if (!sizes.empty()) s.size = sizes.back();
        s.bold = base.bold || bold > 0;
        s.italic = base.italic || italic > 0;
        return s;
    };
    auto emit = [&](std::string_view text) {
        const TextStyle s = current();
        for (char32_t cp : Utf8::Decode(text)) out.push_back({cp, s});
    };
    // Applies one tag body (between '<' and '>'); false when it is not a tag we know.
    auto apply = [&](std::string_view body) {
        if (body == "b") return ++bold, true;
        if (body == "i") return ++italic, true;
        if (body == "/b") return bold > 0 ? (--bold, true) : false;
        if (body == "/i") return italic > 0 ? (--italic, true) : false;
        if (body == "/color") return colors.empty() ? false : (colors.pop_back(), true);
        if (body == "/size") return sizes.empty() ? false : (sizes.pop_back(), true);
        if (body.starts_with("color=")) {
            glm::vec4 c;
            if (!ParseColor(body.substr(6), c)) return false;
            colors.push_back(c);
            return true;
        }
        if (body.starts_with("size=")) {
            // The whole value must be a number once quotes and a px ending are gone: "60px" gives
            // 60, while "60pt" is refused. Writing the test as !(size > 0) also turns away NaN.
            std::string_view v = Unquote(body.substr(5));
            if (v.ends_with("px")) v.remove_suffix(2);
            float size = 0;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
            if (ec != std::errc() || end != v.data() + v.size() || !(size > 0.0f) || size > 2000.0f) return false;
            sizes.push_back(size);
            return true;
        }
        return false;
    };

    size_t textStart = 0;
    size_t i = 0;
    // Scanning bytes is enough, since no byte of a multi-byte UTF-8 character equals an angle
    // bracket. With richText off the loop is skipped and the whole string becomes one run below.
    while (richText && i < utf8.size()) {
        if (utf8[i] != '<') {
            ++i;
            continue;
        }
        // Stopping at either bracket lets a stray opening one, as in "a < b" before a real tag,
        // stay text without swallowing that tag.
        const size_t close = utf8.find_first_of("<>", i + 1);
        if (close == std::string_view::npos || utf8[close] == '<') {
            ++i;  // no '>' for this '<': it stays text
            continue;
        }
        const std::string_view body = utf8.substr(i + 1, close - i - 1);
        // Taken before apply() changes the style. In an "a" followed by a bold "c", the "a" is
        // written in the base style when the opening tag is met, and the "c" in bold when the
        // closing one is.
        const TextStyle before = current();
        // Text before the tag keeps the style in force before it.
        if (i > textStart) {
            for (char32_t cp : Utf8::Decode(utf8.substr(textStart, i - textStart))) out.push_back({cp, before});
        }
        if (apply(body)) {
            textStart = close + 1;
        } else {
            textStart = i;  // shown as text: it joins the next run
            emit(utf8.substr(i, close + 1 - i));
            textStart = close + 1;
        }
        i = close + 1;
    }
    // The last run has no tag after it to flush it. Tags still open here simply apply to the end
    // of the text.
    if (textStart < utf8.size()) emit(utf8.substr(textStart));
    return out;
}

}  // namespace eng
