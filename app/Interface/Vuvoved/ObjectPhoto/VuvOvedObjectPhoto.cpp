/*
 * Turns sky bodies into textures and shows them in a control. The photo component keeps a surface
 * for each body it has loaded; a load ends in an event, and from then on Capture can pose the
 * surface, render it with the private camera and copy the result into a new texture. The control
 * does not wait for that event: on layout it asks whether the body is ready and shoots when its
 * `_appliedSize` differs from its size. Setters and animations clear `_appliedSize` to request a
 * new shot, so load, layout and capture must come in that order.
 */
#include "app/Interface/Vuvoved/ObjectPhoto/VuvOvedObjectPhoto.h"

#include "app/Interface/Vuvoved/ObjectPhoto/EventBodiesPicture.h"
#include "app/Interface/Vuvoved/ObjectPhoto/VuvOvedBloomEffect.h"
#include "astronomy/TimeUtils.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Blur/ActiveRenderTexture.h"
#include "common/Interface/Controls/Sprite.h"
#include "platform/Core/Geometry/Rect.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Noctilo::VuvOved {

namespace {

void EnableRenderers(BaseVuvOvedObjectSurface& surface, bool on) {
    for (auto* r : surface.sceneObject()->GetComponentsInChildren<Engine::MeshRenderer>(true)) r->SetEnabled(on);
}

} // namespace

void VuvOvedObjectPhoto::RegisterTypes() {
    BaseVuvOvedObjectSurface::RegisterComponentType();
    VuvOvedLoadingSurface::RegisterComponentType();
    VuvOvedMoonSurface::RegisterComponentType();
    VuvOvedPlanetSurface::RegisterComponentType();
    VuvOvedRingSurface::RegisterComponentType();
    VuvOvedSunSurface::RegisterComponentType();
    VuvOvedMilkyWaySurface::RegisterComponentType();
    VuvOvedObjectMultiSurface::RegisterComponentType();
    RegisterComponentType();
    VuvOvedObjectPhotoImage::RegisterComponentType();
    VuvOvedBloomEffect::RegisterComponentType();
    EventBodiesPicture::RegisterComponentType();
}

void VuvOvedObjectPhoto::RegisterComponentType() {
    // The layer gets its name once; if the name is already known, it is left alone.
    if (Engine::LayerMask::NameToLayer(kLayerName) < 0) Engine::LayerMask::SetLayerName(kLayer, kLayerName);
    Engine::ComponentRegistry::Register<VuvOvedObjectPhoto>("Morvane.Noctilo.VuvOved.VuvOvedObjectPhoto")
        .Field("_moonSurfaceTemplate", &VuvOvedObjectPhoto::_moonSurfaceTemplate)
        .Field("_planetSurfaceTemplate", &VuvOvedObjectPhoto::_planetSurfaceTemplate)
        .Field("_saturnSurfaceTemplate", &VuvOvedObjectPhoto::_saturnSurfaceTemplate)
        .Field("_uranusSurfaceTemplate", &VuvOvedObjectPhoto::_uranusSurfaceTemplate)
        .Field("_sunSurfaceTemplate", &VuvOvedObjectPhoto::_sunSurfaceTemplate)
        .Field("_milkyWaySurfaceTemplate", &VuvOvedObjectPhoto::_milkyWaySurfaceTemplate)
        .Field("_camera", &VuvOvedObjectPhoto::_camera);
}

void VuvOvedObjectPhoto::Awake() {
    Engine::Ref<VuvOvedObjectPhoto> self(this);
    // The second argument lets the service registry ask whether this component still exists,
    // through a Ref that turns false once it is gone.
    ServiceInitializer::RegisterInstance(this, [self] { return bool(self); });
    // The camera draws only when a capture asks it to.
    if (_camera) {
        _camera->SetEnabled(false);
        // A mask with the single bit 27 set: the camera sees the layer LoadResources puts the
        // surfaces on and nothing else of the scene.
        _camera->SetCullingMask(1 << kLayer);
    }
}

void VuvOvedObjectPhoto::OnDestroy() { ServiceInitializer::UnregisterInstance(this); }

