#pragma once
#include <memory>
#include <string>

#include "common/Utils/Event.h"
#include "common/Utils/JsonHelper.h"

namespace Morvane {

namespace Service::Core {
class IServiceStates;
}
class InstallReferrerPlugin;

// Tells the maker's server how the app was installed and which web links
// opened it, and hands on the command link the server may answer with. Only
// a link of the app's own schemes comes out of InstalledByURL: the server's
// answer is outside input and anything else is logged and dropped. Main
// thread; the plug-in's answer is moved there by the bridge.
class InstallReferrerManager {
public:
    static constexpr const char* RegisterAppFirstOpenDetails =
        "\n\t\t\tmutation registerAppFirstOpen($input: RegisterAppFirstOpenInput!) {\n"
        "\t\t\t\tregisterAppFirstOpen(input: $input) {\n"
        "\t\t\t\t\tcommand\n"
        "\t\t\t\t}\n"
        "\t\t\t}\n"
        "\t\t";
    static constexpr const char* RegisterAppOpenWithDeepLinkDetails =
        "\n\t\t\tmutation registerAppOpenWithDeepLink($input: RegisterAppOpenWithDeepLinkInput!) {\n"
        "\t\t\t\tregisterAppOpenWithDeepLink(input: $input) {\n"
        "\t\t\t\t\tcommand\n"
        "\t\t\t\t}\n"
        "\t\t\t}\n"
        "\t\t";

    // Takes the service identity from the registry and creates the bridge.
    InstallReferrerManager();
    virtual ~InstallReferrerManager();
    InstallReferrerManager(const InstallReferrerManager&) = delete;
    InstallReferrerManager& operator=(const InstallReferrerManager&) = delete;

    // Asks for the referrer on the first launch of an installation only.
    virtual void Init();
    // Reports that a web link opened the app.
    virtual void RegisterAppOpenWithDeepLink(const std::string& link);

    // Raised with the server's command when it is a link of the app's own schemes.
    Event<std::string> InstalledByURL;

    // Both mutations' variables: the link, or null for an empty one.
    static Json Variables(const std::string& link);

protected:
    void RegisterFirstLaunch(const std::string& link);
    void RegisterUrl(const std::string& link, const std::string& operation, const std::string& document);
    void ParseResponse(const std::string& link, bool complete, const Json* node);
    void OnInstallReferrerReceived(const std::string& link, int64_t click, int64_t install, bool experience);

private:
    Service::Core::IServiceStates* states_ = nullptr;
    std::unique_ptr<InstallReferrerPlugin> plugin_;
    // An answer that arrives after the manager has gone is dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Morvane
