#pragma once
// Finds and loads the game's two faces once per run: first the known install paths of the Debian
// font packages (fonts-lato for the display face, fonts-quicksand for the body face), then
// fontconfig (fc-match). A face that cannot be found is logged once as an error; labels using it
// draw nothing.
#include <string>
#include <vector>

#include "engine/ui/FontFace.h"

namespace eng {

class Font;

class FontLibrary {
public:
    // The loaded face, or nullptr (logged once) when it cannot be found.
    static const Font* Get(FontFace face);
    // Replaces where a face is looked for (tests, other platforms); forgets what was loaded.
    // fcPattern may be empty to skip fontconfig.
    static void SetSearch(FontFace face, std::vector<std::string> paths, std::string fcPattern);
    // Back to the built-in search for both faces.
    static void ResetSearch();
    // The path the face was loaded from ("" if not loaded).
    static std::string LoadedPath(FontFace face);
};

}  // namespace eng
