#pragma once
#include <string>

namespace Morvane::Service::AdCore {

// The kinds of house ad; the server knows them by their member names.
enum class AdType { TextAd = 0, ImageAd = 1, VideoAd = 2 };

inline std::string AdTypeName(AdType type) {
    switch (type) {
    case AdType::ImageAd: return "ImageAd";
    case AdType::VideoAd: return "VideoAd";
    case AdType::TextAd: break;
    }
    return "TextAd";
}

} // namespace Morvane::Service::AdCore
