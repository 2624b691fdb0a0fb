#pragma once
#include <cstdint>

#include "math/Vector3D.h"
#include "sky/Objects/Solar/Surface/BaseSurface.h"

namespace Morvane {
class BaseResourceLoaderObject;
}

namespace Morvane::Sky {

// A surface whose mesh and textures come from the resource loader component on
// its node. Every frame while the loader is ready it writes the light
// direction, its colour and the shadow strength (0.2 far away, up to 0.5 close)
// on its own material. Main thread only.
class BaseLoadingSurface : public BaseSurface {
public:
    static void RegisterComponentType();

    // The node's loader, looked up once and kept; none when the node has none.
    BaseResourceLoaderObject* loader();
    float Shadow() const { return shadow_; }

    void UpdateMaterial() override;
    void LoadResources() override;
    void UnloadResources() override;
    void Update() override;
    bool IsReady() const override;
    using BaseSurface::IsReady;

    // The loader's completion; the kinds bind it (through BindLoadingComplete).
    virtual void LoadingComplete(std::int32_t lod);
    virtual void UpdateColors(const Engine::Color& color);
    virtual void UpdateShadowIntensity(float shadow);
    virtual void UpdateLightDir(const MathLib::Vector3D& direction);

    // The shadow share for a body of that size on screen (pixels): 0.2 up to
    // one pixel, rising to 0.5 at MagicMissionDistance pixels.
    static float ShadowBySize(double pixels);

protected:
    // Binds the loader's completion to LoadingComplete through a weak handle,
    // so a loader finishing after the surface went away does nothing.
    void BindLoadingComplete();
    void UpdateShadow();

private:
    BaseResourceLoaderObject* loader_ = nullptr;
    bool loaderLooked_ = false;
    float shadow_ = 0.2f;
};

// A surface whose look follows an animated progress value of its template.
class AnimatedSurface : public BaseSurface {
public:
    bool animationEnded = false;
    virtual float Progress() const { return progress_; }
    virtual void Progress(float value) { progress_ = value; }

private:
    float progress_ = 0.0f;
};

} // namespace Morvane::Sky
