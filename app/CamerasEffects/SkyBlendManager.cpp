/*
 * Composes each frame from several cameras that it renders by hand. Awake finds the helpers,
 * Update settles whether blur is active, and OnPreCull then draws, using the flag Update left
 * behind. Without AR or blur the sky cameras draw straight to the output; otherwise they draw into
 * a sky texture, which is blended with the camera picture or copied out, and may then be shrunk
 * and blurred for shaders to read as a global texture. Working textures come from the temporary
 * pool and are kept between frames until their size changes or they are dropped.
 */
#include "app/CamerasEffects/SkyBlendManager.h"

#include "app/CamerasEffects/FastBlur.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/FeatureAvailability.h"
#include "app/Objects/Sky/States.h"
#include "common/EngineLib/GLExt.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/GL.h"
#include "platform/Rendering/Graphics.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "starspotter/Sensors/Gyrocompass/ARGyroCompass.h"
#include "starspotter/SpotterMode/RealityPlane.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Noctilo {

namespace {

// One slot shared by Awake, which fills it, Instance, which reads it, and OnDestroy, which empties
// it.
SkyBlendManager*& TheInstance() {
    static SkyBlendManager* instance = nullptr;
    return instance;
}

void Switch(const char* on, const char* off) {
    Engine::Shader::EnableKeyword(on);
    Engine::Shader::DisableKeyword(off);
}

// Renders a camera into a target for this call only, whatever it had before.
void RenderInto(Engine::Camera& camera, const std::shared_ptr<Engine::RenderTexture>& target) {
    // The camera still holds this target after the call; DisableAllEffects is what clears it on
    // the main cameras.
    camera.SetTargetTexture(target);
    camera.Render();
}

// A sky camera over the camera picture: its own clear colour would hide the
// picture, so it clears to transparent black and keeps clearing depth.
void RenderOverPicture(Engine::Camera& camera, const std::shared_ptr<Engine::RenderTexture>& target) {
    const Engine::Color background = camera.backgroundColor();
    const bool solid = camera.clearFlags() == Engine::CameraClearFlags::SolidColor;
    if (solid) camera.SetBackgroundColor(Engine::Color(0, 0, 0, 0));
    RenderInto(camera, target);
    if (solid) camera.SetBackgroundColor(background);
}

// The Sun's altitude seen by the sky core's observer; night without one.
double CoreSunAltitude() {
    auto* core = ServiceInitializer::Instance<DezOdir>();
    if (!core || !core->Sun() || !DezOdir::navigator) return -90.0;
    return core->Sun()->GetAltitude(DezOdir::navigator->JD(), *DezOdir::navigator);
}

// A null output means the screen, so its size is the screen's.
int OutputWidth(const std::shared_ptr<Engine::RenderTexture>& output) {
    return output ? output->width() : Engine::Screen::width();
}

int OutputHeight(const std::shared_ptr<Engine::RenderTexture>& output) {
    return output ? output->height() : Engine::Screen::height();
}

} // namespace

SkyBlendManager::SkyBlendManager() = default;
SkyBlendManager::~SkyBlendManager() = default;

SkyBlendManager* SkyBlendManager::Instance() { return TheInstance(); }

void SkyBlendManager::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SkyBlendManager>("Morvane.Noctilo.SkyBlendManager")
        .Field("mainCameras", &SkyBlendManager::mainCameras)
        .Field("arCameras", &SkyBlendManager::arCameras)
        .Field("horizonMaskCamera", &SkyBlendManager::horizonMaskCamera)
        .Field("preBlurCameras", &SkyBlendManager::preBlurCameras)
        .Field("simpleMat", &SkyBlendManager::simpleMat);
}

void SkyBlendManager::ScreenshotMode(bool value) {
    Engine::Debug::Log(std::string("Set screenshotMode: ") + (value ? "True" : "False"));
    screenshotMode_ = value;
}

bool SkyBlendManager::IsARMode() const { return States::isARMode; }

Engine::Camera* SkyBlendManager::RealityCamera() const {
    // The list holds the ordinary camera first and the one for AR-capable devices second. A list
    // too short for the chosen index yields null, and the caller then draws no camera picture.
    const size_t index = spotterCompass_ && spotterCompass_->ARSupported() ? 1 : 0;
    return index < realityCameras.size() ? realityCameras[index].get() : nullptr;
}

