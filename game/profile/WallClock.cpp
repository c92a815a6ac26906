/*
 * Supplies the local time in whole seconds from a replaceable source and converts it to and from a
 * fixed-width text. Now calls the function held by Source, or DeviceNow when that is empty.
 * DeviceNow and Parse both build their result with Make, which does not check its parts, so Parse
 * checks them first.
 */
#include "game/profile/WallClock.h"

#include <fmt/core.h>

#include <ctime>

namespace game {
namespace {

// A static inside the function is built on first use, so the source can be set whatever the order
// of static initialisation.
std::function<LocalTime()>& Source() {
    static std::function<LocalTime()> source;
    return source;
}

LocalTime DeviceNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, while Make takes calendar numbers.
    return WallClock::Make(local.tm_year + 1900, unsigned(local.tm_mon + 1), unsigned(local.tm_mday),
                           local.tm_hour, local.tm_min, local.tm_sec);
}

// Reads exactly `width` decimal digits at text[pos].
bool ReadDigits(std::string_view text, size_t pos, size_t width, int& out) {
    if (pos + width > text.size()) return false;
    int value = 0;
    for (size_t i = pos; i < pos + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    // Written only after all digits have passed, so a failed read leaves `out` as it was.
    out = value;
    return true;
}

}  // namespace

LocalTime WallClock::Now() {
    return Source() ? Source()() : DeviceNow();
}

void WallClock::SetSource(std::function<LocalTime()> source) {
    Source() = std::move(source);
}

LocalTime WallClock::Make(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    using namespace std::chrono;
    // A day past the month's end rolls over instead of failing: 30 February 2024 becomes 1 March
    // 2024.
    const local_days date{
        year_month_day{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}}};
    return date + hours{hour} + minutes{minute} + seconds{second};
}

std::string WallClock::Format(LocalTime time) {
    using namespace std::chrono;
    // Rounding down, not towards zero, keeps times before 1970 on their own day: one second before
    // the epoch gives 1969-12-31 and a clock of 23:59:59.
    const local_days date = floor<days>(time);
    const year_month_day ymd{date};
    const hh_mm_ss<seconds> clock{time - date};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", int(ymd.year()), unsigned(ymd.month()),
                       unsigned(ymd.day()), clock.hours().count(), clock.minutes().count(),
                       clock.seconds().count());
}

std::optional<LocalTime> WallClock::Parse(std::string_view text) {
    // yyyy-MM-dd HH:mm:ss
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    int year, month, day, hour, minute, second;
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day) ||
        !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) ||
        !ReadDigits(text, 17, 2, second))
        return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                                          std::chrono::day{unsigned(day)}};
    // ok() knows month lengths and leap years, so 2023-02-29 is refused and 2024-02-29 accepted.
    // Upper bounds are enough for the clock parts, since ReadDigits admits no sign.
    if (!ymd.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return Make(year, unsigned(month), unsigned(day), hour, minute, second);
}

}  // namespace game
