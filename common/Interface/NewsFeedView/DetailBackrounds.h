#pragma once
#include "common/Interface/Controls/Control.h"

namespace Morvane::Interface {
class Sprite9;
}

namespace Morvane::Interface::NewsFeed {

// The three pieces behind an article's header: `top` and the nine-sliced
// `mid` cover the header's height together, `bot` the rest; as the article
// scrolls (offset 0 to 1) the top fades in and the middle's fade fills in
// ("_Full" of its material) until the top alone covers it all. Main thread.
class DetailBackrounds : public Control {
public:
    Control* top = nullptr;
    Sprite9* mid = nullptr;
    Control* bot = nullptr;
    float topmidsize = 0;

    void SetFakeItemSpace(float space);
    void SetOffset(float offset);
};

} // namespace Morvane::Interface::NewsFeed
