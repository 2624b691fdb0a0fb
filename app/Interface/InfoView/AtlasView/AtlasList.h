#pragma once
#include <map>
#include <string>
#include <vector>

#include "common/Interface/Controls/ListControl.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {
class ListItem;
}

namespace Morvane::Sky {
class AtlasProvider;
}

namespace Morvane::Noctilo::InfoView {

class AtlasView;

// The named features of a body's surface by category, or one headerless
// section of hits while a search runs. At most five rows that left the view
// are kept for reuse.
class AtlasList : public Interface::ListControl {
public:
    static constexpr const char* kRowTemplate = "Templates/Interface/ListItem";
    static constexpr const char* kHeaderTemplate = "Templates/Interface/HeaderWithComment";
    static constexpr float kRowHeight = 56, kHeaderHeight = 56;
    static constexpr std::size_t kMaxCachedRows = 5;

    AtlasView* atlasView = nullptr;
    std::vector<Engine::Ref<Interface::ListItem>> itemCache;

    static void RegisterComponentType();
    void Awake() override;
    Sky::AtlasProvider* atlasProvider() const;
    // The localization keys of a category's header: "Atlas_<planet>_<category without spaces>".
    static std::string HeaderKey(const std::string& planet, const std::string& category);

    int SectionCount() override;
    int ItemCount(int section) override;
    Interface::Control* CreateHeader(int section) override;
    Interface::Control* CreateItem(int section, int index) override;
    bool WillHeaderDestroy(Interface::Control*, int) override { return true; }
    bool WillItemDestroy(Interface::Control* ctrl, int section, int index) override;
    float GetHeaderSpace(int section) override;
    float GetItemSpace(int section, int index) override;
    void OnItemClick(int section, int index) override;

private:
    std::map<const Interface::Control*, std::pair<int, int>> rowIndices_;
};

} // namespace Morvane::Noctilo::InfoView
