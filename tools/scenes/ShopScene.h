#pragma once
// The outfits shop as a player reaches it, for tests and screenshots: a returning player's profile,
// the game started from scene 0 to the main menu, and the shop opened through the main menu's
// outfits button. Callers hand in how to step their engine.
#include <cstdint>
#include <functional>
#include <string>

namespace eng {
class Button;
}

namespace game {

class OutfitsMenu;

struct ShopScene {
    using StepSeconds = std::function<void(double)>;
    using StepUntil = std::function<bool(const std::function<bool()>&, int)>;

    // A returning player (first launch done, consent answered) in the memory store.
    static void ReturningPlayer(int32_t cash, int32_t diamonds, const std::string& name = "Kira");
    // Loads scene 0 and plays the splashes to the main menu; false when it never came up.
    static bool StartToMainMenu(const StepUntil& stepUntil);
    // Presses the main menu's outfits button and waits for the shop to have opened.
    static OutfitsMenu* OpenShop(const StepSeconds& stepSeconds);
    // The live shop (null when the main-menu scene has none).
    static OutfitsMenu* Shop();
    // An active, interactable button of that object name, or null.
    static eng::Button* ButtonNamed(const std::string& name);
    // Presses a shop tab ("Head", "Body", "Legs") through its button.
    static void PressTab(const std::string& tabName);
};

}  // namespace game
