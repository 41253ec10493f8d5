// Making the day's map on the device: drawing, validating and solving it for each day of the
// week (Monday's small city to Sunday's busy one), behind the loading cover of the daily button.
#include <benchmark/benchmark.h>

#include "game/Managers/DailyPuzzle.h"

namespace {

void BM_MakeDailyPuzzle(benchmark::State& state) {
    // 21 December 2026 is a Monday.
    const CalendarClock::Date date{
        std::chrono::sys_days{std::chrono::year{2026} / std::chrono::December / 21} +
        std::chrono::days{state.range(0)}};
    int par = 0;
    for (auto _ : state) {
        std::string error;
        std::optional<DailyMap> daily = DailyPuzzle::Make(date, error);
        if (!daily) {
            state.SkipWithError(error.c_str());
            return;
        }
        par = daily->par;
        benchmark::DoNotOptimize(par);
    }
    state.counters["par"] = par;
}
BENCHMARK(BM_MakeDailyPuzzle)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

}  // namespace
