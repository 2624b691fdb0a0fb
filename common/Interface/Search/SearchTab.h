#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/Interface/Search/SearchSection.h"
#include "platform/Core/Event.h"

namespace Morvane::Interface {

// A browsing page of a search screen: sections of rows, loaded on demand by
// LoadImpl. Loaded is raised whenever the loaded flag or the content changes.
// Owned by its provider or by the item it hangs below; Parent does not own.
class SearchTab {
public:
    SearchTab(std::string title, bool isSearchable) : Title(std::move(title)), IsSearchable(isSearchable) {}
    virtual ~SearchTab() = default;

    std::string Title; // a localization key
    bool IsSearchable = false;
    SearchTab* Parent = nullptr;
    Engine::Event<> Loaded;
    int32_t currentSortingMode = 0;

    virtual bool NeedReload() const { return needReload_; }
    virtual void NeedReload(bool value) { needReload_ = value; }
    virtual void Clear() { sections_.clear(); }
    virtual bool LoadImpl() { return true; }
    // Localization keys of the tab's sort orders; none in the base.
    virtual std::vector<std::string> SortingTypes() const { return {}; }

    SearchItemList Items() const;
    size_t NumSections() const { return sections_.size(); }
    const std::shared_ptr<SearchSection>& Item(size_t index) const { return sections_.at(index); }
    std::shared_ptr<SearchSection> AddSection(const std::string& name = {});
    bool HasLoaded() const { return hasLoaded_; }
    void HasLoaded(bool value);
    bool IsRoot() const { return Parent == nullptr; }
    void Load();
    void Reset();
    void OnLoaded() { Loaded.Invoke(); }

protected:
    std::vector<std::shared_ptr<SearchSection>> sections_;

private:
    bool needReload_ = false;
    bool hasLoaded_ = false;
};

} // namespace Morvane::Interface
