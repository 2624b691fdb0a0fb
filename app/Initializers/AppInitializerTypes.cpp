#include "app/Initializers/AppInitializerTypes.h"

#include "app/Account/AccountInitializer.h"
#include "app/Initializers/AnalyticsInitializer.h"
#include "app/Initializers/AttributionSdkInitializer.h"
#include "app/Initializers/NotificationSettingsInitializer.h"
#include "app/Initializers/SkyMediaProviderInitializer.h"
#include "app/Initializers/StatesInitializer.h"
#include "app/Integration/AdCoreCountrySource.h"
#include "app/Integration/IntegrationManager.h"
#include "app/Interface/VuvOvedPanel/VuvOvedProvider.h"
#include "app/Objects/InteriorProvider.h"
#include "app/Objects/MissionsProvider.h"
#include "app/Objects/Sky/States.h"
#include "app/Objects/Sky/SupportedScalesProvider.h"
#include "common/Initializer/Containers/ConfigInitializer.h"
#include "common/Initializer/ServiceFactory.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/FontScripts/FontSettings.h"
#include "common/OpenURLManager.h"
#include "common/Services/AdCore/AdLoaderService.h"
#include "common/Services/AdCore/StatesProvider.h"
#include "common/Services/Apps/AppIds.h"
#include "common/Services/Apps/InternalLaunchManager.h"
#include "common/Services/Apps/OpenURLManager.h"
#include "common/Services/Configs/IConfigDataProvider.h"
#include "common/Utils/Audio.h"
#include "platform/Core/Application.h"
#include "sky/Media/SkyMediaProvider.h"
#include "sky/Objects/Icons/BaseSkyObjectIconLoader.h"

namespace Morvane::Noctilo {

void AppInitializerTypes::Register() {
    // The app's pixel-scale table, installed first of all.
    ServiceFactory::RegisterPlain<SupportedScalesProvider>("Morvane.Noctilo.SupportedScalesProvider");
    // The labels' font for the active language; made before any screen draws a text.
    ServiceFactory::RegisterComponent<Interface::SimpleFontSettings>("Morvane.Interface.SimpleFontSettings");
    // Interface sounds and music, for the whole run.
    ServiceFactory::RegisterComponent<NXAudio>("Morvane.Interface.NXAudio");
    ServiceFactory::RegisterPlain<Initializer::AnalyticsInitializer>(
        "Morvane.Noctilo.Initializer.AnalyticsInitializer");
    ServiceFactory::RegisterPlain<Initializer::AttributionSdkInitializer>(
        "Morvane.Noctilo.Initializer.AttributionSdkInitializer");
    ServiceFactory::RegisterPlain<Initializer::NotificationSettingsInitializer>(
        "Morvane.Noctilo.Initializer.NotificationSettingsInitializer");
    ServiceFactory::RegisterPlain<Initializer::StatesInitializer>("Morvane.Noctilo.Initializer.StatesInitializer");
    // The media provider over the registry's service states, then the roles it serves.
    Sky::Media::SkyMediaProvider::RegisterServiceClass();
    ServiceFactory::RegisterPlain<Initializer::SkyMediaProviderInitializer>(
        "Morvane.Noctilo.Initializer.SkyMediaProviderInitializer");
    ServiceFactory::RegisterPlain<Initializer::AccountInitializer>("Morvane.Noctilo.Initializer.AccountInitializer");
    // The shipped missions and interiors catalogues, for the sky and the information card.
    ServiceFactory::RegisterPlain<MissionsProvider>("Morvane.Noctilo.MissionsProvider");
    ServiceFactory::RegisterPlain<InteriorProvider>("Morvane.Noctilo.InteriorProvider");
    // The lists' object pictures; the tags come from the sky's information service once the sky is up.
    Sky::BaseSkyObjectIconLoader::RegisterServiceClass();
    // The Vuv Oved day data; it reads the sky core lazily, on its first use.
    ServiceFactory::RegisterPlain<VuvOved::VuvOvedProvider>("Morvane.Noctilo.VuvOved.VuvOvedProvider");
    // The app's targeting states, owned by States and shared with the registry, so
    // the push subscription and the sky-object sync find them.
    ServiceFactory::RegisterPlain<Service::AdCore::StatesProvider>(
        "Morvane.Service.AdCore.StatesProvider",
        std::function<std::shared_ptr<Service::AdCore::StatesProvider>()>([] { return States::StatesProvider(); }));
    // The catalogue of the maker's apps, from the configuration's app list (after the configuration in
    // the group): which are installed, for the house ads' excludes, the news and the store pages.
    ServiceFactory::RegisterPlain<Apps::AppIds>(
        "Morvane.Apps.AppIds", std::function<std::shared_ptr<Apps::AppIds>()>([] {
            auto catalogue = std::make_shared<Apps::AppIds>();
            catalogue->SelfBundleIdentifier = Engine::Application::identifier();
            std::shared_ptr<Service::Configs::IConfigDataProvider> provider;
            if (auto* config = ServiceInitializer::Instance<Morvane::Initializer::ConfigInitializer>())
                provider =
                    std::dynamic_pointer_cast<Service::Configs::IConfigDataProvider>(config->ConfigDataProvider());
            catalogue->Init(provider);
            catalogue->ServeMarket();
            return catalogue;
        }));
    // Where links in shown content go: back into this app, to an installed edition of another of the
    // maker's apps, or to its store page. Made after the catalogue it reads, so it goes before it.
    ServiceFactory::RegisterPlain<Apps::InternalLaunchManager>(
        "Morvane.Apps.InternalLaunchManager", std::function<std::shared_ptr<Apps::InternalLaunchManager>()>([] {
            auto* catalogue = ServiceInitializer::Instance<Apps::AppIds>();
            if (!catalogue) return std::shared_ptr<Apps::InternalLaunchManager>();
            // Its installed-app checks read this catalogue and its opens go to the app's link service,
            // for as long as it lives.
            Apps::OpenURLManager::SetCatalogue(catalogue);
            Apps::OpenURLManager::SetOpener(
                [](const std::string& url) { Morvane::OpenURLManager::Instance()->OpenURL(url); });
            return std::shared_ptr<Apps::InternalLaunchManager>(new Apps::InternalLaunchManager(*catalogue),
                                                                [](Apps::InternalLaunchManager* manager) {
                                                                    Apps::OpenURLManager::SetCatalogue(nullptr);
                                                                    Apps::OpenURLManager::SetOpener(nullptr);
                                                                    delete manager;
                                                                });
        }));
    // The house ads' query and the country code it brings.
    ServiceFactory::RegisterPlain<Service::AdCore::AdLoaderService>("Morvane.Service.AdCore.AdLoaderService");
    // Partner switches; the settings menu asks it about its credits row. Their
    // country comes from the house-ads loader, registered before them.
    ServiceFactory::RegisterPlain<Integration::AdCoreCountrySource>("Morvane.Noctilo.Integration.AdCoreCountrySource");
    ServiceFactory::RegisterPlain<Integration::IntegrationManager>("Morvane.Noctilo.IntegrationManager");
}

} // namespace Morvane::Noctilo
