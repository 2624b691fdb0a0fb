#pragma once
#include <memory>

#include "sky/Objects/DSO/DeepSpaceSceneObject.h"

namespace Engine {
class Texture;
}

namespace Morvane::Sky {

// Extra placement of one picture: a turn about the object's direction, a
// factor on its size and an offset in sky longitude and latitude.
struct DSOImageParams {
    float angle = 0; // degrees
    float scale = 1;
    MathLib::Vector3D localPos{0, 0, 0}; // x longitude, y latitude, degrees
};

// The picture kind: a colour picture and an alpha mask from the content pack,
// faded in over the point as the object grows and dimmed at wide fields.
class DeepSpaceImageSceneObject : public DeepSpaceSceneObject {
public:
    struct Alphas {
        float point, body;
    };

    float fadeFovRate = 40.0f; // degrees
    float fadeFovMax = 0.7f;

    static void RegisterComponentType();

    void LoadResources() override;
    void Rotate(const MathLib::QuaternionD&) override {}
    // Placement with the picture's own parameters; without them the base one.
    virtual void SetTransform(const DSOImageParams* imageParams, bool fixedCameraLayer);
    using DeepSpaceSceneObject::SetTransform;

    bool HasTextures() const { return lodTexture_ && lodAlphaTexture_; }

    // Opacities of point and body. sizeKoef as DeepSpaceSceneObject::SizeKoef.
    static Alphas PictureAlphas(float sizeKoef, float fadePointColorRate, float fadeColorRate, float bodyOpacity,
                                bool busy, bool pictureLoaded, double universalFov, float fadeFovRate,
                                float fadeFovMax);

protected:
    void Step() override;
    void TextureArrived(bool alpha, std::shared_ptr<Engine::Texture> texture);

    std::shared_ptr<Engine::Texture> lodTexture_, lodAlphaTexture_;
};

} // namespace Morvane::Sky
