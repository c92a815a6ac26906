#pragma once
// The carousel's four mini-games in carousel order (index modulo 4): name, scene build index and
// music. A mini-game is playable once its scene is registered in the build list.
#include <array>
#include <optional>
#include <string_view>

#include "game/ui/ClipType.h"

namespace game {

struct MiniGameCard {
    std::string_view name;   // as the game shows it ("Rozeri Zirod")
    std::string_view id;     // one word ("RozeriZirod"): autoplay lines and --minigame
    int buildIndex;          // 3..6
    ClipType music;
};

inline constexpr std::array<MiniGameCard, 4> kMiniGameCards = {{
    {"Rozeri Zirod", "RozeriZirod", 3, ClipType::soccerBG},
    {"Vurizo Doroz", "VurizoDoroz", 4, ClipType::pinataPanicBG},
    {"Duvero Vev", "DuveroVev", 5, ClipType::deadlySeaBG},
    {"Dudur ede Zadir", "DudurEdeZadir", 6, ClipType::painttheworldBG},
}};

// The card of a carousel index (any integer; taken modulo 4).
const MiniGameCard& CardOf(int carouselIndex);
// The carousel index (0..3) of a mini-game by its id or shown name, ignoring case and spaces.
std::optional<int> CardIndexOf(std::string_view name);
// True when the card's scene is registered with the current engine.
bool IsPlayable(int carouselIndex);

}  // namespace game
