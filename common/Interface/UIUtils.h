#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Core/Geometry/Color.h"

namespace Engine {
class SceneObject;
class Texture2D;
} // namespace Engine

namespace Morvane::Interface {

// What a text label offers to restyling by font-size key.
class IStyledFontSize {
public:
    virtual ~IStyledFontSize() = default;
    virtual const std::string& characterSizeTag() const = 0;
    virtual void BaseCharacterSize(int size) = 0;
};

// Style operations over a node and all its descendants (inactive ones
// included), link colouring in rich text and texture rotation.
class UIUtils {
public:
    using ColorLookup = std::function<Engine::Color(const std::string&)>;
    using FontSizeLookup = std::function<int(const std::string&)>;
    static constexpr const char* HREF_COLOR_TAG = "HrefColor";

    static void ChangeStyleRecursively(Engine::SceneObject* node, const ColorLookup& colors,
                                       const FontSizeLookup& sizes);
    static void ColorizeRecursively(Engine::SceneObject* node, const ColorLookup& colors);
    static void ChangeFontRecursively(Engine::SceneObject* node, const FontSizeLookup& sizes);
    static void BlockColorRecursively(Engine::SceneObject* node, bool flag);
    // Wraps every link's inner text in the link colour.
    static std::optional<std::string> ColorizeHrefs(const std::optional<std::string>& text, const ColorLookup& colors);
    // 0, 90, 180 or 270 degrees (after reducing modulo 360); none for any other angle.
    static std::shared_ptr<Engine::Texture2D> RotateTexture(const Engine::Texture2D& texture, float angle);
    static std::shared_ptr<Engine::Texture2D> FlipTexture(const Engine::Texture2D& texture, bool horizontal,
                                                          bool vertical);
};

} // namespace Morvane::Interface
