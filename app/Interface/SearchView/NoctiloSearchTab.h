#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Interface/SearchView/NoctiloSearchProvider.h"
#include "common/Interface/Search/SearchTab.h"

namespace Morvane::Sky {
class IObjects;
}

namespace Morvane::Noctilo {

// A browsing tab of the sky search, filled from the live objects through the
// provider's one item per object.
class NoctiloSearchTab : public Interface::SearchTab {
public:
    NoctiloSearchTab(NoctiloSearchProvider* provider, std::string title, bool isSearchable);
    ~NoctiloSearchTab() override;

    Sky::IObjects* Objects = nullptr;
    NoctiloSearchProvider* Provider = nullptr;

    template <class T>
    void AddItems(Interface::SearchSection& section, const std::vector<std::shared_ptr<T>>& objects) {
        section.AddItems(Provider->GetOrCreateItems(objects));
    }
    // The object's title in the active language, UTF-16; empty when it has none.
    std::u16string Title(const Sky::SkyObject& object) const;

protected:
    // Listens to the live objects' updates.
    void ListenToObjects(std::function<void(Sky::SkyObjectType)> handler);
    // Runs the work once on the next frame however many times it is asked
    // for before then: a page of merged stars raises one update per star.
    void OncePerFrame(std::function<void()> work);
    // A child tab titled by the item's display name, with one untitled section.
    std::shared_ptr<Interface::SearchSection> AttachChildTab(const Interface::SearchItemPtr& item,
                                                             Interface::SearchTab* parent);

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool queued_ = false;
    std::function<void()> queuedWork_;
    std::uint64_t objectsListener_ = 0;
};

} // namespace Morvane::Noctilo
