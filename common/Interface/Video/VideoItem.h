#pragma once
#include <optional>
#include <string>

namespace Morvane::Interface::Video {

// One video lesson as the lessons screen shows and plays it. The two signed
// addresses hold a token: log them only through LogRedaction::Link.
struct VideoItem {
    std::string Identifier;
    std::string LocalizedName;
    float Duration = 0; // seconds
    std::string ThumbImageUrl;
    std::optional<std::string> UrlHttpStream;
    std::optional<std::string> UrlMp4;
    std::string ShareURL;

    VideoItem() = default;
    VideoItem(std::string identifier, std::string localizedName, float duration, std::string thumbImageUrl,
              std::optional<std::string> urlHttpStream, std::optional<std::string> urlMp4, std::string shareURL)
        : Identifier(std::move(identifier)), LocalizedName(std::move(localizedName)), Duration(duration),
          ThumbImageUrl(std::move(thumbImageUrl)), UrlHttpStream(std::move(urlHttpStream)), UrlMp4(std::move(urlMp4)),
          ShareURL(std::move(shareURL)) {}
};

} // namespace Morvane::Interface::Video
