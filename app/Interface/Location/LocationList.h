#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/Interface/Controls/ListControl.h"
#include "common/LocationService/Location.h"
#include "common/Utils/Event.h"

namespace Morvane::Noctilo {

// Stand-in for the place picker's searchable list until that picker lands:
// a first row that asks for a place of the user's own, then the cities of the
// sky core's location provider in the interface language whose names start a
// word with the typed text. Choosing a city makes it the sky's location.
// Main thread only.
class LocationList : public Interface::ListControl {
public:
    static constexpr const char* kRowTemplate = "Templates/Interface/ListItems/Menu/ListItemSimple";
    static constexpr float kRowHeight = 48;

    Event<LocationService::LocationPtr> LocationSelected;
    Event<> CustomLocationClick;

    // Filters the cities by the typed text and rebuilds the rows.
    void OnTextChanged(const std::string& text);
    // Reads the cities again and rebuilds the rows.
    void Set();
    int ShownCities() const { return static_cast<int>(shown_.size()); }
    LocationService::LocationPtr City(int row) const;

    int ItemCount(int section) override;
    Interface::Control* CreateItem(int section, int index) override;
    float GetItemSpace(int, int) override { return kRowHeight; }
    void OnItemClick(int section, int index) override;

private:
    void Filter();

    std::vector<LocationService::Location> cities_;
    std::vector<LocationService::LocationPtr> pointers_;
    std::vector<int> shown_;
    std::string text_;
};

} // namespace Morvane::Noctilo
