#pragma once
// The audio manager as the game configures it: its object with the two music sources and the
// one-shot player, the mixer (groups Music0, Music1, Effects; snapshots Music0, Music1, Mute),
// the sound table (every sound the game plays, from content/sounds and content/music) and the
// voice-over table (content/voice/voicelines.json, built by tools/voicebank).
#include "engine/core/GameObject.h"
#include "game/ui/AudioManager.h"

namespace game {

class AudioSetup {
public:
    static constexpr float kMusicVolume = 0.55f;  // music rows: mixed under the effects

    // Creates the "AudioManager" object, inactive (the start-up sequence switches it on).
    // tablesLater: its sound and voice-over tables are left empty for MakeTables to fill before
    // it is switched on (the start-up makes them a few rows a frame while its splash plays).
    static eng::GameObject& CreateAudioManagerObject(bool tablesLater = false);
    // Makes up to `rows` more rows of a manager's tables, in DefaultClips' order and then the
    // voice-over table as one row; `next` counts the rows done. True once both tables are whole.
    static bool MakeTables(AudioManager& manager, size_t& next, size_t rows);
    // Gives a manager its sources (children of its object), mixer and snapshots.
    static void BuildMixer(AudioManager& manager);
    // The configured tables.
    static std::vector<ClipElement> DefaultClips();
    static std::vector<VoiceOverElement> DefaultVoiceOvers();
};

}  // namespace game
