/*
 * Builds the rows of the place list and carries a choice through to the location provider. The
 * provider's list stays untouched; searchIndices holds positions in it, and indexShift says how
 * many fixed rows come before them. Search changes, choices and errors only set flags through
 * Rebuild, and OnLayout then remakes the rows. A city goes straight to UpdateObserverLocation,
 * while the current-location row may first have to wait for the location manager's answer in
 * NewLocation or LocationError. Both ways end by raising LocationSelected, except after an error.
 */
#include "app/Interface/Location/LocationList.h"

#include <cmath>

#include "app/Interface/Alerts/ILocationAlertController.h"
#include "app/Interface/Location/LocationSearch.h"
#include "common/Analytics/Analytics.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Menu/MenuItems/MenuItem.h"
#include "common/Localization/Localization.h"
#include "common/LocationService/LocationManager.h"
#include "common/Utils.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Noctilo {

using LocationService::Location;
using LocationService::LocationManager;
using LocationService::LocationPtr;

namespace {

// Null while no manager exists, so that callers which only look do not ask for an instance.
// LocateClick, which needs one, goes to Instance() itself.
LocationManager* Manager() { return LocationManager::HasInstance() ? LocationManager::Instance() : nullptr; }

} // namespace

Sky::ILocationProvider* LocationList::Provider() const {
    return ServiceInitializer::Instance<Sky::ILocationProvider>();
}

void LocationList::Awake() {
    Interface::ListControl::Awake();
    mouseControl = true;
    LoadLocations();
    Subscribe();
}

void LocationList::OnDestroy() {
    Unsubscribe();
    Interface::ListControl::OnDestroy();
}

void LocationList::Subscribe() {
    // Called from Awake and again from LocateClick, for the case that no manager existed at Awake.
    // The flag keeps the handlers from being added twice, which would handle each update twice.
    if (subscribed_) return;
    auto* manager = Manager();
    if (!manager) return;
    subscribed_ = true;
    updatedSubscription_ = manager->OnLocationUpdated.Subscribe([this](LocationPtr l) { NewLocation(l); });
    errorSubscription_ = manager->OnError.Subscribe([this](LocationService::LocationError e) { LocationError(e); });
}

void LocationList::Unsubscribe() {
    // The handlers hold a bare pointer to this list, so they have to go before the list does.
    if (!subscribed_) return;
    subscribed_ = false;
    if (auto* manager = Manager()) {
        manager->OnLocationUpdated.Unsubscribe(updatedSubscription_);
        manager->OnError.Unsubscribe(errorSubscription_);
    }
}

void LocationList::LoadLocations() {
    auto* provider = Provider();
    // Without a provider the list stays null and ItemCount gives 0, so even the fixed rows are
    // gone until Set loads it again.
    locations = provider ? provider->Locations(Localization::activeLanguage()) : nullptr;
    searchIndices.clear();
    if (locations) searchIndices.reserve(locations->size());
    if (!locations) return;
    if (searchString.empty()) ResetSearchIndices();
    else searchIndices = LocationSearch::Filter(*locations, searchString);
}

void LocationList::Rebuild(bool resetScroll) {
    _needLayout = true;
    // An earlier wish to go back to the top survives a later Rebuild(false) before the same
    // layout.
    _needResetScroll = _needResetScroll || resetScroll;
}

void LocationList::Set() {
    searchString.clear();
    indexShift = kFixedRows;
    // The provider may have come up, or the language changed, since the list was made.
    if (auto* provider = Provider();
        !locations || (provider && provider->Locations(Localization::activeLanguage()) != locations))
        LoadLocations();
    ResetSearchIndices();
    Rebuild(true);
}

void LocationList::ResetSearchIndices() {
    // The indices are positions in the present list, so they must be remade whenever the list is
    // replaced.
    searchIndices.clear();
    if (!locations) return;
    for (int i = 0; i < static_cast<int>(locations->size()); ++i) searchIndices.push_back(i);
}

void LocationList::OnTextChanged(const std::string& text) {
    searchString = text;
    // The shift must change together with the indices. With 3 matches under a search there are 3
    // items and item 0 is the first match; with no text and 100 cities there are 102 items and the
    // first city is item 2.
    indexShift = text.empty() ? kFixedRows : 0;
    if (!locations) return;
    if (text.empty()) ResetSearchIndices();
    else searchIndices = LocationSearch::Filter(*locations, text);
    Rebuild(true);
}

int LocationList::ItemCount(int) { return locations ? ShownCities() + indexShift : 0; }

