#include "app/Interface/Location/LocationList.h"

#include "app/Interface/Location/LocationSearch.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Menu/MenuItems/MenuItem.h"
#include "common/Localization/Localization.h"
#include "common/Utils.h"
#include "platform/Core/Debug.h"
#include "sky/ILocationProvider.h"

namespace Morvane::Noctilo {

void LocationList::OnTextChanged(const std::string& text) {
    text_ = text;
    Filter();
}

void LocationList::Set() {
    cities_.clear();
    pointers_.clear();
    if (auto* provider = ServiceInitializer::Instance<Sky::ILocationProvider>())
        if (auto all = provider->Locations(Localization::activeLanguage()))
            for (const auto& city : *all)
                if (city) {
                    pointers_.push_back(city);
                    cities_.push_back(*city);
                }
    Filter();
}

void LocationList::Filter() {
    shown_ = LocationSearch::Filter(cities_, text_);
    ResetContent();
    ScrollToPos(0, false, false);
}

LocationService::LocationPtr LocationList::City(int row) const {
    if (row < 0 || row >= ShownCities()) return nullptr;
    return pointers_[static_cast<std::size_t>(shown_[static_cast<std::size_t>(row)])];
}

// Row 0 asks for a place of the user's own; the cities follow.
int LocationList::ItemCount(int) { return 1 + ShownCities(); }

Interface::Control* LocationList::CreateItem(int section, int index) {
    auto* row = Utils::CreateComponent<Interface::ListItem>(kRowTemplate);
    if (!row) {
        Engine::Debug::LogError(std::string("LocationList.CreateItem: no row in ") + kRowTemplate);
        return nullptr;
    }
    if (index == 0) {
        row->Title(Localization::Localize("CUSTOM_LOCATION"));
    } else if (auto city = City(index - 1)) {
        row->Title(city->Name.value_or(""));
        if (city->Country) row->Comment(Localization::Localize("iso3166_" + *city->Country, "iso"));
    }
    row->OnButtonClick.Subscribe([this, section, index](Interface::Button*) { OnItemClick(section, index); });
    Interface::Menu::MenuItem::Restyle(row->sceneObject());
    row->UpdateBottomSeparator(IsLastItemInSection(section, index) ? Interface::ListItem::None
                                                                   : Interface::ListItem::Bordered);
    return row;
}

void LocationList::OnItemClick(int, int index) {
    if (index == 0) {
        CustomLocationClick.Raise();
        return;
    }
    auto city = City(index - 1);
    if (!city) return;
    if (auto* provider = ServiceInitializer::Instance<Sky::ILocationProvider>()) {
        provider->UseDeviceLocation(false);
        provider->CurrentLocation(city);
    }
    LocationSelected.Raise(city);
}

} // namespace Morvane::Noctilo
