#pragma once
#include <string>
#include <vector>

#include "common/Interface/Controls/Control.h"
#include "common/Utils/Event.h"

namespace Morvane::Noctilo::InfoView {

class MissionList;

// The missions section's view: the mission list in its clipping panel.
// Choosing a row raises the mission's tag. Main thread only.
class MissionView : public Interface::Control {
public:
    static constexpr const char* kTemplatePath = "Templates/Interface/Info/MissionView";

    MissionList* commonList = nullptr;
    Interface::Control* listClippingPanel = nullptr;
    Morvane::Event<const std::string&> OnMissionItemSelected;

    static void RegisterComponentType();
    void Awake() override;
    void OnEnableImplMorvane() override;
    void OnDisableImplMorvane() override {}

    // Shows the tags in descending text order.
    void Prepare(std::vector<std::string> missionTags);
    void ScrollToStart();
    void ScrollToItem(int section, int index, bool animated);
    void ChangeState(bool) {}
    bool IsProcessingAnimation() const { return false; }

private:
    void Reset();
};

} // namespace Morvane::Noctilo::InfoView
