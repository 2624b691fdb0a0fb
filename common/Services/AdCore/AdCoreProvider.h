#pragma once
#include <memory>

#include "common/Services/AdCore/AdCoreCenter.h"
#include "common/Services/AdCore/MorvaneInterfaceProvider.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface::Alerts {
class AlertManager;
}
namespace Morvane::Apps {
class AppIds;
}

namespace Morvane::Service::AdCore {

// The scene's house ads: builds the presenter over the alert manager and the
// centre over the registry's states provider when it wakes, and listens to
// the alert manager's offers until it is destroyed; without an alert manager
// it makes neither. The states are updated on each return from the background
// and when the app catalogue's list changes. Main thread.
class AdCoreProvider : public Engine::Component {
public:
    Engine::Ref<Interface::Alerts::AlertManager> _alertManager;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    bool TryToShow(const std::string& identifier);
    AdCoreCenter* Center() const { return _adCoreCenter.get(); }

    // Registers the component type with its field for scenes.
    static void RegisterComponentType();

private:
    // The states read the zone and the installed apps once; these refresh them.
    static void UpdateStates();

    std::unique_ptr<MorvaneInterfaceProvider> presenter_;
    std::unique_ptr<AdCoreCenter> _adCoreCenter;
    int listener_ = 0;
    Apps::AppIds* catalogue_ = nullptr;
    int catalogueSubscription_ = 0;
};

} // namespace Morvane::Service::AdCore
