/*
 * Declares the info object for bodies told apart by fixed record ids, which decide the atlas
 * answer and the range test on ids 51 to 54. Its overrides plug into the value lookup and
 * kind-name caching of the base classes.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "sky/Objects/Info/InfoSolarObject.h"

namespace Morvane::Sky {

// The Sun, the planets, Pluto (id 91) and the moons.
class InfoPlanet : public InfoSolarObject {
public:
    static constexpr std::int32_t kSunId = 0;
    static constexpr std::int32_t kMoonId = 31;
    static constexpr std::int32_t kPlutoId = 91;

    explicit InfoPlanet(const Data::Planet& record);

    InfoText Comment() override;
    InfoText GetFiguresKind() override;
    // The ids are compared as literals, so renumbering the records silently changes this answer.
    bool AtlasAvailability() override { return id_ == 2 || id_ == 4 || id_ == kMoonId; }
    InfoText TypeIdentifier() const override { return std::string("Planets"); }
    InfoText GetValueForKey(const std::string& key, const Astronomy::AstroDate& date, SkyObject* thisSkyObject,
                            SkyObject* sun, INavigator* navigator) override;

    bool IsGalilean() const { return id_ >= 51 && id_ <= 54; }

protected:
    InfoList LocalizeTypes(bool useDefault) override;
};

} // namespace Morvane::Sky
