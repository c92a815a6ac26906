/*
 * Builds the audio manager's object, its mixer and its two tables. CreateAudioManagerObject wires
 * the mixer first and then either fills both tables at once or leaves them to repeated MakeTables
 * calls. Both ways go through AddClipRow and DefaultVoiceOvers, so they give the same rows in the
 * same order. Clips are found by the enumeration's name, which makes the names in the type tables
 * part of the content lookup.
 */
#include "game/ui/AudioSetup.h"

#include <string>

#include "engine/audio/SoundLibrary.h"
#include "engine/core/Log.h"

namespace game {

namespace {

// Decides three things for a type at once in AddClipRow: which library call loads it, its volume
// and whether it loops. A new background track has to be listed here as well as in kPlayed, or it
// is loaded as a plain effect.
bool IsMusic(ClipType t) {
    return t == ClipType::mainMenuBG || t == ClipType::soccerBG || t == ClipType::deadlySeaBG ||
           t == ClipType::pinataPanicBG || t == ClipType::painttheworldBG;
}

// The sounds the game plays (the rest of ClipType has no row, so playing it does nothing).
constexpr ClipType kPlayed[] = {
    ClipType::mainMenuBG,
    ClipType::genericTap,
    ClipType::crossTap,
    ClipType::cashPurchase,
    ClipType::diamondPurchase,
    ClipType::iconSlideIn,
    ClipType::iconSelection,
    ClipType::roundWin,
    ClipType::roundLose,
    ClipType::levelUp,
    ClipType::tournamentWin,
    ClipType::tournamentLose,
    ClipType::claimCash,
    ClipType::claimDiamonds,
    ClipType::soccerBG,
    ClipType::deadlySeaBG,
    ClipType::pinataPanicBG,
    ClipType::tapToJump,
    ClipType::readyGo,
    ClipType::gameoverCountdown,
    ClipType::scorePoint,
    ClipType::collideWithPinata,
    ClipType::pinataExplodesP1,
    ClipType::pinataExplodesP2,
    ClipType::bubbleTrail,
    ClipType::pufferFishCharged,
    ClipType::collideWithPufferFish,
    ClipType::pufferHitOof,
    ClipType::hitBall,
    ClipType::ballInNet,
    ClipType::crowdCheerForGoal,
    ClipType::startCountdown,
    ClipType::gameOverGo,
    ClipType::painttheworldBG,
    ClipType::paintTrail,
    ClipType::paintBucketSplash,
    ClipType::paintBucketCollect,
    ClipType::bubblePop,
};

}  // namespace

namespace {
// One row of the sound table; false when its clip could not be made (logged by the library).
bool AddClipRow(ClipType t, std::vector<ClipElement>& rows) {
    // The name is the lookup key. Music rows get volume 0.55 and loop; the others get 1.0 and play
    // once.
    const std::string name(ClipTypeName(t));
    const bool music = IsMusic(t);
    auto clip = music ? eng::SoundLibrary::Music(name) : eng::SoundLibrary::Sound(name);
    if (!clip) return false;
    rows.push_back(ClipElement{t, std::move(clip), music ? AudioSetup::kMusicVolume : 1.0f, music});
    return true;
}
}  // namespace

std::vector<ClipElement> AudioSetup::DefaultClips() {
    std::vector<ClipElement> rows;
    // A failed clip is skipped, so the table can end up shorter than kPlayed.
    for (ClipType t : kPlayed) AddClipRow(t, rows);
    return rows;
}

// The caller keeps next between calls, starting from 0. Steps 0 to 37 are the 38 entries of
// kPlayed and step 38 is the voice-over table, so the work is done when next reaches 39. With rows
// = 10 the calls leave next at 10, 20, 30 and 39, and the fourth returns true. A clip that fails
// to load still counts as a step, so it is not tried again.
bool AudioSetup::MakeTables(AudioManager& manager, size_t& next, size_t rows) {
    constexpr size_t kClipRows = sizeof(kPlayed) / sizeof(kPlayed[0]);
    for (; rows > 0 && next <= kClipRows; --rows, ++next) {
        if (next < kClipRows)
            AddClipRow(kPlayed[next], manager.clips);
        else
            manager.voiceOverElements = DefaultVoiceOvers();
    }
    return next > kClipRows;
}

std::vector<VoiceOverElement> AudioSetup::DefaultVoiceOvers() {
    std::vector<VoiceOverElement> rows;
    for (auto& line : eng::SoundLibrary::VoiceLines()) {
        const auto type = ParseVoiceOverType(line.type);
        const auto mode = ParseSoundEffectType(line.mode);
        // Both names must be known; otherwise the whole row is logged and dropped, and the rest
        // still load.
        if (!type || !mode) {
            eng::Log::Error("AudioSetup: unknown voice-over row {} / {}", line.type, line.mode);
            continue;
        }
        rows.push_back(VoiceOverElement{*type, std::move(line.clips), *mode, 1.0f, false});
    }
    return rows;
}

void AudioSetup::BuildMixer(AudioManager& manager) {
    auto mixer = eng::AudioMixer::Create("GameMixer");
    auto music0 = mixer->AddGroup("Music0", 0.0f);
    auto music1 = mixer->AddGroup("Music1", 0.0f);
    auto effects = mixer->AddGroup("Effects", 1.0f);
    // Snapshot i opens music group i and closes the other, while effects stay at full volume in
    // both. Source i is routed to group i below, so PlayClip can use one index for source and
    // snapshot.
    for (int i = 0; i < 2; ++i) {
        auto snapshot = mixer->AddSnapshot("Music" + std::to_string(i));
        snapshot->SetVolume(music0, i == 0 ? 1.0f : 0.0f);
        snapshot->SetVolume(music1, i == 1 ? 1.0f : 0.0f);
        snapshot->SetVolume(effects, 1.0f);
        manager.snapshots[static_cast<size_t>(i)] = snapshot;
    }
    manager.muteSnapshot = mixer->AddSnapshot("Mute");
    // The mute snapshot has to name every group, effects included, or that group would not be
    // silenced by it.
    for (const auto& g : {music0, music1, effects}) manager.muteSnapshot->SetVolume(g, 0.0f);
    manager.mixer = mixer;

    eng::Transform* parent = &manager.gameObject().transform();
    for (int i = 0; i < 2; ++i) {
        auto& source = eng::GameObject::Create("MusicSource" + std::to_string(i), parent)
                           .AddComponent<eng::AudioSource>();
        source.outputAudioMixerGroup = i == 0 ? music0 : music1;
        manager.sources[static_cast<size_t>(i)] = eng::Ref<eng::AudioSource>(source);
    }
    auto& oneShot = eng::GameObject::Create("OneShotPlayer", parent).AddComponent<eng::AudioSource>();
    oneShot.outputAudioMixerGroup = effects;
    manager.oneShotPlayer = eng::Ref<eng::AudioSource>(oneShot);
}

eng::GameObject& AudioSetup::CreateAudioManagerObject(bool tablesLater) {
    eng::GameObject& object = eng::GameObject::CreateInactive("AudioManager");
    auto& manager = object.AddComponent<AudioManager>();
    // Awake uses the snapshots and sources made here, so this must be done before the object is
    // switched on.
    BuildMixer(manager);
    if (!tablesLater) {
        manager.clips = DefaultClips();
        manager.voiceOverElements = DefaultVoiceOvers();
    }
    return object;
}

}  // namespace game
