#include "common/Initializer/CommonServiceClasses.h"

#include "common/Analytics/Analytics.h"
#include "common/Analytics/AppAnalytics.h"
#include "common/Analytics/CrashReportHelper.h"
#include "common/Device.h"
#include "common/EngineLib/CameraViewPortFix.h"
#include "common/Formatters/DateTimeFormatter/DefaultDateTimeFormatterPattern.h"
#include "common/Formatters/DateTimeFormatter/HourFormatObserver.h"
#include "common/Initializer/Containers/AdConversionInitializer.h"
#include "common/Initializer/Containers/AnalyticsSdkInitializer.h"
#include "common/Initializer/Containers/AutoRotationInitializer.h"
#include "common/Initializer/Containers/ConfigInitializer.h"
#include "common/Initializer/Containers/CultureInitializer.h"
#include "common/Initializer/Containers/DebugLogInitializer.h"
#include "common/Initializer/Containers/DeviceDPIUpdater.h"
#include "common/Initializer/Containers/HuaweiInitializer.h"
#include "common/Initializer/Containers/LocalizationModifierInitializer.h"
#include "common/Initializer/Containers/MemoryWarningObserver.h"
#include "common/Initializer/Containers/ObbInitializer.h"
#include "common/Initializer/Containers/PathsInitializer.h"
#include "common/Initializer/Containers/SKAdNetworkInitializer.h"
#include "common/Initializer/Containers/ShortcutInitializer.h"
#include "common/Initializer/Containers/SocialSdkInitializer.h"
#include "common/Initializer/ServiceFactory.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Input/InputManagers/CacheInputManager.h"
#include "common/Input/InputManagers/ManualInputManager.h"
#include "common/Input/InputManagers/ReplayInputManager.h"
#include "common/Input/InputManagers/ScreenshotCaptureInputManager.h"
#include "common/Localization/Localization.h"
#include "common/Service/UpdateManager.h"
#include "common/Services/ServerServices.h"
#include "common/Utils.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Scene/ComponentRegistry.h"

namespace Morvane {

void CommonServiceClasses::Register() {
    using namespace Initializer;
    ServiceInitializer::RegisterComponentType();
    // Device reports and layouts read the rounded, cached scales.
    Device::SetPixelScaleSource([](int type) { return Utils::PixelScale(type); });
    // Dates follow the device's clock setting, not a guess from the culture.
    Formatters::DefaultDateTimeFormatterPattern::SetIs12HourFormatSource([] { return Device::Is12HourFormat(); });
    // Language and culture choices belong in crash reports, not only in the log.
    Localization::SetCrashReporter(
        [](const std::string& key, const std::string& value) { Metrics::CrashReportHelper::SetCustomKey(key, value); },
        [](const std::string& line) { Metrics::CrashReportHelper::Log(line); });

    ServiceFactory::RegisterSingleton<Dispatcher>("Morvane.Dispatcher");
    ServiceFactory::RegisterSingleton<Metrics::Analytics>("Morvane.Metrics.Analytics");
    ServiceFactory::RegisterComponent<Metrics::AppAnalytics>("Morvane.Metrics.AppAnalytics");
    ServiceFactory::RegisterComponent<Service::UpdateManager>("Morvane.Service.UpdateManager");
    ServiceFactory::RegisterComponent<Formatters::HourFormatObserver>("Morvane.Formatters.HourFormatObserver");

    ServiceFactory::RegisterPlain<AnalyticsSdkInitializer>("Morvane.Initializer.AnalyticsSdkInitializer");
    ServiceFactory::RegisterPlain<ConfigInitializer>("Morvane.Initializer.ConfigInitializer");
    ServiceFactory::RegisterPlain<DeviceDPIUpdater>("Morvane.Initializer.DeviceDPIUpdater");
    ServiceFactory::RegisterPlain<CultureInitializer>("Morvane.Initializer.CultureInitializer");
    ServiceFactory::RegisterPlain<AutoRotationInitializer>("Morvane.Initializer.AutoRotationInitializer");
    ServiceFactory::RegisterPlain<LocalizationModifierInitializer>(
        "Morvane.Initializer.LocalizationModifierInitializer");
    ServiceFactory::RegisterPlain<MemoryWarningObserver>("Morvane.Initializer.MemoryWarningObserver");
    ServiceFactory::RegisterComponent<ObbInitializer>("Morvane.Initializer.ObbInitializer");
    ServiceFactory::RegisterPlain<PathsInitializer>("Morvane.Initializer.PathsInitializer");
    ServiceFactory::RegisterPlain<ShortcutInitializer>("Morvane.Initializer.ShortcutInitializer");
    ServiceFactory::RegisterComponent<SocialSdkInitializer>("Morvane.Initializer.SocialSdkInitializer");
    ServiceFactory::RegisterPlain<SKAdNetworkInitializer>("Morvane.Initializer.SKAdNetworkInitializer");
    ServiceFactory::RegisterPlain<AdConversionInitializer>("Morvane.Initializer.AdConversionInitializer");
    ServiceFactory::RegisterPlain<DebugLogInitializer>("Morvane.Initializer.DebugLogInitializer");
    ServiceFactory::RegisterPlain<HuaweiInitializer>("Morvane.Initializer.HuaweiInitializer");
    Service::ServerServices::Register();

    using namespace InputCapture;
    ServiceFactory::RegisterComponent<DefaultInputManager>("Morvane.InputCapture.DefaultInputManager");
    ServiceFactory::RegisterComponent<ManualInputManager>("Morvane.InputCapture.ManualInputManager");
    ServiceFactory::RegisterComponent<CacheInputManager>("Morvane.InputCapture.CacheInputManager");
    ServiceFactory::RegisterComponent<ReplayInputManager>("Morvane.InputCapture.ReplayInputManager");
    ServiceFactory::RegisterComponent<ScreenshotCaptureInputManager>(
        "Morvane.InputCapture.ScreenshotCaptureInputManager");

    // Scenes and templates may also carry these components.
    EngineLib::CameraViewPortFix::RegisterComponentType();
    Engine::ComponentRegistry::Register<Metrics::AppAnalytics>("Morvane.Metrics.AppAnalytics");
    Engine::ComponentRegistry::Register<Service::UpdateManager>("Morvane.Service.UpdateManager");
    Engine::ComponentRegistry::Register<ObbInitializer>("Morvane.Initializer.ObbInitializer");
}

} // namespace Morvane
