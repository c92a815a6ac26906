#pragma once
// The outcome of a synth operation that can fail (a file, a recipe): a value, or what went wrong.
#include <string>
#include <utility>

namespace eng {

template <typename T>
struct SynthResult {
    T value{};          // meaningful only when ok()
    std::string error;  // empty on success; otherwise a sentence naming the file or field

    bool ok() const { return error.empty(); }
    static SynthResult Ok(T v) { return SynthResult{std::move(v), {}}; }
    static SynthResult Fail(std::string why) { return SynthResult{T{}, std::move(why)}; }
};

}  // namespace eng
