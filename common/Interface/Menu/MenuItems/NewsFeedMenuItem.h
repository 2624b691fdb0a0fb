#pragma once
#include "common/Interface/Menu/MenuItems/SimpleMenuItem.h"

#include <functional>

namespace Morvane::Interface {
class SpriteText;
}

namespace Morvane::Interface::Menu {

// The news row: a simple row whose right control is a counter of new items,
// "99+" above 100 and hidden at 0.
class NewsFeedMenuItem : public SimpleMenuItem {
public:
    using SimpleMenuItem::SimpleMenuItem;
    ~NewsFeedMenuItem() override {
        if (Detach) Detach();
    }
    // Run when the row goes: whoever feeds it counts stops doing so.
    std::function<void()> Detach;
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) override;
    void OnUpdateNewsCount(int count);
    // The counter's text as shown for a count.
    static std::string CounterText(int count) { return count < 101 ? std::to_string(count) : "99+"; }

private:
    int newItemCount_ = 0;
    Engine::Ref<SpriteText> counter_;
};

} // namespace Morvane::Interface::Menu
