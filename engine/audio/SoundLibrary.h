#pragma once
// Where the game's sounds come from: one-shots rendered from content/sounds/NAME.json, music loops
// rendered from content/music/NAME.json (kept in a disk cache keyed by the recipe, so a start-up
// renders a loop only once per recipe change), and voice lines built by tools/voicebank.
// Clips are made on first request and shared afterwards. Failures are logged and give nullptr.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

class SoundLibrary {
public:
    struct VoiceLine {
        std::string type;                               // the voice-over kind ("scoreSoccerGoal")
        std::string mode;                               // "PlayOnce", "Random", ...
        std::vector<std::shared_ptr<AudioClip>> clips;  // the variants, in file order
    };

    // A one-shot sound by recipe name ("genericTap").
    static std::shared_ptr<AudioClip> Sound(const std::string& name);
    // A music loop by recipe name ("mainMenuBG").
    static std::shared_ptr<AudioClip> Music(const std::string& name);
    // Every voice line of content/voice/voicelines.json with its built variants; a line whose
    // files are missing is logged and left out.
    static std::vector<VoiceLine> VoiceLines();

    // Folders (defaults: the source tree's content/, the build tree's voice/ and audio-cache/).
    static void SetContentDir(std::string dir);
    static void SetVoiceDir(std::string dir);
    // Empty: no disk cache.
    static void SetCacheDir(std::string dir);
    static std::string contentDir();
    static const std::string& voiceDir();
    // Forgets every clip made so far (tests).
    static void ClearCache();
};

}  // namespace eng
