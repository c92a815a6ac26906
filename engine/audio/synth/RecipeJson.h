#pragma once
// Reading recipe JSON shared by sounds and music (internal to the synth; not for game code).
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/synth/EffectsSettings.h"
#include "engine/audio/synth/LayerSettings.h"

namespace eng::recipe_json {

// Each returns false and sets error (naming the field) when the JSON does not fit.
bool ParseLayer(const nlohmann::json& j, LayerSpec& out, std::string& error);
// echoInBeats: "echoBeats" is read (music) instead of "echoDelay" (sounds); beatSeconds converts.
bool ParseEffects(const nlohmann::json& j, EffectsSpec& out, bool echoInBeats, double beatSeconds,
                  std::string& error);
// Fails when j has a key outside allowed (a typo in a recipe would otherwise be silent).
bool OnlyKeys(const nlohmann::json& j, std::initializer_list<const char*> allowed, const std::string& where,
              std::string& error);
// A note given as a name ("C5") or a MIDI number.
bool ParsePitch(const nlohmann::json& j, double& midi);
bool ReadTextFile(const std::string& path, std::string& out, std::string& error);

}  // namespace eng::recipe_json
