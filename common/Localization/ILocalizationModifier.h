#pragma once
#include <functional>
#include <optional>
#include <string>

namespace Morvane {

// An override layer in front of the shipped translation tables.
class ILocalizationModifier {
public:
    virtual ~ILocalizationModifier() = default;
    // The replacement tag when the layer maps this tag of that table to another.
    virtual bool MapTag(const std::string& tag, const std::string& table, std::string& mappedTag) = 0;
    // The layer's own text; when it has none: nothing if nullIfFail, else the tag.
    virtual std::optional<std::string> Localize(const std::string& tag, const std::string& table,
                                                const std::string& language, bool nullIfFail) = 0;
    // Subscribes to the event raised when the layer's mapping changes; returns an id.
    virtual int AddMappingUpdatedHandler(std::function<void()> handler) = 0;
    virtual void RemoveMappingUpdatedHandler(int id) = 0;
};

} // namespace Morvane
