#pragma once
#include "common/CaptureScreenshotManager.h"
#include "common/Interface/Controls/Control.h"

namespace Morvane::Interface {

// The control on the screenshot manager's node: every card below it is drawn
// at one pixel per point in the current style, and before a capture the
// whole tree is laid out at the picture's size instead of the screen's.
class SharingCardHost : public Control, public ISharingCardLayout {
public:
    void AdoptCard(Engine::SceneObject* card) override;
    void LayOut(int width, int height) override;
};

} // namespace Morvane::Interface
