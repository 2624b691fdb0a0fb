#pragma once
#include <optional>
#include <string>

#include "common/Interface/Menu/Core/IMenuDescription.h"

namespace Morvane::Interface::Menu {

// The menu description read from a file: kept only when the whole text parses
// and its top level is an object; otherwise no page can be opened from it,
// which is told once in the log.
class JsonMenuDescription : public IMenuDescription {
public:
    explicit JsonMenuDescription(const std::string& path);
    // From text already in memory (the terms screen and tests); sourceName goes into the log line.
    static JsonMenuDescription FromText(const std::optional<std::string>& text, const std::string& sourceName);

    const nlohmann::ordered_json* DJson() const override { return djson_ ? &*djson_ : nullptr; }

private:
    JsonMenuDescription() = default;
    void Parse(const std::optional<std::string>& text, const std::string& sourceName);

    std::optional<nlohmann::ordered_json> djson_;
};

} // namespace Morvane::Interface::Menu
