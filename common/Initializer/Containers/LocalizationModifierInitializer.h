#pragma once
#include <functional>
#include <memory>
#include <string>

#include "common/Localization/ILocalizationModifier.h"

namespace Morvane::Initializer {

// Installs the downloadable localization overrides of this app: the archive
// "<static server>/localizations/<application id>.zip".
class LocalizationModifierInitializer {
public:
    // The downloadable modifier's constructor; none (the default) makes a
    // LocalizationModifier.
    using ModifierFactory = std::function<std::shared_ptr<ILocalizationModifier>(const std::string& archiveUrl)>;
    static void SetModifierFactory(ModifierFactory factory);
    static std::string ArchiveUrl();

    LocalizationModifierInitializer();
    ~LocalizationModifierInitializer();
    LocalizationModifierInitializer(const LocalizationModifierInitializer&) = delete;
    LocalizationModifierInitializer& operator=(const LocalizationModifierInitializer&) = delete;

private:
    std::shared_ptr<ILocalizationModifier> modifier_;
};

} // namespace Morvane::Initializer
