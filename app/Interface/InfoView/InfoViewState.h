#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/Interface/Navigation/ViewPanelState.h"

namespace Morvane::Sky {
class SkyObject;
}

namespace Morvane::Noctilo::InfoView {

class InfoView;

// One opening of the information card: the object it was opened for, a
// mission to select once the mission list shows, what to run after the card
// closed, and the news position kept while the card is minimised.
class InfoViewState : public Navigation::ViewPanelState<InfoView> {
public:
    InfoViewState(std::shared_ptr<Sky::SkyObject> object, std::string missionToSelect, std::function<void()> completion)
        : InfoObject(std::move(object)), MissionToSelect(std::move(missionToSelect)),
          NavigationBackCompletion(std::move(completion)) {}

    std::shared_ptr<Sky::SkyObject> InfoObject;
    // Empty for none; cleared once used.
    std::string MissionToSelect;
    // Taken and cleared when the card closes through Close.
    std::function<void()> NavigationBackCompletion;
    std::int32_t ScrollItemIndex = 0;
};

} // namespace Morvane::Noctilo::InfoView
