#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Interface/Controls/ListControl.h"
#include "platform/Scene/Ref.h"

namespace Engine {
class Texture2D;
}

namespace Morvane::Interface {
class ListItem;
}

namespace Morvane::Noctilo::InfoView {

class MissionView;

// The missions to a body, one row per mission tag: its name, its kind and
// its icon. At most five rows that left the view are kept for reuse.
class MissionList : public Interface::ListControl {
public:
    static constexpr const char* kRowTemplate = "Templates/Interface/ListItem";
    static constexpr const char* kIconTemplate = "Templates/Interface/Info/MissionIcon";
    static constexpr float kRowHeight = 56;
    static constexpr std::size_t kMaxCachedRows = 5;

    MissionView* missionView = nullptr;
    std::optional<std::vector<std::string>> missionItems;
    std::vector<Engine::Ref<Interface::ListItem>> itemCache;
    int tabIndex = 0;
    // A mission's icon; the sky's mission object and icon loader unless set.
    std::function<std::shared_ptr<Engine::Texture2D>(const std::string& tag)> iconFor;

    static void RegisterComponentType();
    void Awake() override;
    int SectionCount() override;
    int ItemCount(int section) override;
    Interface::Control* CreateItem(int section, int index) override;
    bool WillItemDestroy(Interface::Control* ctrl, int section, int index) override;
    float GetItemSpace(int section, int index) override;
    void OnItemClick(int section, int index) override;

private:
    std::shared_ptr<Engine::Texture2D> Icon(const std::string& tag);
    void PlaceIcon(Interface::ListItem& row, const std::string& tag);
    std::map<const Interface::Control*, int> rowIndices_;
};

} // namespace Morvane::Noctilo::InfoView
