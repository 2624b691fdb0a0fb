/*
 * Holds stateless helpers for the calendar views: restyling a subtree through style lookups,
 * playing a click if an audio service is registered, and replacing text.
 */
#include "app/Interface/Calendar/CalendarViewParts.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Utils/IAudio.h"

namespace Morvane::Noctilo::Calendar {

void Restyle(Engine::SceneObject* node) {
    auto& styles = Interface::Styles::Instance();
    Interface::UIUtils::ChangeStyleRecursively(
        node, [&styles](const std::string& k) { return styles.ColorByKey(k); },
        [&styles](const std::string& k) { return styles.FontSizeByKey(k); });
}

void PlayClick() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
}

std::string ReplaceText(std::string text, const std::string& word, const std::string& by) {
    // The search goes on after the inserted text, so a replacement that contains the word isn't
    // replaced again: "a" by "aa" turns "ba" into "baa" and stops.
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + by.size()))
        text.replace(at, word.size(), by);
    return text;
}

} // namespace Morvane::Noctilo::Calendar
