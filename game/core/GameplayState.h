#pragma once
// The phase of a round. Play, input and opponent moves happen only in GameplayInProgress.

namespace game {

enum class GameplayState { InitialCountDown = 0, GameplayInProgress = 1, GameOver = 2 };

}  // namespace game
