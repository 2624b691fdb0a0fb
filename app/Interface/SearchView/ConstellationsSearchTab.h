#pragma once
#include <map>
#include <memory>
#include <string>

#include "app/Interface/SearchView/NoctiloSearchTab.h"

namespace Morvane::Noctilo {

// The constellations: the regular ones by title, each opening the deep-sky
// objects, stars and showers inside it, then the themed figures as one group.
// Rebuilt once per frame after the live objects change.
class ConstellationsSearchTab : public NoctiloSearchTab {
public:
    static constexpr const char* OndrikConstellationsGroupName = "ondrikConstellations";

    explicit ConstellationsSearchTab(NoctiloSearchProvider* provider);
    bool LoadImpl() override;
    // Counts full rebuilds after updates, for the coalescing check.
    int Reloads = 0;

private:
    void MainLoad();
    void ChildrenLoad();
    void Reload();

    std::shared_ptr<Interface::SearchSection> section_;
    std::map<std::u16string, std::shared_ptr<Interface::SearchSection>> nameToSection_;
};

} // namespace Morvane::Noctilo
