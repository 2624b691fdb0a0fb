#include "common/Initializer/Containers/LocalizationModifierInitializer.h"

#include "common/Identifiers/AppIdentifier.h"
#include "common/Localization/Localization.h"
#include "common/Localization/LocalizationModifier.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Debug.h"

namespace Morvane::Initializer {
namespace {
LocalizationModifierInitializer::ModifierFactory& Factory() {
    static LocalizationModifierInitializer::ModifierFactory factory;
    return factory;
}
} // namespace

void LocalizationModifierInitializer::SetModifierFactory(ModifierFactory factory) { Factory() = std::move(factory); }

std::string LocalizationModifierInitializer::ArchiveUrl() {
    return Paths::ServerURL() + "/localizations/" + AppIdentifier::ApplicationIdentifier() + ".zip";
}

LocalizationModifierInitializer::LocalizationModifierInitializer() {
    const std::string url = ArchiveUrl();
    // Translations from anywhere but the maker's server over HTTPS are refused.
    if (url.rfind("https://", 0) != 0) {
        const std::string line = "LocalizationModifierInitializer: no HTTPS content server in this build: " + url;
        // A build without the server is a normal one; a plain-HTTP server is a mistake.
        if (Paths::ServerURL().empty()) Engine::Debug::Log(line);
        else Engine::Debug::LogError(line);
        return;
    }
    modifier_ = Factory() ? Factory()(url) : std::make_shared<LocalizationModifier>(url);
    if (modifier_) Localization::LocalizationModifier(modifier_.get());
}

LocalizationModifierInitializer::~LocalizationModifierInitializer() {
    if (modifier_ && Localization::LocalizationModifier() == modifier_.get())
        Localization::LocalizationModifier(nullptr);
}

} // namespace Morvane::Initializer
