/*
 * Finds mini-game cards by wrapped carousel index or by name, and checks them against the
 * registered scenes. Names are compared after Fold strips separators and case from both sides.
 */
#include "game/ui/MiniGameCards.h"

#include <cctype>
#include <string>

#include "engine/core/SceneManager.h"

namespace game {
namespace {

std::string Fold(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '_' && c != '-') out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

}  // namespace

// The remainder keeps its sign, so 4 is added before the second modulo: -1 gives -1, then 3, then
// 3.
const MiniGameCard& CardOf(int carouselIndex) { return kMiniGameCards[static_cast<size_t>(((carouselIndex % 4) + 4) % 4)]; }

std::optional<int> CardIndexOf(std::string_view name) {
    const std::string wanted = Fold(name);
    if (wanted.empty()) return std::nullopt;
    for (int i = 0; i < 4; ++i)
        if (Fold(kMiniGameCards[i].id) == wanted) return i;
    return std::nullopt;
}

bool IsPlayable(int carouselIndex) {
    const int buildIndex = CardOf(carouselIndex).buildIndex;
    for (const auto& scene : eng::SceneManager::GetRegisteredScenes())
        if (scene.buildIndex == buildIndex) return true;
    return false;
}

}  // namespace game
