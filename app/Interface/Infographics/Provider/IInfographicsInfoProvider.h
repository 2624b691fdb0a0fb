/*
 * Contract for fetching infographics by page or by id and for keeping the set of seen ids, with
 * answers delivered through one shared completion type.
 */
#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "app/Interface/Infographics/Provider/Infographics.h"
#include "common/Utils/Event.h"

namespace Morvane::Noctilo::Infographics {

// The infographics client of the maker's API as the feed uses it. Main thread.
class IInfographicsInfoProvider {
public:
    using LoadCompletionHandler =
        std::function<void(const std::optional<InfographicsFeedItems>& items, bool markAsRead)>;

    virtual ~IInfographicsInfoProvider() = default;
    // Gives the implementation's own event by reference, so subscribers attach to the object that
    // raises it.
    virtual Event<>& NoMoreInfographics() = 0;
    virtual std::set<std::string> LoadReadItemIDs() = 0;
    virtual void SaveReadItemIDs(const std::set<std::string>& ids) = 0;
    // The completion takes an optional list, so a handler must test it before reading items.
    virtual void Load(int count, const std::string& cursorAfter, const std::string& cursorBefore, bool save,
                      LoadCompletionHandler completion) = 0;
    virtual void LoadSingle(const std::string& id, LoadCompletionHandler completion) = 0;
};

} // namespace Morvane::Noctilo::Infographics