// Planet ids without a case of their own share the general planet template, whatever the number.
// Null means the body cannot be drawn: LoadResources then makes no surface, so IsReady stays false
// and Capture returns none.
std::shared_ptr<const Engine::Template> VuvOvedObjectPhoto::ChooseTemplate(PhotoBody body) const {
    if (body.first == Sky::SkyObjectType::Planet) {
        switch (body.second) {
        case 0: return _sunSurfaceTemplate;
        case 6: return _saturnSurfaceTemplate;
        case 7: return _uranusSurfaceTemplate;
        case 31: return _moonSurfaceTemplate;
        default: return _planetSurfaceTemplate;
        }
    }
    if (body.first == Sky::SkyObjectType::DeepSpace && body.second == 0) return _milkyWaySurfaceTemplate;
    return nullptr;
}

BaseVuvOvedObjectSurface* VuvOvedObjectPhoto::Surface(PhotoBody body) const {
    auto it = _surfaceMap.find(body);
    return it == _surfaceMap.end() ? nullptr : it->second.get();
}

// IsLoading tests only whether an entry exists, so ending a load must erase the entry; storing
// false would still read as loading.
void VuvOvedObjectPhoto::SetIsLoading(PhotoBody body, bool value) {
    if (value) _isLoadingMap[body] = true;
    else _isLoadingMap.erase(body);
}

// Makes the surface on the first call and wakes the kept one on later calls. For a body already
// ready it returns without raising ResourcesLoaded, so callers must also check IsReady rather than
// wait for the event alone.
void VuvOvedObjectPhoto::LoadResources(PhotoBody body) {
    BaseVuvOvedObjectSurface* surface = Surface(body);
    if (!surface) {
        auto original = ChooseTemplate(body);
        if (!original) return;
        Engine::SceneObject* node = Engine::Instantiate(original, transform());
        surface = node ? node->GetComponent<BaseVuvOvedObjectSurface>() : nullptr;
        if (!surface) {
            // A template without a surface component is of no use here, so its node is removed and
            // nothing enters the map; a later call tries again.
            if (node) Engine::Object::Destroy(node);
            return;
        }
        node->SetLayerRecursively(kLayer);
        // Off from the start, as Capture alone turns the renderers on.
        EnableRenderers(*surface, false);
        _surfaceMap[body] = surface;
        Engine::Ref<VuvOvedObjectPhoto> self(this);
        // Every completion clears the mark, also one that ends while the surface is inactive:
        // otherwise a body unloaded mid-load would never load again.
        surface->ResourcesLoaded.Add([self, body] {
            if (!self) return;
            self->SetIsLoading(body, false);
            self->ResourcesLoaded.Invoke(body);
        });
        // Set after the handler is added, and once only, since a surface serves the same body for
        // its whole life.
        surface->ObjectId(body.second);
    }
    surface->sceneObject()->SetActive(true);
    if (surface->IsReady() || IsLoading(body)) return;
    // Marked before the load starts: if the surface finishes within the call, the handler clears
    // the mark, whereas marking afterwards would leave it set for good.
    SetIsLoading(body, true);
    surface->LoadResources();
}

// The surface stays in the map, inactive, so the next load reuses it instead of making another.
void VuvOvedObjectPhoto::UnloadResources(PhotoBody body) {
    BaseVuvOvedObjectSurface* surface = Surface(body);
    if (!surface) return;
    if (surface->IsReady()) {
        surface->UnloadResources();
        SetIsLoading(body, false);
    }
    surface->sceneObject()->SetActive(false);
    // A load still running ends with the surface inactive and is undone; the mark goes now,
    // so the next load request starts afresh.
    SetIsLoading(body, false);
}

bool VuvOvedObjectPhoto::IsReady(PhotoBody body) const {
    auto* s = Surface(body);
    return s && s->IsReady();
}

// Puts the camera where a sphere of this radius at the origin just touches the edges of the view.
// With a field of view of 60 degrees and radius 1 the distance is 1 / sin(30°) = 2, giving (0, 0,
// -2). The sine is used, not the tangent, because the edge rays touch a sphere in front of its
// widest section.
Engine::Vector3 VuvOvedObjectPhoto::CalcCamPosition(float radius) const {
    const float fov = _camera ? _camera->fieldOfView() : 60.0f;
    return Engine::Vector3(0, 0, -radius / std::sin(fov * 0.5f * 3.14159265f / 180.0f));
}

