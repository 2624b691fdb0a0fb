/*
 * Chooses a camera back end and keeps one texture filled with that camera's newest picture. Play
 * turns the device name into an opened source; Poll, reached through texture() and
 * didUpdateThisFrame(), takes at most one picture per engine frame and passes it to Upload. The
 * forced back end and the source factory are shared by all textures. CaptureStill goes its own
 * way: it opens a source, waits for one picture and closes it again.
 */
#include "platform/Camera/WebCamTexture.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/Camera/SyntheticWebCam.h"
#include "platform/Camera/V4l2WebCam.h"
#include "platform/Core/Debug.h"
#include "platform/Time/Time.h"

namespace Engine {
namespace {

std::optional<WebCamTexture::BackEnd>& Forced() {
    static std::optional<WebCamTexture::BackEnd> forced;
    return forced;
}

WebCamTexture::SourceFactory& Factory() {
    static WebCamTexture::SourceFactory factory;
    return factory;
}

// Auto resolves here, once per question, so a camera plugged in later is seen.
WebCamTexture::BackEnd Resolved() {
    auto b = WebCamTexture::backEnd();
    if (b != WebCamTexture::BackEnd::Auto) return b;
    // Counting devices means opening and querying each node, so this costs more than reading a
    // setting.
    return V4l2WebCam::Devices().empty() ? WebCamTexture::BackEnd::Synthetic : WebCamTexture::BackEnd::V4l2;
}

} // namespace

WebCamTexture::BackEnd WebCamTexture::backEnd() {
    // A forced back end outranks the environment variable.
    if (Forced()) return *Forced();
    const char* v = std::getenv("NOCTILO_WEBCAM");
    std::string mode = v ? v : "";
    if (mode == "v4l2") return BackEnd::V4l2;
    if (mode == "synthetic") return BackEnd::Synthetic;
    if (mode == "none") return BackEnd::None;
    // An unknown value warns and then acts as auto; an unset or empty one does so silently.
    if (!mode.empty() && mode != "auto") Debug::LogWarning("WebCamTexture.backEnd: unknown NOCTILO_WEBCAM " + mode);
    return BackEnd::Auto;
}

void WebCamTexture::SetBackEndForTests(std::optional<BackEnd> backEnd) { Forced() = backEnd; }

void WebCamTexture::SetSourceFactoryForTests(SourceFactory factory) { Factory() = std::move(factory); }

std::optional<std::vector<WebCamDevice>> WebCamTexture::devices() {
    switch (Resolved()) {
    case BackEnd::Synthetic: return std::vector<WebCamDevice>{SyntheticWebCam::Device()};
    case BackEnd::V4l2: return V4l2WebCam::Devices();
    // None says there is no camera system, unlike the empty list V4L2 gives when it finds no
    // camera.
    default: return std::nullopt;
    }
}

bool WebCamTexture::CaptureStill(int& width, int& height, std::vector<uint8_t>& rgb, std::string& error) {
    auto list = devices();
    std::string name;
    if (list)
        for (const auto& d : *list)
            if (!d.isFrontFacing) {
                name = d.name;
                break;
            }
    if (name.empty()) {
        error = "no camera";
        return false;
    }
    std::unique_ptr<WebCamSource> source;
    // A factory replaces only the opening; the name still comes from devices(), so without a
    // listed rear camera it is not reached.
    if (Factory()) source = Factory()(name);
    else if (Resolved() == BackEnd::Synthetic) {
        // The pattern as it stands, without waiting for its clock.
        SyntheticWebCam::Paint(width, height, 0, rgb);
        return true;
    } else if (auto path = V4l2WebCam::PathOf(name)) source = std::make_unique<V4l2WebCam>(*path);
    // A rate of 0 asks for none in particular: V4l2WebCam then leaves the device's rate alone.
    if (!source || !source->Open(width, height, 0, error)) {
        if (error.empty()) error = "cannot open " + name;
        return false;
    }
    // TakeFrame does not wait, so the calling thread polls every 5 ms until a picture arrives or a
    // second has passed.
    auto giveUp = Time::realtimeSinceStartupAsDouble() + 1.0;
    for (;;) {
        auto got = source->TakeFrame(rgb, error);
        if (got == WebCamSource::Take::NewFrame) break;
        if (got == WebCamSource::Take::Lost || Time::realtimeSinceStartupAsDouble() > giveUp) {
            if (error.empty()) error = "no frame from " + name;
            source->Close();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    source->Close();
    return true;
}

WebCamTexture::WebCamTexture(std::string deviceName, int requestedWidth, int requestedHeight, float requestedFPS)
    : deviceName_(std::move(deviceName)), requestedWidth_(requestedWidth), requestedHeight_(requestedHeight),
      requestedFPS_(requestedFPS), texture_(std::make_shared<Texture2D>(16, 16, TextureFormat::RGB24, false)) {}

WebCamTexture::~WebCamTexture() { Stop(); }

// Does nothing while already playing, so a changed request needs Stop first. Each early return
// leaves failed_ set and source_ empty.
void WebCamTexture::Play() {
    if (source_) return;
    lost_ = false;
    failed_ = true; // until the device is open
    std::unique_ptr<WebCamSource> source;
    BackEnd b = Resolved();
    // Also decides whether the rotation and mirroring set on the test pattern apply to this
    // texture.
    synthetic_ = b == BackEnd::Synthetic && deviceName_ == SyntheticWebCam::DeviceName;
    if (Factory()) source = Factory()(deviceName_);
    else if (synthetic_) source = std::make_unique<SyntheticWebCam>();
    else if (b == BackEnd::V4l2) {
        if (auto path = V4l2WebCam::PathOf(deviceName_)) source = std::make_unique<V4l2WebCam>(*path);
    }
    if (!source) {
        Debug::LogError("WebCamTexture.Play: no camera named " + deviceName_);
        return;
    }
    int w = requestedWidth_, h = requestedHeight_;
    std::string error;
    if (!source->Open(w, h, requestedFPS_, error)) {
        Debug::LogError("WebCamTexture.Play: " + deviceName_ + ": " + error);
        return;
    }
    // The texture object is resized, not replaced, so pointers handed out earlier by texture()
    // keep showing the picture.
    if (w != texture_->width() || h != texture_->height()) texture_->Reinitialize(w, h, TextureFormat::RGB24, false);
    source_ = std::move(source);
    failed_ = false;
    // Lets Poll take a picture even if it already ran in this frame before Play.
    polledFrame_ = -1;
    updated_ = false;
}

// The texture keeps its last picture, and lost_ and failed_ keep their values, which Poll relies
// on when it stops a lost camera.
void WebCamTexture::Stop() {
    if (source_) source_->Close();
    source_.reset();
    updated_ = false;
}

// The first call in a frame does the work; later ones return early and leave updated_ as it was,
// so every question in one frame gets the same answer.
void WebCamTexture::Poll() {
    int64_t now = Time::frameCount();
    if (now == polledFrame_) return;
    polledFrame_ = now;
    updated_ = false;
    if (!source_) return;
    std::string error;
    switch (source_->TakeFrame(frame_, error)) {
    case WebCamSource::Take::NewFrame:
        Upload(frame_, *texture_);
        updated_ = true;
        break;
    case WebCamSource::Take::Lost:
        Debug::LogError("WebCamTexture.Update: " + deviceName_ + " lost: " + error);
        lost_ = failed_ = true;
        Stop();
        break;
    case WebCamSource::Take::Nothing: break;
    }
}

bool WebCamTexture::didUpdateThisFrame() {
    Poll();
    return updated_;
}

int WebCamTexture::videoRotationAngle() const { return synthetic_ ? SyntheticWebCam::Rotation() : 0; }

bool WebCamTexture::videoVerticallyMirrored() const { return synthetic_ && SyntheticWebCam::VerticallyMirrored(); }

std::shared_ptr<Texture2D> WebCamTexture::texture() {
    Poll();
    return texture_;
}

// Reverses the row order: at height 480, source row 0 goes to row 479. A frame too short for the
// texture is ignored and the old picture stays; surplus bytes are not read.
void WebCamTexture::Upload(const std::vector<uint8_t>& rgb, Texture2D& into) {
    const int w = into.width(), h = into.height();
    const size_t row = size_t(w) * 3;
    if (rgb.size() < row * h) return;
    std::vector<uint8_t> flipped(row * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(flipped.data() + size_t(h - 1 - y) * row, rgb.data() + size_t(y) * row, row);
    into.LoadRawTextureData(flipped);
    into.Apply(false);
}

} // namespace Engine
