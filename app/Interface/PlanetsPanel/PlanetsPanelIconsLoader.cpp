/*
 * Turns a table of template paths into loaded icon templates and picks one by object type, id and
 * size. Load fills the map under the fixed keys or gives nothing at all; KeyFor builds the same
 * key from a body, and both Icon overloads go through it, so the key list and KeyFor must change
 * together.
 */
#include "app/Interface/PlanetsPanel/PlanetsPanelIconsLoader.h"

#include "platform/Core/Debug.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Template.h"
#include "sky/Objects/SkyObject.h"

namespace Morvane::Noctilo::PlanetsPanel {

std::shared_ptr<PlanetsPanelIconsLoader> PlanetsPanelIconsLoader::Load(const std::string& path) {
    auto json = Engine::Resources::LoadJson(path);
    if (!json || !json->is_object()) {
        Engine::Debug::LogError("PlanetsPanelIconsLoader: no icon table at " + path);
        return nullptr;
    }
    auto loader = std::make_shared<PlanetsPanelIconsLoader>();
    // Checks the entries by key, so extra ones in the table are ignored, while one missing,
    // non-string or unloadable entry gives up the whole loader.
    for (const char* key : kKeys) {
        const auto found = json->find(key);
        auto original = found != json->end() && found->is_string() ? Engine::Template::Load(found->get<std::string>())
                                                                   : std::shared_ptr<const Engine::Template>();
        if (!original) {
            Engine::Debug::LogError(std::string("PlanetsPanelIconsLoader: no template for ") + key);
            return nullptr;
        }
        loader->templates_[key] = std::move(original);
    }
    return loader;
}

std::string PlanetsPanelIconsLoader::KeyFor(Sky::SkyObjectType type, std::int32_t id, bool isSmall) {
    // Tested before the id, so a constellation whose id is 0 or 4 does not get the Sun's or Mars's
    // icon.
    if (type == Sky::SkyObjectType::Constellation) return "_constellationTemplate_24_24";
    // The Sun has a single size, so isSmall makes no difference here.
    if (id == 0) return "_sunTemplate_32_32";
    const char* body = nullptr;
    switch (id) {
    case 1: body = "mercury"; break;
    case 2: body = "venus"; break;
    case 4: body = "mars"; break;
    case 5: body = "jupiter"; break;
    case 6: body = "saturn"; break;
    case 7: body = "uranus"; break;
    case 8: body = "neptune"; break;
    case 31: body = "moon"; break;
    // An id without an icon, such as 3, gives an empty key, which Load never stores, so Icon
    // returns null.
    default: return {};
    }
    // Id 4 with isSmall gives "_marsTemplate_16_16".
    return std::string("_") + body + (isSmall ? "Template_16_16" : "Template_24_24");
}

std::shared_ptr<const Engine::Template> PlanetsPanelIconsLoader::Icon(Sky::SkyObjectType type, std::int32_t id,
                                                                      bool isSmall) const {
    const auto found = templates_.find(KeyFor(type, id, isSmall));
    return found == templates_.end() ? nullptr : found->second;
}

std::shared_ptr<const Engine::Template> PlanetsPanelIconsLoader::Icon(const Sky::SkyObject* object,
                                                                      bool isSmall) const {
    return object ? Icon(object->type(), object->id(), isSmall) : nullptr;
}

} // namespace Morvane::Noctilo::PlanetsPanel
