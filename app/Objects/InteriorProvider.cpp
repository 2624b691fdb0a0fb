/*
 * Answers which layers a body has from a map keyed by parent id. Both lookups end in the id
 * overload, which calls LoadLayers the first time and afterwards reads only the map.
 */
#include "app/Objects/InteriorProvider.h"

#include "app/Objects/CatalogueJson.h"
#include "platform/Core/Debug.h"
#include "platform/Resources/Resources.h"
#include "sky/Objects/Solar/SolarObject.h"

#include <stdexcept>

namespace Morvane::Noctilo {

InteriorProvider::InteriorProvider() : InteriorProvider([] { return Engine::Resources::LoadText(DataPath); }) {}

InteriorProvider::InteriorProvider(Source source) : source_(std::move(source)) {}

void InteriorProvider::LoadLayers() {
    // The map is created before anything can fail. A missing or unparsable file therefore leaves
    // it empty but present, and later questions neither read again nor repeat the error.
    _layers.emplace();
    const std::optional<std::string> text = source_ ? source_() : std::nullopt;
    if (!text) {
        Engine::Debug::LogError(std::string("InteriorProvider.LoadLayers: no such file: ") + DataPath +
                                " in resources");
        return;
    }
    const auto root = CatalogueJson::ParseArray(*text);
    if (!root) {
        Engine::Debug::LogError("InteriorProvider.LoadLayers: can't parse json");
        return;
    }
    using J = CatalogueJson;
    try {
        for (const nlohmann::json& e : *root) {
            if (!e.is_object()) continue;
            // Layers are appended in file order under their parent, with no sorting by layer
            // number: parents 3, 5, 3 give body 3 its first and third entries in that order.
            Sky::InteriorObject layer;
            layer.name = J::Text(e, "name");
            layer.parentID = J::Int(e, "parentID");
            layer.layer = J::Int(e, "layer");
            layer.radius = static_cast<float>(J::Number(e, "radius"));
            layer.angle = static_cast<float>(J::Number(e, "angle"));
            (*_layers)[layer.parentID].push_back(std::move(layer));
        }
    } catch (const std::exception& ex) {
        // A bad layer ends the reading; the bodies read before it keep their layers.
        Engine::Debug::LogError(std::string("InteriorProvider.LoadLayers: ") + ex.what());
    }
}

std::vector<Sky::InteriorObject> InteriorProvider::InteriorLayers(const Sky::SolarObject& body) {
    return InteriorLayers(body.id());
}

std::vector<Sky::InteriorObject> InteriorProvider::InteriorLayers(std::int32_t bodyId) {
    if (!_layers) LoadLayers();
    // find is used so that asking about an unknown id adds no entry; the caller gets a copy it may
    // change freely.
    auto it = _layers->find(bodyId);
    return it == _layers->end() ? std::vector<Sky::InteriorObject>{} : it->second;
}

} // namespace Morvane::Noctilo
