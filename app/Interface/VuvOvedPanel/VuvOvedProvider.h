#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "app/Interface/VuvOvedPanel/IVuvOvedProvider.h"
#include "sky/Data/SkyObjectType.h"

namespace Morvane::Sky {
class ILocationProvider;
class INavigator;
class ISkyObjectsInfoProvider;
class SolarObject;
namespace SkyCalculator {
class SkyObjectCache;
}
} // namespace Morvane::Sky

namespace Morvane::Noctilo::VuvOved {

// The Vuv Oved day data: the ten listed objects (Sun, Moon, Milky Way centre,
// the planets Mercury to Neptune), their texts and values, and a memo of each
// object's events per local day, emptied when the place changes. The local day
// is the day of the location provider's zone. Built lazily by the first
// ItemCount from the services it is given (the registry's by default). Main
// thread only; the memo is not locked.
class VuvOvedProvider : public IVuvOvedProvider {
public:
    static constexpr int kItemCount = 10;

    // What the provider computes with; each may be missing, which leaves the
    // answers that need it neutral.
    struct Services {
        std::shared_ptr<Sky::SolarObject> sun;   // the live Sun, light source and twilight body
        std::shared_ptr<Sky::SolarObject> earth; // the live Earth, for the Sun's rise and set
        std::shared_ptr<Sky::INavigator> navigator;
        Sky::ILocationProvider* locationProvider = nullptr;
        // Whether the place still exists (empty: as long as this service).
        std::function<bool()> locationProviderAlive;
        Sky::ISkyObjectsInfoProvider* infoProvider = nullptr;
        // The services registered now (the sky core's objects, navigator and place).
        static Services FromRegistry();
    };

    VuvOvedProvider();
    explicit VuvOvedProvider(std::function<Services()> services);
    ~VuvOvedProvider() override;
    VuvOvedProvider(const VuvOvedProvider&) = delete;
    VuvOvedProvider& operator=(const VuvOvedProvider&) = delete;

    int ItemCount() override;
    SkyObjectPtr GetSkyObject(int index) override;
    std::string GetName(const SkyObjectPtr& skyObject) override;
    std::string GetTitle(const SkyObjectPtr& skyObject) override;
    std::string GetComment(const SkyObjectPtr& skyObject, double jdUtc, bool isDetailed) override;
    std::optional<double> GetAngularSize(const SkyObjectPtr& skyObject, double jdUtc) override;
    std::optional<double> GetMagnitude(const SkyObjectPtr& skyObject, double jdUtc) override;
    double GetAltitude(const SkyObjectPtr& skyObject, double jdUtc) override;
    double GetAzimuth(const SkyObjectPtr& skyObject, double jdUtc) override;
    double GetRa(const SkyObjectPtr& skyObject, double jdUtc) override;
    double GetDec(const SkyObjectPtr& skyObject, double jdUtc) override;
    std::shared_ptr<const VuvOvedDayInfo> GetDayInfo(const SkyObjectPtr& skyObject, double from) override;
    Astronomy::AstroDate GetAstroDate(double jdUtc) override;
    char32_t GetSymbol(const SkyObjectPtr& skyObject, SymbolType symbolType) override;

    void ClearCache();
    // Days to "12H 00M" (an hour or more) or "5M 07S"; exactly 0 gives "-".
    static std::string FormatTimeIntervalShort(double v, bool useSign);

    // The Sun's time above the horizon in the local day of jdUtc, days.
    double DayLength(Sky::SolarObject& sun, double jdUtc);
    // Illuminated percent at the day's transit, "{0:0.0}%".
    std::string IlluminationFormat(Sky::SolarObject& solarObject, double jdUtc);
    static std::string MoonAgeFormat(double jdUtc);
    // The transit of the local day of jdUtc, or that day's noon without one.
    double PhaseTime(Sky::SolarObject& solarObject, double jdUtc);
    VuvOvedDayType GetSunDayType(double from);

    // Root searches run by GetDayInfo (memo misses), for tests and benches.
    int DayInfoSearches() const { return dayInfoSearches_; }
    static bool IsMilkyWay(const Sky::SkyObject* skyObject);

private:
    using DayKey = std::tuple<Sky::SkyObjectType, std::int32_t, std::int64_t>;

    void Init();
    double StartOfDay(double jdUtc) const;
    const Astronomy::AstronomyTimeZoneInfo& Zone() const;
    std::string Elongation(Sky::SolarObject& solarObject, double jdUtc);

    std::function<Services()> servicesSource_;
    Services services_;
    std::unique_ptr<Sky::SkyCalculator::SkyObjectCache> skyObjectCache_;
    std::array<SkyObjectPtr, kItemCount> skyObjects_;
    std::map<DayKey, std::shared_ptr<const VuvOvedDayInfo>> dayInfoCache_;
    int locationChangedId_ = 0;
    int dayInfoSearches_ = 0;
    bool init_ = false;
};

} // namespace Morvane::Noctilo::VuvOved