// Linear between the two limits and flat outside them. If the limits were -10 and 0 degrees, an
// altitude of -4 would give 6 / 10 = 0.6.
double SkyBlendManager::SunBlend(double altitude) {
    const double b = (altitude - todNightLimitDegree) / (todDayLimitDegree - todNightLimitDegree);
    return std::clamp(b, 0.0, 1.0);
}

// Halves the side downsample times, so 1080 at 2 becomes 270, while 3 at 2 would shift to 0 and is
// raised to 1. A negative downsample counts as 0.
int SkyBlendManager::DownsampledSide(int side, int downsample) {
    // A window narrower than 2^downsample pixels would ask for an empty texture.
    return std::max(1, side >> std::max(0, downsample));
}

// Keeps the texture, contents included, as long as size and depth match, so callers must clear or
// overdraw what the last frame left. On a mismatch the old one goes back to the pool before the
// new one is taken.
void SkyBlendManager::Ensure(std::shared_ptr<Engine::RenderTexture>& texture, int w, int h, int depth,
                             const char* name) {
    w = std::max(1, w);
    h = std::max(1, h);
    if (texture && texture->width() == w && texture->height() == h && texture->depth() == depth) return;
    Drop(texture);
    texture = Engine::RenderTexture::GetTemporary(w, h, depth);
    texture->name = name;
}

void SkyBlendManager::Drop(std::shared_ptr<Engine::RenderTexture>& texture) {
    if (texture) Engine::RenderTexture::ReleaseTemporary(texture);
    texture.reset();
}

std::shared_ptr<Engine::RenderTexture> SkyBlendManager::GetRealityTexture() {
    Ensure(realityTexture_, Engine::Screen::width(), Engine::Screen::height(), 24, "RealityTexture");
    return realityTexture_;
}

// A quarter of the screen on each side: 1920 x 1080 gives a 480 x 270 mask.
std::shared_ptr<Engine::RenderTexture> SkyBlendManager::GetHorizonMaskTexture() {
    Ensure(maskTexture_, Engine::Screen::width() / 4, Engine::Screen::height() / 4, 24, "MaskTexture");
    return maskTexture_;
}

void SkyBlendManager::SortByDepth(std::vector<Engine::Ref<Engine::Camera>>& cameras) {
    // Empty references must go first because the comparison below dereferences both sides. The
    // stable sort then leaves cameras of equal depth in the order they were added.
    std::erase_if(cameras, [](const Engine::Ref<Engine::Camera>& c) { return !c; });
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const auto& a, const auto& b) { return a->depth() < b->depth(); });
}

void SkyBlendManager::AddMainCamera(Engine::Camera* camera) {
    if (!camera) return;
    // Disabled so that the engine does not draw it as well; from here on it is rendered by hand in
    // depth order.
    camera->SetEnabled(false);
    mainCameras.emplace_back(camera);
    SortByDepth(mainCameras);
}

void SkyBlendManager::RemoveMainCamera(Engine::Camera* camera) {
    if (!camera) return;
    // Enables the camera whether or not it was in the list, which Awake has to undo for the
    // reality cameras.
    camera->SetEnabled(true);
    std::erase_if(mainCameras, [camera](const Engine::Ref<Engine::Camera>& c) { return c.get() == camera; });
}

void SkyBlendManager::AddPreBlurCamera(Engine::Camera* camera) {
    if (!camera) return;
    preBlurCameras.emplace_back(camera);
    SortByDepth(preBlurCameras);
}

void SkyBlendManager::RemovePreBlurCamera(Engine::Camera* camera) {
    // Removes every entry for this camera, so one call is enough even if it was added more than
    // once.
    std::erase_if(preBlurCameras, [camera](const Engine::Ref<Engine::Camera>& c) { return c.get() == camera; });
}

void SkyBlendManager::DisableBlurEffects() { Drop(skyTexture_); }

void SkyBlendManager::DisableAllEffects() {
    for (auto& c : mainCameras) {
        if (!c) continue;
        c->SetEnabled(true);
        c->SetTargetTexture(nullptr);
    }
    // Tells the next Update to disable the main cameras and sort them again, so the release lasts
    // only while Update does not run.
    effectsEnabled_ = false;
    Engine::Shader::DisableKeyword("BLUR_ON");
}