// Needs a loaded body, a positive date and at least one whole pixel each way; fractions are cut
// off, so 0.9 counts as 0 and is refused. The checks come before any change, so a refusal leaves
// the surface as it was.
std::shared_ptr<Engine::Texture2D> VuvOvedObjectPhoto::Capture(PhotoBody body, double jdUtc, Engine::Vector2 pixelSize,
                                                               const BaseVuvOvedObjectSurfaceParams& params) {
    const int width = static_cast<int>(pixelSize.x), height = static_cast<int>(pixelSize.y);
    if (jdUtc <= 0 || width < 1 || height < 1 || !IsReady(body)) return nullptr;
    BaseVuvOvedObjectSurface* surface = Surface(body);
    if (!surface || !_camera) return nullptr;
    EnableRenderers(*surface, true);
    float radius = DefaultRadiusToCapture;
    surface->SetParams(jdUtc, Engine::Vector2(float(width), float(height)), params, radius);
    _camera->transform()->SetLocalPosition(CalcCamPosition(radius));
    Engine::Transform* t = surface->transform();
    // Read after SetParams and written back after the render, so the extra zoom and tilt last for
    // one shot and do not pile up from picture to picture.
    const Engine::Vector3 scale = t->localScale();
    const Engine::Quaternion rotation = t->localRotation();
    t->SetLocalScale(scale * params.ExtraScale);
    // The extra rotation stands on the left, so it turns the already posed body about its parent's
    // axes, not about the body's own tilted ones.
    t->SetLocalRotation(params.ExtraRotation * rotation);
    auto target = Engine::RenderTexture::GetTemporary(width, height, 24, Engine::RenderTextureFormat::ARGB32);
    _camera->SetTargetTexture(target);
    // Target and renderers must both be in place for this call: a bloom effect listening to this
    // camera draws during it, skips a disabled renderer, and adds its glow to the target.
    _camera->Render();
    _camera->SetTargetTexture(nullptr);
    t->SetLocalScale(scale);
    t->SetLocalRotation(rotation);
    EnableRenderers(*surface, false);
    auto picture = std::make_shared<Engine::Texture2D>(width, height, Engine::TextureFormat::ARGB32, false);
    // ReadPixels copies from the active render texture, so the target is made active first and
    // given back only after the copy. The returned picture no longer depends on it.
    Interface::ActiveRenderTexture::Set(target);
    picture->ReadPixels(Engine::Rect(0, 0, float(width), float(height)), 0, 0);
    picture->Apply();
    Interface::ActiveRenderTexture::Reset();
    Engine::RenderTexture::ReleaseTemporary(target);
    return picture;
}

// ---- the picture control ----

void VuvOvedObjectPhotoImage::RegisterComponentType() {
    Engine::ComponentRegistry::Register<VuvOvedObjectPhotoImage>("Morvane.Noctilo.VuvOved.VuvOvedObjectPhotoImage")
        .Inherit<Interface::Control>()
        .Field("_sprite", &VuvOvedObjectPhotoImage::_sprite)
        .Field("_objectType", &VuvOvedObjectPhotoImage::_objectType)
        .Field("_objectId", &VuvOvedObjectPhotoImage::_objectId)
        .Field("_resourcesAutoLoad", &VuvOvedObjectPhotoImage::_resourcesAutoLoad)
        .Field("_isAppearanceAnimationEnabled", &VuvOvedObjectPhotoImage::_isAppearanceAnimationEnabled);
}

// Looked up again for as long as none is held, so the control also works when the photo component
// appears after it.
VuvOvedObjectPhoto* VuvOvedObjectPhotoImage::FindPhoto() {
    if (!_objectPhoto) _objectPhoto = ServiceInitializer::Instance<VuvOvedObjectPhoto>();
    return _objectPhoto.get();
}

