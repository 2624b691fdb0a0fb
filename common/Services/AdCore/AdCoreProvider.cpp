#include "common/Services/AdCore/AdCoreProvider.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"

namespace Morvane::Service::AdCore {

void AdCoreProvider::RegisterComponentType() {
    Engine::ComponentRegistry::Register<AdCoreProvider>("Morvane.Service.AdCore.AdCoreProvider")
        .Field("_alertManager", &AdCoreProvider::_alertManager);
}

void AdCoreProvider::Awake() {
    auto* manager = _alertManager.get();
    // Nothing could be shown: nothing is fetched either.
    if (!manager) {
        Engine::Debug::Log("AdCoreProvider.Awake: no alert manager, no house ads");
        return;
    }
    presenter_ = std::make_unique<MorvaneInterfaceProvider>(manager);
    auto* states = ServiceInitializer::Instance<IStatesProvider>();
    if (!states) Engine::Debug::Log("AdCoreProvider.Awake: no service states, no house ads");
    _adCoreCenter = std::make_unique<AdCoreCenter>(states, presenter_.get());
    listener_ = manager->AddListener([this](const std::string& id) { return TryToShow(id); });
}

void AdCoreProvider::OnDestroy() {
    if (auto* manager = _alertManager.get()) manager->RemoveListener(listener_);
    listener_ = 0;
}

void AdCoreProvider::OnApplicationPause(bool paused) {
    if (_adCoreCenter) _adCoreCenter->OnApplicationPause(paused);
}

bool AdCoreProvider::TryToShow(const std::string& identifier) {
    return _adCoreCenter ? _adCoreCenter->TryToShowAd(identifier) : false;
}

} // namespace Morvane::Service::AdCore