// Goes through searchIndices to the full list: if they hold {4, 9}, City(1) is the list's element
// 9. The fixed rows' negative positions give null.
LocationPtr LocationList::City(int k) const {
    if (!locations || k < 0 || k >= ShownCities()) return nullptr;
    return (*locations)[static_cast<std::size_t>(searchIndices[static_cast<std::size_t>(k)])];
}

std::string LocationList::CurrentLocationNameInList() const { return Localization::Localize("Current_Location"); }

std::string LocationList::CurrentLocationCommentInList() const {
    auto* manager = Manager();
    LocationPtr position = manager ? manager->CurrentLocation() : nullptr;
    // A known position is shown even after a failed request; the waiting and error texts are for
    // when there is none.
    if (position) return position->ToString(true);
    // A manager that timed out restarts and updates again; it has still failed so far.
    const bool waiting = manager && manager->IsUpdating() && !lastRequestFailed_;
    return Localization::Localize(waiting ? "CITY_LIST_WAIT_MSG" : "CITY_LIST_ERROR_MSG");
}

Interface::Control* LocationList::CreateItem(int section, int index) {
    Interface::ListItem* row = nullptr;
    // Takes a spare row if there is one; references whose row has been destroyed meanwhile are
    // dropped on the way.
    while (!row && !itemCache.empty()) {
        row = itemCache.back().get();
        itemCache.pop_back();
    }
    if (!row) {
        row = Utils::CreateComponent<Interface::ListItem>(kRowTemplate);
        if (!row) {
            Engine::Debug::LogError(std::string("LocationList.CreateItem: no row in ") + kRowTemplate);
            return nullptr;
        }
        if (auto* check = Utils::CreateComponent<Interface::Control>(kCheckTemplate)) row->Right(check);
        else Engine::Debug::LogError(std::string("LocationList.CreateItem: no check mark in ") + kCheckTemplate);
        // The row's index changes as it is reused; the click reads it at the time.
        row->OnButtonClick.Subscribe([this, section](Interface::Button* b) {
            if (auto it = rowIndices_.find(static_cast<Interface::Control*>(b)); it != rowIndices_.end())
                OnItemClick(section, it->second);
        });
    }
    rowIndices_[static_cast<Interface::Control*>(row)] = index;
    row->sceneObject()->transform()->SetParent(sceneObject()->transform(), false);
    row->sceneObject()->transform()->SetLocalPosition(Engine::Vector3(0, 0, -1));

    // Position relative to the cities: without a search, item 0 gives -2 (current location), item
    // 1 gives -1 (custom) and item 2 gives 0, the first city. Under a search the shift is 0, so no
    // item reaches the fixed rows. OnItemClick uses the same sum.
    const int k = index - indexShift;
    const bool fixed = k < 0;
    if (row->_title) row->_title->colorTag = fixed ? "CurrentLocationItemText" : "cellTextColor";
    if (row->_comment) row->_comment->colorTag = fixed ? "CurrentLocationItemText" : "cellCommentColor";

    auto* provider = Provider();
    const LocationPtr current = provider ? provider->CurrentLocation() : nullptr;
    bool checked = false;
    if (k == -2) {
        row->Title(CurrentLocationNameInList());
        row->Comment(CurrentLocationCommentInList());
        auto* manager = Manager();
        // The mark needs an actual position as well as the setting, so it stays off while the
        // device is still being located.
        checked = provider && provider->UseDeviceLocation() && manager && manager->CurrentLocation();
    } else if (k == -1) {
        row->Title(Localization::Localize("CUSTOM_LOCATION"));
        row->Comment(current ? current->ToString(true) : "");
        // A picked city is stored as a User place too, so the type is not enough: a negative id
        // marks the place as typed.
        checked = current && current->type == Location::Type::User && current->id < 0;
    } else if (auto city = City(k)) {
        row->Title(city->Name.value_or(""));
        row->Comment(city->Country ? Localization::Localize("iso3166_" + *city->Country, "iso") : "");
        checked = provider && !provider->UseDeviceLocation() && current && current->id == city->id;
    }
    if (Interface::Control* check = row->Right()) check->sceneObject()->SetActive(checked);
    Interface::Menu::MenuItem::Restyle(row->sceneObject());
    row->UpdateBottomSeparator(IsLastItemInSection(section, index) ? Interface::ListItem::None
                                                                   : Interface::ListItem::Bordered);
    row->UpdateHeight(kRowHeight);
    return row;
}

