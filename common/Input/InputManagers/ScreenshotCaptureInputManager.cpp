/*
 * Advances the replay and raises ScreenshotRequested for recorded frames that ask for a picture.
 */
#include "common/Input/InputManagers/ScreenshotCaptureInputManager.h"

#include "platform/Core/Debug.h"

namespace Morvane::InputCapture {

void ScreenshotCaptureInputManager::NextFrame() {
    // Read before the base call moves on; afterwards the last recorded frame would already count
    // as finished and its picture would be lost.
    const bool recorded = !Finished();
    ReplayInputManager::NextFrame();
    if (!recorded) return;
    // Frames without a request are counted too, so a first request on the third frame passes 2.
    const size_t index = played_++;
    if (!_info.CaptureScreenshot) return;
    if (ScreenshotRequested) ScreenshotRequested(index);
    else
        Engine::Debug::LogWarning("ScreenshotCaptureInputManager: frame " + std::to_string(index) +
                                  " asks for a screenshot and nobody takes it");
}

} // namespace Morvane::InputCapture
