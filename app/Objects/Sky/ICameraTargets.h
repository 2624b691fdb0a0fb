#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Sky {
class SkyObject;
}

namespace Morvane::Noctilo {

// One object the sky camera may follow or zoom into, as a layer offers it.
struct CameraTarget {
    std::shared_ptr<Sky::SkyObject> object;
    // Visible now by the layer's own measure (on screen and big enough).
    bool visible = true;
    bool isMoon = false;
    std::string mainTag;
};

// The layers' scene objects the camera looks at when it picks the object to
// follow and when it decides how far a pinch may zoom in. The solar, deep-sky
// and satellite layers implement it once they exist; until then nothing is
// offered and the camera stops near 4 degrees. Main thread only.
class ICameraTargets {
public:
    virtual ~ICameraTargets() = default;
    // Active body scene objects of the solar layer.
    virtual std::vector<CameraTarget> Bodies() = 0;
    // Deep-sky objects that pass the fast visibility test and are larger than their minimum.
    virtual std::vector<CameraTarget> DeepSky() = 0;
    // The satellite layer's active scene objects on screen.
    virtual std::vector<CameraTarget> Satellites() = 0;
};

} // namespace Morvane::Noctilo
