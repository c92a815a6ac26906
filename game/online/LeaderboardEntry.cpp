/*
 * Fills the widgets of one leaderboard row. Both SetRank overloads turn a place into a picture
 * index from 0 to 3 and hand it to ShowPicture, which swaps the background and shows or hides the
 * number. Widgets that are not assigned are skipped, so a row without a portrait still takes its
 * name and score.
 */
#include "game/online/LeaderboardEntry.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/characters/PortraitMaker.h"

namespace game {

void LeaderboardEntry::ShowPicture(int index, bool numberVisible) {
    if (eng::UiImage* image = rankContainer.get())
        if (rankings && (*rankings)[static_cast<size_t>(index)]) image->sprite = (*rankings)[static_cast<size_t>(index)];
    if (eng::Label* label = rankText.get()) label->gameObject().SetActive(numberVisible);
}

// Place 1 writes "2" but hides it behind picture 1; place 7 shows "8" on picture 3.
void LeaderboardEntry::SetRank(int64_t rank) {
    if (eng::Label* label = rankText.get()) label->text = std::to_string(rank + 1);
    ShowPicture(static_cast<int>(std::clamp<int64_t>(rank, 0, 3)), rank > 2);
}

void LeaderboardEntry::SetRank(const std::string& rank) {
    if (eng::Label* label = rankText.get()) label->text = rank;
    int index = 3;
    if (rank != "- -") {
        int parsed = 0;
        auto [end, ec] = std::from_chars(rank.data(), rank.data() + rank.size(), parsed);
        // The text counts from 1, so "2" picks picture 1 and "12" is clamped to 3.
        index = ec == std::errc() && end == rank.data() + rank.size() ? std::clamp(parsed - 1, 0, 3) : 0;
    }
    ShowPicture(index, index == 3);
}

void LeaderboardEntry::SetName(const std::string& name) {
    if (eng::Label* label = nameText.get()) label->text = name;
}

std::string LeaderboardEntry::ScoreText(float score) { return fmt::format("{}", score); }

void LeaderboardEntry::SetScore(float score) {
    if (eng::Label* label = scoreText.get()) label->text = ScoreText(score);
}

void LeaderboardEntry::SetSelfie(int32_t character, int32_t head, int32_t body) {
    if (PortraitMaker* portrait = selfie.get()) portrait->SetProperties(character, head, body);
}

}  // namespace game
