#pragma once
#include "sky/SkyCalculator/CalendarEvent.h"

#include <optional>
#include <string>
#include <vector>

namespace Morvane::Sky {
class ISkyObjectsInfoProvider;
}

namespace Morvane::Sky::SkyCalculator {

// Object titles and the object-kind word of an event description, put into
// its "%{RT_object<n>}" and "%{RT_type}" placeholders. A phrase that keeps
// an object placeholder after replacement gives none. Caller's thread.
class ObjectFormatter {
public:
    using Text = std::optional<std::string>;

    explicit ObjectFormatter(ISkyObjectsInfoProvider* infoProvider) : infoProvider_(infoProvider) {}

    // The titles a description names, by event kind; none for kinds without.
    std::optional<std::vector<std::string>> ObjectNames(const CalendarEvent* e,
                                                        ISkyObjectsInfoProvider* infoProvider) const;
    Text ObjectName(const CalendarEventObject& eventObject) const;
    Text ReplaceObjects(const std::string& phrase, const CalendarEvent& e) const;
    Text ReplaceObjects(const std::string& phrase, const CalendarEvent::Objects_t& eventObjects) const;
    Text ReplaceObject(const std::string& phrase, const CalendarEventObject* eventObject,
                       const std::string& placeholder) const;
    // "OBJECT_COMET" or "OBJECT_ASTEROID" translated, for close and far approaches.
    static Text Type(const CalendarEvent& e);
    static Text ReplaceType(const std::string& phrase, const CalendarEvent& e);

private:
    ISkyObjectsInfoProvider* infoProvider_;
};

} // namespace Morvane::Sky::SkyCalculator
