#pragma once
#include "common/Interface/Controls/Control.h"
#include "common/Markdown/Blocks/IBlock.h"

namespace Morvane::Interface::NewsFeed {

// A view of one Markdown block record. The owner sets the space around it,
// fills it from the record once and sizes it at every layout; lengths are points.
class InfoBlock : public Control {
public:
    virtual void TopSpace(float value) { topSpace_ = value; }
    virtual float TopSpace() const { return topSpace_; }
    virtual void BottomSpace(float value) { bottomSpace_ = value; }
    virtual float BottomSpace() const { return bottomSpace_; }
    virtual float Height() { return height_; }
    virtual void Init(const Markdown::IBlock* record) { (void)record; }
    virtual void UpdateSize(float width, float height);

protected:
    // A length rounded to the nearest even number of whole pixels. The
    // toolkit's EvenSize always steps up (320 becomes 322), which would make a
    // 320-point picture overhang its column; these views keep even lengths as they are.
    float EvenLength(double x) { return 2 * WholePixel(x / 2); }

    float height_ = 0;

private:
    float topSpace_ = 0, bottomSpace_ = 0;
};

} // namespace Morvane::Interface::NewsFeed
