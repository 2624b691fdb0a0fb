#include "common/Initializer/Containers/AutoRotationInitializer.h"

#include "common/Utils.h"
#include "platform/Core/Screen.h"

namespace Morvane::Initializer {

AutoRotationInitializer::AutoRotationInitializer() {
    using Engine::Screen;
    using Engine::ScreenOrientation;
    for (auto o : {ScreenOrientation::Portrait, ScreenOrientation::PortraitUpsideDown, ScreenOrientation::LandscapeLeft,
                   ScreenOrientation::LandscapeRight})
        Screen::SetAutorotateAllowed(o, true);
    FollowSystemSetting();
}

void AutoRotationInitializer::FollowSystemSetting() {
    using Engine::Screen;
    if (Utils::autorotateActive()) Screen::SetOrientation(Engine::ScreenOrientation::AutoRotation);
    else Screen::SetOrientation(Screen::orientation());
}

} // namespace Morvane::Initializer
