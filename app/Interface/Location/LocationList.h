#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/Interface/Controls/ListControl.h"
#include "common/LocationService/Location.h"
#include "common/LocationService/LocationError.h"
#include "common/Utils/Event.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/Routine.h"
#include "sky/ILocationProvider.h"

namespace Morvane::Interface {
class ListItem;
}

namespace Morvane::Noctilo {

// The searchable list the observer's place is chosen from: a current-location
// row (follow the device) and a custom-location row (typed on drums), then
// every city in the interface language. A search text hides the two fixed rows
// and keeps the cities with a word starting with it. Rows are rebuilt at the
// next layout, never inside the change that asks for it; a chosen place
// reaches the location provider at the end of the frame of the choice.
// Main thread only.
class LocationList : public Interface::ListControl {
public:
    static constexpr const char* kRowTemplate = "Templates/Interface/ListItems/Menu/ListItemLocation";
    static constexpr const char* kCheckTemplate = "Templates/Interface/Menu/CurrentLocation";
    static constexpr float kRowHeight = 48;
    // Spare rows kept for reuse; more are destroyed.
    static constexpr std::size_t kMaxCachedRows = 5;
    static constexpr int kFixedRows = 2;

    bool IsLocationServiceEnabled = false;
    // The provider has just taken a place from the list.
    Event<> LocationSelected;
    Event<> CustomLocationClick;

    void Awake() override;
    void OnDestroy() override;
    void OnLayout() override;

    // No search text, every city, back at the top.
    void Set();
    void ResetSearchIndices();
    void OnTextChanged(const std::string& text);

    int ItemCount(int section) override;
    Interface::Control* CreateItem(int section, int index) override;
    bool WillItemDestroy(Interface::Control* ctrl, int section, int index) override;
    float GetItemSpace(int, int) override { return kRowHeight; }
    void OnItemClick(int section, int index) override;

    std::string CurrentLocationNameInList() const;
    std::string CurrentLocationCommentInList() const;
    void LocateClick();

    int IndexShift() const { return indexShift; }
    int ShownCities() const { return static_cast<int>(searchIndices.size()); }
    // The city shown at position k among the cities; null outside.
    LocationService::LocationPtr City(int k) const;
    std::size_t CachedRows() const { return itemCache.size(); }
    bool IsWaitingForLocation() const { return _waitLocationPermission; }
    bool NeedsLayout() const { return _needLayout; }

private:
    Sky::ILocationProvider* Provider() const;
    void LoadLocations();
    void Rebuild(bool resetScroll);
    void NewLocation(const LocationService::LocationPtr& location);
    void LocationError(LocationService::LocationError error);
    Engine::Routine UpdateObserverLocation(LocationService::LocationPtr location);
    Engine::Routine UpdateCurrentLocation(LocationService::LocationPtr location);
    void Subscribe();
    void Unsubscribe();

    std::shared_ptr<const Sky::LocationList> locations;
    std::vector<int> searchIndices;
    int indexShift = kFixedRows;
    std::string searchString;
    bool _needLayout = false, _needResetScroll = false;
    Engine::Vector2 _prevSize;
    bool _waitLocationPermission = false;
    // The manager reported an error since its last fix: the row stops saying it waits.
    bool lastRequestFailed_ = false;
    std::vector<Engine::Ref<Interface::ListItem>> itemCache;
    // The index each made row shows now; rows are reused for other indices.
    std::unordered_map<const Interface::Control*, int> rowIndices_;
    int updatedSubscription_ = 0, errorSubscription_ = 0;
    bool subscribed_ = false;
};

} // namespace Morvane::Noctilo
