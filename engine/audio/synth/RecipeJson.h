#pragma once
// Reading recipe JSON shared by sounds and music (internal to the synth; not for game code).
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/synth/EffectsSettings.h"
#include "engine/audio/synth/LayerSettings.h"

namespace eng::recipe_json {

// Reads j[key] into out when it is there; false (error naming the field) when it is not a number
// or one the field's type cannot hold.
template <typename T>
inline bool Number(const nlohmann::json& j, const char* key, T& out, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number()) {
        error = std::string("\"") + key + "\" must be a number";
        return false;
    }
    // A value the field's type cannot hold (a negative seed, a gain beyond float) is refused
    // rather than converted, which would be undefined.
    const double value = j[key].get<double>();
    if (!(value >= double(std::numeric_limits<T>::lowest()) &&
          value <= double(std::numeric_limits<T>::max()))) {
        error = std::string("\"") + key + "\" is out of range";
        return false;
    }
    out = j[key].get<T>();
    return true;
}

// The longest a layer may sound (ours last under 3 s); a longer one would be a typo whose buffer
// could not be allocated.
inline constexpr double kMaxLayerSeconds = 60.0;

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
