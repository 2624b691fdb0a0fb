#pragma once
#include <string>
#include <vector>

#include "sky/Objects/Solar/Atlas/Category.h"
#include "sky/Objects/Solar/Atlas/FeatureData.h"

namespace Morvane::Sky {

// The loaded atlas of one body: its features in file order (by category,
// then name) and its categories, each knowing the positions of its features.
// A missing or broken atlas loads as empty. Main thread only.
class PlanetAtlas {
public:
    static constexpr float kMinDrawSize = 0.005f;
    static constexpr double kEarthRadiusKm = 6371.0;

    void LoadAtlas(const std::string& bodyName, double radiusEarthRadii);
    int CategoriesCount() const { return static_cast<int>(_catData.size()); }
    int FeatureDataCount() const { return static_cast<int>(_data.size()); }
    const Category& GetCategoryByIndex(int i) const { return _catData.at(static_cast<size_t>(i)); }
    int GetItemsCountInCategory(int i) const { return static_cast<int>(GetCategoryByIndex(i).fdIndexes.size()); }
    const FeatureData& GetFeatureDataByIndex(int i) const { return _data.at(static_cast<size_t>(i)); }
    const FeatureData& GetFeatureDataByIndexInCategory(int index, int category) const {
        return GetFeatureDataByIndex(GetItemIndexByIndexInCategory(index, category));
    }
    int GetItemIndexByIndexInCategory(int index, int category) const {
        return GetCategoryByIndex(category).fdIndexes.at(static_cast<size_t>(index));
    }
    // The first feature of that name, or an empty record.
    FeatureData GetFeatureDataByName(const std::string& name) const;
    // Zero when there is no such feature.
    Engine::Vector3 GetLocationCoordinates(const std::string& place) const;
    void UpdateLabelSize(double bodyRadiusKm);

    // For tests and the builder's checks.
    void SetData(std::vector<FeatureData> data, std::vector<Category> categories);

private:
    std::vector<FeatureData> _data;
    std::vector<Category> _catData;
};

} // namespace Morvane::Sky
