#pragma once
#include <functional>

#include "common/Input/InputManagers/ReplayInputManager.h"

namespace Morvane::InputCapture {

// Replays a recording for screenshots: on a frame recorded with
// CaptureScreenshot it hides the interface when the frame says so and asks
// for a picture of that frame. Whoever can read the screen (a host, a tool)
// subscribes and writes the picture.
class ScreenshotCaptureInputManager : public ReplayInputManager {
public:
    // Called with the index of the recorded frame, inside that frame.
    std::function<void(size_t frameIndex)> ScreenshotRequested;

    bool HideInterface() override { return info().HideInterface; }

protected:
    void NextFrame() override;

private:
    size_t played_ = 0;
};

} // namespace Morvane::InputCapture
