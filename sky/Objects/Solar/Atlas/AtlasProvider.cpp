/*
 * Keeps the currently loaded atlas and presents it as rows in sections for a list. Outside a
 * search the sections are the categories; during one there is a single section whose rows go
 * through atlasResults_ to positions in the atlas's whole feature list. UpdateSearchResults
 * switches between the two modes, and the counting and row lookups follow searchMode_, so a row
 * number means something only in the mode it was obtained in.
 */
#include "sky/Objects/Solar/Atlas/AtlasProvider.h"

#include "platform/Core/Debug.h"
#include "sky/Objects/Solar/Atlas/AtlasNames.h"

#include <algorithm>
#include <cctype>

namespace Morvane::Sky {

namespace {

std::unique_ptr<AtlasProvider>& Slot() {
    static std::unique_ptr<AtlasProvider> slot;
    return slot;
}

} // namespace

AtlasProvider& AtlasProvider::Instance() {
    if (!Slot()) Slot() = std::make_unique<AtlasProvider>();
    return *Slot();
}

// References obtained from Instance() earlier dangle after this; the next Instance() call builds a
// new provider.
void AtlasProvider::ResetForTests() { Slot().reset(); }

void AtlasProvider::LoadAtlasForPlanet(const std::string& planetName, double radiusEarthRadii) {
    planetName_ = planetName;
    std::string lower = planetName;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // A new object rather than a reload, so a holder of the previous shared atlas keeps its
    // contents unchanged.
    currentAtlas_ = std::make_shared<PlanetAtlas>();
    currentAtlas_->LoadAtlas(lower, radiusEarthRadii);
}

std::string AtlasProvider::GroupTitle() const {
    if (!currentAtlas_ || currentGroup_ < 0 || currentGroup_ >= currentAtlas_->CategoriesCount()) return "";
    return currentAtlas_->GetCategoryByIndex(currentGroup_).name;
}

int AtlasProvider::GetSectionsCount(int) const {
    if (!currentAtlas_) return 0;
    return searchMode_ ? 1 : currentAtlas_->CategoriesCount();
}

int AtlasProvider::GetItemsCount(int section) const {
    if (!currentAtlas_) return 0;
    if (searchMode_) return static_cast<int>(atlasResults_.size());
    if (section < 0 || section >= currentAtlas_->CategoriesCount()) return 0;
    return currentAtlas_->GetItemsCountInCategory(section);
}

FeatureData AtlasProvider::GetFeatureData(int section, int index) const {
    if (!currentAtlas_) return {};
    // The row is translated first: with results {4, 17}, row 1 is feature 17. A row past the
    // results throws from at().
    if (searchMode_) return currentAtlas_->GetFeatureDataByIndex(atlasResults_.at(static_cast<size_t>(index)));
    return currentAtlas_->GetFeatureDataByIndexInCategory(index, section);
}

AtlasItem AtlasProvider::GetAtlasItem(int section, int index) const {
    return {GetFeatureData(section, index).name, "", false, true, nullptr};
}

AtlasItem AtlasProvider::GetAtlasSection(int section) const {
    return {currentAtlas_ ? currentAtlas_->GetCategoryByIndex(section).name : "", "", true, true, nullptr};
}

void AtlasProvider::SelectItem(int section, int index) const {
    Engine::Debug::Log("AtlasProvider.SelectItem " + std::to_string(section) + "-" + std::to_string(index) + ", " +
                       GetAtlasItem(section, index).Title);
}

bool AtlasProvider::ShouldOpenGroup(int, int) const { return currentGroup_ == -1 && !searchMode_; }

void AtlasProvider::UpdateSearchResults(const std::string& text) {
    // Any change of the text, clearing it included, leaves the opened category.
    currentGroup_ = -1;
    searchMode_ = !text.empty();
    atlasResults_.clear();
    if (text.empty() || !currentAtlas_) return;
    // Walking in list order keeps the results in the atlas's own order.
    for (int i = 0; i < currentAtlas_->FeatureDataCount(); ++i) {
        const std::string& name = currentAtlas_->GetFeatureDataByIndex(i).name;
        if (!name.empty() && AtlasNames::MatchesWordStart(name, text)) atlasResults_.push_back(i);
    }
}

} // namespace Morvane::Sky
