#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Camera/WebCamDevice.h"
#include "starspotter/SpotterMode/IWebCamTexture.h"

namespace Morvane::StarSpotter {

// Picks the rear camera and opens it.
class WebCamTextureFactory {
public:
    // The first camera that does not face the user; empty when none.
    static std::string DeviceName();
    static std::unique_ptr<IWebCamTexture> Create(const std::string& deviceName, int requestedWidth,
                                                  int requestedHeight);
    // With filter: only sizes the GPU can hold and that are not square.
    static std::optional<std::vector<Engine::WebCamResolution>> GetAvailableResolutions(const std::string& deviceName,
                                                                                        bool filter);
};

} // namespace Morvane::StarSpotter
