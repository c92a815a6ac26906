#pragma once
// The overflow check over what is on screen: every active, enabled label with text on a live
// canvas whose laid-out text does not fit its rectangle (see Label::Overflows). The screenshot
// runner and the standing screenshot test use it after each scenario.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace eng {

struct LabelOverflow {
    std::string path;      // object names from the canvas down, "HUD Canvas/SafeArea/PointText"
    std::string text;      // the label's text
    glm::vec2 rectSize{0.0f};    // canvas units
    glm::vec2 textSize{0.0f};    // widest line, ink height, canvas units
    float fontSize = 0;          // the size the text was laid out at
    bool brokeWord = false;
    // One line for a log or a test failure.
    std::string Describe() const;
};

class LabelFit {
public:
    // Lays the current engine's UI out and returns the labels that overflow, in draw order.
    static std::vector<LabelOverflow> FindOverflows();
};

}  // namespace eng