void VuvOvedObjectPhotoImage::Awake() {
    Control::Awake();
    FindPhoto();
    Engine::Ref<VuvOvedObjectPhotoImage> self(this);
    // The alpha goes straight to the sprite and needs no new picture. Zoom and tilt change the
    // picture itself, so their callbacks clear `_appliedSize` and the next layout shoots again.
    _spriteAlpha = std::make_unique<EngineAnimatedFloat>(
        0.0f,
        [self](const float& a) {
            if (self && self->_sprite) self->_sprite->alpha = a;
        },
        self);
    _zoomProgress = std::make_unique<EngineAnimatedFloat>(
        0.0f,
        [self](const float&) {
            if (self) self->_appliedSize = Engine::Vector2();
        },
        self);
    _extraRot = std::make_unique<EngineAnimatedQuaternion>(
        Engine::Quaternion::identity(),
        [self](const Engine::Quaternion&) {
            if (self) self->_appliedSize = Engine::Vector2();
        },
        self);
}

void VuvOvedObjectPhotoImage::OnEnableImplMorvane() {
    if (_spriteAlpha) _spriteAlpha->Value(0.0f);
    if (_zoomProgress) _zoomProgress->Value(0.0f);
    if (_extraRot) _extraRot->Value(Engine::Quaternion::identity());
    if (_resourcesAutoLoad)
        if (auto* photo = FindPhoto()) photo->LoadResources(SkyObject());
}

// Clearing `_appliedSize` matters here: the texture is gone, and with the old size kept, enabling
// again at the same size would show nothing.
void VuvOvedObjectPhotoImage::OnDisableImplMorvane() {
    FreeTex();
    _appliedSize = Engine::Vector2();
    if (_resourcesAutoLoad)
        if (auto* photo = FindPhoto()) photo->UnloadResources(SkyObject());
}

void VuvOvedObjectPhotoImage::SkyObject(PhotoBody body) {
    if (body == SkyObject()) return;
    // Taken before the fields change, because the old body is the one to unload.
    const PhotoBody previous = SkyObject();
    _objectType = body.first;
    _objectId = body.second;
    _appliedSize = Engine::Vector2();
    if (_resourcesAutoLoad && sceneObject()->activeInHierarchy())
        if (auto* photo = FindPhoto()) {
            photo->UnloadResources(previous);
            photo->LoadResources(body);
        }
}

// Only marks the picture as out of date. Several setters called between two layouts therefore cost
// one capture, while setting the same date again still costs one.
void VuvOvedObjectPhotoImage::Jd(double jdUtc) {
    _jd = jdUtc;
    _appliedSize = Engine::Vector2();
}

void VuvOvedObjectPhotoImage::RingsAlpha(float alpha) {
    _ringsAlpha = alpha;
    _appliedSize = Engine::Vector2();
}

// Goes from 0.4 / 1.3 ≈ 0.31 at rest to 0.4 / 1.0 = 0.4 fully pressed, so a press enlarges the
// body 1.3 times. Halfway, at progress 0.5, it is 0.4 / 1.15 ≈ 0.35.
float VuvOvedObjectPhotoImage::CalcExtraScale() const {
    const float p = std::clamp(ZoomProgress(), 0.0f, 1.0f);
    return BaseScale / (PressScale + (1.0f - PressScale) * p);
}

// Drops only the control's own hold; a caller that took the picture through Picture() keeps it.
void VuvOvedObjectPhotoImage::FreeTex() {
    _picture.reset();
    if (_sprite) _sprite->SetTexture(std::shared_ptr<Engine::Texture2D>());
}

Engine::Vector2 VuvOvedObjectPhotoImage::PixelSize(Engine::Vector2 size) {
    // In the default rounding mode 100.5 becomes 100 and 101.5 becomes 102.
    return Engine::Vector2(std::nearbyint(size.x), std::nearbyint(size.y));
}

void VuvOvedObjectPhotoImage::OnBegin(Engine::Vector2 pos) {
    Control::OnBegin(pos);
    if (_zoomProgress) _zoomProgress->ChangeValue(1.0f, ZoomAnimationDuration);
}

// Release undoes both the zoom and the tilt over the same time, so the body is back in its plain
// pose when the animation ends.
void VuvOvedObjectPhotoImage::OnEnd() {
    Control::OnEnd();
    if (_zoomProgress) _zoomProgress->ChangeValue(0.0f, ZoomAnimationDuration);
    if (_extraRot) _extraRot->ChangeValue(Engine::Quaternion::identity(), ZoomAnimationDuration);
}