void SkyBlendManager::CheckVisualEffectSupport() {
    canUseBlurEffect_ = fastBlurEffect_ && fastBlurEffect_->CheckResources();
}

void SkyBlendManager::Awake() {
    TheInstance() = this;
    // A source set before Awake is kept; the sky core is just the default.
    if (!sunAltitude) sunAltitude = CoreSunAltitude;
    spotterCompass_ = ServiceInitializer::Instance<StarSpotter::ARGyroCompass>();
    if (auto* plane = Engine::SceneObject::FindObjectOfType<StarSpotter::RealityPlane>(true)) {
        // The list is replaced only when a reality plane is found, inactive ones included by the
        // search flag.
        realityCameras.clear();
        for (Engine::Camera* c : plane->Cameras()) realityCameras.emplace_back(c);
    }
    camera_ = GetComponent<Engine::Camera>();
    fastBlurEffect_ = GetComponent<FastBlur>();
    CheckVisualEffectSupport();
    for (auto& c : realityCameras) {
        if (!c) continue;
        // The order matters: RemoveMainCamera enables the camera, so it has to be disabled
        // afterwards to stay out of the engine's own drawing.
        RemoveMainCamera(c.get());
        c->SetEnabled(false);
    }
}

void SkyBlendManager::ApplyBlurMode(bool active) {
    // Stored ahead of the early return, since the drawing code reads this flag even on frames when
    // the keywords need no change.
    isVisualEffectsActiveBlur_ = active;
    if (prevBlurMode_ == active) return;
    if (active) Switch("BLUR_ON", "BLUR_OFF");
    else Switch("BLUR_OFF", "BLUR_ON");
    prevBlurMode_ = active;
}

void SkyBlendManager::ApplyARMode(bool active) {
    if (prevARMode_ == active) return;
    if (active) Switch("AR_ON", "AR_OFF");
    else Switch("AR_OFF", "AR_ON");
    prevARMode_ = active;
}

void SkyBlendManager::Update() {
    const int support = FeatureAvailability::SupportInterfaceBlur();
    // Runs on the first frame after DisableAllEffects, taking the main cameras back under manual
    // rendering.
    if (!effectsEnabled_) {
        for (auto& c : mainCameras)
            if (c) c->SetEnabled(false);
        SortByDepth(mainCameras);
        effectsEnabled_ = true;
    }
    ApplyBlurMode(support > 0 && canUseBlurEffect_);
    if (!isVisualEffectsActiveBlur_ && blurRT_) {
        // A lower tier keeps no stale blur behind the panels.
        Drop(blurRT_);
        // Shaders would otherwise go on sampling a texture that has already been returned to the
        // pool.
        Engine::Shader::SetGlobalTexture(kBlurTextureName, nullptr);
    }
}

// While frozen, the frame is rendered once into frameTexture_ and then only copied out. It is
// taken again when the screen size changes, and dropped as soon as the freeze ends, so the next
// freeze captures a new picture.
void SkyBlendManager::OnPreCull() {
    if (!camera_) return;
    if (freezeNeeded_) {
        const int w = Engine::Screen::width(), h = Engine::Screen::height();
        if (!frameTexture_ || frameTexture_->width() != w || frameTexture_->height() != h) {
            frameTexture_ = std::make_shared<Engine::RenderTexture>(w, h, 24);
            frameTexture_->name = "SkyBlendManager.Frame";
            auto target = camera_->targetTexture();
            const bool screenshot = screenshotMode_;
            camera_->SetTargetTexture(frameTexture_);
            // Screenshot mode makes RenderCamerasOnlyBlur write to the camera's target, here the
            // frozen frame, instead of the screen. Both the mode and the target are put back
            // afterwards.
            screenshotMode_ = true;
            RenderCamerasOnlyBlur();
            screenshotMode_ = screenshot;
            camera_->SetTargetTexture(target);
        }
        if (!screenshotMode_) Engine::Graphics::Blit(frameTexture_, camera_->targetTexture());
    } else {
        frameTexture_.reset();
    }
    // A screenshot is rendered live even during a freeze, which is why the copy above is skipped
    // for it.
    if (!freezeNeeded_ || screenshotMode_) RenderCamerasOnlyBlur();
}

