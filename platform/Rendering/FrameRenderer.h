#pragma once

namespace Engine {

class SceneObject;

// The rendering step of a frame. A renderer draws its cameras in depth order
// and, for each camera, calls the hooks below in this order:
//   PreCull(camera object); for each visible renderer WillRenderObject(its
//   object); draw; PostRender(camera object).
// The headless player has none unless one is set; the GPU backend provides one.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void RenderFrame() = 0;

    // Calls the hook on every active and enabled component of the object.
    static void PreCull(SceneObject& cameraObject);
    static void WillRenderObject(SceneObject& rendererObject);
    static void PostRender(SceneObject& cameraObject);
};

} // namespace Engine
