/*
 * Keeps one slot per face in a function-local static array. Get tries the slot's paths in order,
 * then the file fontconfig names, and remembers the outcome, failure included. SetSearch and
 * ResetSearch change where to look and clear that memory, so the next Get loads afresh; they also
 * destroy the held Font, so pointers handed out by Get must not be kept across them.
 */
#include "engine/ui/FontLibrary.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <memory>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"

namespace eng {
namespace {

struct Slot {
    std::vector<std::string> paths;
    std::string fcPattern;
    std::unique_ptr<Font> font;
    // Set before the search starts, so a face that failed is not searched for or logged again
    // until the slot is reset.
    bool tried = false;
};

// Built-in search: the Debian packages' install paths, then a fontconfig pattern.
void UseDefaults(Slot& slot, FontFace face) {
    if (face == FontFace::Display) {
        slot.paths = {"/usr/share/fonts/truetype/lato/Lato-Black.ttf", "/usr/share/fonts/truetype/lato/Lato-Heavy.ttf"};
        slot.fcPattern = "Lato:style=Black";
    } else {
        slot.paths = {"/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                      "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf"};
        slot.fcPattern = "Quicksand:style=Bold";
    }
}

// Indexed by the FontFace value (Display 0, Body 1), so the enum's order and the fill order below
// must agree.
std::array<Slot, 2>& Slots() {
    static std::array<Slot, 2> slots = [] {
        std::array<Slot, 2> s;
        UseDefaults(s[0], FontFace::Display);
        UseDefaults(s[1], FontFace::Body);
        return s;
    }();
    return slots;
}

const char* FaceName(FontFace face) { return face == FontFace::Display ? "display" : "body"; }

// Asks fontconfig for the file of a pattern; the pattern is our own constant, never outside input.
std::string FcMatch(const std::string& pattern) {
    if (pattern.empty()) return {};
    // The pattern ends up between single quotes in a shell command. A character outside this set,
    // such as a quote, gives an empty result, which Get takes as no match.
    for (char c : pattern)
        if (!(isalnum(static_cast<unsigned char>(c)) || c == ':' || c == '=' || c == ' ' || c == '-')) return {};
    // The format prints the bare path with no newline, so the output can be used as a file name as
    // it is.
    const std::string command = "fc-match -f '%{file}' '" + pattern + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return {};
    std::string out;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe.get())) > 0) out.append(buf, n);
    return out;
}

}  // namespace

const Font* FontLibrary::Get(FontFace face) {
    Slot& slot = Slots()[size_t(face)];
    if (slot.font || slot.tried) return slot.font.get();
    slot.tried = true;
    std::string reasons;
    for (const std::string& path : slot.paths) {
        std::string why;
        if ((slot.font = Font::Load(path, &why))) return slot.font.get();
        reasons += why + "; ";
    }
    const std::string matched = FcMatch(slot.fcPattern);
    if (!matched.empty()) {
        std::string why;
        // fc-match answers with its closest match, so this may be another family than the one
        // asked for; the log line tells which file it was.
        if ((slot.font = Font::Load(matched, &why))) {
            Log::Info("UI: {} font found through fontconfig: {}", FaceName(face), matched);
            return slot.font.get();
        }
        reasons += why + "; ";
    }
    Log::Error("UI: no {} font could be loaded ({}); labels in that face draw nothing", FaceName(face), reasons);
    return nullptr;
}

void FontLibrary::SetSearch(FontFace face, std::vector<std::string> paths, std::string fcPattern) {
    Slot& slot = Slots()[size_t(face)];
    slot.paths = std::move(paths);
    slot.fcPattern = std::move(fcPattern);
    slot.font.reset();
    slot.tried = false;
}

void FontLibrary::ResetSearch() {
    for (FontFace face : {FontFace::Display, FontFace::Body}) {
        Slot& slot = Slots()[size_t(face)];
        UseDefaults(slot, face);
        slot.font.reset();
        slot.tried = false;
    }
}

// Only looks at the slot and starts no search, so it is empty before the first Get.
std::string FontLibrary::LoadedPath(FontFace face) {
    const Slot& slot = Slots()[size_t(face)];
    return slot.font ? slot.font->path() : std::string();
}

}  // namespace eng
