#pragma once
#include <memory>

#include "app/Interface/Navigation/PickPanel.h"
#include "common/LocationService/Location.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/Template.h"

namespace Morvane::Interface {
class LocationPickView;
} // namespace Morvane::Interface

namespace Morvane::Noctilo::Menu {

// The location drums as a panel of the navigation stack, with a back button
// and a title. Each opening shows the provider's place (or the default place);
// confirming makes the drums' place the provider's and closes. Main thread only.
class NewLocationPickView : public Navigation::PickPanel {
public:
    static constexpr const char* kTemplatePath = "Templates/Interface/Location/NewLocationPickView";

    std::shared_ptr<const Engine::Template> locationpickViewTemplate;

    static void RegisterComponentType();
    // Puts the panel on top of the stack, from its shipped template.
    static bool Open();
    void Awake() override;
    void WillOpen() override;

    Interface::LocationPickView* PickView() const { return _locationPickView.get(); }

private:
    void Apply(const LocationService::Location& place);

    Engine::Ref<Interface::LocationPickView> _locationPickView;
    Engine::Vector2 prevSize;
};

} // namespace Morvane::Noctilo::Menu
