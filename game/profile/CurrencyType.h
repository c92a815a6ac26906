#pragma once
// The two currencies of the game.
namespace game {

enum class CurrencyType {
    cash = 0,
    diamond = 1,
};

}  // namespace game
