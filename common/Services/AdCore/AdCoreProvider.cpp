#include "common/Services/AdCore/AdCoreProvider.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "common/Services/Apps/AppIds.h"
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
    // A changed list of the maker's apps may change which are installed.
    if (auto* catalogue = ServiceInitializer::Instance<Apps::AppIds>(); catalogue && states) {
        catalogue_ = catalogue;
        catalogueSubscription_ = catalogue->AppListUpdated.Subscribe([] { UpdateStates(); });
    }
}

void AdCoreProvider::UpdateStates() {
    if (auto* states = ServiceInitializer::Instance<IStatesProvider>()) states->Update();
}

void AdCoreProvider::OnDestroy() {
    if (auto* manager = _alertManager.get()) manager->RemoveListener(listener_);
    listener_ = 0;
    // The registry's services outlive the scene, but only its own catalogue is told.
    if (catalogue_ && ServiceInitializer::Instance<Apps::AppIds>() == catalogue_)
        catalogue_->AppListUpdated.Unsubscribe(catalogueSubscription_);
    catalogue_ = nullptr;
}

void AdCoreProvider::OnApplicationPause(bool paused) {
    // Back from the background, the zone or the installed apps may have changed.
    if (!paused && _adCoreCenter) UpdateStates();
    if (_adCoreCenter) _adCoreCenter->OnApplicationPause(paused);
}

bool AdCoreProvider::TryToShow(const std::string& identifier) {
    return _adCoreCenter ? _adCoreCenter->TryToShowAd(identifier) : false;
}

} // namespace Morvane::Service::AdCore
