#include "common/Interface/NewsFeedView/DetailBackrounds.h"

#include <algorithm>

#include "common/Interface/Controls/Sprite9.h"
#include "platform/Rendering/Material.h"

namespace Morvane::Interface::NewsFeed {

void DetailBackrounds::SetFakeItemSpace(float space) {
    topmidsize = space;
    if (!top || !mid || !bot) return;
    top->DesignSize.y = WholePixel(space - mid->DesignSize.y);
    // Borders are in points from the top edge (the maximum side, y being up).
    mid->BorderMax.y = top->DesignSize.y;
    const float own = size.y / PixelScale();
    bot->DesignSize.y = std::min(WholePixel(own - top->DesignSize.y - mid->DesignSize.y), own);
}

void DetailBackrounds::SetOffset(float offset) {
    if (!top || !mid) return;
    // The sprite may draw with its own instance of the material.
    if (mid->material) mid->material->SetFloat("_Full", offset);
    if (auto drawn = mid->ActualMaterial(); drawn && drawn != mid->material) drawn->SetFloat("_Full", offset);
    top->alpha = offset;
    const bool midWasShown = mid->sceneObject()->activeSelf();
    const bool midShown = offset < 1;
    if (!midShown) top->DesignSize.y = WholePixel(topmidsize);
    mid->sceneObject()->SetActive(midShown);
    top->sceneObject()->SetActive(top->DesignSize.y >= 0);
    if (midWasShown != midShown)
        for (Control* c : {top, static_cast<Control*>(mid), bot})
            if (c) c->Layout(c->get_parent());
}

} // namespace Morvane::Interface::NewsFeed