Engine::Material* SkyBlendManager::SimpleMaterial() {
    if (!simpleMat) {
        if (auto shader = Engine::Shader::Find(kSimpleMatShader))
            simpleMat = std::make_shared<Engine::Material>(shader);
        else Engine::Debug::LogError(std::string("SkyBlendManager.SimpleMaterial: no shader ") + kSimpleMatShader);
    }
    return simpleMat.get();
}

// Needs camera_, which OnPreCull has checked. The steps depend on their order: the sky must be
// complete before panels go over it, and the blend must finish before the blur reads its result.
void SkyBlendManager::RenderCamerasOnlyBlur() {
    // 1. Where the picture goes.
    contentOutput_ = screenshotMode_ ? camera_->targetTexture() : nullptr;
    // 2. Camera picture keywords.
    const bool ar = IsARMode();
    ApplyARMode(ar);
    // 3.
    const int downsample = FeatureAvailability::SupportInterfaceBlur();
    if (fastBlurEffect_) fastBlurEffect_->downsample = downsample;
    // 4. The sky target at the output's size.
    const int w = OutputWidth(contentOutput_), h = OutputHeight(contentOutput_);
    // Nothing on screen reads the frosted copy most of the time: the full-size
    // sky picture, its copy and the blur passes then cost a software renderer a
    // sixth of the frame for nothing.
    const bool blur = isVisualEffectsActiveBlur_ && FrostedCopyRead();
    // AR needs the sky in a texture even without blur, because the blend samples it. With neither,
    // the sky cameras skip the extra copy.
    const bool toSkyTexture = ar || blur;
    if (toSkyTexture) Ensure(skyTexture_, w, h, 24, "SkyTexture");
    if (ar) {
        // 5. Sky over the camera picture.
        Engine::RenderTexture::SetActive(skyTexture_);
        // The pooled texture still holds the previous frame, and the sky cameras are drawn over
        // transparent black so that the camera picture can show through.
        Engine::GL::Clear(true, true, Engine::Color(0, 0, 0, 0));
        Engine::RenderTexture::SetActive(nullptr);
        auto reality = GetRealityTexture();
        // A supplied picture takes the place of the live camera, which is then not rendered at
        // all.
        if (realityTextureReplace) {
            Engine::Graphics::Blit(realityTextureReplace, reality);
        } else if (Engine::Camera* real = RealityCamera()) {
            reality->DiscardContents();
            RenderInto(*real, reality);
        }
        if (horizonMaskCamera) {
            // All sky where the mask camera draws nothing, so the picture is never blacked out by default.
            auto mask = GetHorizonMaskTexture();
            Engine::RenderTexture::SetActive(mask);
            Engine::GL::Clear(true, true, Engine::Color(1, 1, 1, 1));
            Engine::RenderTexture::SetActive(nullptr);
            RenderInto(*horizonMaskCamera, mask);
        }
        for (auto& c : arCameras)
            if (c) RenderOverPicture(*c, skyTexture_);
        // The telescope mirror turns the sky over; the camera picture and the panels stay as they are.
        if (Engine::Shader::IsKeywordEnabled(kMirrorKeyword)) MirrorSky();
    } else {
        // 6. The sky cameras in depth order.
        for (auto& c : mainCameras)
            if (c) RenderInto(*c, toSkyTexture ? skyTexture_ : contentOutput_);
    }
    // 7. Interface cameras under the blur.
    if (toSkyTexture) RenderPreBlurCameras(w, h);
    // Both branches put the finished picture on the output; the AR one also leaves it in
    // realityTexture_ for the blur step.
    if (ar) {
        // 8.
        BlendReality();
    } else if (blur) {
        // 9.
        Engine::Graphics::Blit(skyTexture_, contentOutput_);
    }
    // 10. The frosted copy.
    if (blur && fastBlurEffect_) {
        const auto& source = ar ? realityTexture_ : skyTexture_;
        // At downsample 2 a 1920 x 1080 source gets a 480 x 270 copy. A new size means a new
        // texture, so the global is set again after each render.
        Ensure(blurRT_, DownsampledSide(source->width(), downsample), DownsampledSide(source->height(), downsample), 0,
               kBlurTextureName);
        fastBlurEffect_->Render(source, blurRT_);
        Engine::Shader::SetGlobalTexture(kBlurTextureName, blurRT_);
        // The blur's own passes read it too; only later reads count.
        blurReads_ = blurRT_->sampledCount();
    }
}