bool LocationList::WillItemDestroy(Interface::Control* ctrl, int, int) {
    auto* row = dynamic_cast<Interface::ListItem*>(ctrl);
    // True lets the row be destroyed, false keeps it in the cache. A destroyed row's entry leaves
    // the index map, so that no dead pointer stays as a key; a cached row keeps its entry until
    // CreateItem overwrites it.
    if (!row || itemCache.size() >= kMaxCachedRows) {
        rowIndices_.erase(ctrl);
        return true;
    }
    itemCache.emplace_back(row);
    return false;
}

void LocationList::OnItemClick(int, int index) {
    const int k = index - indexShift;
    if (k == -2) {
        LocateClick();
        Metrics::Analytics::LogEvent("MenuItem", "SelectLocation", {{"Info", "Current"}});
    } else if (k == -1) {
        CustomLocationClick.Raise();
    } else if (auto city = City(k)) {
        // The copy is typed User, which makes UpdateObserverLocation switch following the device
        // off.
        auto copy = std::make_shared<const Location>(Location::Type::User, *city);
        StartRoutine(UpdateObserverLocation(copy));
        Engine::Debug::Log("New location " + copy->ToString());
        Metrics::Analytics::LogEvent("MenuItem", "SelectLocation", {{"Info", city->Name.value_or("")}});
    }
    Rebuild(false);
}

void LocationList::LocateClick() {
    if (auto* provider = Provider()) provider->UseDeviceLocation(true);
    auto* manager = LocationManager::Instance();
    if (!manager) return;
    // Subscribed before the request goes out, so that its answer finds the handlers in place.
    Subscribe();
    lastRequestFailed_ = false;
    manager->RequestLocation(true);
    // A position already known is used at once; otherwise the flag lets the next update through
    // NewLocation count as the answer to this click.
    if (auto position = manager->CurrentLocation()) {
        _waitLocationPermission = false;
        StartRoutine(UpdateCurrentLocation(position));
    } else {
        _waitLocationPermission = true;
    }
}

void LocationList::NewLocation(const LocationPtr& location) {
    if (!location) return;
    lastRequestFailed_ = false;
    // Updates nobody clicked for must not replace the chosen place or raise LocationSelected,
    // which closes the panel.
    if (!_waitLocationPermission) return;
    _waitLocationPermission = false;
    StartRoutine(UpdateObserverLocation(location));
}

void LocationList::LocationError(LocationService::LocationError error) {
    lastRequestFailed_ = true;
    _waitLocationPermission = false;
    // Following the device is given up on an error, so the current-location row loses its mark. A
    // refused permission ends without an alert here; other errors show one.
    if (auto* provider = Provider()) provider->UseDeviceLocation(false);
    Rebuild(false);
    if (error == LocationService::LocationError::PermissionDenied) return;
    if (auto* alerts = ServiceInitializer::Instance<Alerts::ILocationAlertController>()) alerts->LocationError(nullptr);
}

// The location is taken by value because the routine outlives the call: a reference could dangle
// by the end of the frame.
Engine::Routine LocationList::UpdateObserverLocation(LocationPtr location) {
    co_await Engine::EndOfFrame;
    if (auto* provider = Provider()) {
        provider->CurrentLocation(location);
        // A chosen city or typed place is not the device's.
        if (location && location->type != Location::Type::GPS) provider->UseDeviceLocation(false);
    }
    Rebuild(false);
    // Raised last, so that listeners find the new place already with the provider.
    LocationSelected.Raise();
}

Engine::Routine LocationList::UpdateCurrentLocation(LocationPtr location) {
    co_await UpdateObserverLocation(std::move(location));
    ScrollToItem(0, 0, true);
}

void LocationList::OnLayout() {
    const Engine::Vector2 now = size;
    const float dx = now.x - _prevSize.x, dy = now.y - _prevSize.y;
    // Compares squared lengths, so a size change under 1e-5 is ignored. The inset is the safe
    // area's y in pixels divided by the pixel scale: 34 at a scale of 2 gives 17.
    if (dx * dx + dy * dy >= 1e-10f) {
        _prevSize = now;
        maxInset = Engine::Screen::safeArea().y / PixelScale();
    }
    if (_needLayout) {
        // Cleared before the rows are made, so that a Rebuild asked for meanwhile is kept for the
        // next layout.
        _needLayout = false;
        ResetContent();
        if (_needResetScroll) ScrollToPos(0, false, false);
        _needResetScroll = false;
    }
    // The base layout comes last and so works on the new rows and scroll position.
    Interface::ListControl::OnLayout();
}

} // namespace Morvane::Noctilo
