/*
 * Gathers a place, a night, a forecast and the equation's parameters, and turns them into a scored
 * index. UpdateDataAndCalc may download what it needs, while CalcForCache uses what is stored;
 * both then pass everything to the static Calc or CalcDefault. Those two set the weather values
 * first and call FillSky, which adds the Moon and planets and runs the equation last, because the
 * equation reads the other fields. Calc gives nothing without a forecast, whereas CalcDefault goes
 * on with the parameters' default values.
 */
#include "sky/SkyCalculator/StargazingIndex/StargazingIndexCalculator.h"

#include <algorithm>
#include <cmath>

#include "astronomy/TimeUtils.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Core/Debug.h"
#include "platform/Text/DotNetFormat.h"
#include "sky/SkyCalculator/Forecast/ForecastUtils.h"
#include "sky/SkyCalculator/Forecast/IForecastDataSource.h"
#include "sky/SkyCalculator/StargazingIndex/EquationEvaluator.h"

namespace Morvane::Sky::SkyCalculator {

namespace {

constexpr double kSecond = 0.000011574074074074073; // days
// Julian dates of 0001-01-01 and 9999-12-31 24:00, the span a date-time holds.
constexpr double kFirstJd = 1721425.5, kLastJd = 5373484.5;

std::optional<ForecastTime> DateTimeOf(double jdUtc) {
    // The upper bound is exclusive, and the negated form makes NaN fail as well.
    if (!(jdUtc >= kFirstJd && jdUtc < kLastJd)) return std::nullopt;
    return ForecastUtils::FromJulianDate(jdUtc);
}

// The search resumes after the inserted number, so replaced text is not scanned again. A negative
// value may follow a minus in the equation: 1--0.5 still evaluates, to 1.5, because the evaluator
// accepts signs before numbers.
void ReplaceAll(std::string& text, const std::string& what, double value) {
    const std::string with = Engine::DotNetFormat::ToString(value);
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

// Serves twice: as the list the delegate is asked about in FillSky and as the filter in
// CalcPlanetsFormulaValue.
const std::vector<int> StargazingIndexCalculator::MainPlanetNums = {2, 4, 5, 6};

StargazingIndexCalculator::StargazingIndexCalculator(std::optional<std::string> containerName)
    : StargazingIndexCalculator(std::move(containerName), ServiceInitializer::Instance<IForecastDataSource>()) {}

// The source is held as a plain pointer and not deleted here, so it must outlive the calculator.
// It may be null; forecasts are then absent and the cache check answers false.
StargazingIndexCalculator::StargazingIndexCalculator(std::optional<std::string> containerName,
                                                     IForecastDataSource* forecastDataSource)
    : ContainerName(std::move(containerName)), forecastDataSource_(forecastDataSource) {}

// An empty result stands for now. A positive date outside the date-time span also comes out empty
// and so is treated the same way.
std::optional<ForecastTime> StargazingIndexCalculator::ForecastTimeOf(double forecastJd) const {
    if (forecastJd > 0) return DateTimeOf(forecastJd);
    return std::nullopt;
}

// Converts to SI before handing the forecast on, as the download path does, so Calc gets the same
// units from either.
std::optional<ForecastData> StargazingIndexCalculator::CachedForecast(std::optional<ForecastTime> when,
                                                                      const LocationService::Location& at) {
    if (!forecastDataSource_) return std::nullopt;
    auto forecast = forecastDataSource_->LoadCachedForecast(when, at.Latitude, at.Longitude);
    if (forecast) forecast->ConvertSystemOfUnits(ForecastUnits::SI);
    return forecast;
}

// False for a missing source too, which sends UpdateDataAndCalc down its download branch.
bool StargazingIndexCalculator::IsAllDataActualForStargazingIndex(double, double forecastJd,
                                                                  const LocationService::Location* location) {
    if (!location || !forecastDataSource_) return false;
    return forecastDataSource_->IsActualForecastDataInCache(ForecastTimeOf(forecastJd), location->Latitude,
                                                            location->Longitude);
}

// The completion may run before this call returns, as it does when the place is missing or the
// cache is current, or later from a download callback. Callers must be ready for both. Without a
// completion nothing is fetched at all.
void StargazingIndexCalculator::UpdateDataAndCalc(double localNightJd, double forecastJd, Delegate delegate,
                                                  Completion completion) {
    if (!completion) return;
    std::shared_ptr<const LocationService::Location> place = delegate ? delegate->Location() : nullptr;
    if (!place) {
        completion(std::nullopt);
        return;
    }
    const auto when = ForecastTimeOf(forecastJd);
    // The delegate is known to be non-null here, since a place was obtained from it.
    const double night = localNightJd > 0 ? localNightJd : delegate->LocalNightJD();
    if (!IsAllDataActualForStargazingIndex(night, forecastJd, place.get())) {
        // The source and container name are copied to locals so that the callbacks do not capture
        // this and can run after the calculator is gone. The source itself must still be alive
        // then. The shared pointers to delegate and place are captured by value, which keeps both
        // objects alive until the downloads end.
        IForecastDataSource* source = forecastDataSource_;
        const auto container = ContainerName;
        StargazingIndexParams::Download(container, [=](std::optional<StargazingIndexParams> params) {
            // Parameters are tried in order: downloaded, cached, built-in default. A failed
            // download therefore does not stop the calculation.
            if (!params) params = StargazingIndexParams::LoadCached(container);
            if (!params) params = StargazingIndexParams::CreateDefault();
            if (!source) {
                completion(std::nullopt);
                return;
            }
            // The forecast is requested inside the parameters' callback so that both are at hand
            // when Calc runs. If it does not arrive, Calc returns none and the completion receives
            // that.
            source->DownloadForecast(when, place->Latitude, place->Longitude,
                                     [=](std::optional<ForecastData> forecast) {
                                         if (forecast) forecast->ConvertSystemOfUnits(ForecastUnits::SI);
                                         completion(Calc(night, delegate.get(), forecast, params));
                                     });
        });
        return;
    }
    auto forecast = CachedForecast(when, *place);
    auto params = StargazingIndexParams::LoadCached(ContainerName);
    if (!params) params = StargazingIndexParams::CreateDefault();
    completion(Calc(night, delegate.get(), forecast, params));
}

// Starts no download. A forecast passed in takes precedence over the cached one, and an index made
// from default values is never reported as up to date, however fresh the cache is.
std::pair<std::optional<StargazingIndex>, bool>
StargazingIndexCalculator::CalcForCache(double localNightJd, double forecastJd, const Delegate& delegate,
                                        std::optional<ForecastData> forecast, bool useDefaultValues) {
    std::shared_ptr<const LocationService::Location> place = delegate ? delegate->Location() : nullptr;
    if (!place) return {std::nullopt, false};
    const auto when = ForecastTimeOf(forecastJd);
    const double night = localNightJd > 0 ? localNightJd : delegate->LocalNightJD();
    if (!forecast) forecast = CachedForecast(when, *place);
    auto params = StargazingIndexParams::LoadCached(ContainerName);
    if (!params) params = StargazingIndexParams::CreateDefault();
    auto index = useDefaultValues ? CalcDefault(night, when, delegate.get(), forecast, params)
                                  : Calc(night, delegate.get(), forecast, params);
    const bool upToDate = !useDefaultValues && IsAllDataActualForStargazingIndex(night, forecastJd, place.get());
    return {index, upToDate};
}

// The caller must have set the cloudiness, visibility and light pollution values already, and must
// have checked that the delegate and its place exist. If the equation fails, the score is 0 and
// the index is still returned.
void StargazingIndexCalculator::FillSky(StargazingIndex& index, double jdUtc, IStargazingIndexDelegate* delegate,
                                        const std::optional<StargazingIndexParams>& parameters) {
    index.MoonFormulaValue = CalcMoonFormulaValue(delegate->MoonPhase(jdUtc));
    index.PlanetsFormulaValue = CalcPlanetsFormulaValue(delegate->PlanetNumsAboveHorizon(MainPlanetNums, jdUtc));
    index.LocalNightJd = jdUtc;
    index.Location = *delegate->Location();
    index.MagicValue = CalcMagicValue(parameters, index).value_or(0);
}

// Needs every input, and a forecast entry for the day itself. Missing hourly data is tolerated:
// the parameters' defaults then stand in for the formula values.
std::optional<StargazingIndex> StargazingIndexCalculator::Calc(double jdUtc, IStargazingIndexDelegate* delegate,
                                                               const std::optional<ForecastData>& forecast,
                                                               const std::optional<StargazingIndexParams>& parameters) {
    if (!forecast || !parameters || !delegate || !(jdUtc > 0) || !delegate->Location()) return std::nullopt;
    const auto day = DateTimeOf(jdUtc);
    if (!day) return std::nullopt;
    const auto daily = ForecastUtils::GetDailyForecast(forecast, *day, ForecastUnits::SI);
    if (!daily) return std::nullopt;
    StargazingIndex index;
    std::optional<double> cloudiness;
    if (auto hourly = ForecastUtils::GetHourlyForecast(forecast, *day, ForecastUnits::SI))
        if (auto night = CalcNightTime(jdUtc, delegate))
            cloudiness = GetCloudinessFromHourlyData(hourly, night->Low(), night->High());
    // A stored Cloudiness of 0 can mean a clear night or no data; only the formula value tells
    // them apart, by taking the default in the second case. Visibility is stored in the same way.
    index.Cloudiness = cloudiness.value_or(0);
    index.CloudinessFormulaValue = cloudiness ? CalcCloudinessFormulaValue(*cloudiness) : parameters->CloudinessDefault;
    index.Visibility = GetDailyVisibility(daily).value_or(0);
    index.VisibilityFormulaValue =
        GetDailyVisibilityFormulaValue(daily, parameters, true).value_or(parameters->VisibilityDefault);
    index.LightPollution = forecast->LightPollution.value_or(0);
    FillSky(index, jdUtc, delegate, parameters);
    return index;
}

// The forecast is optional here and supplies only the light pollution. Cloudiness and Visibility
// stay 0 while their formula values come from the parameters.
std::optional<StargazingIndex>
StargazingIndexCalculator::CalcDefault(double jdUtc, std::optional<ForecastTime>, IStargazingIndexDelegate* delegate,
                                       const std::optional<ForecastData>& forecast,
                                       const std::optional<StargazingIndexParams>& parameters) {
    if (!parameters || !(jdUtc > 0) || !delegate || !delegate->Location()) return std::nullopt;
    StargazingIndex index;
    index.CloudinessFormulaValue = parameters->CloudinessDefault;
    index.VisibilityFormulaValue = parameters->VisibilityDefault;
    index.LightPollution = forecast ? forecast->LightPollution.value_or(0) : 0;
    FillSky(index, jdUtc, delegate, parameters);
    return index;
}

// Picks one dark stretch between jdUtc and jdUtc + 1. Take a day starting at 2460000.5 with
// sunrise at 2460000.75 and sunset at 2460001.25: asked at 2460000.6 it gives the morning part,
// 2460000.5 to 2460000.75; asked after sunrise, or on another day, it gives the evening part,
// 2460001.25 to 2460001.5.
std::optional<DoubleRange> StargazingIndexCalculator::CalcNightTime(double jdUtc, IStargazingIndexDelegate* delegate) {
    if (!(jdUtc > 0) || !delegate) return std::nullopt;
    const auto [rise, set] = delegate->SunRiseSetTime(jdUtc);
    const double end = jdUtc + 1;
    double low = 0, high = 0;
    if (rise > 0 && set > 0) {
        const double now = Astronomy::TimeUtils::GetNowJD();
        if (now >= jdUtc && now < end && now < rise) {
            low = jdUtc;
            high = rise;
        } else {
            low = set;
            high = end;
        }
    } else if (rise > 0) {
        // With a rise but no set, the dark part runs from the day's start to the rise; with only a
        // set, from the set to the day's end.
        low = jdUtc;
        high = rise;
    } else if (set > 0) {
        low = set;
        high = end;
    } else {
        // Neither rise nor set: a polar night is dark all day, a midnight sun never.
        const auto noon = delegate->SunAltitude(jdUtc + 0.5);
        // Half a day after local midnight the Sun is near its highest, so an altitude below 0
        // there means it stays down all day. An altitude of 0 or more, or none, gives no night.
        if (!noon || !(*noon < 0)) return std::nullopt;
        low = jdUtc;
        high = end;
    }
    if (!(low > 0) || !(high > 0)) return std::nullopt;
    return DoubleRange::CreateFromBounds(low, high);
}

// Averages the cloud cover of the hours between the two dates. Hours without a reading are left
// out rather than counted as clear: 0.2, none and 0.6 average to 0.4. With no usable hour the
// result is none, so Calc can fall back to its default.
std::optional<double>
StargazingIndexCalculator::GetCloudinessFromHourlyData(const std::optional<std::vector<ForecastCurrentData>>& hourly,
                                                       double beginJd, double endJd) {
    if (!hourly || hourly->empty() || endJd < beginJd) return std::nullopt;
    // The sum is kept in float, and the mean is widened to double only on return. Summing in
    // double would change the last digits that reach the equation.
    float sum = 0;
    int count = 0;
    for (const auto& h : *hourly) {
        if (!h.CloudCover) continue;
        const double t = ForecastUtils::ToJulianDate(h.DateTime);
        // The one-second margin keeps a reading that falls right on a boundary when rounding in
        // the date conversion shifts it slightly.
        if (t < beginJd - kSecond || t > endJd + kSecond) continue;
        sum += static_cast<float>(*h.CloudCover);
        ++count;
    }
    if (count == 0) return std::nullopt;
    return sum / count;
}

// Averages over all the day's hours that carry a reading, not just those of the night.
std::optional<double> StargazingIndexCalculator::GetDailyVisibility(const std::optional<ForecastDayData>& day) {
    if (!day || !day->Hourly || day->Hourly->empty()) return std::nullopt;
    float sum = 0;
    int count = 0;
    for (const auto& h : *day->Hourly)
        if (h.Visibility) {
            sum += static_cast<float>(*h.Visibility);
            ++count;
        }
    if (count == 0) return std::nullopt;
    return sum / count;
}

// Maps the mean visibility to 0..1 along a line between table points. The limits must descend: the
// loop stops at the first one below the visibility and interpolates towards the one before it.
// With limits 20000, 10000, 0 and values 1, 0.5, 0, a visibility of 15 km gives 0.5 + 0.5 * 0.5 =
// 0.75.
std::optional<double> StargazingIndexCalculator::GetDailyVisibilityFormulaValue(
    const std::optional<ForecastDayData>& day, const std::optional<StargazingIndexParams>& parameters, bool metric) {
    if (!parameters || !parameters->VisibilityMetersLimits || !parameters->VisibilityMetersValues) return std::nullopt;
    const auto v = GetDailyVisibility(day);
    if (!v) return std::nullopt;
    const auto& limits = *parameters->VisibilityMetersLimits;
    const auto& values = *parameters->VisibilityMetersValues;
    // The limits are in metres, so kilometres are scaled by 1000, and miles are first turned into
    // kilometres.
    const double b = metric ? *v * 1000 : *v * 1.60934 * 1000;
    double result = 0;
    for (std::size_t i = 1; i < limits.size() && i < values.size(); ++i) {
        if (limits[i] < b) {
            result = values[i] + (b - limits[i]) / (limits[i - 1] - limits[i]) * (values[i - 1] - values[i]);
            break;
        }
    }
    // Above the first limit the line is extended, so the clamp is what holds the value at 1: 30 km
    // in the example above gives 1.5 before it. A visibility that exceeds none of the limits
    // tested keeps the initial 0.
    return std::clamp(result, 0.0, 1.0);
}

// Dropping the sign turns the delegate's −1..0 into 1 at full Moon and 0 at new Moon.
double StargazingIndexCalculator::CalcMoonFormulaValue(double moonPhase) { return std::fabs(moonPhase); }

// Each listed planet adds 0.3 up to a cap of 1: three give 0.9, and four give 1 instead of 1.2.
// Other numbers are ignored, and a missing list counts as no planets.
double StargazingIndexCalculator::CalcPlanetsFormulaValue(const std::optional<std::vector<int>>& numbers) {
    if (!numbers) return 0;
    const auto main = std::count_if(numbers->begin(), numbers->end(), [](int n) {
        return std::find(MainPlanetNums.begin(), MainPlanetNums.end(), n) != MainPlanetNums.end();
    });
    return std::min(1.0, 0.3 * static_cast<double>(main));
}

// Writes the index's values into the equation as text and evaluates it. A placeholder not replaced
// here leaves its % signs behind, which the evaluator rejects, so a new one in the equation needs
// a line here too.
std::optional<int> StargazingIndexCalculator::CalcMagicValue(const std::optional<StargazingIndexParams>& parameters,
                                                             const std::optional<StargazingIndex>& index) {
    if (!index || !parameters || !parameters->Equation || parameters->Equation->empty()) return std::nullopt;
    std::string text = *parameters->Equation;
    ReplaceAll(text, "%%c%%", index->CloudinessFormulaValue);
    ReplaceAll(text, "%%v%%", index->VisibilityFormulaValue);
    ReplaceAll(text, "%%p%%", index->PlanetsFormulaValue);
    ReplaceAll(text, "%%l%%", index->LightPollution);
    ReplaceAll(text, "%%m%%", index->MoonFormulaValue);
    const auto result = EquationEvaluator::Evaluate(text);
    if (!result.value) {
        Engine::Debug::LogError("StargazingIndexCalculator.CalcMagicValue: exception: " + result.error);
        return std::nullopt;
    }
    // inf or NaN has no integer; it fails like a malformed equation.
    if (!std::isfinite(*result.value)) {
        Engine::Debug::LogError("StargazingIndexCalculator.CalcMagicValue: exception: the value is not finite");
        return std::nullopt;
    }
    // Clamping comes before the cast because converting an out-of-range double to int is
    // undefined. The cast drops the fraction: 0.759 gives 75, 1.3 gives 100 and -0.2 gives 0.
    return static_cast<int>(std::clamp(*result.value * 100, 0.0, 100.0));
}

} // namespace Morvane::Sky::SkyCalculator
