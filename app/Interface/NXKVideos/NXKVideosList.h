#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Interface/Controls/ListControl.h"
#include "common/Interface/Video/VideoItem.h"
#include "platform/Scene/Ref.h"

namespace Engine {
class Texture2D;
}

namespace Morvane::Noctilo::NXKVideos {

class NXKVideosView;

// The lessons as rows of one or two cards. Rows scrolled away are destroyed;
// the thumbnails they loaded stay here until the screen closes. Main thread only.
class NXKVideosList : public Interface::ListControl {
public:
    static constexpr const char* kCardTemplate = "Templates/Interface/NXKVideos/NXKVideoItemView";

    static void RegisterComponentType();
    // Cards in a row for a panel of w x h: two from a ratio of 0.6875 up, never more.
    static int ItemsInRow(float width, float height);
    static int RowCount(int items, int columns);
    // The side border step of the cards of a row of `columns` in a list `width` wide.
    static float CardBorderStep(float width, int columns);

    Engine::Ref<NXKVideosView> nxkVideosView;
    std::map<std::string, std::shared_ptr<Engine::Texture2D>> thumbImageMap;
    std::optional<Engine::Vector2> prevSize;

    int ItemsInRow() const;
    int ItemCount(int section) override;
    float GetItemSpace(int section, int index) override;
    Interface::Control* CreateItem(int section, int index) override;
    bool WillItemDestroy(Interface::Control*, int, int) override { return true; }
    void OnLayout() override;

    void ReloadData();
    void UnloadAssets();

private:
    const std::vector<Interface::Video::VideoItem>* Items() const;
};

} // namespace Morvane::Noctilo::NXKVideos
