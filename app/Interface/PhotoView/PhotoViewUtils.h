#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/FloatRange.h"
#include "platform/Core/Geometry/Vector2.h"

namespace Engine {
class Texture2D;
}

namespace Morvane::Interface {
class Sprite;
}

namespace Morvane::Noctilo {

class LastPhotoButtonSprite;

// The ISO and exposure values offered for a camera's ranges, the nearest
// entry of such a list, and their texts. Single precision, as the camera's
// ranges are.
class PhotoViewUtils {
public:
    // Ascending.
    static std::vector<float> ChooseIsoValues(const FloatRange& range);
    // Seconds, longest first.
    static std::vector<float> ChooseExposureValues(const FloatRange& seconds);
    // Ties keep the earlier entry; none for an empty list or a value that is not a number.
    static std::optional<int> FindIndexForNearest(float x, const std::vector<float>& values);

    static std::string FormatIso(float iso);
    static std::vector<std::string> FormatIso(const std::vector<float>& values);
    // Whole seconds, or "1/n" below a second; empty for 0 and less.
    static std::string FormatExposure(float seconds);
    static std::vector<std::string> FormatExposure(const std::vector<float>& values);
    static std::string FormatExposureWithSeconds(float seconds);

    // Reads the file on a pool thread and decodes it on the main thread; the
    // completion runs on the main thread, with none for a missing or unreadable file.
    static void LoadImageAsync(const std::string& path,
                               std::function<void(std::shared_ptr<Engine::Texture2D>)> completion);
    // The centred part of a texture that fills a sprite of another aspect:
    // false, with a log line and the outputs untouched, when a size is zero.
    static bool ApplyAspectFill(Engine::Vector2 spriteSize, Engine::Vector2 textureSize,
                                Engine::Vector2& visibleAreaSize, float& width, float& height, float& left, float& top);
    // The same into the sprite's atlas rectangle, or the button's photo rectangle; the mesh is rebuilt.
    static void ApplyAspectFill(Interface::Sprite* sprite, Engine::Vector2 spriteSize, Engine::Vector2 textureSize);
    static void ApplyAspectFillForTexture2(LastPhotoButtonSprite* sprite, Engine::Vector2 spriteSize,
                                           Engine::Vector2 textureSize);
    // A size as the log shows it: "(w, h)".
    static std::string SizeText(Engine::Vector2 size);
};

} // namespace Morvane::Noctilo
