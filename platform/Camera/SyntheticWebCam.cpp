/*
 * Draws a numbered test picture in place of a camera and decides when the next one is due. The
 * static controls and every instance share one mutex-guarded record of settings, while size, rate
 * and frame counter belong to the instance. Open fixes those and starts the clock; TakeFrame then
 * either spends one released frame or checks the clock, and paints after letting go of the lock.
 */
#include "platform/Camera/SyntheticWebCam.h"

#include <algorithm>
#include <mutex>

#include "platform/Time/Time.h"

namespace Engine {
namespace {

struct Script {
    std::mutex lock;
    bool scripted = false;
    int released = 0;
    int rotation = 0;
    bool mirrored = false;
    // Two layers: with the outer one empty, Device() lists its three built-in sizes; with the
    // outer set and the inner empty, it reports a camera that cannot list sizes.
    std::optional<std::optional<std::vector<WebCamResolution>>> resolutions;
};

Script& S() {
    static Script s;
    return s;
}

const uint8_t kBars[SyntheticWebCam::BarCount][3] = {
    {191, 191, 191}, {191, 191, 0}, {0, 191, 191}, {0, 191, 0}, {191, 0, 191}, {191, 0, 0}, {0, 0, 191}, {16, 16, 16},
};

// Ranges are half-open and not clipped, so callers must keep them inside the picture.
void Fill(std::vector<uint8_t>& rgb, int w, int x0, int x1, int y0, int y1, const uint8_t* c) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) std::copy(c, c + 3, rgb.begin() + (size_t(y) * w + x) * 3);
}

} // namespace

std::string WebCamResolution::ToString() const {
    char text[64];
    // %g drops trailing zeros: 30.0 prints as 30, 29.97 stays 29.97.
    std::snprintf(text, sizeof text, "%d x %d @ %gHz", width, height, refreshRate);
    return text;
}

WebCamDevice SyntheticWebCam::Device() {
    WebCamDevice d;
    d.name = DeviceName;
    std::lock_guard lock(S().lock);
    if (S().resolutions) d.availableResolutions = *S().resolutions;
    else d.availableResolutions = std::vector<WebCamResolution>{{640, 480, 30}, {1280, 720, 30}, {1920, 1080, 30}};
    return d;
}

const uint8_t (&SyntheticWebCam::BarColor(int index))[3] { return kBars[std::clamp(index, 0, BarCount - 1)]; }

void SyntheticWebCam::Paint(int w, int h, int64_t n, std::vector<uint8_t>& rgb) {
    rgb.assign(size_t(w) * h * 3, 0);
    int barsBottom = h * 2 / 3;
    // Neighbouring bars compute their shared edge alike, so rounding leaves no gap: width 20 gives
    // edges 0, 2, 5, 7, 10.
    for (int i = 0; i < BarCount; ++i) Fill(rgb, w, i * w / BarCount, (i + 1) * w / BarCount, 0, barsBottom, kBars[i]);
    // The moving bar runs across the lower strip, one sixtieth of the width per frame.
    static const uint8_t white[3] = {235, 235, 235}, black[3] = {16, 16, 16}, grey[3] = {64, 64, 64};
    int counterTop = h * 5 / 6;
    Fill(rgb, w, 0, w, barsBottom, h, grey);
    int barW = std::max(1, w / 30);
    // At width 640 the step is 10 and the bar 21 wide, so positions wrap at 619: frame 62 lands on
    // 620 % 619 = 1. The max keeps the divisor above zero for tiny pictures.
    int x = int((n * (w / 60 > 0 ? w / 60 : 1)) % std::max(1, w - barW));
    Fill(rgb, w, x, x + barW, barsBottom, counterTop, white);
    // Frame number, most significant bit on the left.
    for (int bit = 0; bit < 16; ++bit) {
        // Only the low 16 bits show: frame 5 lights blocks 13 and 15 counted from 0, and frame
        // 65536 looks like frame 0.
        bool on = (n >> (15 - bit)) & 1;
        Fill(rgb, w, bit * w / 16, (bit + 1) * w / 16, counterTop, h, on ? white : black);
    }
}

void SyntheticWebCam::SetScripted(bool scripted) {
    std::lock_guard lock(S().lock);
    S().scripted = scripted;
    // Unspent releases do not carry over a change of mode.
    S().released = 0;
}
void SyntheticWebCam::ReleaseFrames(int count) {
    std::lock_guard lock(S().lock);
    S().released += std::max(0, count);
}
void SyntheticWebCam::SetRotation(int degrees) {
    std::lock_guard lock(S().lock);
    // Only stored for Rotation(); Paint draws the same picture at any angle.
    S().rotation = degrees;
}
int SyntheticWebCam::Rotation() {
    std::lock_guard lock(S().lock);
    return S().rotation;
}
void SyntheticWebCam::SetVerticallyMirrored(bool mirrored) {
    std::lock_guard lock(S().lock);
    S().mirrored = mirrored;
}
bool SyntheticWebCam::VerticallyMirrored() {
    std::lock_guard lock(S().lock);
    return S().mirrored;
}
void SyntheticWebCam::SetResolutions(std::optional<std::vector<WebCamResolution>> resolutions) {
    std::lock_guard lock(S().lock);
    S().resolutions = std::move(resolutions);
}
void SyntheticWebCam::ResetForTests() {
    std::lock_guard lock(S().lock);
    S().scripted = false;
    S().released = 0;
    S().rotation = 0;
    S().mirrored = false;
    S().resolutions.reset();
}

bool SyntheticWebCam::Open(int& width, int& height, float fps, std::string& error) {
    // The pattern can be drawn at any size; a non-positive size is the default.
    if (width <= 0 || height <= 0) {
        width = 640;
        height = 480;
    }
    if (width > 8192 || height > 8192) {
        error = "size beyond 8192";
        return false;
    }
    width_ = width;
    height_ = height;
    fps_ = fps > 0 ? fps : 30;
    open_ = true;
    frame_ = 0;
    // The first frame is due at once.
    nextFrameAt_ = Time::realtimeSinceStartupAsDouble();
    return true;
}

void SyntheticWebCam::Close() { open_ = false; }

WebCamSource::Take SyntheticWebCam::TakeFrame(std::vector<uint8_t>& rgb, std::string&) {
    if (!open_) return Take::Nothing;
    {
        std::lock_guard lock(S().lock);
        if (S().scripted) {
            if (S().released == 0) return Take::Nothing;
            --S().released;
        } else {
            double now = Time::realtimeSinceStartupAsDouble();
            // The due time advances from the previous due time, so small delays do not lower the
            // rate. A call half a second late moves it to the present instead of leaving a
            // backlog.
            if (now + 1e-6 < nextFrameAt_) return Take::Nothing;
            // Late frames are dropped rather than bunched.
            nextFrameAt_ = std::max(nextFrameAt_ + 1.0 / fps_, now);
        }
    }
    // Counts delivered pictures, so dropped time leaves no gap in the numbers.
    Paint(width_, height_, frame_++, rgb);
    return Take::NewFrame;
}

} // namespace Engine
