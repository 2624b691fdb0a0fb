/*
 * Finds the rear camera, lists its picture sizes and creates the texture that shows it. The name
 * from DeviceName is the key for the other two calls.
 */
#include "starspotter/SpotterMode/WebCamTextureFactory.h"

#include <algorithm>

#include "platform/Camera/WebCamTexture.h"
#include "platform/Core/SystemInfo.h"
#include "starspotter/SpotterMode/RealWebCamTexture.h"

namespace Morvane::StarSpotter {

// Takes the first camera not facing front; an empty name means there is none or no device list.
std::string WebCamTextureFactory::DeviceName() {
    auto devices = Engine::WebCamTexture::devices();
    if (!devices) return {};
    for (const auto& d : *devices)
        if (!d.isFrontFacing) return d.name;
    return {};
}

std::unique_ptr<IWebCamTexture> WebCamTextureFactory::Create(const std::string& deviceName, int requestedWidth,
                                                             int requestedHeight) {
    return std::make_unique<RealWebCamTexture>(deviceName, requestedWidth, requestedHeight);
}

// No value means the device or its list is unavailable, while an empty list means the filter
// removed every size. With a texture limit of 4096, the filter drops 4608 x 3456 and any square
// size but keeps 1920 x 1080.
std::optional<std::vector<Engine::WebCamResolution>>
WebCamTextureFactory::GetAvailableResolutions(const std::string& deviceName, bool filter) {
    if (deviceName.empty()) return std::nullopt;
    auto devices = Engine::WebCamTexture::devices();
    if (!devices) return std::nullopt;
    auto it = std::find_if(devices->begin(), devices->end(), [&](const auto& d) { return d.name == deviceName; });
    if (it == devices->end() || !it->availableResolutions) return std::nullopt;
    auto list = *it->availableResolutions;
    if (filter) {
        int max = Engine::SystemInfo::maxTextureSize();
        std::erase_if(list, [max](const auto& r) { return r.width > max || r.height > max || r.width == r.height; });
    }
    return list;
}

} // namespace Morvane::StarSpotter
