/*
 * Holds one body's features and the categories that point into them by index. Loading reads both
 * lists, links them in SetData and then scales the labels to the body's radius; a read error
 * leaves both lists empty.
 */
#include "sky/Objects/Solar/Atlas/PlanetAtlas.h"

#include "platform/Core/Debug.h"
#include "sky/Objects/Solar/Atlas/LocationConverter.h"

#include <algorithm>

namespace Morvane::Sky {

void PlanetAtlas::SetData(std::vector<FeatureData> data, std::vector<Category> categories) {
    _data = std::move(data);
    _catData = std::move(categories);
    // Indexes are rebuilt from each feature's kind, so any that arrive with the categories are
    // dropped. A feature whose kind is out of range stays in _data but belongs to no category.
    for (Category& c : _catData) c.fdIndexes.clear();
    for (size_t i = 0; i < _data.size(); ++i) {
        const int32_t kind = _data[i].kind;
        if (kind >= 0 && kind < static_cast<int32_t>(_catData.size()))
            _catData[static_cast<size_t>(kind)].fdIndexes.push_back(static_cast<int32_t>(i));
    }
}

void PlanetAtlas::LoadAtlas(const std::string& bodyName, double radiusEarthRadii) {
    std::vector<FeatureData> data;
    std::vector<Category> categories;
    const std::string error = LocationConverter::LoadDataBinary(bodyName, data, categories);
    if (!error.empty()) {
        Engine::Debug::LogError("PlanetAtlas.LoadAtlas: ERROR: LoadAtlas FileNotLoaded with exception " + error);
        SetData({}, {});
        return;
    }
    SetData(std::move(data), std::move(categories));
    UpdateLabelSize(radiusEarthRadii * kEarthRadiusKm);
}

FeatureData PlanetAtlas::GetFeatureDataByName(const std::string& name) const {
    for (const FeatureData& f : _data)
        if (f.name == name) return f;
    FeatureData none;
    // Loaded features have at least kMinDrawSize, so a drawSize of 0 marks a failed lookup.
    none.drawSize = 0;
    return none;
}

Engine::Vector3 PlanetAtlas::GetLocationCoordinates(const std::string& place) const {
    for (const FeatureData& f : _data)
        if (f.name == place) return f.loc;
    return {};
}

// A realSize of 637.1 on a radius of 6371 gives 0.1; a realSize of 10 gives 0.0016 and is raised
// to 0.005.
void PlanetAtlas::UpdateLabelSize(double bodyRadiusKm) {
    for (FeatureData& f : _data)
        f.drawSize =
            std::max(kMinDrawSize, bodyRadiusKm > 0 ? static_cast<float>(f.realSize / bodyRadiusKm) : kMinDrawSize);
}

} // namespace Morvane::Sky