// Compares the copy's sample count with the one noted after the last blur. Any new read resets the
// counter; otherwise kUnreadFrames more frames are allowed before this returns false. With a limit
// of 3, the fourth unread frame is the first to be skipped. A later read of the old copy changes
// the count and starts the refresh again, and a missing copy counts as read so that it gets made.
bool SkyBlendManager::FrostedCopyRead() {
    if (!blurRT_ || blurRT_->sampledCount() != blurReads_) {
        unreadFrames_ = 0;
        return true;
    }
    return ++unreadFrames_ <= kUnreadFrames;
}

void SkyBlendManager::RenderPreBlurCameras(int w, int h) {
    for (auto& ref : preBlurCameras) {
        Engine::Camera* c = ref.get();
        if (!c) continue;
        const Engine::Rect rect = c->pixelRect();
        // The rectangle is in floating point, so it is rounded before being compared with the
        // target size.
        const bool full = std::lround(rect.x) == 0 && std::lround(rect.y) == 0 && std::lround(rect.width) == w &&
                          std::lround(rect.height) == h;
        if (full) {
            RenderInto(*c, skyTexture_);
            continue;
        }
        const int pw = std::max(1, static_cast<int>(std::lround(rect.width)));
        const int ph = std::max(1, static_cast<int>(std::lround(rect.height)));
        // A camera covering part of the screen draws into a picture of its own size, which is then
        // laid over the sky at its place. One at (100, 50) measuring 400 x 300 gets a 400 x 300
        // picture.
        auto picture = Engine::RenderTexture::GetTemporary(pw, ph, 0);
        picture->name = "PreBlurPicture";
        const Engine::Rect viewport = c->rect();
        // The viewport is widened to fill the small picture and restored right after, as it
        // defines where the panel sits on the screen.
        c->SetRect(Engine::Rect(0, 0, 1, 1));
        RenderInto(*c, picture);
        c->SetRect(viewport);
        c->SetTargetTexture(nullptr);
        if (Engine::Material* m = SimpleMaterial()) {
            auto previous = Engine::RenderTexture::active();
            Engine::RenderTexture::SetActive(skyTexture_);
            Engine::GL::PushMatrix();
            // One unit per pixel of the sky texture, so the camera's pixel rectangle can be used
            // unchanged as the quad.
            Engine::GL::LoadPixelMatrix(0, static_cast<float>(w), 0, static_cast<float>(h));
            m->SetMainTexture(picture);
            m->SetPass(0);
            EngineLib::GLExt::DrawQuad(rect);
            Engine::GL::PopMatrix();
            Engine::RenderTexture::SetActive(previous);
        }
        Engine::RenderTexture::ReleaseTemporary(picture);
    }
}

void SkyBlendManager::MirrorSky() {
    Engine::Material* m = SimpleMaterial();
    if (!m || !skyTexture_) return;
    // A texture cannot be sampled while it is being drawn to, so the sky is read from a copy.
    auto copy = Engine::RenderTexture::GetTemporary(skyTexture_->width(), skyTexture_->height(), 0);
    Engine::Graphics::Blit(skyTexture_, copy);
    auto previous = Engine::RenderTexture::active();
    Engine::RenderTexture::SetActive(skyTexture_);
    Engine::GL::PushMatrix();
    Engine::GL::LoadOrtho();
    m->SetMainTexture(copy);
    m->SetPass(0);
    // Read from right to left.
    EngineLib::GLExt::DrawQuad(Engine::Rect(1, 0, -1, 1), Engine::Rect(0, 0, 1, 1));
    Engine::GL::PopMatrix();
    Engine::RenderTexture::SetActive(previous);
    Engine::RenderTexture::ReleaseTemporary(copy);
}

