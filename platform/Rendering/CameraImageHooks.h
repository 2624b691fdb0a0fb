#pragma once
#include <memory>
#include <vector>

#include "platform/Core/Geometry/Rect.h"

namespace Engine {

class Component;
class RenderTexture;
class SceneObject;

// A camera image hook: a component on a camera's object that also derives
// from this gets the camera's finished picture as `source` and must write it
// to `destination` (null = the screen) with Graphics::Blit; the camera draws
// into a pooled texture of its pixel size meanwhile.
class IRenderImage {
public:
    virtual ~IRenderImage() = default;
    virtual void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                               const std::shared_ptr<RenderTexture>& destination) = 0;
};

// Runs the image hooks (IRenderImage) of a camera's object after
// the camera drew into a pooled picture: each hook writes into the next one's
// source, the last into the camera's own target inside its pixel rectangle.
class CameraImageHooks {
public:
    // Active and enabled components of the object that take the picture, in order.
    static std::vector<Component*> Find(SceneObject& cameraObject);
    // Hands `picture` through the hooks into `destination` (null = the screen).
    static void Run(const std::vector<Component*>& hooks, const std::shared_ptr<RenderTexture>& picture,
                    const std::shared_ptr<RenderTexture>& destination, const Rect& pixelRect);
};

} // namespace Engine
