/*
 * Starts a load of the lessons' category when a video provider exists, then runs the row's action
 * either way, a missing action as empty text.
 */
#include "app/Interface/MenuController/NXKVideosMenuItem.h"

#include "app/Interface/NXKVideos/NXKVideosView.h"
#include "common/Interface/Video/VideoProvider.h"

namespace Morvane::Noctilo::Menu {

void NXKVideosMenuItem::OnTap() {
    if (auto* provider = Interface::Video::VideoProvider::Instance())
        provider->LoadItems(NXKVideos::NXKVideosView::kMediaCategory);
    Click();
    Perform(texts_.action.value_or(""), std::nullopt);
}

} // namespace Morvane::Noctilo::Menu
