/*
 * Fills one podium place through independent setters, each of which does nothing when its target
 * widget is missing.
 */
#include "game/online/WeeklyEntry.h"

#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/characters/PortraitMaker.h"

namespace game {

// The rank indexes the sprites directly, from 0 to 3. A negative rank, a missing sprite set or an
// empty slot keeps the current picture.
void WeeklyEntry::SetRank(int rank) {
    if (rank < 0 || rank > 3 || !rankings) return;
    if (eng::UiImage* image = trophy.get())
        if (auto sprite = (*rankings)[static_cast<size_t>(rank)]) image->sprite = sprite;
}

void WeeklyEntry::SetName(const std::string& name) {
    if (eng::Label* label = nameText.get()) label->text = name;
}

void WeeklyEntry::SetScore(float score) {
    if (eng::Label* label = scoreText.get()) label->text = LeaderboardEntry::ScoreText(score);
}

void WeeklyEntry::SetSelfie(int32_t character, int32_t head, int32_t body) {
    if (PortraitMaker* portrait = selfie.get()) portrait->SetProperties(character, head, body);
}

}  // namespace game
