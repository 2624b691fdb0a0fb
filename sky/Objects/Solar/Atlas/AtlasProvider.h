#pragma once
#include <memory>
#include <string>
#include <vector>

#include "sky/Objects/Solar/Atlas/PlanetAtlas.h"

namespace Engine {
class Texture;
}

namespace Morvane::Sky {

// A row of the atlas list: a category heading or a feature.
struct AtlasItem {
    std::string Title, Comment;
    bool IsGroup = false, IsSelectable = false;
    std::shared_ptr<Engine::Texture> Icon;
};

// The one atlas the screens and the atlas surface share: the body loaded
// last, the category shown and the search. Main thread only.
class AtlasProvider {
public:
    static AtlasProvider& Instance();
    static void ResetForTests();

    void LoadAtlasForPlanet(const std::string& planetName, double radiusEarthRadii);
    bool SearchMode() const { return searchMode_; }
    const std::shared_ptr<PlanetAtlas>& CurrentAtlas() const { return currentAtlas_; }
    int CurrentGroup() const { return currentGroup_; }
    void CurrentGroup(int group) { currentGroup_ = group; }
    std::string GroupTitle() const;
    const std::string& planetName() const { return planetName_; }

    int GetSectionsCount(int tab = 0) const;
    int GetItemsCount(int section) const;
    FeatureData GetFeatureData(int section, int index) const;
    AtlasItem GetAtlasItem(int section, int index) const;
    AtlasItem GetAtlasSection(int section) const;
    void SelectItem(int section, int index) const;
    bool ShouldOpenGroup(int section, int index) const;
    void UpdateSearchResults(const std::string& text);
    const std::vector<int>& atlasResults() const { return atlasResults_; }

private:
    std::vector<int> atlasResults_;
    bool searchMode_ = false;
    std::string planetName_;
    int currentGroup_ = -1;
    std::shared_ptr<PlanetAtlas> currentAtlas_;
};

} // namespace Morvane::Sky
