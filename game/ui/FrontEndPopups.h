#pragma once
// The main menu's small popups built as scene data: the settings and the rate-us prompt, and the
// parts every popup of the front end shares (the dimmed backdrop, the cream panel with its ribbon
// title, pill buttons, the corner close button).
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/FontFace.h"
#include "game/ui/art/ButtonColor.h"

namespace eng {
class Button;
class Label;
class RectTransform;
class Transform;
}  // namespace eng

namespace game {

class BaseMenu;
class RateusMenu;
class SettingsPopupMenu;

struct FrontEndPopups {
    // ---- Shared parts ----
    // A dim over the screen, a cream panel of panelSize in the middle and a ribbon of this colour
    // with the title across its top edge; the panel pops in with the menu. Returns the panel.
    static eng::RectTransform& Frame(BaseMenu& menu, eng::Transform& root, glm::vec2 panelSize,
                                     const std::string& title, glm::vec4 ribbonColour);
    // A 3D pill button with a label.
    static eng::Button& Pill(eng::Transform& parent, const std::string& name, const std::string& text,
                             ui::ButtonColor colour, glm::vec2 pos, glm::vec2 size, float fontSize = 62);
    // The round close button on the panel's top-right corner.
    static eng::Button& CloseButton(eng::RectTransform& panel, const std::string& name);
    // A label centred at pos.
    static eng::Label& TextAt(eng::Transform& parent, const std::string& text, glm::vec2 pos, glm::vec2 size,
                              eng::FontFace face, float fontSize, glm::vec4 colour, float outline = 0.0f);

    // ---- The popups (on the popup canvas, switched off until opened) ----
    // Buttons: SoundToggle, VibrationToggle, TermsButton, PrivacyPolicyButton, AdPolicyButton,
    // PrivacyButton, SettingsCloseButton.
    static SettingsPopupMenu& BuildSettings(eng::Transform& popups);
    // Buttons: RateUsButton, RateUsLaterButton.
    static RateusMenu& BuildRateus(eng::Transform& popups);
};

}  // namespace game
