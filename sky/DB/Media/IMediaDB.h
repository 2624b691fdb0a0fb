#pragma once
#include <optional>
#include <string>
#include <vector>

#include "sky/DB/Media/MediaTypes.h"
#include "sky/Data/SkyObjectType.h"

namespace Morvane::Sky {

// The stored pictures of sky objects (by kind and number) and calendar events by role, in one
// language with English standing in. Updates answer whether anything was
// written; the roles listed as kept leave their stored links as they are
// (an answer that could not be read says nothing about them).
class IMediaDB {
public:
    virtual ~IMediaDB() = default;

    virtual bool UpdateMedia(const SkyObjectKey& skyObject, const std::string& language, const SkyObjectMediaSet* media,
                             const std::vector<SkyObjectMediaType>& keptTypes = {}) = 0;
    virtual bool UpdateMedia(const std::string& eventId, const std::string& language,
                             const CalendarEventMediaSet* media,
                             const std::vector<CalendarEventMediaType>& keptTypes = {}) = 0;
    virtual std::optional<SkyObjectMediaSet> GetMedia(const SkyObjectKey& skyObject, const std::string& language) = 0;
    virtual std::optional<CalendarEventMediaSet> GetMedia(const std::string& eventId, const std::string& language) = 0;
};

} // namespace Morvane::Sky
