// Benchmarks of the holiday engine: one yearly table, and one weekday.
#include "Holidays.h"

#include <benchmark/benchmark.h>

namespace {

// One table per iteration, the years taken in turn from [first, last].
void BuildTables(benchmark::State& state, int first, int last)
{
    int year = first;
    for (auto _ : state) {
        HolidayTable table = BuildHolidayTable(static_cast<std::uint16_t>(year));
        benchmark::DoNotOptimize(table);
        benchmark::ClobberMemory();
        year = year == last ? first : year + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_BuildHolidayTable_1986_2100(benchmark::State& state) { BuildTables(state, 1986, 2100); }
void BM_BuildHolidayTable_AllYears(benchmark::State& state) { BuildTables(state, 0, 65535); }

void BM_WeekdayNumber(benchmark::State& state)
{
    CivilDate date{1901, 1, 1};
    for (auto _ : state) {
        benchmark::DoNotOptimize(WeekdayNumber(date));
        date.day = static_cast<std::uint16_t>(date.day % 28 + 1);
        date.month = static_cast<std::uint16_t>(date.month % 12 + 1);
        date.year = static_cast<std::uint16_t>(date.year == 65535 ? 0 : date.year + 1);
    }
}

}  // namespace

BENCHMARK(BM_BuildHolidayTable_1986_2100);
BENCHMARK(BM_BuildHolidayTable_AllYears);
BENCHMARK(BM_WeekdayNumber);
BENCHMARK_MAIN();
