#pragma once
// One contestant of the running tournament. Shared by reference between the tournament's list
// and its readers (the round winner, the tournament winner, the screens).
#include <cstdint>
#include <string>
#include <utility>

namespace game {

struct ContestantData {
    int32_t id = 0;          // place in the tournament's list: 0 the player, 1..N-1 the opponents
    std::string name;        // the player's saved name, or a drawn opponent name
    int32_t level = 0;       // the player's rank, or the opponent's drawn level
    int32_t roundWins = 0;   // rounds won so far in this tournament
    bool isUser = false;     // true only for the player
    int32_t roundScore = 0;  // score in the current round, never negative

    ContestantData() = default;
    ContestantData(int32_t id_, std::string name_, int32_t level_, bool isUser_)
        : id(id_), name(std::move(name_)), level(level_), isUser(isUser_) {}
};

}  // namespace game
