/*
 * Resolves a slide's tags and picture names into localized text and textures at the time of each
 * call; nothing is cached here.
 */
#include "app/Interface/Tutorial/TutorialSlideInfo.h"

#include "common/Localization/Localization.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"

namespace Morvane::Noctilo {

std::string TutorialSlideInfo::MainText() const {
    std::string text;
    // The break goes before each tag but the first, so a single paragraph gets none and an empty
    // list gives an empty string.
    for (std::size_t i = 0; i < mainTextStringTags.size(); ++i) {
        if (i) text += "\n";
        text += Localization::Localize(mainTextStringTags[i], kTable);
    }
    return text;
}

std::string TutorialSlideInfo::Title() const { return Localization::Localize(titleStringTag, kTable); }

std::string TutorialSlideInfo::ButtonTitle() const { return Localization::Localize(buttonTitleTag, kTable); }

std::shared_ptr<Engine::Texture2D> TutorialSlideInfo::Load(const std::optional<std::string>& path) {
    if (!path) return nullptr;
    return Engine::Resources::Load<Engine::Texture2D>(*path);
}

} // namespace Morvane::Noctilo
