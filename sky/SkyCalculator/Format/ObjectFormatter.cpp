/*
 * Looks up object titles through the info provider and writes them, or a translated kind word,
 * into a phrase. ReplaceObjects for an event guards the phrase, passes the object list to the
 * overload that fills the numbered placeholders one after another, then checks that none is left.
 * A title that cannot be had makes the whole replacement none, so a half-filled phrase does not
 * reach the caller. ObjectNames is more lenient for kinds that list several objects.
 */
#include "sky/SkyCalculator/Format/ObjectFormatter.h"

#include "common/Formatters/DateTimeFormatter/Helper.h"
#include "common/Localization/Localization.h"
#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"

namespace Morvane::Sky::SkyCalculator {

namespace {
using Morvane::Formatters::Helper;
// Left open, without number or brace, so that it serves both to build "%{RT_object1}" and to find
// a leftover placeholder of whatever number.
constexpr const char* kObjectPrefix = "%{RT_object";
constexpr const char* kTypePlaceholder = "%{RT_type}";

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
} // namespace

ObjectFormatter::Text ObjectFormatter::ObjectName(const CalendarEventObject& eventObject) const {
    if (infoProvider_ == nullptr) return std::nullopt;
    return infoProvider_->GetTitle({eventObject.Type(), eventObject.Number()});
}

std::optional<std::vector<std::string>> ObjectFormatter::ObjectNames(const CalendarEvent* e,
                                                                     ISkyObjectsInfoProvider*) const {
    // The second parameter is ignored; titles come from the provider given to the constructor.
    if (e == nullptr) return std::nullopt;
    const auto titleAt = [&](std::size_t i) -> Text {
        // Checks the list and its length before indexing, so an event with too few objects gives
        // none.
        if (!e->Objects || e->Objects->size() <= i) return std::nullopt;
        return ObjectName((*e->Objects)[i]);
    };
    using T = CalendarEventType;
    switch (e->Type) {
    case T::ClosestApproach:
    case T::Elongation:
    case T::Opposition:
    case T::MeteorShowerPeak:
    case T::FarthestApproach:
    case T::MoonCloseToPlanet:
    case T::Occultation: {
        // For MoonCloseToPlanet and Occultation the second object (index 1) is the one named; the
        // other kinds in this group name the first.
        const auto title = titleAt(e->Type == T::MoonCloseToPlanet || e->Type == T::Occultation ? 1 : 0);
        if (!title) return std::nullopt;
        return std::vector<std::string>{*title};
    }
    case T::Conjunction:
    case T::AboveHorizon: {
        std::vector<std::string> titles;
        // Objects without a title are skipped here instead of failing the call, so the result can
        // be an empty list, which differs from none.
        if (e->Objects)
            for (const auto& o : *e->Objects)
                if (auto title = ObjectName(o)) titles.push_back(*title);
        return titles;
    }
    default: return std::nullopt;
    }
}

ObjectFormatter::Text ObjectFormatter::ReplaceObject(const std::string& phrase, const CalendarEventObject* eventObject,
                                                     const std::string& placeholder) const {
    // An empty phrase is none here, whereas the overload taking an event returns an empty phrase
    // unchanged.
    if (phrase.empty() || eventObject == nullptr) return std::nullopt;
    const auto title = ObjectName(*eventObject);
    if (!title) return std::nullopt;
    return Helper::Replace(phrase, placeholder, *title);
}

ObjectFormatter::Text ObjectFormatter::ReplaceObjects(const std::string& phrase,
                                                      const CalendarEvent::Objects_t& eventObjects) const {
    if (phrase.empty() || !eventObjects) return std::nullopt;
    std::string text = phrase;
    for (std::size_t i = 0; i < eventObjects->size(); ++i) {
        // Placeholders count from 1 while the list counts from 0. The closing brace keeps
        // "%{RT_object1}" from matching the start of "%{RT_object10}". Each listed object needs a
        // title, even one whose placeholder the phrase lacks.
        const auto replaced = ReplaceObject(text, &(*eventObjects)[i], kObjectPrefix + std::to_string(i + 1) + "}");
        if (!replaced) return std::nullopt;
        text = *replaced;
    }
    return text;
}

ObjectFormatter::Text ObjectFormatter::ReplaceObjects(const std::string& phrase, const CalendarEvent& e) const {
    if (phrase.empty() || !Contains(phrase, kObjectPrefix)) return phrase;
    if (!e.Objects || e.Objects->empty()) return std::nullopt;
    auto text = ReplaceObjects(phrase, e.Objects);
    // Catches a phrase asking for more objects than the event has, such as "%{RT_object2}" with a
    // single object.
    if (!text || Contains(*text, kObjectPrefix)) return std::nullopt;
    return text;
}

ObjectFormatter::Text ObjectFormatter::Type(const CalendarEvent& e) {
    if (e.Type != CalendarEventType::ClosestApproach && e.Type != CalendarEventType::FarthestApproach)
        return std::nullopt;
    if (!e.Objects || e.Objects->empty()) return std::nullopt;
    // Only the first object decides the kind word; anything but a comet or an asteroid has none.
    const auto kind = e.Objects->front().Type();
    if (kind == SkyObjectType::Comet) return Localization::Localize("OBJECT_COMET", "astroterms");
    if (kind == SkyObjectType::Asteroid) return Localization::Localize("OBJECT_ASTEROID", "astroterms");
    return std::nullopt;
}

ObjectFormatter::Text ObjectFormatter::ReplaceType(const std::string& phrase, const CalendarEvent& e) {
    // Tested before Type is asked, so kinds without a kind word can still use phrases that lack
    // the placeholder.
    if (!Contains(phrase, kTypePlaceholder)) return phrase;
    const auto type = Type(e);
    if (!type) return std::nullopt;
    return Helper::Replace(phrase, kTypePlaceholder, *type);
}

} // namespace Morvane::Sky::SkyCalculator
