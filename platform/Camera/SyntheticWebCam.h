#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Camera/WebCamDevice.h"
#include "platform/Camera/WebCamSource.h"

namespace Engine {

// The camera a machine without one gets: colour bars, a bar that moves one
// step per frame and the frame number as sixteen black/white blocks. Frames
// arrive at the requested rate, or only when a test releases them.
class SyntheticWebCam : public WebCamSource {
public:
    static constexpr const char* DeviceName = "Test pattern";
    static constexpr int BarCount = 8;
    static WebCamDevice Device();
    // The bar colours left to right (75 % bars).
    static const uint8_t (&BarColor(int index))[3];
    // Paints frame number n of a w x h picture, rows top-down.
    static void Paint(int w, int h, int64_t n, std::vector<uint8_t>& rgb);

    // Test controls. Scripted frames arrive only through ReleaseFrames.
    static void SetScripted(bool scripted);
    static void ReleaseFrames(int count);
    static void SetRotation(int degrees);
    static int Rotation();
    static void SetVerticallyMirrored(bool mirrored);
    static bool VerticallyMirrored();
    static void SetResolutions(std::optional<std::vector<WebCamResolution>> resolutions);
    static void ResetForTests();

    bool Open(int& width, int& height, float fps, std::string& error) override;
    void Close() override;
    Take TakeFrame(std::vector<uint8_t>& rgb, std::string& error) override;

private:
    int width_ = 0, height_ = 0;
    float fps_ = 30;
    bool open_ = false;
    int64_t frame_ = 0;
    double nextFrameAt_ = 0;
};

} // namespace Engine
