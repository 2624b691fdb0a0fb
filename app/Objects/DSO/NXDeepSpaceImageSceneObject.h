#pragma once
#include <optional>
#include <string>

#include "sky/Objects/DSO/DeepSpaceImageSceneObject.h"

namespace Morvane::Noctilo {

// The app's picture object: a picture that needs adjusting carries its own
// placement parameters in the packaged resources at "Data/DSO/" + main tag
// (JSON: "angle" degrees, "scale", "localPos" [longitude, latitude] degrees),
// read once after the picture loads are queued; until then, and without
// them, it is placed as any picture.
class NXDeepSpaceImageSceneObject : public Sky::DeepSpaceImageSceneObject {
public:
    static void RegisterComponentType();
    void SetTransform() override;
    using Sky::DeepSpaceImageSceneObject::SetTransform;
    void LoadResources() override;
    const std::optional<Sky::DSOImageParams>& ImageParams() const { return imageParams_; }
    // The parameters of a JSON text; none when it is not an object.
    static std::optional<Sky::DSOImageParams> ParseImageParams(const std::string& text);

private:
    std::optional<Sky::DSOImageParams> imageParams_;
};

} // namespace Morvane::Noctilo
