#pragma once
#include <memory>

#include "platform/Scene/Component.h"

namespace Engine {

class Camera;
class Material;
class MeshFilter;
class WebCamTexture;

// What the camera-view plug-in's native view shows on a device, drawn by the
// desktop's stand-in: the first camera's live picture (the test pattern on a
// machine without one) filling the view's rectangle, cropped to keep its
// aspect, over everything else on the screen, with the view's alpha. The
// rectangle is given as margins in pixels from the screen's edges. Main thread.
class CameraViewPreview : public Component {
public:
    static constexpr int kLayer = 28;
    static constexpr const char* kLayerName = "CameraViewPreview";
    static constexpr float kDepth = 100;

    // A preview on its own scene object, far from every scene.
    static CameraViewPreview* Create();

    void SetMargins(int left, int top, int right, int bottom);
    void SetAlpha(float alpha);
    void SetVisible(bool visible);

    int left() const { return left_; }
    int top() const { return top_; }
    int right() const { return right_; }
    int bottom() const { return bottom_; }
    float alpha() const { return alpha_; }
    WebCamTexture* webCam() const { return webCam_.get(); }

    CameraViewPreview();
    ~CameraViewPreview() override;
    void Update() override;

private:
    void Build();
    void Place();

    std::unique_ptr<WebCamTexture> webCam_;
    std::shared_ptr<Material> material_;
    MeshFilter* filter_ = nullptr;
    Camera* camera_ = nullptr;
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    float alpha_ = 1;
};

} // namespace Engine
