#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/Interface/SearchView/NoctiloSearchTab.h"

namespace Morvane::Noctilo {

// The solar system: the Sun, Mercury, Venus, the Moon and the outer planets,
// each opening its moons and missions, then the groups of showers (by
// month), dwarfs (Pluto with Charon last), asteroids, comets and missions.
class SolarSystemSearchTab : public NoctiloSearchTab {
public:
    explicit SolarSystemSearchTab(NoctiloSearchProvider* provider);
    bool LoadImpl() override;
    // The asteroid order on titles: single words, then by the number in the
    // first word, then the titles that start with a year-like number last,
    // latest first. A strict total order.
    static bool AsteroidLess(const std::u16string& a, const std::u16string& b);
    // -1, 0 or 1; the order AsteroidLess is built on.
    static int CompareAsteroidTitles(const std::u16string& a, const std::u16string& b);

private:
    void LoadGroup(Sky::SkyObjectType type);
    void OnObjectsUpdated(Sky::SkyObjectType type);

    std::map<Sky::SkyObjectType, std::shared_ptr<Interface::SearchTab>> children_;
    std::map<std::u16string, std::shared_ptr<Interface::SearchSection>> nameToSection_;
    std::set<Sky::SkyObjectType> pendingTypes_;
};

} // namespace Morvane::Noctilo
