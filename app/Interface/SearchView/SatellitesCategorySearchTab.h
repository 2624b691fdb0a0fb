#pragma once
#include <memory>
#include <string>

#include "app/Interface/SearchView/NoctiloSearchTab.h"
#include "sky/Objects/Satellites/ISatellitesLoader.h"

namespace Morvane::Noctilo {

// The satellites of one subcategory, page by page: a load-more row follows
// while the category is incomplete.
class SatellitesCategorySearchTab : public NoctiloSearchTab {
public:
    static constexpr const char* LOAD_MORE_ITEMS = "LOAD_MORE_ITEMS";

    SatellitesCategorySearchTab(NoctiloSearchProvider* provider, std::string title,
                                std::shared_ptr<Sky::Satellites::Category> category);
    ~SatellitesCategorySearchTab() override;
    bool LoadImpl() override;
    const std::shared_ptr<Sky::Satellites::Category>& Category() const { return category_; }
    const Interface::SearchItemPtr& LoadMoreItem() const { return loadMoreItem_; }

private:
    void Fill();
    bool IsMine(const std::shared_ptr<Sky::Satellites::Category>& category) const;

    Sky::ISatellitesLoader* loader_ = nullptr;
    std::shared_ptr<Sky::Satellites::Category> category_;
    std::shared_ptr<Interface::SearchSection> mainSection_;
    std::shared_ptr<Interface::SearchSection> loadMoreSection_;
    Interface::SearchItemPtr loadMoreItem_;
    // Ends safely when the index that holds this tab is released after the loader.
    Event<const Sky::ISatellitesLoader::CategoryPtr&>::Subscription categoryListener_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Morvane::Noctilo
