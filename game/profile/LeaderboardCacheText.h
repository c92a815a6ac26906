#pragma once
// The text form of a cached leaderboard, one text per board:
//   {[Key↑K,PlayerName↑N,PlayerScore↑120,Costumes↑3↓1↓0↓2,]|...}   (weekly)
//   {[Key↑K,PlayerName↑N,PlayerScore↑120,,]|...}                    (all-time)
// The score is weeklyScore in the weekly text and allTimeScore in the all-time text.
//
// Keys, names and costume values are written with the separators "," "|" "↑" "↓" and the escape
// character "%" replaced by "%2C" "%7C" "%E2%86%91" "%E2%86%93" "%25", and turned back on
// reading. Texts without any of those five characters are written unchanged, so such a name can
// never split a row or spill into the next one.
#include <string>
#include <string_view>

#include "game/profile/LeaderboardDictionary.h"

namespace game {

class LeaderboardCacheText {
public:
    // The cache text of a board, rows in the dictionary's order. A weekly row with no costume is
    // written with four zeros; one with fewer than four values is padded with zeros.
    static std::string Build(const LeaderboardDictionary& rows, bool isWeekly);
    // The rows of a cache text. An empty text, "{}" and items holding no named value give no row;
    // a row without a key piece is kept under the empty key; a later row with a key already read
    // replaces the earlier one in its place; a score that is not a 64-bit decimal reads as 0 (and
    // is logged), the rest of its row is kept.
    static LeaderboardDictionary Parse(std::string_view text, bool isWeekly);

    static std::string Escape(std::string_view text);
    static std::string Unescape(std::string_view text);
};

}  // namespace game
