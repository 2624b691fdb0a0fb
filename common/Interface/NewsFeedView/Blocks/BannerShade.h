#pragma once
#include "common/Interface/Controls/Sprite.h"

namespace Morvane::Interface::NewsFeed {

// The banner's shade over its picture: clear at its top edge, the sprite's
// own colour at its bottom edge, so the picture runs into the text below.
class BannerShade : public Sprite {
public:
    static void RegisterComponentType();
    void UpdateColors() override;
};

} // namespace Morvane::Interface::NewsFeed
