#pragma once

namespace Engine {

class Camera;
class RenderDevice;

// The camera pipeline, the same on every back end: the camera's hooks, culling
// against its frustum and mask, draw order by render queue, then the draws on
// the device (see Camera::Render for the order of the hooks).
class CameraRenderer {
public:
    // Queues up to this one are opaque and draw in queue order as submitted;
    // later queues draw after them, farthest first.
    static constexpr int kLastOpaqueQueue = 2500;

    static void Render(Camera& camera, RenderDevice& device);
};

} // namespace Engine
