#pragma once
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class Material;
class RenderTexture;
class Texture;
} // namespace Engine

namespace Morvane::StarSpotter {
class ARGyroCompass;
}

namespace Morvane::Noctilo {

class FastBlur;

// On the compositing camera: renders the sky cameras by hand, in depth order,
// before that camera renders, into a sky texture of the output's size; draws
// the pre-blur interface cameras over it; lays the sky over the camera picture
// in sensor mode; copies the result to the screen (or to the compositing
// camera's target in screenshot mode) and leaves a copy shrunk to a sixteenth
// of each side and blurred as the global "_BluredTargetTexture". It can also
// freeze the last picture. Keyword pairs change only with their mode.
// Main thread only; one instance.
class SkyBlendManager : public Engine::Component {
public:
    static constexpr const char* kSimpleMatShader = "CamerasEffects/SimpleMat";
    // The global keyword of the telescope mirror mode.
    static constexpr const char* kMirrorKeyword = "MIRROR_ON";
    static constexpr const char* kBlurTextureName = "_BluredTargetTexture";
    // Frames the frosted copy is still made after its last reader; past them the
    // sky goes straight to the screen until a reader samples the last copy again.
    static constexpr int kUnreadFrames = 30;
    // Sun altitudes (degrees) of full day and full night for the camera-picture blend.
    static constexpr double todDayLimitDegree = 0.0, todNightLimitDegree = -10.0;

    std::vector<Engine::Ref<Engine::Camera>> mainCameras;
    std::vector<Engine::Ref<Engine::Camera>> arCameras;
    // 0 the plain camera picture, 1 the tracked one.
    std::vector<Engine::Ref<Engine::Camera>> realityCameras;
    Engine::Ref<Engine::Camera> horizonMaskCamera;
    std::vector<Engine::Ref<Engine::Camera>> preBlurCameras;
    // The still picture that stands in for the live one while a screenshot is composed.
    std::shared_ptr<Engine::Texture> realityTextureReplace;
    std::shared_ptr<Engine::Material> simpleMat;
    // The Sun's altitude in degrees now; night when unset.
    std::function<double()> sunAltitude;

    SkyBlendManager();
    ~SkyBlendManager() override;
    static void RegisterComponentType();
    static SkyBlendManager* Instance();

    bool ScreenshotMode() const { return screenshotMode_; }
    void ScreenshotMode(bool value);
    bool FreezeNeeded() const { return freezeNeeded_; }
    void FreezeNeeded(bool value) { freezeNeeded_ = value; }
    bool IsARMode() const;
    Engine::Camera* RealityCamera() const;
    Engine::Camera* HorizonMaskCamera() const { return horizonMaskCamera.get(); }
    std::shared_ptr<Engine::RenderTexture> GetRealityTexture();
    std::shared_ptr<Engine::RenderTexture> GetHorizonMaskTexture();
    void AddMainCamera(Engine::Camera* camera);
    void RemoveMainCamera(Engine::Camera* camera);
    void AddPreBlurCamera(Engine::Camera* camera);
    void RemovePreBlurCamera(Engine::Camera* camera);
    void DisableBlurEffects();
    void DisableAllEffects();
    void CheckVisualEffectSupport();
    bool IsVisualEffectsActiveBlur() const { return isVisualEffectsActiveBlur_; }

    // What was drawn last into each texture; for the scene and checks.
    const std::shared_ptr<Engine::RenderTexture>& SkyTexture() const { return skyTexture_; }
    const std::shared_ptr<Engine::RenderTexture>& BlurTexture() const { return blurRT_; }
    const std::shared_ptr<Engine::RenderTexture>& ContentOutputRenderTexture() const { return contentOutput_; }

    // The Sun's share of the camera-picture blend: 0 at -10 degrees and below,
    // 1 at 0 and above, linear between.
    static double SunBlend(double sunAltitudeDegrees);
    // A side shifted right by the downsample value, never below 1 pixel.
    static int DownsampledSide(int side, int downsample);
    // Draws the centre of source with the screen's aspect over all of
    // destination and returns true, when their aspects differ by more than 0.001.
    static bool FixScreenAspectRatioIfNeeded(const std::shared_ptr<Engine::Texture>& source,
                                             const std::shared_ptr<Engine::RenderTexture>& destination);
    // The part of a width x height picture (0..1 texture coordinates) with the
    // aspect `aspect`, cut evenly from the longer side.
    static void CropToAspect(float width, float height, float aspect, float& u, float& v, float& uw, float& vh);

    void Awake() override;
    void Update() override;
    void OnPreCull() override;
    void OnDestroy() override;

private:
    void ApplyBlurMode(bool active);
    void ApplyARMode(bool active);
    void RenderCamerasOnlyBlur();
    bool FrostedCopyRead();
    void RenderPreBlurCameras(int w, int h);
    // The sky target turned over left to right, in place.
    void MirrorSky();
    void BlendReality();
    Engine::Material* SimpleMaterial();
    void SortByDepth(std::vector<Engine::Ref<Engine::Camera>>& cameras);
    // A temporary target of this size, re-made only when the size differs.
    static void Ensure(std::shared_ptr<Engine::RenderTexture>& texture, int w, int h, int depth, const char* name);
    static void Drop(std::shared_ptr<Engine::RenderTexture>& texture);

    std::optional<bool> prevARMode_, prevBlurMode_;
    std::shared_ptr<Engine::RenderTexture> skyTexture_, maskTexture_, realityTexture_, blurRT_;
    std::shared_ptr<Engine::RenderTexture> contentOutput_, frameTexture_;
    Engine::Camera* camera_ = nullptr;
    FastBlur* fastBlurEffect_ = nullptr;
    bool isVisualEffectsActiveBlur_ = false;
    bool freezeNeeded_ = false;
    bool canUseBlurEffect_ = false;
    bool screenshotMode_ = false;
    bool effectsEnabled_ = false;
    // Reads of the frosted copy by others, and frames in a row without one.
    uint64_t blurReads_ = 0;
    int unreadFrames_ = 0;
    StarSpotter::ARGyroCompass* spotterCompass_ = nullptr;
};

} // namespace Morvane::Noctilo