// Mixes sky and camera picture by the Sun's height. With a limit of 0.25 and a Sun blend of 0.5,
// _BlendLimit is 0.75, _MaxBlendLimit 0.25 + 0.5 x 0.75 = 0.625 and _MinBlendLimit 0.375. The
// upper and lower limits stay `limit` apart while the Sun moves the pair up or down.
void SkyBlendManager::BlendReality() {
    Engine::Material* m = SimpleMaterial();
    if (!m) return;
    const double limit = States::blendLimit;
    const double b = SunBlend(sunAltitude ? sunAltitude() : -90.0);
    m->SetTexture("_RealTex", realityTexture_);
    m->SetTexture("_MaskTex", maskTexture_);
    m->SetFloat("_BlendLimit", static_cast<float>(std::clamp(1.0 - limit, 0.0, 1.0)));
    m->SetFloat("_MaxBlendLimit", static_cast<float>(limit + b * (1.0 - limit)));
    m->SetFloat("_MinBlendLimit", static_cast<float>(b * (1.0 - limit)));
    m->SetFloat("_MaskLimit", 0.0f);
    // The picture is read while the blend writes elsewhere, then comes back.
    auto blended = Engine::RenderTexture::GetTemporary(realityTexture_->width(), realityTexture_->height(), 0);
    Engine::Graphics::Blit(skyTexture_, blended, m, 1);
    Engine::Graphics::Blit(blended, realityTexture_);
    Engine::RenderTexture::ReleaseTemporary(blended);
    Engine::Graphics::Blit(realityTexture_, contentOutput_);
}

// Finds the centred part of the source that has the wanted aspect, as fractions of its sides. For
// aspect 1, a 2000 x 1000 source keeps uw = 0.5 from u = 0.25, and a 1000 x 2000 one keeps vh =
// 0.5 from v = 0.25. Sizes or aspects of zero or less select the whole source.
void SkyBlendManager::CropToAspect(float width, float height, float aspect, float& u, float& v, float& uw, float& vh) {
    u = 0;
    v = 0;
    uw = 1;
    vh = 1;
    if (width <= 0 || height <= 0 || aspect <= 0) return;
    const float source = width / height;
    if (source > aspect) {
        uw = aspect / source;
        u = (1 - uw) / 2;
    } else {
        vh = source / aspect;
        v = (1 - vh) / 2;
    }
}

bool SkyBlendManager::FixScreenAspectRatioIfNeeded(const std::shared_ptr<Engine::Texture>& source,
                                                   const std::shared_ptr<Engine::RenderTexture>& destination) {
    if (!source || Engine::Screen::height() <= 0 || source->height() <= 0) return false;
    const float screen = static_cast<float>(Engine::Screen::width()) / static_cast<float>(Engine::Screen::height());
    const float aspect = static_cast<float>(source->width()) / static_cast<float>(source->height());
    // The tolerance absorbs rounding in common sizes: 1366 x 768 and 1920 x 1080 differ by about
    // 0.0009 and count as equal. False means nothing was drawn here.
    if (std::fabs(aspect - screen) <= 0.001f) return false;
    Engine::Debug::LogWarning("Fix screen aspect ratio");
    float u, v, uw, vh;
    CropToAspect(static_cast<float>(source->width()), static_cast<float>(source->height()), screen, u, v, uw, vh);
    auto* self = Instance();
    Engine::Material* m = self ? self->SimpleMaterial() : nullptr;
    if (!m) return true;
    auto previous = Engine::RenderTexture::active();
    Engine::RenderTexture::SetActive(destination);
    Engine::GL::PushMatrix();
    Engine::GL::LoadOrtho();
    m->SetMainTexture(source);
    m->SetPass(0);
    EngineLib::GLExt::DrawQuad(Engine::Rect(u, v, uw, vh), Engine::Rect(0, 0, 1, 1));
    Engine::GL::PopMatrix();
    Engine::RenderTexture::SetActive(previous);
    return true;
}

void SkyBlendManager::OnDestroy() {
    Drop(skyTexture_);
    Drop(maskTexture_);
    Drop(realityTexture_);
    Drop(blurRT_);
    // A newer manager may have taken the slot in its own Awake, so only the current holder empties
    // it.
    if (TheInstance() == this) TheInstance() = nullptr;
}

} // namespace Morvane::Noctilo
