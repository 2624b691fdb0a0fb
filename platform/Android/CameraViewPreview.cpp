/*
 * Draws a webcam picture as a textured quad seen by its own orthographic camera, scaled so that
 * one world unit is one screen pixel. Create builds the object tree once, and after that Place
 * derives the quad's corners, crop and material from the stored margins and alpha. The setters run
 * Place at once and Update runs it again, which picks up a changed screen size or picture size.
 */
#include "platform/Android/CameraViewPreview.h"

#include <algorithm>
#include <vector>

#include "platform/Camera/WebCamTexture.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"

namespace Engine {
namespace {
constexpr float kFarAway = 70000; // world units above every scene's content
} // namespace

// Defined here, where WebCamTexture is complete, because the unique_ptr member cannot destroy a
// forward-declared type.
CameraViewPreview::CameraViewPreview() = default;
CameraViewPreview::~CameraViewPreview() = default;

CameraViewPreview* CameraViewPreview::Create() {
    LayerMask::SetLayerName(kLayer, kLayerName);
    auto* o = SceneObject::Create("CameraViewPlugin.Preview");
    o->transform()->SetPosition({0, kFarAway, 0});
    auto* preview = o->AddComponent<CameraViewPreview>();
    preview->Build();
    return preview;
}

void CameraViewPreview::Build() {
    auto* eye = SceneObject::Create("Camera", sceneObject());
    // Ten units in front of the picture, within the clip range of 1 to 100 set below.
    eye->transform()->SetLocalPosition({0, 0, -10});
    camera_ = eye->AddComponent<Camera>();
    camera_->SetOrthographic(true);
    camera_->SetNearClipPlane(1);
    camera_->SetFarClipPlane(100);
    camera_->SetDepth(kDepth);
    // Clears depth but not colour, so the scene stays visible outside the rectangle and through an
    // alpha below 1.
    camera_->SetClearFlags(CameraClearFlags::Depth);
    camera_->SetCullingMask(1 << kLayer);
    auto* quad = SceneObject::Create("Picture", sceneObject());
    quad->SetLayer(kLayer);
    filter_ = quad->AddComponent<MeshFilter>();
    // The quad needs a mesh of its own, since Place rewrites it through sharedMesh().
    filter_->SetSharedMesh(std::make_shared<Mesh>("Camera view preview"));
    auto* renderer = quad->AddComponent<MeshRenderer>();
    if (auto shared = Resources::Load<Material>("Materials/SimpleColored")) {
        // A copy, so that the colour and texture set in Place do not reach the loaded resource.
        material_ = std::make_shared<Material>(*shared);
        renderer->SetSharedMaterial(material_);
    }
    auto devices = WebCamTexture::devices();
    if (devices && !devices->empty()) {
        webCam_ = std::make_unique<WebCamTexture>(devices->front().name, 1280, 720, 30);
        webCam_->Play();
    }
    Place();
}

void CameraViewPreview::SetMargins(int left, int top, int right, int bottom) {
    left_ = left, top_ = top, right_ = right, bottom_ = bottom;
    Place();
}

void CameraViewPreview::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
    Place();
}

void CameraViewPreview::SetVisible(bool visible) { sceneObject()->SetActive(visible); }

void CameraViewPreview::Update() {
    if (webCam_) webCam_->didUpdateThisFrame(); // takes the newest frame into the texture
    Place();
}

void CameraViewPreview::Place() {
    if (!filter_ || !camera_) return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    camera_->SetOrthographicSize(h / 2);
    // Margins count inward from the screen's centred edges: on a 1080x1920 screen, left 100 and
    // right 100 give x from -440 to 440, and bottom 400 and top 200 give y from -560 to 760.
    const float x0 = -w / 2 + left_, x1 = w / 2 - right_, y0 = -h / 2 + bottom_, y1 = h / 2 - top_;
    Mesh& mesh = *filter_->sharedMesh();
    mesh.SetVertices({{x0, y0, 0}, {x0, y1, 0}, {x1, y0, 0}, {x1, y1, 0}});
    // The picture fills the rectangle; what does not fit its aspect is cut off evenly.
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    // An empty or inverted rectangle, or a picture without height, keeps the full texture range
    // and avoids dividing by zero.
    if (webCam_ && x1 > x0 && y1 > y0 && webCam_->height() > 0) {
        const float view = (x1 - x0) / (y1 - y0);
        const float picture = static_cast<float>(webCam_->width()) / static_cast<float>(webCam_->height());
        // A 1280x720 picture in a square view has keep = 0.5625, so u runs from 0.21875 to
        // 0.78125, which is 720 of the 1280 columns.
        if (picture > view) {
            const float keep = view / picture;
            u0 = (1 - keep) / 2, u1 = 1 - u0;
        } else {
            const float keep = picture / view;
            v0 = (1 - keep) / 2, v1 = 1 - v0;
        }
    }
    // Same corner order as the vertices: lower left, upper left, lower right, upper right.
    mesh.SetUV({{u0, v0}, {u0, v1}, {u1, v0}, {u1, v1}});
    mesh.SetTriangles({0, 1, 2, 2, 1, 3});
    mesh.RecalculateBounds();
    if (material_) {
        material_->SetColor("_Color", Color(1, 1, 1, alpha_));
        if (webCam_) material_->SetMainTexture(webCam_->texture());
        else material_->SetColor("_Color", Color(0, 0, 0, alpha_));
    }
}

} // namespace Engine
