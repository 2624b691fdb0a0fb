#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "sky/Data/SkyObjectType.h"

namespace Engine {
class Template;
}

namespace Morvane::Sky {
class SkyObject;
}

namespace Morvane::Noctilo::PlanetsPanel {

// The planets panel's icons: the Sun, the Moon and the seven planets small
// (16) and large (24), and one for a constellation, read from a data asset
// that names each icon's template. Main thread only.
class PlanetsPanelIconsLoader {
public:
    static constexpr const char* kPath = "Templates/Interface/PlanetsPanel/PlanetsPanelIconsLoader";
    // The asset's keys, as the loader's fields are named.
    static constexpr const char* kKeys[] = {
        "_sunTemplate_32_32",     "_mercuryTemplate_16_16",      "_venusTemplate_16_16",  "_moonTemplate_16_16",
        "_marsTemplate_16_16",    "_jupiterTemplate_16_16",      "_saturnTemplate_16_16", "_uranusTemplate_16_16",
        "_neptuneTemplate_16_16", "_mercuryTemplate_24_24",      "_venusTemplate_24_24",  "_moonTemplate_24_24",
        "_marsTemplate_24_24",    "_jupiterTemplate_24_24",      "_saturnTemplate_24_24", "_uranusTemplate_24_24",
        "_neptuneTemplate_24_24", "_constellationTemplate_24_24"};

    // Null (with an error line) when the asset is missing or names a template that is not there.
    static std::shared_ptr<PlanetsPanelIconsLoader> Load(const std::string& path = kPath);

    // The icon for a body by planet number, or the constellation icon for any constellation; null otherwise.
    std::shared_ptr<const Engine::Template> Icon(Sky::SkyObjectType type, std::int32_t id, bool isSmall) const;
    std::shared_ptr<const Engine::Template> Icon(const Sky::SkyObject* object, bool isSmall) const;

    // The field name of the icon, empty when there is none; for checks of the table.
    static std::string KeyFor(Sky::SkyObjectType type, std::int32_t id, bool isSmall);

private:
    std::map<std::string, std::shared_ptr<const Engine::Template>> templates_;
};

} // namespace Morvane::Noctilo::PlanetsPanel
