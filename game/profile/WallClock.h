#pragma once
// The device's local wall-clock time in whole seconds, and the text form the profile stores it
// in: "yyyy-MM-dd HH:mm:ss" (the same on every device culture, so a saved time always reads back).
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

using LocalTime = std::chrono::local_seconds;

class WallClock {
public:
    // The current local time, whole seconds (or the time a test has set).
    static LocalTime Now();
    // Replaces the clock (tests); an empty function restores the device clock.
    static void SetSource(std::function<LocalTime()> source);

    // "2024-03-09 07:05:00".
    static std::string Format(LocalTime time);
    // The time of a text written by Format; nothing for any other text (wrong shape, out-of-range
    // month, day, hour, minute or second).
    static std::optional<LocalTime> Parse(std::string_view text);
    // A local time from its calendar parts (no validation; for tests and content).
    static LocalTime Make(int year, unsigned month, unsigned day, int hour, int minute, int second);
};

}  // namespace game
