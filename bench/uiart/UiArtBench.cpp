// Drawing the game's UI art at start-up: one icon, one button, one panel, and the whole set as a
// menu uses it. Reported as times; compare against the start-up budget, not as a test.
#include <benchmark/benchmark.h>

#include "game/ui/art/IconArt.h"
#include "game/ui/art/Palette.h"
#include "game/ui/art/UiArt.h"

namespace {

using game::ui::ButtonColor;
using game::ui::IconId;
using game::ui::UiArt;

void BM_Icon128(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::ui::IconArt::Draw(IconId::Trophy, 128));
}
BENCHMARK(BM_Icon128)->Unit(benchmark::kMillisecond);

void BM_PillButton(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(UiArt::PillButton(ButtonColor::Green));
}
BENCHMARK(BM_PillButton)->Unit(benchmark::kMillisecond);

void BM_Panel(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(UiArt::Panel());
}
BENCHMARK(BM_Panel)->Unit(benchmark::kMillisecond);

// Every icon at 128 px, the five buttons and their pressed looks, a panel, a ribbon, a chip, bars
// and a text field: what a menu draws before its first frame.
void BM_WholeSet(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < static_cast<int>(IconId::Count); ++i)
            benchmark::DoNotOptimize(game::ui::IconArt::Draw(static_cast<IconId>(i), 128));
        for (ButtonColor c : {ButtonColor::Green, ButtonColor::Blue, ButtonColor::Purple, ButtonColor::GreyPink, ButtonColor::Gold}) {
            benchmark::DoNotOptimize(UiArt::PillButton(c));
            benchmark::DoNotOptimize(UiArt::PillButton(c, true));
        }
        benchmark::DoNotOptimize(UiArt::Panel());
        benchmark::DoNotOptimize(UiArt::Ribbon(game::ui::Palette::red));
        benchmark::DoNotOptimize(UiArt::CurrencyChip());
        benchmark::DoNotOptimize(UiArt::BarTrack());
        benchmark::DoNotOptimize(UiArt::BarFill(game::ui::Palette::greenTop, game::ui::Palette::greenBottom));
        benchmark::DoNotOptimize(UiArt::TextField(true));
    }
}
BENCHMARK(BM_WholeSet)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
