#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "astronomy/AstroDate.h"
#include "sky/Data/SkyObjectType.h"

namespace Morvane::Sky {

class INavigator;
class SkyObject;

// A text that may be absent; absent and empty differ for the info card.
using InfoText = std::optional<std::string>;
// A shared, never-changed list; null stands for no list.
using InfoList = std::shared_ptr<const std::vector<std::string>>;

// Everything the app says in words about one catalogue object. Answers are
// computed once and cached; callers serialise access (the info service's lock).
class IInfoObject {
public:
    virtual ~IInfoObject() = default;
    virtual SkyObjectType type() const = 0;
    virtual InfoList Tags() = 0;
    virtual std::string MainTag() = 0;
    virtual std::string galleryTag() = 0;
    virtual std::string AnalyticsTag() = 0;
    virtual InfoText name() const = 0;
    virtual InfoText Title() = 0;
    virtual InfoText ShortTitle() = 0;
    virtual InfoText Comment() = 0;
    virtual InfoText EnglishTitle() = 0;
    virtual InfoList AlternativeNames() = 0;
    virtual InfoList SpecialNames() = 0;
    virtual InfoList LocalizedTypes() = 0;
    virtual InfoList EnglishTypes() = 0;
    virtual InfoText GetFiguresKind() = 0;
    virtual InfoText GetInfographicsKind() = 0;
    virtual std::optional<std::vector<std::string>> GetFactsIdentifiers() = 0;
    virtual bool AtlasAvailability() = 0;
    // thisSkyObject is the live object of the same address; any pointer may be null.
    virtual InfoText GetValueForKey(const std::string& key, const Astronomy::AstroDate& date, SkyObject* thisSkyObject,
                                    SkyObject* sun, INavigator* navigator) = 0;
};

} // namespace Morvane::Sky