void VuvOvedObjectPhotoImage::OnMove(Engine::Vector2 pos, Engine::Vector2 delta) {
    Control::OnMove(pos, delta);
    if (!_extraRot) return;
    const float s = CalcExtraScale(), m = std::min(size.x, size.y);
    // Refuses a zero or NaN size, which would spoil the division below.
    if (!(s * m > 0)) return;
    // The axis lies in the picture plane at right angles to the drag, so the body rolls the way it
    // is pulled.
    Engine::Vector3 axis(delta.y, -delta.x, 0);
    axis = axis.magnitude() > 1e-5f ? axis.normalized() : Engine::Vector3();
    // Dragging by half the body's scaled size means 90 degrees: at scale 0.4 and a smaller side of
    // 300 that half is 60, so a move of 30 asks for 45 degrees.
    const float angle = delta.magnitude() / (s * m * 0.5f) * 90.0f;
    Engine::Quaternion target = _extraRot->Value() * Engine::Quaternion::AngleAxis(angle, axis);
    float turned = 0;
    Engine::Vector3 about;
    target.ToAngleAxis(turned, about);
    // The same turn can be told the long way round: 300 degrees about an axis is 60 about its
    // opposite. Without this step the limit would be applied to the wrong direction.
    if (turned > 180.0f) {
        turned = 360.0f - turned;
        about = about * -1.0f;
    }
    if (std::fabs(turned) > RotationLimit) target = Engine::Quaternion::AngleAxis(RotationLimit, about);
    // Each move goes only a tenth of the way to the target, which smooths the drag: from rest, a
    // target of 45 degrees gives 4.5.
    _extraRot->Value(Engine::Quaternion::Slerp(_extraRot->Value(), target, SmoothMoveCoef));
}

void VuvOvedObjectPhotoImage::OnLayout() {
    Control::OnLayout();
    if (!(size.x > 0) || !(size.y > 0)) return;
    auto* photo = FindPhoto();
    const Engine::Vector2 d = size - _appliedSize;
    // Until the body is ready this returns without touching `_appliedSize`, so every later layout
    // tries again and the first one after loading takes the picture.
    if (d.x * d.x + d.y * d.y < 1e-10f || !photo || !photo->IsReady(SkyObject())) return;
    _appliedSize = size;
    // Without a set date the current time is read at the moment of the shot; the passing of time
    // alone does not cause a new one.
    const double jd = _jd > 0 ? _jd : Astronomy::TimeUtils::GetNowJD();
    std::unique_ptr<BaseVuvOvedObjectSurfaceParams> params;
    // The Sun and Moon templates also belong to the Planet type, so their shots carry the ring
    // opacity too.
    if (_objectType == Sky::SkyObjectType::Planet) {
        auto planet = std::make_unique<VuvOvedPlanetSurfaceParams>();
        planet->RingsAlpha = _ringsAlpha;
        params = std::move(planet);
    } else {
        params = std::make_unique<BaseVuvOvedObjectSurfaceParams>();
    }
    params->ExtraScale = CalcExtraScale();
    params->ExtraRotation = ExtraRotation();
    auto picture = photo->Capture(SkyObject(), jd, PixelSize(size), *params);
    if (_spriteAlpha) {
        // The fade is for the first appearance only. Once the alpha has reached 1, new pictures
        // replace the old at once, so zooming and tilting do not flicker.
        const bool animate = _spriteAlpha->Value() != 1.0f && _isAppearanceAnimationEnabled;
        _spriteAlpha->ChangeValue(1.0f, animate ? SpriteAlphaAnimationDuration : 0.0f);
    }
    FreeTex();
    _picture = picture;
    // When the capture was refused, the sprite stays empty, as FreeTex has already removed the old
    // picture.
    if (_sprite && picture) {
        // The whole picture, pixel for pixel.
        const float w = float(picture->width()), h = float(picture->height());
        _sprite->uv_size = Engine::Vector2(w, h);
        _sprite->uv_left = _sprite->uv_top = 0;
        _sprite->uv_width = w;
        _sprite->uv_height = h;
        _sprite->SetTexture(picture);
    }
}

} // namespace Morvane::Noctilo::VuvOved
