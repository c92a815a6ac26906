#pragma once
// Rich-text tags of labels: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, <size=N>, <b>, <i>
// and their closing tags, nested. A tag that is not one of these, has a bad value, or closes
// nothing is shown as plain text, as is a '<' without a '>'.
#include <string_view>
#include <vector>

#include "engine/ui/TextStyle.h"

namespace eng {

class RichText {
public:
    // Splits text into styled characters starting from base; with richText false, tags are text.
    static std::vector<StyledChar> Parse(std::string_view utf8, const TextStyle& base, bool richText = true);
    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "lime", "white", ...).
    static bool ParseColor(std::string_view text, glm::vec4& out);
};

}  // namespace eng
