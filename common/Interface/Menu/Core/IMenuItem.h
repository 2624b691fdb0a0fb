#pragma once
#include <string>

namespace Engine {
class SceneObject;
}

namespace Morvane::Interface {
class ListItem;
}

namespace Morvane::Interface::Menu {

class IMenuController;
class IMenuBuilder;

// The model of one row of a menu page. The page sets IsEnabled and IsVisible
// from the controller before it asks for Space or shows the cell. Space is
// in design units; a negative space asks for the page's free height.
// Main thread only.
class IMenuItem {
public:
    virtual ~IMenuItem() = default;
    virtual ListItem* Control() const = 0;
    virtual std::string Name() const = 0;
    virtual float Space() = 0;
    virtual bool IsEnabled() const = 0;
    virtual void IsEnabled(bool value) = 0;
    virtual bool IsVisible() const = 0;
    virtual void IsVisible(bool value) = 0;
    // Builds the cell under parent and leaves it hidden.
    virtual void Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) = 0;
    // Once per frame while the page is shown, and once before the cell is shown.
    virtual void Update(IMenuController* controller, Engine::SceneObject* parent) = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
};

} // namespace Morvane::Interface::Menu
