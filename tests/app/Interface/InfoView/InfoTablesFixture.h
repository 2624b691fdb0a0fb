#pragma once
// A screen with the app's packaged tables, styles and info templates, for the
// figures and text lists.
#include "app/Interface/InfoView/InfoViewTypes.h"
#include "common/AssetLocations.h"
#include "common/Interface/InterfaceTypes.h"
#include "common/Interface/Styles.h"
#include "common/Localization/Localization.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/Template.h"
#include "tests/platform/Text/TextTestUtil.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace TestSupport {

// Points the resources, tables and styles at the source tree and registers
// the interface types; puts everything back when done.
class PackagedInterface {
public:
    PackagedInterface() {
        if (const char* old = std::getenv("NOCTILO_RESOURCES")) oldRoot_ = old;
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Morvane::AssetLocations::SetResourcesPath(NOCTILO_SOURCE_DIR "/resources/Resources");
        Morvane::AssetLocations::SetStreamingAssetsPath(NOCTILO_SOURCE_DIR "/resources/StreamingAssets");
        Morvane::Localization::ResetForTests();
        Morvane::Localization::SetSystemLocaleSource(
            [] { return std::make_pair(std::string("en"), std::string("US")); });
        auto& styles = Morvane::Interface::Styles::Instance();
        styles.Load(Morvane::Interface::Styles::StyleTablePath);
        styles.CurrentModeTag("normal");
        Morvane::Interface::InterfaceTypes::Register();
        Morvane::Noctilo::InfoView::InfoViewTypes::Register();
        Engine::Template::ClearCache();
        Engine::LayerMask::SetLayerName(9, "List");
    }
    ~PackagedInterface() {
        Engine::LayerMask::ResetNames();
        Engine::Template::ClearCache();
        Morvane::Localization::ResetForTests();
        Morvane::AssetLocations::Reset();
        // Later tests find the styles as a first use would load them.
        Morvane::Interface::Styles::ResetForTests();
        auto& styles = Morvane::Interface::Styles::Instance();
        styles.Load(Morvane::Interface::Styles::StyleTablePath);
        styles.CurrentModeTag("normal");
        if (oldRoot_) setenv("NOCTILO_RESOURCES", oldRoot_->c_str(), 1);
        else unsetenv("NOCTILO_RESOURCES");
        Engine::Resources::Reset();
    }
    PackagedInterface(const PackagedInterface&) = delete;
    PackagedInterface& operator=(const PackagedInterface&) = delete;

    static bool HasFont() { return SystemFont("DejaVuSans.ttf").has_value(); }

private:
    std::optional<std::string> oldRoot_;
};

} // namespace TestSupport
