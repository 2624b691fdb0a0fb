#include <benchmark/benchmark.h>

#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"

using namespace Morvane::Astronomy;

namespace {

// Julian date to calendar fields and back, as the calendars and graphs do per step.
void BM_AstroDateFromJdAndBack(benchmark::State& state, const char* zoneId) {
    const auto& zone = zoneId ? AstronomyTimeZoneInfo::FindSystemTimeZoneById(zoneId) : AstronomyTimeZoneInfo::Utc();
    double jd = 2460400.123456;
    for (auto _ : state) {
        AstroDate d(jd, zone);
        double back =
            AstroDate::CalculateJd(d.year, d.month, d.day, d.hour, d.minute, d.seconds, d.milliseconds, &zone);
        benchmark::DoNotOptimize(back);
        jd += 0.0137;
    }
}
BENCHMARK_CAPTURE(BM_AstroDateFromJdAndBack, Utc, nullptr);
BENCHMARK_CAPTURE(BM_AstroDateFromJdAndBack, NewYork, "America/New_York");

// The entry every body model is fed through.
void BM_JDtoTDB(benchmark::State& state) {
    double jd = 2460400.123456;
    for (auto _ : state) {
        benchmark::DoNotOptimize(AstroDate::JDtoTDB(jd));
        jd += 0.0137;
    }
}
BENCHMARK(BM_JDtoTDB);

// The local offset in a zone with daylight saving, within and beyond the listed transitions.
void BM_LocalZoneHour(benchmark::State& state, double startJd) {
    const auto& zone = AstronomyTimeZoneInfo::FindSystemTimeZoneById("Europe/Berlin");
    double jd = startJd;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TimeUtils::LocalZoneHour(jd, zone));
        jd += 0.0137;
    }
}
BENCHMARK_CAPTURE(BM_LocalZoneHour, Year2024, 2460400.123456);
BENCHMARK_CAPTURE(BM_LocalZoneHour, Year2100, 2488070.123456);

} // namespace
