#pragma once
#include "common/Input/InputManagers/CacheInputManager.h"

namespace Morvane::InputCapture {

// Input set by hand (a developer's panel, a script): the frame given with
// SetInfo holds until the next one is given. Nothing is recorded.
class ManualInputManager : public CacheInputManager {
protected:
    void NextFrame() override {}
    bool Records() const override { return false; }
};

} // namespace Morvane::InputCapture
