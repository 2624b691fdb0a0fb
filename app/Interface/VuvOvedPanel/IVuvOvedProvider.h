#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/Interface/VuvOvedPanel/VuvOvedDayInfo.h"
#include "astronomy/AstroDate.h"

namespace Morvane::Sky {
class SkyObject;
}

namespace Morvane::Noctilo::VuvOved {

// Everything the Vuv Oved screens ask about their ten objects. Dates are
// Julian dates (UTC); angles in degrees unless named otherwise. Main thread.
class IVuvOvedProvider {
public:
    using SkyObjectPtr = std::shared_ptr<Sky::SkyObject>;

    virtual ~IVuvOvedProvider() = default;

    virtual int ItemCount() = 0;
    // None outside the list.
    virtual SkyObjectPtr GetSkyObject(int index) = 0;
    // The catalogue name, the root of the object's colour keys.
    virtual std::string GetName(const SkyObjectPtr& skyObject) = 0;
    virtual std::string GetTitle(const SkyObjectPtr& skyObject) = 0;
    virtual std::string GetComment(const SkyObjectPtr& skyObject, double jdUtc, bool isDetailed) = 0;
    // Radians.
    virtual std::optional<double> GetAngularSize(const SkyObjectPtr& skyObject, double jdUtc) = 0;
    virtual std::optional<double> GetMagnitude(const SkyObjectPtr& skyObject, double jdUtc) = 0;
    virtual double GetAltitude(const SkyObjectPtr& skyObject, double jdUtc) = 0;
    virtual double GetAzimuth(const SkyObjectPtr& skyObject, double jdUtc) = 0;
    // Hours, topocentric.
    virtual double GetRa(const SkyObjectPtr& skyObject, double jdUtc) = 0;
    virtual double GetDec(const SkyObjectPtr& skyObject, double jdUtc) = 0;
    // The events of the local day that contains `from`.
    virtual std::shared_ptr<const VuvOvedDayInfo> GetDayInfo(const SkyObjectPtr& skyObject, double from) = 0;
    virtual Astronomy::AstroDate GetAstroDate(double jdUtc) = 0;
    // A character of the symbol font (a blank for an unknown kind).
    virtual char32_t GetSymbol(const SkyObjectPtr& skyObject, SymbolType symbolType) = 0;
};

} // namespace Morvane::Noctilo::VuvOved
