/*
 * Stands in for the sky data behind the panel and returns values that tests set through public
 * fields. Most answers ignore both the object and the date they are asked for, so a test controls
 * what is shown by changing a field. Two counters record how often day data and comments are
 * requested.
 */
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Interface/VuvOvedPanel/IVuvOvedProvider.h"
#include "app/Interface/VuvOvedPanel/Symbols.h"
#include "astronomy/AstronomyTimeZoneInfo.h"

namespace TestSupport {

// Day data of the test's choosing: one day record for every object, altitude
// and azimuth as functions of the date, the Moon's symbols. UTC dates.
class FakeVuvOvedProvider : public Morvane::Noctilo::VuvOved::IVuvOvedProvider {
public:
    using DayInfo = Morvane::Noctilo::VuvOved::VuvOvedDayInfo;
    using SymbolType = Morvane::Noctilo::VuvOved::SymbolType;
    using Symbols = Morvane::Noctilo::VuvOved::Symbols;

    // Null until a test sets it, and then shared by reference count with whoever asked, so
    // replacing it does not disturb a record already handed out.
    std::shared_ptr<const DayInfo> day;
    std::string name = "Moon";
    // A constant altitude and azimuth: asking for another date gives the same numbers.
    double altitude = 38.6;
    double azimuth = 123.4;
    // Lets a test see whether data was fetched again or reused.
    int dayInfoCalls = 0;
    int commentCalls = 0;
    std::string title = "MOON";

    std::vector<SkyObjectPtr> objects;

    int ItemCount() override { return static_cast<int>(objects.size()); }
    SkyObjectPtr GetSkyObject(int index) override {
        // The range is checked on the signed index before the cast, since -1 would turn into a
        // huge unsigned value. Outside the list the answer is null.
        return index >= 0 && index < ItemCount() ? objects[static_cast<std::size_t>(index)] : nullptr;
    }
    std::string GetName(const SkyObjectPtr&) override { return name; }
    std::string GetTitle(const SkyObjectPtr&) override { return title; }
    std::string GetComment(const SkyObjectPtr&, double, bool) override {
        ++commentCalls;
        return "FULL MOON (99.0%)";
    }
    // No size and no magnitude, so callers meet the case of missing values.
    std::optional<double> GetAngularSize(const SkyObjectPtr&, double) override { return std::nullopt; }
    std::optional<double> GetMagnitude(const SkyObjectPtr&, double) override { return std::nullopt; }
    double GetAltitude(const SkyObjectPtr&, double) override { return altitude; }
    double GetAzimuth(const SkyObjectPtr&, double) override { return azimuth; }
    double GetRa(const SkyObjectPtr&, double) override { return 17.76112; }
    double GetDec(const SkyObjectPtr&, double) override { return -29.007805; }
    std::shared_ptr<const DayInfo> GetDayInfo(const SkyObjectPtr&, double) override {
        ++dayInfoCalls;
        return day;
    }
    Morvane::Astronomy::AstroDate GetAstroDate(double jd) override {
        return Morvane::Astronomy::AstroDate(jd, Morvane::Astronomy::AstronomyTimeZoneInfo::Utc());
    }
    char32_t GetSymbol(const SkyObjectPtr&, SymbolType type) override {
        switch (type) {
        case SymbolType::Rise: return Symbols::RiseMoon;
        case SymbolType::Set: return Symbols::SetMoon;
        case SymbolType::Max: return Symbols::MaxPlanet;
        case SymbolType::Altitude: return Symbols::Altitude;
        case SymbolType::Azimuth: return Symbols::Azimuth;
        // Kinds without a symbol of their own here give a space, not a zero character.
        default: return U' ';
        }
    }
};

} // namespace TestSupport
