#pragma once
// The line autoplay prints after each tournament, read by its fields' keys:
//
//   tournament 1/3 RozeriZirod rounds=3 wins=1,2 winner=Coco Bean cash=+340 diamonds=+5 xp=+40 ...
//
// A value runs up to the next " key=" (a key is lower-case letters, digits and '_'), so a winner's
// name may hold spaces; fields may come in any order, unknown ones are kept, and bare words between
// the mini-game and the first field (a form such as "... RozeriZirod quit rounds=1 ...") are kept
// as flags. Missing numbers read as 0.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace soak {

struct TournamentLine {
    int index = 0, of = 0;                      // "2/5": index 2 of 5 (of = 0 when the run had no count)
    std::string game;                           // the mini-game's name
    std::vector<std::string> flags;             // bare words after the mini-game ("quit")
    std::map<std::string, std::string> fields;  // every key=value, the value as printed
    int rounds = 0;                             // rounds played
    std::vector<int> wins;                      // round wins per contestant, the player's first
    std::string winner;                         // who won the tournament ("-" when nobody)

    int playerWins() const { return wins.empty() ? 0 : wins.front(); }
    bool HasFlag(std::string_view flag) const;
    // A field's value as a whole number ("+340" reads 340); fallback when absent or not a number.
    int Number(const std::string& key, int fallback = 0) const;
};

// The line's fields, or nothing when the text is not a tournament line.
std::optional<TournamentLine> ParseTournamentLine(std::string_view text);
// Every tournament line in a run's output, in order.
std::vector<TournamentLine> TournamentLines(const std::string& out);

}  // namespace soak
