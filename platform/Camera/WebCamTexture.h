#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Camera/WebCamDevice.h"
#include "platform/Camera/WebCamSource.h"
#include "platform/Rendering/Texture2D.h"

namespace Engine {

// The live picture of one camera in a texture. The newest frame is taken at
// most once per frame, on the first question asked in that frame.
// $NOCTILO_WEBCAM picks the back end: auto (V4L2 when a capture device
// exists, else the test pattern), v4l2, synthetic or none.
class WebCamTexture {
public:
    enum class BackEnd { Auto, V4l2, Synthetic, None };
    static BackEnd backEnd();
    static void SetBackEndForTests(std::optional<BackEnd> backEnd);
    // The cameras of the chosen back end; none when there is no camera system.
    static std::optional<std::vector<WebCamDevice>> devices();
    // Replaces how Play finds a device's source (null restores the back ends).
    using SourceFactory = std::function<std::unique_ptr<WebCamSource>(const std::string& deviceName)>;
    static void SetSourceFactoryForTests(SourceFactory factory);

    // One frame of the first rear camera near the asked size, top-down RGB24;
    // false (with a reason) without a camera or when none arrives within a second.
    static bool CaptureStill(int& width, int& height, std::vector<uint8_t>& rgb, std::string& error);

    WebCamTexture(std::string deviceName, int requestedWidth, int requestedHeight, float requestedFPS = 0);
    ~WebCamTexture();
    WebCamTexture(const WebCamTexture&) = delete;
    WebCamTexture& operator=(const WebCamTexture&) = delete;

    const std::string& deviceName() const { return deviceName_; }
    int requestedWidth() const { return requestedWidth_; }
    int requestedHeight() const { return requestedHeight_; }
    float requestedFPS() const { return requestedFPS_; }
    // Taking effect at the next Play.
    void SetRequestedWidth(int w) { requestedWidth_ = w; }
    void SetRequestedHeight(int h) { requestedHeight_ = h; }
    void SetRequestedFPS(float fps) { requestedFPS_ = fps; }

    // The size the camera granted; 16 x 16 until it plays.
    int width() const { return texture_->width(); }
    int height() const { return texture_->height(); }
    bool isPlaying() const { return source_ != nullptr; }
    // True after the device went away while playing (the texture then stops).
    bool deviceLost() const { return lost_; }
    // True when the last Play could not open the device or it went away since.
    bool failed() const { return failed_; }

    void Play();
    void Stop();
    bool didUpdateThisFrame();
    int videoRotationAngle() const;
    bool videoVerticallyMirrored() const;
    // The picture, upright (row 0 at the bottom like every texture).
    std::shared_ptr<Texture2D> texture();

    // Copies a top-down RGB24 frame into the texture, bottom row first.
    static void Upload(const std::vector<uint8_t>& rgb, Texture2D& into);

private:
    void Poll();

    std::string deviceName_;
    int requestedWidth_, requestedHeight_;
    float requestedFPS_;
    bool synthetic_ = false;
    bool lost_ = false;
    bool failed_ = false;
    std::unique_ptr<WebCamSource> source_;
    std::shared_ptr<Texture2D> texture_;
    std::vector<uint8_t> frame_;
    int64_t polledFrame_ = -1;
    bool updated_ = false;
};

} // namespace Engine
