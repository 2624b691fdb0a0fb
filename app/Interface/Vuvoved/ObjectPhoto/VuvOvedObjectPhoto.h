#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "app/Interface/Vuvoved/ObjectPhoto/VuvOvedObjectSurface.h"
#include "common/EngineAnimatedFloat.h"
#include "common/EngineAnimatedQuaternion.h"
#include "common/Interface/Controls/Control.h"
#include "platform/Core/Event.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/Template.h"

namespace Engine {
class Camera;
class Texture2D;
} // namespace Engine

namespace Morvane::Interface {
class Sprite;
}

namespace Morvane::Noctilo::VuvOved {

using PhotoBody = std::pair<Sky::SkyObjectType, std::int32_t>;

// Takes the Vuv Oved pictures: one surface per body, made from a template on
// its first load and kept, shot on request by a capture camera into a new
// texture. The surfaces' renderers are on only during a capture, so no other
// camera draws them. Main thread.
class VuvOvedObjectPhoto : public Engine::Component {
public:
    static constexpr float DefaultRadiusToCapture = 1.0f;
    // The layer the surfaces and the capture camera use.
    static constexpr int kLayer = 27;
    static constexpr const char* kLayerName = "VuvOvedPhoto";

    static void RegisterComponentType();
    // This one, its picture control and the surfaces.
    static void RegisterTypes();

    std::shared_ptr<const Engine::Template> _moonSurfaceTemplate, _planetSurfaceTemplate, _saturnSurfaceTemplate,
        _uranusSurfaceTemplate, _sunSurfaceTemplate, _milkyWaySurfaceTemplate;
    Engine::Ref<Engine::Camera> _camera;
    Engine::Event<PhotoBody> ResourcesLoaded;

    void Awake() override;
    void OnDestroy() override;

    std::shared_ptr<const Engine::Template> ChooseTemplate(PhotoBody body) const;
    void LoadResources(PhotoBody body);
    void UnloadResources(PhotoBody body);
    bool IsReady(PhotoBody body) const;
    bool IsLoading(PhotoBody body) const { return _isLoadingMap.count(body) > 0; }
    void SetIsLoading(PhotoBody body, bool value);
    // A new texture of the size in whole pixels, owned by the caller; none when refused.
    std::shared_ptr<Engine::Texture2D> Capture(PhotoBody body, double jdUtc, Engine::Vector2 pixelSize,
                                               const BaseVuvOvedObjectSurfaceParams& params);
    Engine::Vector3 CalcCamPosition(float radius) const;
    BaseVuvOvedObjectSurface* Surface(PhotoBody body) const;

private:
    std::map<PhotoBody, Engine::Ref<BaseVuvOvedObjectSurface>> _surfaceMap;
    std::map<PhotoBody, bool> _isLoadingMap;
};

// One body's picture in a sprite: asks for a new one when its size, date,
// ring opacity, press or tilt changes; pressed the body grows, dragged it tilts.
class VuvOvedObjectPhotoImage : public Interface::Control {
public:
    static constexpr float BaseScale = 0.4f;
    static constexpr float PressScale = 1.3f;
    static constexpr float SpriteAlphaAnimationDuration = 0.5f;
    static constexpr float ZoomAnimationDuration = 0.25f;
    static constexpr float SmoothMoveCoef = 0.1f;
    static constexpr float RotationLimit = 45.0f;

    static void RegisterComponentType();

    Engine::Ref<Interface::Sprite> _sprite;
    Sky::SkyObjectType _objectType = Sky::SkyObjectType::Planet;
    std::int32_t _objectId = 0;
    bool _resourcesAutoLoad = true;
    bool _isAppearanceAnimationEnabled = true;

    void Awake() override;
    void OnEnableImplMorvane() override;
    void OnDisableImplMorvane() override;
    void OnBegin(Engine::Vector2 pos) override;
    void OnEnd() override;
    void OnMove(Engine::Vector2 pos, Engine::Vector2 delta) override;
    void OnLayout() override;

    PhotoBody SkyObject() const { return {_objectType, _objectId}; }
    void SkyObject(PhotoBody body);
    double Jd() const { return _jd; }
    void Jd(double jdUtc);
    float RingsAlpha() const { return _ringsAlpha; }
    void RingsAlpha(float alpha);
    bool IsAppearanceAnimationEnabled() const { return _isAppearanceAnimationEnabled; }
    void IsAppearanceAnimationEnabled(bool v) { _isAppearanceAnimationEnabled = v; }

    float CalcExtraScale() const;
    void FreeTex();
    // The user's tilt and the press progress as they are now.
    Engine::Quaternion ExtraRotation() const { return _extraRot ? _extraRot->Value() : Engine::Quaternion::identity(); }
    float ZoomProgress() const { return _zoomProgress ? _zoomProgress->Value() : 0.0f; }
    float SpriteAlpha() const { return _spriteAlpha ? _spriteAlpha->Value() : 0.0f; }
    std::shared_ptr<Engine::Texture2D> Picture() const { return _picture; }
    VuvOvedObjectPhoto* Photo() const { return _objectPhoto.get(); }
    // The pixel size a control size is shot at: halves go to the even neighbour.
    static Engine::Vector2 PixelSize(Engine::Vector2 size);

private:
    VuvOvedObjectPhoto* FindPhoto();

    Engine::Ref<VuvOvedObjectPhoto> _objectPhoto;
    Engine::Vector2 _appliedSize;
    std::unique_ptr<EngineAnimatedFloat> _spriteAlpha, _zoomProgress;
    std::unique_ptr<EngineAnimatedQuaternion> _extraRot;
    double _jd = 0;
    float _ringsAlpha = 1;
    std::shared_ptr<Engine::Texture2D> _picture;
};

} // namespace Morvane::Noctilo::VuvOved
