#pragma once
#include <functional>

namespace Engine {

class Camera;

// Listeners called after every camera's drawing and its OnPostRender hooks,
// with the camera's matrices still in GL and its target active, for effects
// that belong to an object rather than to a camera. Main thread only.
class CameraPostRender {
public:
    // Returns an id for removal.
    static int Add(std::function<void(Camera&)> listener);
    static void Remove(int id);
    static void Raise(Camera& camera);
};

} // namespace Engine
