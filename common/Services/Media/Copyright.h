#pragma once
#include <optional>
#include <string>

#include "common/Utils/JsonHelper.h"

namespace Morvane::Service::Media {

// Credit line of a media content; both parts optional.
struct Copyright {
    std::optional<std::string> Author;
    std::optional<std::string> Url;

    Copyright() = default;
    Copyright(std::optional<std::string> author, std::optional<std::string> url)
        : Author(std::move(author)), Url(std::move(url)) {}
    // A missing (null) node gives both parts absent.
    explicit Copyright(const Json* node);

    Json ToJson() const;
    bool operator==(const Copyright&) const = default;
};

} // namespace Morvane::Service::Media
