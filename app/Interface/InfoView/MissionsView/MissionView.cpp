/*
 * Connects a scrolling list of mission tags to the view that holds it. Awake looks up the list and
 * its clipping panel by name and leaves the list hidden; Prepare hands it the tags, and enabling
 * the view goes through Reset, which rewinds the list, shows it and rebuilds it. When the list was
 * not found, the calls that work on it do nothing.
 */
#include "app/Interface/InfoView/MissionsView/MissionView.h"

#include <algorithm>
#include <functional>

#include "app/Interface/InfoView/MissionsView/MissionList.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Noctilo::InfoView {

void MissionView::RegisterComponentType() {
    Engine::ComponentRegistry::Register<MissionView>("Morvane.Noctilo.InfoView.MissionView")
        .Inherit<Interface::Control>();
}

void MissionView::Awake() {
    Control::Awake();
    if (auto* list = sceneObject()->Find("CommonList")) commonList = list->GetComponent<MissionList>();
    if (auto* panel = sceneObject()->Find("ListClippingPanel")) listClippingPanel = panel->GetComponent<Control>();
    if (commonList) {
        commonList->missionView = this;
        commonList->sceneObject()->SetActive(false);
    }
    const auto p = transform()->localPosition();
    transform()->SetLocalPosition(Engine::Vector3(p.x, p.y, -10000));
}

// Awake must have run first, since tags that arrive while commonList is null are dropped. The
// descending sort puts "b" above "a".
void MissionView::Prepare(std::vector<std::string> missionTags) {
    std::sort(missionTags.begin(), missionTags.end(), std::greater<>());
    if (commonList) {
        commonList->missionItems = std::move(missionTags);
        commonList->ResetContent();
    }
}

void MissionView::Reset() {
    if (!commonList) return;
    commonList->ScrollToPos(0, false, false);
    commonList->sceneObject()->SetActive(true);
    commonList->BorderMin.y = 0;
    commonList->ResetContent();
    if (listClippingPanel) listClippingPanel->BorderMin.y = 0;
}

void MissionView::OnEnableImplMorvane() { Reset(); }

void MissionView::ScrollToStart() {
    if (commonList) commonList->ScrollToPos(0, false, false);
}

void MissionView::ScrollToItem(int section, int index, bool animated) {
    if (commonList) commonList->ScrollToItem(section, index, animated);
}

} // namespace Morvane::Noctilo::InfoView
